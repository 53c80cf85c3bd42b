#ifndef CELLBATCHTEXTS_H
#define CELLBATCHTEXTS_H

#include "src/protocol/frcellbatch.h"

#include <QStringList>

// How the service pages name the cells a batch did not get: by field number (or by row, for the pages whose
// cells differ by row), each refused one with the register's reason.
inline QString cellProblems(const QList<FrTableCell> &missing, const FrCellRefusals &refused, bool byRow = false)
{
    QStringList names;
    for (const FrTableCell &cell : missing)
        names << QString::number(byRow ? cell.row : cell.field);
    for (auto it = refused.begin(); it != refused.end(); ++it)
        names << QStringLiteral("%1 (%2)").arg(byRow ? it.key().row : it.key().field).arg(it.value().describe());
    return names.join(QStringLiteral(", "));
}

#endif // CELLBATCHTEXTS_H
