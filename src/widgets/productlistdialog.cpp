/*
 * Shows the product directory kept in TessaroSettings as a table, and lets the user add, remove or
 * pick a product. m_items is the single source of the data: the constructor loads it once, and
 * each add or remove changes it, writes it back with store() and rebuilds the table with reload().
 * Table rows match list positions because reload() appends rows in list order, so a selected row
 * number indexes m_items directly.
 */
#include "productlistdialog.h"
#include "ui_productlistdialog.h"

#include "productadddialog.h"
#include "src/core/tessarosettings.h"
#include "src/ui/userprompts.h"

#include <QHeaderView>
#include <QStandardItemModel>

ProductListDialog::ProductListDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ProductListDialog)
    , m_model(new QStandardItemModel(this))
{
    ui->setupUi(this);
    ui->tvProducts->setModel(m_model);
    ui->tvProducts->verticalHeader()->hide();
    ui->tvProducts->horizontalHeader()->setStretchLastSection(true);
    m_items = TessaroSettings().productItems();
    reload();
}

ProductListDialog::~ProductListDialog()
{
    delete ui;
}

void ProductListDialog::reload()
{
    // clear() also drops the header labels, so they are set again right after it.
    m_model->clear();
    m_model->setHorizontalHeaderLabels({tr("Наименование"), tr("Цена"), tr("Количество")});
    for (const QVariant &v : qAsConst(m_items)) {
        const QVariantMap item = v.toMap();
        m_model->appendRow({new QStandardItem(item.value(QStringLiteral("name")).toString()),
                            new QStandardItem(item.value(QStringLiteral("price")).toString()),
                            new QStandardItem(item.value(QStringLiteral("edinica")).toString())});
    }
    ui->tvProducts->resizeColumnToContents(0);
    // An empty directory hides the table and shows the empty-list label instead.
    ui->tvProducts->setVisible(!m_items.isEmpty());
    ui->lbEmpty->setVisible(m_items.isEmpty());
}

void ProductListDialog::store()
{
    TessaroSettings().setProductItems(m_items);
}

int ProductListDialog::selectedRow() const
{
    const QModelIndexList rows = ui->tvProducts->selectionModel()->selectedRows();
    // Only the first selected row counts; -1 means nothing is selected.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ProductListDialog::selectRow(int row)
{
    if (row < 0)
        ui->tvProducts->clearSelection();
    else
        ui->tvProducts->selectRow(row);
}

void ProductListDialog::on_pbAdd_clicked()
{
    ProductAddDialog dialog(this);
    // A cancelled add dialog leaves both the list and the settings unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_items.append(dialog.item());
    store();
    reload();
}

void ProductListDialog::on_pbSelect_clicked()
{
    const int row = selectedRow();
    // The upper bound is checked too, so a row that is not in m_items is never indexed.
    if (row < 0 || row >= m_items.size()) {
        UserPrompts::instance().warning(this, tr("Внимание"), tr("Необходимо выбрать продукт из списка"));
        return;
    }
    m_selected = m_items.at(row).toMap();
    accept();
}

void ProductListDialog::on_pbRemove_clicked()
{
    const int row = selectedRow();
    if (row < 0 || row >= m_items.size())
        return;
    m_items.removeAt(row);
    store();
    reload();
}
