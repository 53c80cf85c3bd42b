/*
 * Turns values into the register's field bytes and back: packed BCD, amounts rescaled to a fixed
 * number of decimal places, one- and two-byte integers, dotted IPv4 and CP866 text. Each encoder
 * checks its range before building bytes and returns either FrEncoded::bytes or a translated
 * FrEncoded::refused. inRange yields an empty FrEncoded that counts as ok, which byte, be16 and
 * le16 then replace with their bytes. amount goes through scaledAmount and then bcd, and cp866
 * runs textRefusal before it encodes or counts bytes.
 */
#include "frfieldcodec.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QTextCodec>

#include <limits>

namespace {

// 10^n for n in 0..18.
qint64 powerOfTen(int n)
{
    // No overflow guard: callers keep n within 0..18, where 10^18 still fits in qint64.
    qint64 out = 1;
    while (n-- > 0)
        out *= 10;
    return out;
}

// The number of decimal places a multiplier stands for, or -1 when it is not a power of ten. 0 and 1 both
// mean an integer.
int decimalsOf(quint32 rm)
{
    // 1000 divides down 100, 10, 1 and gives 3; 250 reaches 25, whose last digit is 5, and gives
    // -1.
    if (rm <= 1)
        return 0;
    int digits = 0;
    while (rm > 1) {
        if (rm % 10 != 0)
            return -1;
        rm /= 10;
        ++digits;
    }
    return digits;
}

QString plainText(const FixNumber &value)
{
    return value.toString(QLatin1Char('.'), QChar());
}

// Packed BCD of a non-negative value in exactly `width` bytes; the caller has checked that it fits.
QByteArray packBcd(quint64 value, int width)
{
    // Fills from the last byte, two decimal digits per byte: 1234 in 3 bytes gives 0x00 0x12 0x34.
    // The unused leading bytes stay zero.
    QByteArray out(width, '\0');
    for (int i = width - 1; i >= 0; --i) {
        const quint64 pair = value % 100;
        value /= 100;
        out[i] = static_cast<char>(((pair / 10) << 4) | (pair % 10));
    }
    return out;
}

FrEncoded inRange(qint64 value, qint64 min, qint64 max)
{
    if (value < min || value > max)
        return FrEncoded::refused(
            QCoreApplication::translate("FrFieldCodec", "Значение %1 вне допустимого диапазона %2–%3")
                .arg(value)
                .arg(min)
                .arg(max));
    return FrEncoded();
}

} // namespace

FrEncoded FrFieldCodec::bcd(qint64 value, int width)
{
    if (width < 1 || width > 9)
        return FrEncoded::refused(
            QCoreApplication::translate("FrFieldCodec", "Поле BCD шириной %1 байт не поддерживается").arg(width));
    // Width 3 allows 0..999999; width 9 allows up to 10^18 - 1, the largest width whose bound fits
    // in qint64.
    const qint64 max = powerOfTen(2 * width) - 1;
    if (value < 0 || value > max)
        return FrEncoded::refused(
            QCoreApplication::translate("FrFieldCodec", "Значение %1 не помещается в поле (от 0 до %2)")
                .arg(value)
                .arg(max));
    return FrEncoded::bytes(packBcd(static_cast<quint64>(value), width));
}

FrEncoded FrFieldCodec::bcdDigits(qint64 value, int maxWidth)
{
    // A zero value takes no bytes at all rather than one zero byte.
    if (value == 0 && maxWidth >= 0)
        return FrEncoded::bytes(QByteArray());
    int width = 0;
    // Counts digit pairs: 12345 steps through 123 and 1, so it needs 3 bytes.
    for (qint64 rest = value; rest > 0; rest /= 100)
        ++width;
    if (value < 0 || width > maxWidth)
        return bcd(value, qBound(1, maxWidth, 9));
    return bcd(value, width);
}

bool FrFieldCodec::scaledAmount(const FixNumber &value, int decimals, qint64 *scaled)
{
    const int own = decimalsOf(value.rm());
    if (own < 0 || decimals < 0 || decimals > 18)
        return false;
    const qint64 raw = value.rawValue();
    // Upscaling multiplies: raw 125 with multiplier 10 (12.5) at 2 places gives 1250. The bounds
    // check stops raw * factor from overflowing.
    if (decimals >= own) {
        const qint64 factor = powerOfTen(decimals - own);
        if (raw > std::numeric_limits<qint64>::max() / factor || raw < std::numeric_limits<qint64>::min() / factor)
            return false;
        *scaled = raw * factor;
        return true;
    }
    const qint64 divisor = powerOfTen(own - decimals);
    // Downscaling must be exact: 1.005 (raw 1005, multiplier 1000) at 2 places leaves a remainder
    // of 5 and fails, while 1.010 gives 101.
    if (raw % divisor != 0)
        return false;
    *scaled = raw / divisor;
    return true;
}

FrEncoded FrFieldCodec::amount(const FixNumber &value, int decimals, int width)
{
    // Checked first so that the message names the multiplier, not the generic loss-of-digits
    // reason scaledAmount's false would lead to.
    if (decimalsOf(value.rm()) < 0)
        return FrEncoded::refused(
            QCoreApplication::translate("FrFieldCodec", "Множитель числа %1 не является степенью десяти")
                .arg(value.rm()));
    if (value.rawValue() < 0)
        return FrEncoded::refused(QCoreApplication::translate("FrFieldCodec", "Значение %1 не может быть отрицательным")
                                      .arg(plainText(value)));
    qint64 scaled = 0;
    if (!scaledAmount(value, decimals, &scaled))
        return FrEncoded::refused(
            QCoreApplication::translate("FrFieldCodec",
                                        "Значение %1 нельзя передать с %2 знаками после запятой без потери цифр")
                .arg(plainText(value))
                .arg(decimals));
    // bcd's refusal would quote the scaled integer, so it is replaced with one that shows the
    // amount as the user wrote it.
    const FrEncoded out = bcd(scaled, width);
    if (!out.isOk())
        return FrEncoded::refused(QCoreApplication::translate("FrFieldCodec", "Значение %1 не помещается в поле суммы")
                                      .arg(plainText(value)));
    return out;
}

FrEncoded FrFieldCodec::byte(qint64 value, int min, int max)
{
    // The caller's bounds are clamped into 0..255, so the cast to one byte never loses bits.
    FrEncoded out = inRange(value, qMax(0, min), qMin(255, max));
    if (out.isOk())
        out = FrEncoded::bytes(QByteArray(1, static_cast<char>(value)));
    return out;
}

FrEncoded FrFieldCodec::be16(qint64 value, int min, int max)
{
    FrEncoded out = inRange(value, qMax(0, min), qMin(65535, max));
    if (!out.isOk())
        return out;
    QByteArray bytes;
    // 0x1234 is written 0x12 0x34 here and 0x34 0x12 by le16.
    bytes.append(static_cast<char>((value >> 8) & 0xFF));
    bytes.append(static_cast<char>(value & 0xFF));
    return FrEncoded::bytes(bytes);
}

FrEncoded FrFieldCodec::le16(qint64 value, int min, int max)
{
    FrEncoded out = inRange(value, qMax(0, min), qMin(65535, max));
    if (!out.isOk())
        return out;
    QByteArray bytes;
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>((value >> 8) & 0xFF));
    return FrEncoded::bytes(bytes);
}

FrEncoded FrFieldCodec::ipv4(const QString &text)
{
    // The alternatives leave no room for a leading zero, so "010" matches none of them. The
    // anchored pattern refuses any extra text around the address.
    static const QString octet = QStringLiteral("(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])");
    static const QRegularExpression dotted(QRegularExpression::anchoredPattern(
        octet + QStringLiteral("\\.") + octet + QStringLiteral("\\.") + octet + QStringLiteral("\\.") + octet));
    const QRegularExpressionMatch match = dotted.match(text);
    if (!match.hasMatch())
        return FrEncoded::refused(
            QCoreApplication::translate("FrFieldCodec",
                                        "Некорректный IPv4-адрес «%1»: нужны четыре числа от 0 до 255 через точку")
                .arg(text));
    QByteArray bytes;
    for (int i = 1; i <= 4; ++i)
        bytes.append(static_cast<char>(match.captured(i).toInt()));
    return FrEncoded::bytes(bytes);
}

QString FrFieldCodec::textRefusal(const QString &text)
{
    // Control characters are checked per code unit before the code page, so the message gives
    // their code as two hex digits (U+000A shows as 0A).
    for (const QChar c : text)
        if (c.unicode() < 0x20)
            return QCoreApplication::translate("FrFieldCodec", "Управляющий символ (код 0x%1) нельзя записать в ККТ")
                .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0')));
    QTextCodec *codec = cp866Codec();
    // The whole text is tested once; the loop below runs only to name the first character that
    // fails.
    if (codec->canEncode(text))
        return QString();
    for (int i = 0; i < text.size(); ++i) {
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!codec->canEncode(character))
            return QCoreApplication::translate("FrFieldCodec", "Символ «%1» нельзя записать в ККТ").arg(character);
        i += length - 1;
    }
    return QString();
}

FrEncoded FrFieldCodec::cp866(const QString &text, int maxBytes)
{
    const QString refusal = textRefusal(text);
    if (!refusal.isEmpty())
        return FrEncoded::refused(refusal);
    // The byte limit is checked against the encoded bytes, and only after the text has been
    // accepted.
    const QByteArray bytes = cp866Codec()->fromUnicode(text);
    if (bytes.size() > maxBytes)
        return FrEncoded::refused(
            QCoreApplication::translate("FrFieldCodec", "Текст длиннее %1 байт (%2)").arg(maxBytes).arg(bytes.size()));
    return FrEncoded::bytes(bytes);
}

qint64 FrFieldCodec::fromBcd(const QByteArray &bytes)
{
    qint64 value = 0;
    for (const char c : bytes) {
        const quint8 b = static_cast<quint8>(c);
        const int high = b >> 4;
        const int low = b & 0x0F;
        // A nibble above 9 (0xA..0xF) gives -1, and so does any step where value * 100 + 99 would
        // pass qint64's maximum. 0x12 0x34 gives 1234.
        if (high > 9 || low > 9 || value > (std::numeric_limits<qint64>::max() - 99) / 100)
            return -1;
        value = value * 100 + high * 10 + low;
    }
    return value;
}

int FrFieldCodec::fromBe16(const QByteArray &bytes)
{
    if (bytes.size() != 2)
        return -1;
    // 0x01 0x02 gives 258.
    return (static_cast<quint8>(bytes.at(0)) << 8) | static_cast<quint8>(bytes.at(1));
}

QString FrFieldCodec::ipv4Text(const QByteArray &bytes)
{
    if (bytes.size() != 4)
        return QString();
    QStringList parts;
    for (const char c : bytes)
        parts << QString::number(static_cast<quint8>(c));
    return parts.join(QLatin1Char('.'));
}

QString FrFieldCodec::fromCp866(const QByteArray &bytes)
{
    int end = bytes.size();
    // Only trailing zero bytes are dropped: "AB\0\0" decodes as two characters, and a zero inside
    // the text stays and is passed to toUnicode.
    while (end > 0 && bytes.at(end - 1) == '\0')
        --end;
    return cp866Codec()->toUnicode(bytes.constData(), end);
}

QTextCodec *FrFieldCodec::cp866Codec()
{
    // Looked up once by name, and every later call reuses the same pointer.
    static QTextCodec *const codec = QTextCodec::codecForName("CP866");
    return codec;
}
