/*
 * Turns test-supplied text into command rules and decides whether a command meets a rule. parse
 * reads the hexadecimal command code, then a selector whose form depends on that code, and builds
 * the rule with the matching factory. matches compares a command's code and the parameter bytes
 * after the access password against the rule's selector. The number helpers take only plain digit
 * strings, so text with signs or blanks is refused rather than partly read.
 */
#include "simrules.h"

#include <QStringList>

namespace {

constexpr quint8 ReadCell = 0x46;
constexpr quint8 WriteCell = 0x50;
constexpr quint8 WriteTag = 0xE8;
constexpr quint8 ReadTag = 0xE9;
constexpr quint8 FnRead = 0xA4;
constexpr quint8 RegisterRead = 0x91;

// Hexadecimal digits only: no sign, no blanks, at most eight digits.
bool hexDigits(const QString &digits, uint &value)
{
    if (digits.isEmpty() || digits.size() > 8)
        return false;
    // Characters are checked before toUInt sees the text, so only the digit forms described get
    // through, whatever toUInt itself would tolerate; eight hex digits always fit a uint.
    for (QChar c : digits)
        if (!QStringLiteral("0123456789abcdefABCDEF").contains(c))
            return false;
    bool ok = false;
    value = digits.toUInt(&ok, 16);
    return ok;
}

// A selector number: decimal, or hexadecimal after "0x". Nothing else is taken (no signs, no blanks).
bool number(const QString &text, uint max, uint &value)
{
    bool ok = false;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        if (!hexDigits(text.mid(2), value))
            return false;
        ok = true;
    } else {
        // Nine decimal digits at most (999999999) stay inside uint, so toUInt cannot overflow
        // here; the result is then held against max.
        if (text.isEmpty() || text.size() > 9)
            return false;
        for (QChar c : text)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        value = text.toUInt(&ok, 10);
    }
    return ok && value <= max;
}

// Little-endian 16-bit value at `at`; callers check that both bytes exist.
quint16 le16(const QByteArray &bytes, int at)
{
    return quint16(quint8(bytes[at]) | (quint8(bytes[at + 1]) << 8));
}

} // namespace

SimCommandRule SimCommandRule::any(quint8 command)
{
    SimCommandRule r;
    r.command = command;
    return r;
}

SimCommandRule SimCommandRule::cell(quint8 command, int table, int row, int field)
{
    SimCommandRule r = any(command);
    r.selector = Selector::Cell;
    r.table = table;
    r.row = row;
    r.field = field;
    return r;
}

SimCommandRule SimCommandRule::forTag(quint8 command, quint16 tag)
{
    SimCommandRule r = any(command);
    r.selector = Selector::Tag;
    r.tag = tag;
    return r;
}

SimCommandRule SimCommandRule::forSubCode(quint8 command, quint8 subCode)
{
    SimCommandRule r = any(command);
    r.selector = Selector::SubCode;
    r.subCode = subCode;
    return r;
}

bool SimCommandRule::matches(quint8 code, const QByteArray &params) const
{
    if (code != command)
        return false;
    switch (selector) {
    case Selector::None:
        return true;
    case Selector::Cell: // table, 0x00, row, field
        // The second byte is not compared, so any value there matches.
        return params.size() >= 4 && quint8(params[0]) == table && quint8(params[2]) == row &&
               quint8(params[3]) == field;
    case Selector::Tag:
        if (code == WriteTag) // 0x00 0x01 0x00, tag, length, value
            return params.size() >= 5 && le16(params, 3) == tag;
        return params.size() >= 2 && le16(params, 0) == tag;
    case Selector::SubCode:
        return !params.isEmpty() && quint8(params[0]) == subCode;
    }
    return false;
}

bool SimCommandRule::parseHexByte(const QString &text, quint8 &value)
{
    const QString digits = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2) : text;
    uint v = 0;
    // "0x67" and "67" both give 0x67; "067" has three digits and is refused, as is a bare "0x".
    if (digits.size() > 2 || !hexDigits(digits, v))
        return false;
    value = quint8(v);
    return true;
}

bool SimCommandRule::parse(const QString &text, SimCommandRule &rule, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const int colon = text.indexOf(QLatin1Char(':'));
    const QString commandText = colon < 0 ? text : text.left(colon);
    quint8 code = 0;
    // Only the text before the first colon is the code, so "46:2.1.7" gives code 0x46 and selector
    // "2.1.7".
    if (!parseHexByte(commandText, code))
        return fail(QStringLiteral("\"%1\" is not a command code in hexadecimal").arg(commandText));
    // rule already holds this bare-command rule when a selector below fails.
    rule = any(code);
    if (colon < 0)
        return true;

    const QString selector = text.mid(colon + 1);
    uint a = 0;
    switch (code) {
    case ReadCell:
    case WriteCell: {
        const QStringList parts = selector.split(QLatin1Char('.'));
        uint t = 0;
        uint r = 0;
        uint f = 0;
        // Each part is a number of its own, so "0x02.1.7" is accepted; a missing or a fourth part
        // fails.
        if (parts.size() != 3 || !number(parts[0], 255, t) || !number(parts[1], 255, r) || !number(parts[2], 255, f))
            return fail(QStringLiteral("\"%1\" is not a table cell TABLE.ROW.FIELD").arg(selector));
        rule = cell(code, int(t), int(r), int(f));
        return true;
    }
    case WriteTag:
    case ReadTag:
        if (!number(selector, 65535, a))
            return fail(QStringLiteral("\"%1\" is not a tag number").arg(selector));
        rule = forTag(code, quint16(a));
        return true;
    case FnRead:
    case RegisterRead:
        if (!number(selector, 255, a))
            return fail(QStringLiteral("\"%1\" is not a sub-code").arg(selector));
        rule = forSubCode(code, quint8(a));
        return true;
    default:
        return fail(QStringLiteral("command 0x%1 takes no selector (only 0x46, 0x50, 0xE8, 0xE9, 0xA4 and 0x91 do)")
                        .arg(code, 2, 16, QLatin1Char('0')));
    }
}
