#ifndef FISCALTAGS_H
#define FISCALTAGS_H

#include "frrequisite.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

// Every requisite (tag) the program writes to the register or reads back from it, as the tax service's format
// of fiscal documents defines it: edition 1.05 (order of the FNS of Russia of 21.03.2017 No. ММВ-7-20/229@),
// with what editions 1.1 and 1.2 (order of 14.09.2020 No. ЕД-7-20/662@) add to the requisites used here (tag
// 1205 and its bits). Tag 3005 is the register's own (the supplier's payment parameters) and not part of the
// format.
//
// Receipts, registration, tag reading and the command-line client's files all encode through these helpers,
// so that a value the format does not allow is refused with the field's name before anything is sent, and no
// record goes out empty.
namespace FiscalTags {

enum class Type {
    String,    // text in the register's code page
    Byte,      // a one-byte number or yes/no flag
    Flags,     // one byte of bits
    UInt32,    // four bytes, least significant first
    VarNumber, // variable-length number: as few bytes as the value needs, least significant first
    UnixTime,  // seconds since 1970-01-01 UTC in four bytes, least significant first
    Structure, // nested records
};

// The documents a tag may appear in.
enum Document {
    Registration = 0x01,   // report of the registration
    ReRegistration = 0x02, // report of a change of the registration data
    Receipt = 0x04,        // receipt, at the level of the whole receipt
    Position = 0x08,       // receipt, inside a position (the subject of settlement)
    Correction = 0x10,     // correction receipt
};

enum class Padding {
    None,
    Inn,        // a 10-digit INN is written as 12 characters: two spaces follow it
    SpacesTo20, // a fixed 20 characters: filled with spaces on the right (the registration number)
};

struct Tag
{
    quint16 number;
    const char *name; // in the words of the format, translated in the "FiscalTags" context
    Type type;
    int maxLength; // of the value in bytes, as the format gives it
    Padding padding;
    int documents;  // Document bits
    quint16 parent; // the structure the tag is nested in; 0 for a tag of its own
};

// The tag, or nullptr for one the program does not know.
const Tag *find(quint16 number);
const QList<Tag> &all();
// The tag's name in the user's language; the number alone for an unknown tag.
QString name(quint16 number);
// "Name (1008)"; the number alone for an unknown tag.
QString label(quint16 number);
// The longest value the register can take: the format's limit, and never more than one record holds.
int maxLength(quint16 number);

// The supplier's payment parameters (the register's own tag, not one of the format's): "caption\ttext" lines.
constexpr quint16 supplierParametersTag = 3005;
// The buyer's phone or e-mail (1008): a phone number or an e-mail address, nothing else.
constexpr quint16 buyerContactTag = 1008;
// "+" and digits ("+79001234567"), or an address with one "@" and no blanks.
bool isPhoneOrEmail(const QString &text);

// Encoders: the record, or false with *error "Name (tag): why". A text is sent without the blanks around it;
// one that is blank, longer than the tag's limit or not writable in the register's code page is refused, as
// is a number out of the tag's range.
bool text(quint16 tag, const QString &value, FrRequisite *out, QString *error);
bool byte(quint16 tag, qint64 value, FrRequisite *out, QString *error);
bool uint32(quint16 tag, quint32 value, FrRequisite *out, QString *error);
bool unixTime(quint16 tag, const QDate &date, FrRequisite *out, QString *error);
// A structure of its parts, each of them a tag nested in it; no parts is refused as well (an empty structure
// tells the tax service nothing).
bool structure(quint16 tag, const QList<FrRequisite> &parts, FrRequisite *out, QString *error);

// The variable-length number of the format: the value least significant byte first, in as few bytes as it
// needs (at least one), at most maxBytes; an empty result when it does not fit.
QByteArray varNumber(quint64 value, int maxBytes);
// -1 when longer than eight bytes.
qint64 fromVarNumber(const QByteArray &bytes);

// A read-back value as the user reads it: texts decoded (an INN without its padding), numbers in decimal.
QString displayValue(const FrRequisite &requisite);
// A read-back text with its padding removed.
QString textValue(const FrRequisite &requisite);

// The reasons for changing the registration data (tag 1205): the bit and its meaning, in bit order. Bits 22 to
// 30 carry no meaning in the format.
struct ChangeReason
{
    int bit;
    const char *name; // translated in the "FiscalTags" context
};
const QList<ChangeReason> &changeReasons();
// All bits the format gives a meaning.
quint32 knownChangeReasonBits();

} // namespace FiscalTags

#endif // FISCALTAGS_H
