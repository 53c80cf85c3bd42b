#include "simtags.h"

#include "simbcd.h"
#include "simprint.h"
#include "simrnm.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr quint8 FnBadParameters = 0xE7;
constexpr quint8 TlvTooLong = 0xE8;
constexpr quint8 MissingRequisites = 0xF2;

struct Rule
{
    quint16 tag;
    int max;        // longest value in bytes
    bool exact;     // the value is exactly `max` bytes
    quint16 parent; // the structure it belongs in; 0 for a record of its own
    bool structure;
};

// Lengths of the format's tables; the INNs are fixed at 12 characters, one-byte flags at 1.
const Rule rules[] = {
    {1001, 1, true, 0, false},       {1002, 1, true, 0, false},       {1005, 256, false, 1223, false},
    {1008, 64, false, 0, false},     {1009, 256, false, 0, false},    {1016, 12, true, 1223, false},
    {1017, 12, true, 0, false},      {1018, 12, true, 0, false},      {1026, 64, false, 1223, false},
    {1036, 20, false, 0, false},     {1037, 20, true, 0, false},      {1044, 24, false, 1223, false},
    {1046, 256, false, 0, false},    {1048, 256, false, 0, false},    {1055, 1, true, 0, false},
    {1056, 1, true, 0, false},       {1057, 1, true, 0, false},       {1060, 256, false, 0, false},
    {1062, 1, true, 0, false},       {1073, 19, false, 1223, false},  {1074, 19, false, 1223, false},
    {1075, 19, false, 1223, false},  {1084, 320, false, 0, true},     {1085, 64, false, 1084, false},
    {1086, 256, false, 1084, false}, {1101, 1, true, 0, false},       {1108, 1, true, 0, false},
    {1109, 1, true, 0, false},       {1110, 1, true, 0, false},       {1117, 64, false, 0, false},
    {1126, 1, true, 0, false},       {1171, 19, false, 1224, false},  {1173, 1, true, 0, false},
    {1174, 292, false, 0, true},     {1177, 256, false, 1174, false}, {1178, 4, true, 1174, false},
    {1179, 32, false, 1174, false},  {1187, 256, false, 0, false},    {1191, 64, false, 0, false},
    {1192, 16, false, 0, false},     {1193, 1, true, 0, false},       {1197, 16, false, 0, false},
    {1205, 4, true, 0, false},       {1207, 1, true, 0, false},       {1212, 1, true, 0, false},
    {1214, 1, true, 0, false},       {1222, 1, true, 0, false},       {1223, 512, false, 0, true},
    {1224, 512, false, 0, true},     {1225, 256, false, 1224, false}, {1226, 12, true, 0, false},
};

// The format's string requisites: every plain record of a variable length, and the INNs of 12 characters.
bool isStringRecord(const Rule &r)
{
    return !r.structure && (!r.exact || r.max == 12);
}

// Texts: none of them may be blanks alone.
const quint16 textTags[] = {1005, 1008, 1009, 1016, 1017, 1018, 1026, 1036, 1037, 1044, 1046, 1048, 1060, 1073,
                            1074, 1075, 1085, 1086, 1117, 1171, 1177, 1179, 1187, 1191, 1192, 1197, 1225, 1226};

// Bits of 1205 the format gives a meaning: 0 to 21 and 31.
constexpr quint32 ChangeReasonBits = 0x003FFFFFu | 0x80000000u;

bool isText(quint16 tag)
{
    for (quint16 t : textTags)
        if (t == tag)
            return true;
    return false;
}

// The buyer's contact is a subscriber number "+{digits}" or an e-mail address "{chars}@{chars}".
bool phoneOrEmail(const QByteArray &value)
{
    static const QRegularExpression form(QStringLiteral("^(\\+[0-9]+|[^@\\s]+@[^@\\s]+)$"));
    return form.match(QString::fromLatin1(value)).hasMatch();
}

// What the value itself must be, beyond its length: 0 or the storage's error code.
quint8 valueError(quint16 tag, const QByteArray &value)
{
    if (isText(tag) && value.trimmed().isEmpty())
        return FnBadParameters;
    switch (tag) {
    case 1008:
        return phoneOrEmail(value) ? 0 : FnBadParameters;
    case 1016:
        return SimRnm::innValid(value) ? 0 : FnBadParameters;
    case 1226: // a supplier without a Russian INN is twelve zeros
        return value == "000000000000" || SimRnm::innValid(value) ? 0 : FnBadParameters;
    case 1205:
        return (SimLe::u32(value, 0) & ~ChangeReasonBits) == 0 ? 0 : FnBadParameters;
    default:
        return 0;
    }
}

const Rule *rule(quint16 tag)
{
    for (const Rule &r : rules)
        if (r.tag == tag)
            return &r;
    return nullptr;
}

bool has(const QList<SimTlv> &list, quint16 tag, QByteArray *value = nullptr)
{
    for (const SimTlv &tlv : list)
        if (tlv.first == tag) {
            if (value)
                *value = tlv.second;
            return true;
        }
    return false;
}

} // namespace

namespace SimTags {

quint8 recordError(quint16 tag, const QByteArray &value)
{
    const Rule *r = rule(tag);
    if (!r)
        return 0;
    if (value.isEmpty())
        return FnBadParameters;
    if (value.size() > r->max)
        return r->exact ? FnBadParameters : TlvTooLong;
    if (r->exact && value.size() != r->max)
        return FnBadParameters;
    // A string requisite holds no control code, a zero byte included: it would cut or break the document.
    if (isStringRecord(*r) && std::any_of(value.begin(), value.end(), [](char c) { return quint8(c) < 0x20; }))
        return FnBadParameters;
    if (const quint8 code = valueError(tag, value))
        return code;
    if (!r->structure)
        return 0;
    if (!SimPrint::wellFormedRecords(value))
        return FnBadParameters;
    for (const SimTlv &part : SimPrint::parseRecords(value)) {
        const Rule *inner = rule(part.first);
        if (!inner || inner->parent != tag)
            return FnBadParameters;
        if (const quint8 code = recordError(part.first, part.second))
            return code;
    }
    return 0;
}

quint8 receiptError(const SimReceipt &receipt)
{
    if (receipt.kind == 7 || receipt.kind == 9) {
        QByteArray basis;
        if (!has(receipt.requisites, 1173) || !has(receipt.requisites, 1174, &basis))
            return MissingRequisites;
        const QList<SimTlv> parts = SimPrint::parseRecords(basis);
        if (!has(parts, 1178) || !has(parts, 1179))
            return MissingRequisites;
    }
    for (const SimPosition &p : receipt.positions)
        if (!p.cancelled && has(p.requisites, 1222) && !has(p.requisites, 1226))
            return MissingRequisites;
    return 0;
}

QByteArray varNumber(quint64 value)
{
    QByteArray out;
    do {
        out.append(char(value & 0xFF));
        value >>= 8;
    } while (value != 0);
    return out;
}

} // namespace SimTags
