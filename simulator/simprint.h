#pragma once

#include "simstate.h"

#include <QStringList>

// Text forms of what the register prints: requisites and the common document footer.
namespace SimPrint {
// "1055 Система налогообложения: 1" and the like; nested records are printed one per line, indented.
QStringList requisiteLines(const SimTlv &tlv, const QString &indent = QString());
// Parses concatenated TLV records (tag LE16, length LE16, value); stops at the first broken record.
QList<SimTlv> parseRecords(const QByteArray &bytes);
// True when the bytes are whole records, one after the other, and nothing else.
bool wellFormedRecords(const QByteArray &bytes);
// Requisites whose value is a set of nested records.
bool isComposite(quint16 tag);
} // namespace SimPrint
