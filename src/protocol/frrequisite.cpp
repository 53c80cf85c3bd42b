#include "frrequisite.h"

#include "frcommandencoding.h"

#include <QCoreApplication>

FrRequisite::FrRequisite(quint16 tag, const QByteArray &value)
    : m_tag(tag)
    , m_value(value)
{}

FrRequisite FrRequisite::composite(quint16 tag, const QList<FrRequisite> &parts)
{
    FrRequisite out(tag, QByteArray());
    for (const FrRequisite &part : parts) {
        const QString partError = part.error();
        if (!partError.isEmpty()) {
            out.m_error = partError;
            continue;
        }
        out.m_value += build(part.tag(), part.value(), true);
    }
    return out;
}

QString FrRequisite::error() const
{
    if (!m_error.isEmpty())
        return m_error;
    if (m_value.size() > maxValueBytes)
        return QCoreApplication::translate("FrRequisite", "Реквизит %1 длиннее %2 байт (%3)")
            .arg(m_tag)
            .arg(maxValueBytes)
            .arg(m_value.size());
    return QString();
}

QByteArray FrRequisite::build(quint16 tag, const QByteArray &value, bool nested)
{
    // The register reads the length's high byte as 0: a longer value would be stored as something else.
    if (value.size() > maxValueBytes)
        return QByteArray();
    QByteArray out;
    if (!nested)
        out.append(QByteArray::fromRawData("\x00\x01\x00", 3));
    out.append(FrCommandEncoding::le16(tag));
    out.append(static_cast<char>(value.size()));
    out.append('\0');
    out.append(value);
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
