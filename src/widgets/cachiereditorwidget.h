#ifndef CACHIEREDITORWIDGET_H
#define CACHIEREDITORWIDGET_H

#include "tableeditorwidget.h"

namespace Ui {
class CachierEditorWidget;
}

// One row of the cashiers table.
struct CashmanRecord
{
    int number = 0;
    QString fio;
    QString password;
    QString inn;
    // The INN is written back only when it was read: an empty write would wipe the register's INN.
    bool innRead = false;
};

// Editor of the cashiers table (table 3): password, name and INN of cashiers 1 to 17.
class CachierEditorWidget : public TableEditorWidget
{
    Q_OBJECT

public:
    explicit CachierEditorWidget(QWidget *parent = nullptr);
    ~CachierEditorWidget() override;

    QList<CashmanRecord> records() const { return m_records; }

public slots:
    void on_tvCashmanList_clicked(QModelIndex index);
    void on_pbCashmanSave_clicked();
    void reloadCashmanList();
    void on_pbTestReload_clicked();

protected:
    int recordCount() const override { return m_records.size(); }
    void resetRecords(int rows) override;
    void applyCell(int index, quint8 field, const QByteArray &value) override;
    QList<CellValue> rowCells(int index) const override;
    QStringList headerLabels() const override;
    QList<int> columnWidths() const override { return {32, 80, 200}; }
    QList<QStandardItem *> rowItems(int index, bool edited) const override;
    void showRecord() override;
    void listReloaded() override;
    QString fieldName(quint8 field) const override;

private:
    bool validate();
    int nextNumber() const;

    Ui::CachierEditorWidget *ui;
    QList<CashmanRecord> m_records;
};

#endif // CACHIEREDITORWIDGET_H
