#ifndef FRREQUISITE_H
#define FRREQUISITE_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// One fiscal requisite as the register stores it: a tag, a length and the value bytes.
// Written with the requisite-write command and read back with the tag-read command; a structured requisite
// carries its nested records, concatenated, as its value.
class FrRequisite
{
public:
    // The length field has a high byte of 0: a value is at most 255 bytes.
    static constexpr int maxValueBytes = 255;

    FrRequisite() = default;
    FrRequisite(quint16 tag, const QByteArray &value);

    // A structured requisite whose value is the nested records of its parts, in order.
    static FrRequisite composite(quint16 tag, const QList<FrRequisite> &parts);

    // The record bytes: a top-level record starts with 0x00 0x01 0x00, a nested one does not; then the tag
    // and the value's length (both little-endian, two bytes) and the value. A value over 255 bytes cannot be
    // written: the result is then empty.
    static QByteArray build(quint16 tag, const QByteArray &value, bool nested = false);

    // Reads a received record. Four bytes or fewer are no record; a length that does not match the bytes
    // keeps the tag but leaves the value empty.
    static FrRequisite parse(const QByteArray &record);

    quint16 tag() const { return m_tag; }
    QByteArray value() const { return m_value; }

    // Why this requisite cannot be written (its value, or a part's, is over 255 bytes); empty when it can.
    QString error() const;
    // The top-level record for the requisite-write command; empty when error() is not.
    QByteArray record() const { return build(m_tag, m_value); }

private:
    quint16 m_tag = 0;
    QByteArray m_value;
    QString m_error; // set by composite() when a part does not fit
};

#endif // FRREQUISITE_H
