#pragma once

#include <QByteArray>
#include <QMap>

// The register's programming tables: their layout and factory defaults.
namespace SimTables {

struct Field
{
    enum Kind {
        Text,   // CP866 text of at most `size` bytes; read back as written
        Bcd,    // packed BCD number of at most `size` bytes; read back in exactly `size` bytes
        Binary, // exactly `size` raw bytes
        Byte,   // one byte between `min` and `max`
    };
    Kind kind = Text;
    int size = 0;
    int min = 0;
    int max = 255;
    bool readOnly = false;
};

struct Table
{
    int rows = 0;
    QMap<int, Field> fields;
};

// Layout of a table; null when the register has no such table.
const Table *layout(int table);
QMap<int, QMap<int, QMap<int, QByteArray>>> defaults();

} // namespace SimTables
