/*
 * Low-level encoders of command parameter fields: packed BCD, fixed-width zero-filled text, and
 * 16- and 32-bit integers in either byte order. Each returns new bytes and none checks ranges.
 */
#include "frcommandencoding.h"

namespace FrCommandEncoding {

QByteArray packedBcd(quint64 value, int minBytes)
{
    QByteArray reversed;
    // do-while so that 0 still yields one byte; pairs come least significant first, e.g. 1234 with
    // minBytes 3 gives 0x34 0x12, padded to 0x34 0x12 0x00, reversed to 0x00 0x12 0x34.
    do {
        const quint64 pair = value % 100;
        value /= 100;
        reversed.append(static_cast<char>(((pair / 10) << 4) | (pair % 10)));
    } while (value > 0);
    while (reversed.size() < minBytes)
        reversed.append('\0');
    QByteArray out(reversed.size(), '\0');
    for (int i = 0; i < reversed.size(); ++i)
        out[i] = reversed.at(reversed.size() - 1 - i);
    return out;
}

QByteArray textField(const QByteArray &text, int size)
{
    QByteArray out = text.left(size);
    if (out.size() < size)
        out.append(QByteArray(size - out.size(), '\0'));
    return out;
}

QByteArray le16(quint16 value)
{
    QByteArray out;
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
    return out;
}

QByteArray le32(quint32 value)
{
    // Low 16 bits first, each half little-endian, so 0x11223344 gives 0x44 0x33 0x22 0x11.
    return le16(quint16(value & 0xFFFF)) + le16(quint16(value >> 16));
}

QByteArray be32(quint32 value)
{
    QByteArray out;
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(static_cast<char>((value >> shift) & 0xFF));
    return out;
}

} // namespace FrCommandEncoding
