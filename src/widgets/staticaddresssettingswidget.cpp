/*
 * A plain form over the static address fields. The getters and setters pass text straight to and
 * from the line edits, with no checking or conversion here. The MAC line is only ever set, never
 * read back, and it can be hidden.
 */
#include "staticaddresssettingswidget.h"
#include "ui_staticaddresssettingswidget.h"

StaticAddressSettingsWidget::StaticAddressSettingsWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::StaticAddressSettingsWidget)
{
    ui->setupUi(this);
}

StaticAddressSettingsWidget::~StaticAddressSettingsWidget()
{
    delete ui;
}

QString StaticAddressSettingsWidget::ip() const
{
    return ui->leIp->text();
}

QString StaticAddressSettingsWidget::mask() const
{
    return ui->leMask->text();
}

QString StaticAddressSettingsWidget::gateway() const
{
    return ui->leGateway->text();
}

void StaticAddressSettingsWidget::setIp(const QString &text)
{
    ui->leIp->setText(text);
}

void StaticAddressSettingsWidget::setMask(const QString &text)
{
    ui->leMask->setText(text);
}

void StaticAddressSettingsWidget::setGateway(const QString &text)
{
    ui->leGateway->setText(text);
}

void StaticAddressSettingsWidget::setMac(const QString &text)
{
    ui->leMac->setText(text);
}

void StaticAddressSettingsWidget::setMacShown(bool shown)
{
    // Label and edit are hidden together, so no caption stands without its field.
    ui->lbMac->setVisible(shown);
    ui->leMac->setVisible(shown);
}
