#ifndef FRREQUISITE_H
#define FRREQUISITE_H

#include <QByteArray>
#include <QtGlobal>

// One fiscal requisite as the register stores it: a tag, a length and the value bytes.
// Written with the requisite-write command and read back with the tag-read command; a structured requisite
// carries its nested records, concatenated, as its value.
class FrRequisite
{
public:
    FrRequisite() = default;
    FrRequisite(quint16 tag, const QByteArray &value);

    // The record bytes: a top-level record starts with 0x00 0x01 0x00, a nested one does not; then the tag
    // and the value's length (both little-endian, two bytes) and the value.
    static QByteArray build(quint16 tag, const QByteArray &value, bool nested = false);

    // Reads a received record. Four bytes or fewer are no record; a length that does not match the bytes
    // keeps the tag but leaves the value empty.
    static FrRequisite parse(const QByteArray &record);

    quint16 tag() const { return m_tag; }
    QByteArray value() const { return m_value; }

private:
    quint16 m_tag = 0;
    QByteArray m_value;
};

#endif // FRREQUISITE_H
