#ifndef PRODUCTLISTDIALOG_H
#define PRODUCTLISTDIALOG_H

#include <QDialog>
#include <QVariantList>
#include <QVariantMap>

class QStandardItemModel;

namespace Ui {
class ProductListDialog;
}

// The product directory of the cash screen: pick a product for a position, add or remove products. Every
// change is written to the settings at once.
class ProductListDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ProductListDialog(QWidget *parent = nullptr);
    ~ProductListDialog() override;

    // The chosen product after acceptance.
    QVariantMap selectedItem() const { return m_selected; }
    QVariantList items() const { return m_items; }
    // Selects a row of the table (-1 clears the selection).
    void selectRow(int row);

private slots:
    void on_pbAdd_clicked();
    void on_pbSelect_clicked();
    void on_pbRemove_clicked();

private:
    int selectedRow() const;
    void reload();
    void store();

    Ui::ProductListDialog *ui;
    QStandardItemModel *m_model;
    QVariantList m_items;
    QVariantMap m_selected;
};

#endif // PRODUCTLISTDIALOG_H
