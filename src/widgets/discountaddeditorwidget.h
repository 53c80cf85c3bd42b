/*
 * Declares the record of one table row and the editor that supplies the per-row hooks
 * TableEditorWidget calls. m_records is the editor's whole state, and records() returns it by
 * value. The widths 32, 200 and 80 go with the icon, name and kind columns of headerLabels().
 */
#ifndef DISCOUNTADDEDITORWIDGET_H
#define DISCOUNTADDEDITORWIDGET_H

#include "tableeditorwidget.h"

namespace Ui {
class DiscountAddEditorWidget;
}

// One row of the discounts and markups table.
struct DiscountRecord
{
    // Starts as the row position from resetRecords() and can be changed from the panel.
    int number = 0;
    QString name;
    bool isMarkup = false;
};

// Editor of the discounts and markups table (table 14): name and kind of rows 1 to 16.
class DiscountAddEditorWidget : public TableEditorWidget
{
    Q_OBJECT

public:
    explicit DiscountAddEditorWidget(QWidget *parent = nullptr);
    ~DiscountAddEditorWidget() override;

    QList<DiscountRecord> records() const { return m_records; }

public slots:
    void reloadDiscountsList();
    void on_tvDiscounts_clicked(QModelIndex index);
    void on_pbDiscountSave_clicked();

protected:
    int recordCount() const override { return m_records.size(); }
    void resetRecords(int rows) override;
    void applyCell(int index, quint8 field, const QByteArray &value) override;
    QList<CellValue> rowCells(int index) const override;
    QStringList headerLabels() const override;
    QList<int> columnWidths() const override { return {32, 200, 80}; }
    QList<QStandardItem *> rowItems(int index, bool edited) const override;
    void showRecord() override;
    QString fieldName(quint8 field) const override;

private:
    Ui::DiscountAddEditorWidget *ui;
    QList<DiscountRecord> m_records;
};

#endif // DISCOUNTADDEDITORWIDGET_H
