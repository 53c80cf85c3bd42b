/*
 * Edits the register's sections table as a TableEditorWidget subclass that holds one SectionRecord
 * per table row in m_records. The overrides give the base the table-specific parts: they build
 * empty records, decode cells read from the register into them, encode them back into cells, and
 * turn them into view rows. The panel below the view edits only the selected row. Apply checks the
 * name, stores the panel's values into that record, marks it edited and rebuilds the view, so a
 * row reaches the register only through the panel.
 */
#include "sectionseditorwidget.h"
#include "ui_sectionseditorwidget.h"

#include "src/protocol/frfieldcodec.h"
#include "src/ui/userprompts.h"
#include "src/widgets/screenhost.h"

#include <limits>

namespace {
// Table number handed to the base; the same table the class comment names.
constexpr quint8 sectionsTable = 7;
// Row count handed to the base; resetRecords numbers the rows from 1, so 16 gives sections 1 to
// 16.
constexpr int sectionRows = 16;
// Field numbers within a row; the base gets exactly these two, and applyCell, rowCells and
// fieldName know no others.
constexpr quint8 nameField = 1;
constexpr quint8 fiscalNumberField = 2;
// Text cells take at most what one length byte can say; the register refuses what its table cannot hold.
constexpr int textCellBytes = 255;
// The fiscal number is BCD of as many bytes as its digits need, two at most (the editor's range).
constexpr int fiscalNumberMaxBytes = 2;
} // namespace

// Passes the table, its row count, the two fields and the read interval to the base, which reads
// and writes the cells.
SectionsEditorWidget::SectionsEditorWidget(QWidget *parent)
    : TableEditorWidget(sectionsTable, sectionRows, {nameField, fiscalNumberField}, Intervals::tableReadQuiet, parent)
    , ui(new Ui::SectionsEditorWidget)
{
    ui->setupUi(this);
    setTexts(Texts{tr("You have not saved %1 sections. All changes to be lost. Continue?"), tr("Confirm"),
                   tr("Load sections from KKT..."), tr("Sending sections to KKT"),
                   tr("No changed sections for sending to KKT"), tr("Warning"),
                   tr(" - edited and not sent to KKT sections: %1"), tr("При сохранении отделов произошла ошибка")});
    // Hands the base the table view, the label shown when there are no rows, and the icon and text
    // that describe editing.
    setViews(ui->tvSections, ui->lbNoSections, ui->lvEditDescriptionIcon, ui->lvEditDescription);
    // Enter in the name field clicks Apply, so it goes through the same empty-name and
    // duplicate-name checks.
    connect(ui->leSectionName, &QLineEdit::returnPressed, ui->pbSectionApply, &QPushButton::click);
    // The view is built from m_records first; showRecord then sets the panel from the current
    // selection, clearing and disabling it when there is none.
    reloadView();
    showRecord();
}

SectionsEditorWidget::~SectionsEditorWidget()
{
    delete ui;
}

// Replaces every record with a blank one numbered from 1: for rows = 16 the numbers are 1..16, the
// names are empty and the fiscal numbers are 0. A rows value of 0 or less leaves the list empty.
void SectionsEditorWidget::resetRecords(int rows)
{
    m_records.clear();
    for (int row = 1; row <= rows; ++row) {
        SectionRecord record;
        record.number = row;
        m_records.append(record);
    }
}

// index is used unchecked, so it must lie within m_records. Fields other than the two known ones
// are ignored.
void SectionsEditorWidget::applyCell(int index, quint8 field, const QByteArray &value)
{
    SectionRecord &record = m_records[index];
    if (field == nameField) {
        record.name = FrFieldCodec::fromCp866(value);
    } else if (field == fiscalNumberField) {
        const qint64 number = FrFieldCodec::fromBcd(value);
        // A negative decoded number becomes 0 and one above INT_MAX becomes INT_MAX, so the int
        // field never wraps.
        record.fiscalNumber = number < 0 ? 0 : int(qMin<qint64>(number, std::numeric_limits<int>::max()));
    }
}

// Encodes the record the way applyCell decodes it: the name as CP866 within the text cell's byte
// limit, and the fiscal number as BCD of at most two bytes.
QList<TableEditorWidget::CellValue> SectionsEditorWidget::rowCells(int index) const
{
    const SectionRecord &record = m_records.at(index);
    return {{nameField, FrFieldCodec::cp866(record.name, textCellBytes), false},
            {fiscalNumberField, FrFieldCodec::bcdDigits(record.fiscalNumber, fiscalNumberMaxBytes), false}};
}

QString SectionsEditorWidget::fieldName(quint8 field) const
{
    if (field == nameField)
        return tr("наименование");
    if (field == fiscalNumberField)
        return tr("фискальный номер");
    return TableEditorWidget::fieldName(field);
}

QStringList SectionsEditorWidget::headerLabels() const
{
    return {tr("Number"), tr("Name"), tr("Fiscal number")};
}

// Returns new items that no model owns yet; the caller must take them. Every cell is read-only, so
// edits can only come through the panel. An edited row is marked by an icon in its number column.
QList<QStandardItem *> SectionsEditorWidget::rowItems(int index, bool edited) const
{
    const SectionRecord &record = m_records.at(index);
    auto *numberItem = new QStandardItem(QString::number(record.number));
    if (edited)
        numberItem->setIcon(QIcon(editedIconPath()));
    auto *nameItem = new QStandardItem(record.name);
    auto *fiscalItem = new QStandardItem(QString::number(record.fiscalNumber));
    for (QStandardItem *item : {numberItem, nameItem, fiscalItem})
        item->setEditable(false);
    return {numberItem, nameItem, fiscalItem};
}

void SectionsEditorWidget::showRecord()
{
    // The panel edits the selected row and nothing else: without one it offers nothing to fill in (the table
    // has no row beyond its last to add).
    const bool selected = currentRow() >= 0;
    for (QWidget *editor : {static_cast<QWidget *>(ui->leSectionName), static_cast<QWidget *>(ui->sbNumber),
                            static_cast<QWidget *>(ui->sbFiscalNumber), static_cast<QWidget *>(ui->pbSectionApply)})
        editor->setEnabled(selected);
    if (!selected) {
        ui->leSectionName->clear();
        // A spin box's clear() only empties its text. Setting the value first keeps value() from
        // still returning the previous record's number once the field looks empty.
        ui->sbNumber->setValue(ui->sbNumber->minimum());
        ui->sbNumber->clear();
        ui->sbFiscalNumber->setValue(0);
        ui->sbFiscalNumber->clear();
        return;
    }
    const SectionRecord &record = m_records.at(currentRow());
    ui->leSectionName->setText(record.name);
    ui->sbNumber->setValue(record.number);
    ui->sbFiscalNumber->setValue(record.fiscalNumber);
}

void SectionsEditorWidget::on_tvSections_clicked(QModelIndex index)
{
    selectRow(index);
}

void SectionsEditorWidget::on_pbSectionApply_clicked()
{
    // Moves focus off the editors before their values are read.
    ui->pbSectionApply->setFocus();
    const QString name = ui->leSectionName->text();
    if (name.isEmpty()) {
        host()->prompts().warning(this, tr("Warning"), tr("Section name can't be empty"));
        return;
    }
    // The name must be unique among the other rows. The current row is skipped, so saving a row
    // under its own name passes; the comparison is exact and case-sensitive.
    for (int i = 0; i < m_records.size(); ++i) {
        if (i != currentRow() && m_records.at(i).name == name) {
            host()->prompts().warning(this, tr("Warning"), tr("Section with name '%1' already exists").arg(name));
            return;
        }
    }
    // With no valid selection, nothing is stored, but the view and panel are still refreshed.
    if (currentRow() >= 0 && currentRow() < m_records.size()) {
        SectionRecord &record = m_records[currentRow()];
        record.name = name;
        record.number = ui->sbNumber->value();
        record.fiscalNumber = ui->sbFiscalNumber->value();
        // Marks the current row as changed; rowItems shows the edited icon for it.
        markCurrentEdited();
    }
    reloadView();
    showRecord();
}
