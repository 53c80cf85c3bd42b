#ifndef FNUNSENTDOCUMENTS_H
#define FNUNSENTDOCUMENTS_H

#include <QByteArray>
#include <QDateTime>
#include <QtGlobal>

// The fiscal storage's exchange with the OFD (FN read 0x34): how many fiscal documents wait for the OFD's
// receipt, and the number and time of the oldest of them. The register blocks once a document has waited
// too long, so the screens warn well before.
class FnUnsentDocuments
{
public:
    // Days after which the oldest waiting document is overdue.
    static constexpr int overdueDays = 30;

    FnUnsentDocuments() = default;
    // Decodes the answer: 0x55, error code, count (4 bytes), oldest number (4 bytes, both least significant
    // byte first), then year - 2000, month, day, hour, minute of the oldest. Anything shorter is not read.
    explicit FnUnsentDocuments(const QByteArray &answer);

    bool isValid() const { return m_valid; }
    quint32 count() const { return m_count; }
    quint32 oldestNumber() const { return m_oldestNumber; }
    // Invalid when nothing waits.
    QDateTime oldest() const { return m_oldest; }
    bool isOverdue(const QDateTime &now) const;

private:
    bool m_valid = false;
    quint32 m_count = 0;
    quint32 m_oldestNumber = 0;
    QDateTime m_oldest;
};

#endif // FNUNSENTDOCUMENTS_H
