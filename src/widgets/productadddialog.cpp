/*
 * Collects a product's name, price and edinica and returns them as the map the product list
 * stores. Acceptance is refused while the name is blank.
 */
#include "productadddialog.h"
#include "ui_productadddialog.h"

#include "src/protocol/fixnumber.h"
#include "src/ui/userprompts.h"

ProductAddDialog::ProductAddDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ProductAddDialog)
{
    ui->setupUi(this);
}

ProductAddDialog::~ProductAddDialog()
{
    delete ui;
}

QVariantMap ProductAddDialog::item() const
{
    // The spin box shows exactly two decimals; its text is the price as typed.
    const FixNumber price(100, ui->sbPrice->cleanText());
    return {{QStringLiteral("name"), ui->leName->text().trimmed()},
            {QStringLiteral("price"), price.toString(QLatin1Char('.'), QChar())},
            {QStringLiteral("edinica"), ui->leEdinica->text().trimmed()}};
}

void ProductAddDialog::on_pushButton_clicked()
{
    // A name of only spaces counts as empty, because item() stores the same trimmed text.
    if (ui->leName->text().trimmed().isEmpty()) {
        UserPrompts::instance().warning(this, tr("Внимание"), tr("Введине наименование товара"));
        return;
    }
    accept();
}
