#ifndef FRREFUSAL_H
#define FRREFUSAL_H

#include "franswers.h"

#include <QMap>
#include <QMetaType>
#include <QString>

// A command the register refused: its error code and the register's text for that code. Code 0xFF stands
// for an answer that could not be read at all.
class FrRefusal
{
public:
    FrRefusal() = default;
    explicit FrRefusal(quint8 code)
        : m_code(code)
    {}

    quint8 code() const { return m_code; }
    // The register's own text for the code (the error table).
    QString text() const { return errorCodeText(m_code); }
    // The text followed by the code in hexadecimal, as messages and the command-line client name a refusal:
    // "Неверная дата (0x94)"; a code missing from the table only as its text names it.
    QString describe() const;

    bool operator==(const FrRefusal &o) const { return m_code == o.m_code; }
    bool operator!=(const FrRefusal &o) const { return m_code != o.m_code; }

private:
    quint8 m_code = FrAnswer::NoAnswer;
};

Q_DECLARE_METATYPE(FrRefusal)

#endif // FRREFUSAL_H
