#ifndef FRINN_H
#define FRINN_H

#include <QString>

// Taxpayer numbers (INN) as the tax service issues them: 10 digits for an organisation, 12 for a person, the
// last one or two digits being check digits over the others.
class FrInn
{
public:
    // Why `inn` is no INN ("должен состоять из 10 или 12 цифр", "неверное контрольное число"); empty when it is.
    static QString error(const QString &inn);
    static bool isValid(const QString &inn) { return error(inn).isEmpty(); }
};

#endif // FRINN_H
