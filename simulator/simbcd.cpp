/*
 * Converts between unsigned integers and packed BCD (most significant digit pair first), between
 * QString and the CP866 bytes of text fields, and reads and writes little-endian 16- and 32-bit
 * fields. The functions keep no state between calls, except that the text conversions share one
 * codec looked up on first use.
 */
#include "simbcd.h"

#include <QTextCodec>

namespace SimBcd {

QByteArray encode(quint64 value, int minBytes)
{
    QByteArray out;
    // Each pass takes two decimal digits, the lower into the low nibble, so 1234 gives 0x34 and
    // then 0x12 prepended: bytes 12 34. The do-while makes zero come out as one 0x00 byte.
    do {
        const int low = int(value % 10);
        value /= 10;
        const int high = int(value % 10);
        value /= 10;
        out.prepend(char((high << 4) | low));
    } while (value > 0);
    // Padding only adds zero bytes in front; a value needing more than minBytes bytes is never
    // cut.
    while (out.size() < minBytes)
        out.prepend(char(0));
    return out;
}

quint64 decode(const QByteArray &bytes)
{
    quint64 value = 0;
    for (char c : bytes) {
        const quint8 b = quint8(c);
        // Nibbles are not checked here, so callers that take bytes from the host check them with
        // valid() first.
        value = value * 100 + quint64((b >> 4) * 10 + (b & 0x0F));
    }
    return value;
}

bool valid(const QByteArray &bytes)
{
    // Only decodeByte's return value matters here; the decoded digit pair is thrown away.
    int digit = 0;
    for (char c : bytes)
        if (!decodeByte(quint8(c), digit))
            return false;
    return true;
}

bool decodeByte(quint8 byte, int &value)
{
    const int high = byte >> 4;
    const int low = byte & 0x0F;
    if (high > 9 || low > 9)
        return false;
    value = high * 10 + low;
    return true;
}

quint8 byte(int value)
{
    // Only the last two decimal digits survive: 123 gives 0x23.
    return quint8(((value / 10 % 10) << 4) | (value % 10));
}

} // namespace SimBcd

namespace SimText {

static QTextCodec *codec()
{
    // The function-local static looks the codec up once, on the first call; later calls reuse it.
    static QTextCodec *c = QTextCodec::codecForName("IBM866");
    return c;
}

QByteArray toCp866(const QString &text)
{
    return codec()->fromUnicode(text);
}

QString fromCp866(const QByteArray &bytes)
{
    return codec()->toUnicode(bytes);
}

QByteArray untilZero(const QByteArray &bytes)
{
    const int zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

bool hasControlCode(const QByteArray &field)
{
    int end = field.size();
    // Trailing zero padding is trimmed first, so "AB\0\0" passes, while a zero byte between
    // characters, as in "A\0B\0", is below 0x20 and counts as a control code.
    while (end > 0 && field.at(end - 1) == '\0')
        --end;
    for (int i = 0; i < end; ++i)
        if (quint8(field.at(i)) < 0x20)
            return true;
    return false;
}

} // namespace SimText

namespace SimLe {

quint16 u16(const QByteArray &bytes, int at)
{
    // A field that runs past the end reads as 0, the same as a stored zero.
    if (at < 0 || at + 2 > bytes.size())
        return 0;
    return quint16(quint8(bytes[at]) | (quint8(bytes[at + 1]) << 8));
}

quint32 u32(const QByteArray &bytes, int at)
{
    if (at < 0 || at + 4 > bytes.size())
        return 0;
    return quint32(quint8(bytes[at])) | (quint32(quint8(bytes[at + 1])) << 8) | (quint32(quint8(bytes[at + 2])) << 16) |
           (quint32(quint8(bytes[at + 3])) << 24);
}

QByteArray le16(quint16 value)
{
    QByteArray out;
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
    return out;
}

QByteArray le32(quint32 value)
{
    QByteArray out;
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}

} // namespace SimLe
