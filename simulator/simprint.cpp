/*
 * Reads concatenated TLV records, with tag and length little-endian, and turns them into indented
 * text lines. requisiteLines() recurses into composite tags through parseRecords(). Values are
 * shown as a number, a date, CP866 text or hex, depending on size and tag.
 */
#include "simprint.h"

#include "simbcd.h"

namespace {

bool printable(const QString &text)
{
    // Any control character below 32 makes the caller fall back to hex.
    for (QChar c : text)
        if (c.unicode() < 32)
            return false;
    return true;
}

} // namespace

namespace SimPrint {

bool isComposite(quint16 tag)
{
    switch (tag) {
    case 1084:
    case 1174:
    case 1223:
    case 1224:
        return true;
    default:
        return false;
    }
}

bool wellFormedRecords(const QByteArray &bytes)
{
    int at = 0;
    // Only the headers are walked. Two records with 2-byte values total 12 bytes, so `at` ends at
    // 12 and the result is true. A trailing 1 to 3 bytes, or a length running past the end, leaves
    // `at` different from the size. Empty input gives true.
    while (at + 4 <= bytes.size())
        at += 4 + SimLe::u16(bytes, at + 2);
    return at == bytes.size();
}

QList<SimTlv> parseRecords(const QByteArray &bytes)
{
    QList<SimTlv> out;
    int at = 0;
    while (at + 4 <= bytes.size()) {
        const quint16 tag = SimLe::u16(bytes, at);
        const int length = SimLe::u16(bytes, at + 2);
        // A record whose length runs past the end stops parsing; the records before it are kept.
        if (at + 4 + length > bytes.size())
            break;
        out.append(SimTlv(tag, bytes.mid(at + 4, length)));
        at += 4 + length;
    }
    return out;
}

QStringList requisiteLines(const SimTlv &tlv, const QString &indent)
{
    const quint16 tag = tlv.first;
    const QByteArray &value = tlv.second;
    if (isComposite(tag)) {
        QStringList lines{indent + QStringLiteral("%1:").arg(tag)};
        // Inner records are indented two more spaces; a broken tail inside a composite is dropped
        // without notice.
        for (const SimTlv &inner : parseRecords(value))
            lines << requisiteLines(inner, indent + QStringLiteral("  "));
        return lines;
    }
    QString text;
    // Any 1-byte value, whatever its tag, is printed as an unsigned number.
    if (value.size() == 1)
        text = QString::number(quint8(value[0]));
    else if (tag == 1178 && value.size() == 4)
        text = QDateTime::fromSecsSinceEpoch(SimLe::u32(value, 0), Qt::UTC).toString(QStringLiteral("dd.MM.yyyy"));
    else if (tag == 1205 && value.size() == 4)
        text = QString::number(SimLe::u32(value, 0));
    else {
        // Hex is space-separated, for example "0a ff".
        text = SimText::fromCp866(value);
        if (!printable(text))
            text = QString::fromLatin1(value.toHex(' '));
    }
    return {indent + QStringLiteral("%1: %2").arg(tag).arg(text)};
}

} // namespace SimPrint
