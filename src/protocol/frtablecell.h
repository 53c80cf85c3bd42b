#ifndef FRTABLECELL_H
#define FRTABLECELL_H

#include <QHashFunctions>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

// The address of one cell of a register table: table, row and field, each one byte on the wire.
struct FrTableCell
{
    quint8 table = 0;
    quint8 row = 0;
    quint8 field = 0;

    // "(table,row,field)", as log lines and messages name a cell.
    QString toString() const { return QStringLiteral("(%1,%2,%3)").arg(table).arg(row).arg(field); }

    bool operator==(const FrTableCell &o) const { return table == o.table && row == o.row && field == o.field; }
    bool operator!=(const FrTableCell &o) const { return !(*this == o); }
    bool operator<(const FrTableCell &o) const
    {
        if (table != o.table)
            return table < o.table;
        if (row != o.row)
            return row < o.row;
        return field < o.field;
    }
};

inline uint qHash(const FrTableCell &cell, uint seed = 0)
{
    return ::qHash((uint(cell.table) << 16) | (uint(cell.row) << 8) | cell.field, seed);
}

// Cell values by address: what was read, or what was written.
using FrCellValues = QMap<FrTableCell, QByteArray>;

Q_DECLARE_METATYPE(FrTableCell)

#endif // FRTABLECELL_H
