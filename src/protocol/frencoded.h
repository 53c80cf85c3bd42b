#ifndef FRENCODED_H
#define FRENCODED_H

#include <QByteArray>
#include <QString>

// The bytes of one value encoded for the register, or the reason it cannot be: a value that does not fit its
// field is refused, never widened or cut. Every encoder of command parameters, table cells and requisites
// returns one, so that a screen or the command-line client can check a whole form before a frame goes out.
class FrEncoded
{
public:
    FrEncoded() = default;

    static FrEncoded bytes(const QByteArray &bytes);
    static FrEncoded refused(const QString &reason);

    bool isOk() const { return m_error.isEmpty(); }
    // Empty when refused.
    QByteArray data() const { return m_data; }
    // Why the value was refused, in the words shown to the user; empty when encoded.
    QString error() const { return m_error; }

    // Joins encoded parts: the first refusal wins.
    FrEncoded operator+(const FrEncoded &other) const;
    FrEncoded &operator+=(const FrEncoded &other);

private:
    QByteArray m_data;
    QString m_error;
};

#endif // FRENCODED_H
