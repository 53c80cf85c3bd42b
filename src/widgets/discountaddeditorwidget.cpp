/*
 * Edits table 14 of the register through the TableEditorWidget base, which reads and writes rows
 * and calls this class's overrides to reset, fill, encode and show its records. Each record keeps
 * a name and a kind, discount or markup, plus a number that resetRecords sets from the row
 * position. The panel below the view edits the selected record only. Saving copies the panel into
 * that record, has the base mark the row edited, then rebuilds the view and the panel.
 */
#include "discountaddeditorwidget.h"
#include "ui_discountaddeditorwidget.h"

#include "src/protocol/frfieldcodec.h"

namespace {
constexpr quint8 discountTable = 14;
constexpr int discountRows = 16;
constexpr quint8 nameField = 1;
constexpr quint8 kindField = 2;
// Index of the markup entry in the kind combo box; index 0 stands for a discount.
constexpr int markupIndex = 1;
// Text cells take at most what one length byte can say; the register refuses what its table cannot hold.
constexpr int textCellBytes = 255;
} // namespace

// Passes the table, its row count, the two fields handled per row and a read interval to the base.
DiscountAddEditorWidget::DiscountAddEditorWidget(QWidget *parent)
    : TableEditorWidget(discountTable, discountRows, {nameField, kindField}, Intervals::tableReadQuiet, parent)
    , ui(new Ui::DiscountAddEditorWidget)
{
    ui->setupUi(this);
    // The first and the seventh texts carry a %1 for a count of records.
    setTexts(Texts{tr("У вас имеется несохраненных %1 скдки/наценки. Все данные будут потеряны. Продолжить?"),
                   tr("Подтверждение"), tr("Загрузка справочника..."), tr("Запись справочника"),
                   tr("Нет отредактированных записей для отправки в ККТ"), tr("Внимание"),
                   tr(" - отредактировано и не отправлено записей: %1"),
                   tr("При сохранении скидок/наценок произошла ошибка")});
    setViews(ui->tvDiscounts, ui->lbNoDiscounts, ui->lvEditDescriptionIcon, ui->lvEditDescription);
    // Enter in the name field acts as a press of Save.
    connect(ui->leDiskountName, &QLineEdit::returnPressed, ui->pbDiscountSave, &QPushButton::click);
    reloadDiscountsList();
    showRecord();
}

DiscountAddEditorWidget::~DiscountAddEditorWidget()
{
    delete ui;
}

void DiscountAddEditorWidget::resetRecords(int rows)
{
    m_records.clear();
    // Numbers start at 1 while list indexes start at 0, so the record at index i gets number i +
    // 1.
    for (int row = 1; row <= rows; ++row) {
        DiscountRecord record;
        record.number = row;
        m_records.append(record);
    }
}

// index is a position in m_records and is not checked here, so it must be below recordCount().
void DiscountAddEditorWidget::applyCell(int index, quint8 field, const QByteArray &value)
{
    DiscountRecord &record = m_records[index];
    if (field == nameField)
        record.name = FrFieldCodec::fromCp866(value);
    else if (field == kindField)
        record.isMarkup = value.size() == 1 && value.at(0) != 0;
}

QList<TableEditorWidget::CellValue> DiscountAddEditorWidget::rowCells(int index) const
{
    const DiscountRecord &record = m_records.at(index);
    // An empty name goes out as one zero byte.
    return {{nameField, FrFieldCodec::cp866(record.name, textCellBytes), true},
            {kindField, FrFieldCodec::byte(record.isMarkup ? 1 : 0, 0, 1), false}};
}

QString DiscountAddEditorWidget::fieldName(quint8 field) const
{
    if (field == nameField)
        return tr("наименование");
    if (field == kindField)
        return tr("тип");
    return TableEditorWidget::fieldName(field);
}

QStringList DiscountAddEditorWidget::headerLabels() const
{
    // The first, unnamed column holds the edited mark that rowItems() puts in column 0.
    return {QString(), tr("Наименование"), tr("Тип")};
}

QList<QStandardItem *> DiscountAddEditorWidget::rowItems(int index, bool edited) const
{
    const DiscountRecord &record = m_records.at(index);
    // An edited row gets the edited icon in column 0; any other row gets an empty item there.
    auto *iconItem = edited ? new QStandardItem(QIcon(editedIconPath()), QString()) : new QStandardItem;
    auto *nameItem = new QStandardItem(record.name);
    // A row without a name is coloured so it stands out as missing a value.
    if (record.name.isEmpty())
        nameItem->setBackground(missingValueColor());
    auto *kindItem = new QStandardItem(record.isMarkup ? tr("Наценка") : tr("Скидка"));
    // All three cells are read-only: changes go through the panel and Save.
    for (QStandardItem *item : {iconItem, nameItem, kindItem})
        item->setEditable(false);
    return {iconItem, nameItem, kindItem};
}

void DiscountAddEditorWidget::reloadDiscountsList()
{
    reloadView();
}

void DiscountAddEditorWidget::showRecord()
{
    // The panel edits the selected row and nothing else.
    const bool selected = currentRow() >= 0;
    for (QWidget *editor : {static_cast<QWidget *>(ui->leDiskountName), static_cast<QWidget *>(ui->cbDiscountType),
                            static_cast<QWidget *>(ui->sbNumber), static_cast<QWidget *>(ui->pbDiscountSave)})
        editor->setEnabled(selected);
    if (!selected) {
        // With no row selected the panel is emptied: number 0, no name, the discount entry.
        ui->sbNumber->setValue(0);
        ui->leDiskountName->clear();
        ui->cbDiscountType->setCurrentIndex(0);
        return;
    }
    // currentRow() indexes m_records directly, so the view's row order must match the list.
    const DiscountRecord &record = m_records.at(currentRow());
    ui->sbNumber->setValue(record.number);
    ui->leDiskountName->setText(record.name);
    ui->cbDiscountType->setCurrentIndex(record.isMarkup ? markupIndex : 0);
}

void DiscountAddEditorWidget::on_tvDiscounts_clicked(QModelIndex index)
{
    selectRow(index);
}

void DiscountAddEditorWidget::on_pbDiscountSave_clicked()
{
    ui->pbDiscountSave->setFocus();
    // A row outside the list is ignored, but the view is still rebuilt and the panel shown again.
    if (currentRow() >= 0 && currentRow() < m_records.size()) {
        DiscountRecord &record = m_records[currentRow()];
        record.name = ui->leDiskountName->text();
        record.isMarkup = ui->cbDiscountType->currentIndex() == markupIndex;
        // The number comes from the spin box, so it can end up different from the position
        // resetRecords() gave it.
        record.number = ui->sbNumber->value();
        markCurrentEdited();
    }
    reloadDiscountsList();
    showRecord();
}
