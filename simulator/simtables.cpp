/*
 * Describes the register's programming tables and serves their cells. A static map gives each
 * table's row count and the kind, size and limits of its fields, and defaults() builds the factory
 * contents for every cell that map allows. installTableCommands() registers a read and a write
 * command. Both check the cell address through parseCell() and checkCell() against that layout,
 * and the write also passes the value through normalise() before storing it in the register's
 * state. The stored form is therefore already normalised, so a read returns it unchanged.
 */
#include "simtables.h"

#include "simbcd.h"
#include "simregister.h"

namespace SimTables {

namespace {

// min and max matter only for Byte fields; the other kinds carry the full byte range.
Field text(int size)
{
    return Field{Field::Text, size, 0, 255, false};
}

Field bcd(int size)
{
    return Field{Field::Bcd, size, 0, 255, false};
}

Field binary(int size, bool readOnly = false)
{
    return Field{Field::Binary, size, 0, 255, readOnly};
}

Field byteField(int min, int max)
{
    return Field{Field::Byte, 1, min, max, false};
}

const QMap<int, Table> &tables()
{
    // Built once on the first call and never changed, so pointers returned by layout() stay valid
    // for the rest of the program.
    static const QMap<int, Table> all = {
        // 2: network interface of the register
        {2, Table{1,
                  {{87, binary(6, true)},
                   {88, binary(4)},
                   {89, binary(4)},
                   {90, binary(4)},
                   {91, bcd(2)},
                   {107, byteField(0, 1)},
                   {111, text(16)}}}},
        // 3: cashiers (password, name, INN)
        {3, Table{30, {{1, bcd(4)}, {2, text(40)}, {3, text(12)}}}},
        // 7: sections (name, tax number)
        {7, Table{16, {{1, text(40)}, {2, bcd(2)}}}},
        // 14: discounts and markups (name, 0 discount / 1 markup)
        {14, Table{16, {{1, text(40)}, {2, byteField(0, 1)}}}},
        // 17: modem (access point, user, password in rows 1 to 3)
        {17, Table{3, {{1, text(64)}}}},
        // 19: OFD server (address, port, channel, fiscal storage poll interval, URL prefix)
        {19, Table{1, {{1, text(64)}, {2, binary(2)}, {4, byteField(0, 4)}, {5, binary(2)}, {6, text(64)}}}},
    };
    return all;
}

// Four address bytes in the order given; ip(192, 168, 1, 100) gives C0 A8 01 64.
QByteArray ip(int a, int b, int c, int d)
{
    QByteArray out;
    out.append(char(a));
    out.append(char(b));
    out.append(char(c));
    out.append(char(d));
    return out;
}

// Big-endian 16 bits; be16(7777) gives 1E 61, and higher bits are dropped.
QByteArray be16(int value)
{
    QByteArray out;
    out.append(char((value >> 8) & 0xFF));
    out.append(char(value & 0xFF));
    return out;
}

// Trailing zero bytes pad a text on the link; the register keeps the text itself.
QByteArray trimText(QByteArray value)
{
    // Removes only trailing zeros, so "eth0\0\0" becomes "eth0".
    while (!value.isEmpty() && value.endsWith('\0'))
        value.chop(1);
    return value;
}

} // namespace

const Table *layout(int table)
{
    const auto it = tables().constFind(table);
    return it == tables().constEnd() ? nullptr : &it.value();
}

// Gives every cell the layout allows a value: all fields of the single rows of tables 2 and 19,
// rows 1 to 3 of table 17, and every row of tables 3, 7 and 14.
QMap<int, QMap<int, QMap<int, QByteArray>>> defaults()
{
    QMap<int, QMap<int, QMap<int, QByteArray>>> t;
    t[2][1] = {{87, QByteArray::fromHex("001A2B3C4D5E")},
               {88, ip(192, 168, 1, 100)},
               {89, ip(255, 255, 255, 0)},
               {90, ip(192, 168, 1, 1)},
               {91, SimBcd::encode(5555, 2)},
               {107, QByteArray(1, char(1))},
               {111, QByteArray("eth0")}};
    for (int row = 1; row <= 30; ++row) {
        QString name;
        int password = 0;
        // Rows 1 to 15 get a password equal to the row number, rows 16 and 17 get 29 and 30, and
        // rows 18 to 30 keep an empty name and password 0.
        if (row <= 15) {
            name = QStringLiteral("Кассир %1").arg(row);
            password = row;
        } else if (row == 16) {
            name = QStringLiteral("Администратор");
            password = 29;
        } else if (row == 17) {
            name = QStringLiteral("Системный администратор");
            password = 30;
        }
        // The password is encoded in 4 bytes, the layout's size for field 1, so it reads back
        // exactly like a value written through normalise().
        t[3][row] = {{1, SimBcd::encode(quint64(password), 4)}, {2, SimText::toCp866(name)}, {3, QByteArray()}};
    }
    for (int row = 1; row <= 16; ++row)
        t[7][row] = {{1, SimText::toCp866(QStringLiteral("Отдел %1").arg(row))}, {2, SimBcd::encode(0, 2)}};
    // Every row is first cleared to an empty name and flag 0; rows 1 and 2 are then overwritten,
    // so this loop must run first.
    for (int row = 1; row <= 16; ++row)
        t[14][row] = {{1, QByteArray()}, {2, QByteArray(1, char(0))}};
    t[14][1] = {{1, SimText::toCp866(QStringLiteral("Скидка 5%"))}, {2, QByteArray(1, char(0))}};
    t[14][2] = {{1, SimText::toCp866(QStringLiteral("Наценка 10%"))}, {2, QByteArray(1, char(1))}};
    t[17][1] = {{1, QByteArray("internet")}};
    t[17][2] = {{1, QByteArray("gdata")}};
    t[17][3] = {{1, QByteArray("gdata")}};
    t[19][1] = {{1, QByteArray("ofd.varko.local")},
                {2, be16(7777)},
                {4, QByteArray(1, char(2))},
                {5, be16(1000)},
                {6, QByteArray("https://check.varko.local/")}};
    return t;
}

// Checks a cell address; 0 when the table, row and field exist.
static quint8 checkCell(int table, int row, int field, const Field **spec)
{
    // *spec is written only on success; on any error it keeps its previous value, and row 0 is
    // always rejected.
    const Table *t = layout(table);
    if (!t)
        return SimError::BadTable;
    if (row < 1 || row > t->rows)
        return SimError::BadRow;
    const auto it = t->fields.constFind(field);
    if (it == t->fields.constEnd())
        return SimError::BadField;
    *spec = &it.value();
    return 0;
}

// The value as the register stores it, or an error code.
static quint8 normalise(const Field &spec, const QByteArray &value, QByteArray &stored)
{
    // Returns 0 with the value to store in stored, or an error code with stored left untouched.
    switch (spec.kind) {
    case Field::Text:
        // Zero bytes may pad a text up to the field's size, never beyond it.
        if (value.size() > spec.size)
            return SimError::BadLength;
        if (SimText::hasControlCode(value))
            return SimError::BadFormat;
        stored = trimText(value);
        return 0;
    case Field::Bcd:
        if (value.size() > spec.size)
            return SimError::BadLength;
        if (!SimBcd::valid(value))
            return SimError::BadFormat;
        // Decoding and re-encoding pads the value to exactly spec.size bytes, so a one-byte value
        // in a four-byte field is stored, and read back, as four bytes.
        stored = SimBcd::encode(SimBcd::decode(value), spec.size);
        return 0;
    case Field::Binary:
        // Binary fields take no padding: the value must fill the field exactly.
        if (value.size() != spec.size)
            return SimError::BadLength;
        stored = value;
        return 0;
    case Field::Byte:
        if (value.size() != 1)
            return SimError::BadLength;
        // Compared as unsigned, so byte 0xFF counts as 255, and a byteField(0, 1) accepts only 0
        // or 1.
        if (quint8(value[0]) < spec.min || quint8(value[0]) > spec.max)
            return SimError::BadFormat;
        stored = value;
        return 0;
    }
    // Reached only for a kind value outside the enum.
    return SimError::BadFormat;
}

struct Cell
{
    int table = 0;
    int row = 0;
    int field = 0;
    const Field *spec = nullptr;
};

// The cell address of a read or write (table, 0x00, row, field); 0 or the error code.
static quint8 parseCell(const QByteArray &params, Cell &cell)
{
    // Reads bytes 0, 2 and 3 without a size check, so the caller must pass at least four bytes;
    // byte 1 is never read.
    cell.table = quint8(params[0]);
    cell.row = quint8(params[2]);
    cell.field = quint8(params[3]);
    return checkCell(cell.table, cell.row, cell.field, &cell.spec);
}

} // namespace SimTables

void installTableCommands(SimRegister &reg)
{
    // Table cell read: table, 0x00, row, field.
    reg.addCommand(0x46, SimLength::exactly(4), [&reg](const QByteArray &params) {
        if (!reg.inMode({4}))
            return SimRegister::error(SimError::WrongMode);
        SimTables::Cell cell;
        if (const quint8 code = SimTables::parseCell(params, cell))
            return SimRegister::error(code);
        // A cell that passes checkCell() but has no stored value answers with empty bytes, through
        // the defaults of QMap::value().
        return SimRegister::answer(reg.state().tables.value(cell.table).value(cell.row).value(cell.field));
    });

    // Table cell write: table, 0x00, row, field, value (its length is the field's business).
    reg.addCommand(0x50, SimLength::between(4, -1), [&reg](const QByteArray &params) {
        if (!reg.inMode({4}))
            return SimRegister::error(SimError::WrongMode);
        SimTables::Cell cell;
        if (const quint8 code = SimTables::parseCell(params, cell))
            return SimRegister::error(code);
        // Read-only fields answer BadField, the same code as an unknown field; table 2 field 87 is
        // one of them.
        if (cell.spec->readOnly)
            return SimRegister::error(SimError::BadField);
        QByteArray stored;
        // The value is everything after the four address bytes. An empty value passes for a Text
        // field and is stored empty, while Binary and Byte fields reject it.
        if (const quint8 code = SimTables::normalise(*cell.spec, params.mid(4), stored))
            return SimRegister::error(code);
        // operator[] creates the table, row or field entry if the state lacks it.
        reg.state().tables[cell.table][cell.row][cell.field] = stored;
        return SimRegister::done();
    });
}
