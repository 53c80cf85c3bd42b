#pragma once

#include "simstate.h"

#include <QByteArray>

// What the fiscal storage accepts of the requisites it is given, by the public format of fiscal documents
// (edition 1.05 with the additions of 1.1 and 1.2): each known tag's length, the structures and what nests in
// them, the values a tag cannot hold (texts of blanks, a buyer's contact that is neither a phone nor an e-mail,
// INNs, reasons of a change the format gives no meaning), and the requisites a document cannot be closed
// without. The register's own table, written apart from the
// program's on purpose.
namespace SimTags {

// 0 when the storage takes this record (an unknown tag is taken as it is); otherwise the error code: a value
// over its tag's length is 0xE8, an empty value, a value of the wrong size, a value the tag cannot hold or a part
// in the wrong structure is 0xE7.
quint8 recordError(quint16 tag, const QByteArray &value);

// 0 when the receipt holds what the format requires to close it; otherwise 0xF2 (requisites missing): a
// correction receipt without its type (1173) and basis (1174, with 1178 and 1179 in it), an agent's position
// (1222) without the supplier's INN (1226).
quint8 receiptError(const SimReceipt &receipt);

// The variable-length number of the format: least significant byte first, as few bytes as the value needs.
QByteArray varNumber(quint64 value);

} // namespace SimTags
