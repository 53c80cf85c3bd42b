#ifndef TABLEEDITORWIDGET_H
#define TABLEEDITORWIDGET_H

#include "waitcommandwidget.h"

#include "src/core/intervals.h"
#include "src/protocol/frcellbatch.h"

#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QStandardItemModel>
#include <QString>

class QLabel;
class QTableView;

// Base of the editors of the register's programming tables (cashiers, sections, discounts). It reads the
// rows with one FrCellBatch and writes the edited ones with another, keeps the list of edited rows and the
// selected row, rebuilds the table view and the pending-changes line, and turns a batch's outcome into the
// editor's messages. An editor supplies its records (how a read cell fills a row, how a row is written),
// its columns, its record panel and its texts.
//
// The tab container brings the register into programming mode first and then calls refresh() or save().
class TableEditorWidget : public WaitCommandWidget
{
    Q_OBJECT

public:
    ~TableEditorWidget() override;

    // Loads every row from the register (asking first when edited rows would be lost).
    void refresh();
    // Writes the edited rows to the register.
    void save();

    QList<int> editedRows() const { return m_editedRows; }
    int currentRow() const { return m_currentRow; }
    QStandardItemModel *model() const { return m_model; }
    bool isBusy() const { return m_readBatch->isRunning() || m_writeBatch->isRunning(); }

signals:
    // A read ended and the rows show what the register sent (all of it, or what came before it gave up).
    void valuesRead();
    // Every edited row was written.
    void valuesWritten();

public slots:
    void reloadEditDescriptionLabel();

protected:
    // The editor's own words; %1 is filled as noted.
    struct Texts
    {
        QString unsavedQuestion; // %1: edited rows
        QString unsavedTitle;
        QString loadWait;
        QString saveWait;
        QString nothingToSave;
        QString nothingToSaveTitle;
        QString pendingLabel; // %1: edited rows
        QString writeError;   // the cells that were not written follow on the next lines
    };

    // One cell of a row to write, before it is encoded: the encoded value or the reason it cannot be.
    struct CellValue
    {
        quint8 field = 0;
        FrEncoded value;
        bool zeroByteIfEmpty = false;
    };

    TableEditorWidget(quint8 table, int rows, const QList<quint8> &readFields, const Interval &readQuiet,
                      QWidget *parent);

    // Called by the editor once its form is built: the views the base keeps up to date.
    void setViews(QTableView *table, QLabel *emptyLabel, QLabel *pendingIcon, QLabel *pendingText);
    void setTexts(const Texts &texts) { m_texts = texts; }

    // Records.
    virtual int recordCount() const = 0;
    // Drops every record and creates `rows` empty ones, row r at index r - 1.
    virtual void resetRecords(int rows) = 0;
    // A cell read from the register; index is the row minus one and always within the records.
    virtual void applyCell(int index, quint8 field, const QByteArray &value) = 0;
    // The cells written for a record, in the order they are sent.
    virtual QList<CellValue> rowCells(int index) const = 0;
    // Table view: header labels, column widths (empty: fitted to contents) and the items of a row.
    virtual QStringList headerLabels() const = 0;
    virtual QList<int> columnWidths() const { return {}; }
    virtual QList<QStandardItem *> rowItems(int index, bool edited) const = 0;
    // Fills the record panel from currentRow() (or clears it when no row is selected).
    virtual void showRecord() = 0;
    // After the view was rebuilt (the cashier editor proposes the next number there).
    virtual void listReloaded() {}
    // How a field is named in messages.
    virtual QString fieldName(quint8 field) const;

    // Rebuilds the table view from the records.
    void reloadView();
    // The row selected in the view; -1 for none.
    void selectRow(const QModelIndex &index);
    // Marks the selected record as edited.
    void markCurrentEdited();

    void frCommandAnswerHandler(quint8 cmdCode, quint8 tid, QByteArray ba) override;

    static const QString &editedIconPath();
    static QColor missingValueColor();

protected slots:
    // A read ended: every cell answered, or the batch gave up on the rest.
    void refreshTimeout(FrCellValues done, QList<FrTableCell> missing, FrCellRefusals refused);
    // A write ended likewise.
    void saveTimeout(FrCellValues done, QList<FrTableCell> missing, FrCellRefusals refused);

private slots:
    void readStopped();
    void writeStopped();
    void batchRepeating(int round);

private:
    QString cellText(const FrTableCell &cell) const;
    QStringList failureLines(const QList<FrTableCell> &missing, const FrCellRefusals &refused) const;

    quint8 m_table;
    int m_rows;
    QList<quint8> m_readFields;
    Texts m_texts;
    QList<int> m_editedRows;
    int m_currentRow = -1;
    QString m_waitText;
    QPointer<QStandardItemModel> m_model;
    QPointer<QTableView> m_tableView;
    QPointer<QLabel> m_emptyLabel;
    QPointer<QLabel> m_pendingIcon;
    QPointer<QLabel> m_pendingText;
    FrCellBatch *m_readBatch;
    FrCellBatch *m_writeBatch;
};

#endif // TABLEEDITORWIDGET_H
