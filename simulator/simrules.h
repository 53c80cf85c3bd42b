#pragma once

#include <QByteArray>
#include <QString>

// Names one command, or a narrower part of it, for the refusals and stalls a test asks the register for:
// a table cell of the table read and write, a tag of the requisite write and read, a sub-code of the FN read
// and of the register read.
struct SimCommandRule
{
    enum class Selector { None, Cell, Tag, SubCode };

    quint8 command = 0;
    Selector selector = Selector::None;
    int table = 0;
    int row = 0;
    int field = 0;
    quint16 tag = 0;
    quint8 subCode = 0;

    static SimCommandRule any(quint8 command);
    static SimCommandRule cell(quint8 command, int table, int row, int field);
    static SimCommandRule forTag(quint8 command, quint16 tag);
    static SimCommandRule forSubCode(quint8 command, quint8 subCode);

    // True when a command with this code and these parameters (as they follow the access password) is meant.
    bool matches(quint8 code, const QByteArray &params) const;

    // "CMD" or "CMD:SELECTOR": CMD in hexadecimal ("0x46" or "46"); the selector is "T.R.F" for 0x46 and 0x50,
    // a tag number for 0xE8 and 0xE9, a sub-code for 0xA4 and 0x91 (numbers in decimal, or hexadecimal with 0x).
    static bool parse(const QString &text, SimCommandRule &rule, QString *error);
    // One byte written in hexadecimal, "0x67" or "67".
    static bool parseHexByte(const QString &text, quint8 &value);
};

// A command the register refuses with `code` whatever its state.
struct SimRefusal
{
    SimCommandRule rule;
    quint8 code = 0;
};
