/*
 * Reads from the fiscal storage's answer how many documents wait for the OFD and when the oldest
 * of them was made, and tells whether that oldest one has waited longer than overdueDays.
 */
#include "fnunsentdocuments.h"

#include "frprotocol.h"

namespace {
constexpr int payloadAt = 2;
constexpr int payloadSize = 13;

// Least significant byte first: the bytes 01 02 00 00 read as 513.
quint32 le32(const QByteArray &bytes, int at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}
} // namespace

FnUnsentDocuments::FnUnsentDocuments(const QByteArray &answer)
{
    if (answer.size() < payloadAt + payloadSize || quint8(answer.at(0)) != FrProtocol::answerMarker ||
        answer.at(1) != 0)
        return;
    m_valid = true;
    m_count = le32(answer, payloadAt);
    m_oldestNumber = le32(answer, payloadAt + 4);
    const int at = payloadAt + 8;
    const QDate date(2000 + quint8(answer.at(at)), quint8(answer.at(at + 1)), quint8(answer.at(at + 2)));
    const QTime time(quint8(answer.at(at + 3)), quint8(answer.at(at + 4)));
    if (m_count > 0 && date.isValid() && time.isValid())
        m_oldest = QDateTime(date, time);
}

bool FnUnsentDocuments::isOverdue(const QDateTime &now) const
{
    // The day difference must exceed 30, so a document exactly 30 days old is not yet overdue.
    return m_count > 0 && m_oldest.isValid() && m_oldest.daysTo(now) > overdueDays;
}
