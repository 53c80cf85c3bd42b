#include "frrequisite.h"

#include "frcommandencoding.h"

FrRequisite::FrRequisite(quint16 tag, const QByteArray &value)
    : m_tag(tag)
    , m_value(value)
{}

QByteArray FrRequisite::build(quint16 tag, const QByteArray &value, bool nested)
{
    QByteArray out;
    if (!nested)
        out.append(QByteArray::fromRawData("\x00\x01\x00", 3));
    out.append(FrCommandEncoding::le16(tag));
    // The length field is two bytes; a value longer than 255 bytes keeps its true length instead of
    // wrapping into a wrong one.
    out.append(FrCommandEncoding::le16(static_cast<quint16>(qMin(value.size(), 0xFFFF))));
    out.append(value.left(0xFFFF));
    return out;
}

FrRequisite FrRequisite::parse(const QByteArray &record)
{
    FrRequisite result;
    if (record.size() <= 4)
        return result;
    const auto byteAt = [&record](int i) {
        return static_cast<quint16>(static_cast<quint8>(record.at(i)));
    };
    result.m_tag = static_cast<quint16>(byteAt(0) | (byteAt(1) << 8));
    const int length = byteAt(2) | (byteAt(3) << 8);
    if (length + 4 == record.size())
        result.m_value = record.mid(4);
    return result;
}
