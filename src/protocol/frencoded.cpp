#include "frencoded.h"

FrEncoded FrEncoded::bytes(const QByteArray &bytes)
{
    FrEncoded out;
    out.m_data = bytes;
    return out;
}

FrEncoded FrEncoded::refused(const QString &reason)
{
    FrEncoded out;
    // A refusal always says something, so that isOk() can rely on the text.
    out.m_error = reason.isEmpty() ? QStringLiteral("?") : reason;
    return out;
}

FrEncoded FrEncoded::operator+(const FrEncoded &other) const
{
    FrEncoded out = *this;
    out += other;
    return out;
}

FrEncoded &FrEncoded::operator+=(const FrEncoded &other)
{
    if (!isOk())
        return *this;
    if (!other.isOk()) {
        *this = other;
        return *this;
    }
    m_data += other.m_data;
    return *this;
}
