/*
 * Drives a register table editor. refresh() lists every (row, field) cell to read and hands the
 * list to the read batch. save() encodes each edited row and hands its cells to the write batch.
 * Each batch's finished signal returns to refreshTimeout() or saveTimeout(), which fold the
 * outcome into the records, the edited-row list and the view, then warn about the cells that
 * failed. Both entry points return at once while either batch runs. The subclass supplies its
 * views through setViews() and its records through the pure virtual hooks.
 */
#include "tableeditorwidget.h"

#include "src/core/logcategories.h"
#include "src/protocol/frprotocol.h"
#include "src/ui/userprompts.h"
#include "src/widgets/screenhost.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

// Both batches run on the host's controller, which the base constructor has already resolved.
// Reads wait the editor's own quiet interval; writes use the fixed table-write one.
TableEditorWidget::TableEditorWidget(quint8 table, int rows, const QList<quint8> &readFields, const Interval &readQuiet,
                                     QWidget *parent)
    : WaitCommandWidget(parent)
    , m_table(table)
    , m_rows(rows)
    , m_readFields(readFields)
    , m_model(new QStandardItemModel(this))
    , m_readBatch(new FrCellBatch(controller(), readQuiet, this))
    , m_writeBatch(new FrCellBatch(controller(), Intervals::tableWriteQuiet, this))
{
    // finished carries what arrived, what got no answer and what was refused. The stop and repeat
    // signals of both batches share one handler each.
    connect(m_readBatch, &FrCellBatch::finished, this, &TableEditorWidget::refreshTimeout);
    connect(m_writeBatch, &FrCellBatch::finished, this, &TableEditorWidget::saveTimeout);
    connect(m_readBatch, &FrCellBatch::stopped, this, &TableEditorWidget::readStopped);
    connect(m_writeBatch, &FrCellBatch::stopped, this, &TableEditorWidget::writeStopped);
    connect(m_readBatch, &FrCellBatch::repeating, this, &TableEditorWidget::batchRepeating);
    connect(m_writeBatch, &FrCellBatch::repeating, this, &TableEditorWidget::batchRepeating);
}

TableEditorWidget::~TableEditorWidget() = default;

const QString &TableEditorWidget::editedIconPath()
{
    // Built once on first call and returned by reference.
    static const QString path = QStringLiteral(":/small/resource/Edit-not-validated-icon.png");
    return path;
}

QColor TableEditorWidget::missingValueColor()
{
    // A faint red: alpha 30 of 255.
    return QColor(255, 0, 0, 30);
}

void TableEditorWidget::setViews(QTableView *table, QLabel *emptyLabel, QLabel *pendingIcon, QLabel *pendingText)
{
    m_tableView = table;
    m_emptyLabel = emptyLabel;
    m_pendingIcon = pendingIcon;
    m_pendingText = pendingText;
    m_tableView->setModel(m_model);
    m_tableView->verticalHeader()->hide();
    // Brings the pending-changes line in step with the edited list as soon as the labels exist.
    reloadEditDescriptionLabel();
}

QString TableEditorWidget::fieldName(quint8 field) const
{
    return tr("поле %1").arg(field);
}

QString TableEditorWidget::cellText(const FrTableCell &cell) const
{
    return tr("строка %1, %2").arg(cell.row).arg(fieldName(cell.field));
}

QStringList TableEditorWidget::failureLines(const QList<FrTableCell> &missing, const FrCellRefusals &refused) const
{
    // Missing cells come first, then refused ones with the reason from describe(). An empty result
    // means the batch reported no failure.
    QStringList lines;
    for (const FrTableCell &cell : missing)
        lines << tr("%1: нет ответа").arg(cellText(cell));
    for (auto it = refused.begin(); it != refused.end(); ++it)
        lines << QStringLiteral("%1: %2").arg(cellText(it.key()), it.value().describe());
    return lines;
}

void TableEditorWidget::refresh()
{
    // A second read or write while a batch runs is dropped, not queued.
    if (isBusy()) {
        qCDebug(lcScreens) << "TABLE_EDITOR_BUSY TABLE=" << m_table;
        return;
    }
    // Asks only when edits exist. Any answer other than Yes keeps the edits and cancels the
    // refresh.
    if (!m_editedRows.isEmpty() &&
        host()->prompts().question(this, m_texts.unsavedTitle, m_texts.unsavedQuestion.arg(m_editedRows.size()),
                                   QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    m_waitText = m_texts.loadWait;
    host()->showWaitMessage(m_waitText);
    // Edits and selection are discarded and the records reset before the batch starts. The view
    // shows empty rows until refreshTimeout() applies what arrived.
    m_editedRows.clear();
    m_currentRow = -1;
    resetRecords(m_rows);
    reloadEditDescriptionLabel();
    QList<FrTableCell> cells;
    // Rows are 1-based. For example, 3 rows and fields {1, 2} give six cells: (1,1), (1,2), (2,1),
    // (2,2), (3,1), (3,2).
    for (int row = 1; row <= m_rows; ++row) {
        for (quint8 field : qAsConst(m_readFields))
            cells.append(FrTableCell{m_table, quint8(row), field});
    }
    reloadView();
    showRecord();
    m_readBatch->read(cells);
}

void TableEditorWidget::refreshTimeout(FrCellValues done, QList<FrTableCell> missing, FrCellRefusals refused)
{
    // A cell of row r fills record r - 1; a row outside the records is skipped.
    for (auto it = done.begin(); it != done.end(); ++it) {
        const int index = it.key().row - 1;
        if (index >= 0 && index < recordCount())
            applyCell(index, it.key().field, it.value());
    }
    host()->hideWaitMessage();
    reloadView();
    showRecord();
    // Emitted before any failure warning, whether or not some cells failed.
    emit valuesRead();
    const QStringList lines = failureLines(missing, refused);
    if (lines.isEmpty()) {
        qCDebug(lcScreens) << "ALL TIDS RECEIVED";
        return;
    }
    // The log names cells by row and field number, apart from the translated lines shown to the
    // user.
    QStringList cells;
    for (const FrTableCell &cell : qAsConst(missing))
        cells << QStringLiteral("cell(%1,%2)").arg(cell.row).arg(cell.field);
    for (auto it = refused.begin(); it != refused.end(); ++it)
        cells << QStringLiteral("cell(%1,%2) %3").arg(it.key().row).arg(it.key().field).arg(it.value().describe());
    qCWarning(lcScreens).noquote() << "WARNING._______ NO_ANSWER_FOR_TIDS COUNT=" << lines.size()
                                   << "CELLS=" << cells.join(QStringLiteral("; "));
    // The rows keep what did arrive; the message names what did not.
    host()->prompts().warning(
        this, tr("Внимание"),
        tr("При чтении таблицы произошла ошибка. Не удалось прочитать %1 ячеек").arg(lines.size()) + QLatin1Char('\n') +
            lines.join(QLatin1Char('\n')));
}

void TableEditorWidget::save()
{
    if (isBusy()) {
        qCDebug(lcScreens) << "TABLE_EDITOR_BUSY TABLE=" << m_table;
        return;
    }
    if (m_editedRows.isEmpty()) {
        host()->prompts().warning(this, m_texts.nothingToSaveTitle, m_texts.nothingToSave);
        return;
    }
    // Every edited row is encoded before the first cell goes out: a value its cell cannot hold stops the
    // whole write.
    QList<FrCellBatch::Write> writes;
    // Rows go in the order they were edited, and each row's cells in rowCells() order.
    for (int index : qAsConst(m_editedRows)) {
        const quint8 row = quint8(index + 1);
        for (const CellValue &cell : rowCells(index)) {
            const FrTableCell address{m_table, row, cell.field};
            if (!cell.value.isOk()) {
                // Names the row and field of the first cell that could not be encoded. Nothing is
                // sent and the edits stay marked.
                host()->prompts().warning(this, tr("Внимание"),
                                          QStringLiteral("%1: %2").arg(cellText(address), cell.value.error()));
                return;
            }
            // zeroByteIfEmpty travels with the encoded bytes for the batch to act on.
            writes.append(FrCellBatch::Write{address, cell.value.data(), cell.zeroByteIfEmpty});
        }
    }
    // Kept so that batchRepeating() can append the attempt count to the same text.
    m_waitText = m_texts.saveWait;
    host()->showWaitMessage(m_waitText);
    m_writeBatch->write(writes);
}

void TableEditorWidget::saveTimeout(FrCellValues, QList<FrTableCell> missing, FrCellRefusals refused)
{
    host()->hideWaitMessage();
    // A row counts as saved only when every cell of it was written; the others stay marked for the next save.
    QList<int> unsaved;
    // Example: edited indexes {1, 4} and a missed cell in row 2 leave index 1 marked and clear
    // index 4.
    for (const FrTableCell &cell : qAsConst(missing))
        unsaved << cell.row - 1;
    for (auto it = refused.begin(); it != refused.end(); ++it)
        unsaved << it.key().row - 1;
    QList<int> stillEdited;
    for (int index : qAsConst(m_editedRows)) {
        if (unsaved.contains(index))
            stillEdited << index;
    }
    m_editedRows = stillEdited;
    reloadEditDescriptionLabel();
    reloadView();
    showRecord();
    const QStringList lines = failureLines(missing, refused);
    if (lines.isEmpty()) {
        qCDebug(lcScreens) << "ALL Save TIDS RECEIVED";
        // Emitted only when no cell was missing or refused.
        emit valuesWritten();
        return;
    }
    qCWarning(lcScreens) << "NOT SAVED TIDS" << lines.size();
    host()->prompts().warning(this, tr("Внимание"),
                              m_texts.writeError + QLatin1Char('\n') + lines.join(QLatin1Char('\n')));
}

void TableEditorWidget::readStopped()
{
    host()->hideWaitMessage();
    // Rebuilds the view, so it shows the records as refresh() reset them, without the cells that
    // came before the stop.
    reloadView();
    host()->prompts().warning(this, tr("Внимание"), tr("Чтение таблицы отменено. Буффер остановлен"));
}

void TableEditorWidget::writeStopped()
{
    host()->hideWaitMessage();
    // The edited list is not touched here, so the edits stay marked.
    host()->prompts().warning(this, tr("Внимание"), tr("Запись таблицы отменена. Буффер остановлен"));
}

void TableEditorWidget::batchRepeating(int round)
{
    // round counts from 0, so round 1 shows "attempt 2 of" maxRounds + 1.
    host()->showWaitMessage(tr("%1 (попытка %2 из %3)").arg(m_waitText).arg(round + 1).arg(FrTaskBatch::maxRounds + 1));
}

void TableEditorWidget::frCommandAnswerHandler(quint8, quint8, QByteArray)
{
    // The batches take their own answers.
}

void TableEditorWidget::reloadView()
{
    // Does nothing until setViews() has provided a table view.
    if (!m_model || !m_tableView)
        return;
    // clear() also drops the header labels, so they are set again after the rows.
    m_model->clear();
    for (int index = 0; index < recordCount(); ++index)
        m_model->appendRow(rowItems(index, m_editedRows.contains(index)));
    m_model->setHorizontalHeaderLabels(headerLabels());
    const QList<int> widths = columnWidths();
    if (widths.isEmpty()) {
        m_tableView->resizeColumnsToContents();
    } else {
        for (int column = 0; column < widths.size(); ++column)
            m_tableView->setColumnWidth(column, widths.at(column));
    }
    // A selection past the end, after the record count shrank, is dropped.
    if (m_currentRow >= recordCount())
        m_currentRow = -1;
    if (m_currentRow >= 0)
        m_tableView->selectRow(m_currentRow);
    listReloaded();
    m_emptyLabel->setVisible(recordCount() == 0);
    m_tableView->setVisible(recordCount() != 0);
}

void TableEditorWidget::selectRow(const QModelIndex &index)
{
    // An invalid index, or a row outside the records, means no selection.
    m_currentRow = index.isValid() && index.row() < recordCount() ? index.row() : -1;
    showRecord();
}

void TableEditorWidget::markCurrentEdited()
{
    if (m_currentRow < 0 || m_currentRow >= recordCount())
        return;
    // Each row is listed once, so the pending line changes only when a new row joins.
    if (!m_editedRows.contains(m_currentRow)) {
        m_editedRows.append(m_currentRow);
        reloadEditDescriptionLabel();
    }
}

void TableEditorWidget::reloadEditDescriptionLabel()
{
    // Before setViews() there are no labels to update.
    if (!m_pendingIcon || !m_pendingText)
        return;
    const bool pending = !m_editedRows.isEmpty();
    m_pendingIcon->setVisible(pending);
    m_pendingText->setVisible(pending);
    // %1 is the count of edited rows.
    m_pendingText->setText(m_texts.pendingLabel.arg(m_editedRows.size()));
}
