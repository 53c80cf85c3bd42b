/*
 * Renders raw bytes for log lines one byte at a time, so a zero or non-ASCII byte shows as '.' and
 * never cuts the line short.
 */
#include "logbytes.h"

namespace LogBytes {

QString printable(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<quint8>(c);
        out += (b >= 0x20 && b < 0x7F) ? QLatin1Char(c) : QLatin1Char('.');
    }
    return out;
}

QString hexAndText(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QStringLiteral("(empty)");
    return QString::fromLatin1(bytes.toHex(' ')) + QLatin1String(" | ") + printable(bytes);
}

} // namespace LogBytes
