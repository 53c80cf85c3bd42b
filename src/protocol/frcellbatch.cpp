/*
 * Runs one read or one write of register table cells on top of FrTaskBatch: read() and write()
 * fill m_cells and call begin() with the item count, and the base class then calls sendItem() for
 * each item index it sends, itemDone() for each index answered and batchFinished() once at the
 * end. Item indices always refer to positions in m_cells, which therefore must not change while a
 * batch runs. m_done gathers values keyed by cell as answers arrive, and batchFinished() turns
 * indices back into cells before emitting finished(). The static helpers compare a finished write
 * with a later read-back.
 */
#include "frcellbatch.h"

#include <QStringList>

#include "franswers.h"
#include "frprotocol.h"
#include "src/core/logcategories.h"

FrCellBatch::FrCellBatch(FrCommandsController *controller, const Interval &quietPeriod, QObject *parent)
    : FrTaskBatch(controller, quietPeriod, parent)
{
    // Registering the names lets finished() carry these types over queued connections.
    qRegisterMetaType<FrCellValues>("FrCellValues");
    qRegisterMetaType<FrCellRefusals>("FrCellRefusals");
    qRegisterMetaType<QList<FrTableCell>>("QList<FrTableCell>");
}

bool FrCellBatch::read(const QList<FrTableCell> &cells)
{
    // A running batch still indexes m_cells and m_done, so a second start is turned away instead
    // of overwriting them.
    if (isRunning() || cells.isEmpty())
        return false;
    m_writing = false;
    m_cells.clear();
    // A read is stored as Write items with empty values, so sendItem() and batchFinished() index
    // one list in both modes.
    for (const FrTableCell &cell : cells)
        m_cells.append(Write{cell, QByteArray(), false});
    m_done.clear();
    begin(m_cells.size());
    return true;
}

bool FrCellBatch::write(const QList<Write> &cells)
{
    if (isRunning() || cells.isEmpty())
        return false;
    m_writing = true;
    m_cells = cells;
    m_done.clear();
    begin(m_cells.size());
    return true;
}

CommandSendInfo FrCellBatch::sendItem(int item)
{
    const Write &w = m_cells.at(item);
    if (m_writing)
        return CommandSendInfo{
            controller()->sendFrSaveTableCell(w.cell.table, w.cell.row, w.cell.field, w.value, w.zeroByteIfEmpty),
            FrProtocol::Command::writeTableCell};
    return CommandSendInfo{controller()->sendFrReadTableCell(w.cell.table, w.cell.row, w.cell.field),
                           FrProtocol::Command::readTableCell};
}

void FrCellBatch::itemDone(int item, const QByteArray &answer)
{
    // m_done is keyed by cell, so a cell given twice keeps the value of whichever of its items
    // answered last.
    const Write &w = m_cells.at(item);
    // A read answers 0x55, 0x00 and the value; a write answers its result only.
    m_done.insert(w.cell, m_writing ? w.value : TableCellAnswer(answer).value());
}

void FrCellBatch::batchFinished(const QList<int> &missing, const QMap<int, FrRefusal> &refused)
{
    QList<FrTableCell> missingCells;
    for (int item : missing)
        missingCells.append(m_cells.at(item).cell);
    FrCellRefusals refusedCells;
    for (auto it = refused.begin(); it != refused.end(); ++it)
        refusedCells.insert(m_cells.at(it.key()).cell, it.value());
    if (!missingCells.isEmpty() || !refusedCells.isEmpty()) {
        QStringList names;
        for (const FrTableCell &cell : qAsConst(missingCells))
            names << cell.toString();
        // Missing cells are named in the log; refused ones are only counted here, since their
        // codes and texts reach the caller in refusedCells.
        qCWarning(lcProtocol).noquote() << (m_writing ? "CELLS_NOT_WRITTEN" : "CELLS_NOT_READ")
                                        << "MISSING=" << names.join(QStringLiteral("; "))
                                        << "REFUSED=" << refusedCells.size();
    }
    // The values leave in a local, so m_done is already empty while slots run, including a slot
    // that starts the next batch.
    const FrCellValues done = m_done;
    m_done.clear();
    emit finished(done, missingCells, refusedCells);
}

QList<FrTableCell> FrCellBatch::differingCells(const QList<Write> &written, const FrCellValues &readBack,
                                               const Decoder &decode)
{
    QList<FrTableCell> differing;
    for (const Write &w : written) {
        const auto held = readBack.constFind(w.cell);
        const QJsonValue asked = decode(w.cell, w.value);
        // A cell counts as differing when it was not read back, when its written bytes decode to
        // undefined, or when the two decoded values differ; bytes that differ only in padding but
        // decode alike match.
        if (held == readBack.constEnd() || asked.isUndefined() || asked != decode(w.cell, held.value()))
            differing.append(w.cell);
    }
    return differing;
}

QString FrCellBatch::differingLabels(const QList<Write> &written, const FrCellValues &readBack, const Decoder &decode,
                                     const Labeller &label)
{
    QStringList labels;
    // Keeps the order of differingCells(), which is the order written.
    for (const FrTableCell &cell : differingCells(written, readBack, decode))
        labels << label(cell);
    return labels.join(QStringLiteral(", "));
}
