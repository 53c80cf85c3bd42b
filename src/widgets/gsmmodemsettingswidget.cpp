/*
 * Exposes the three text fields of its form as getters and setters with no checks or conversion:
 * each text goes in and out exactly as its field holds it.
 */
#include "gsmmodemsettingswidget.h"
#include "ui_gsmmodemsettingswidget.h"

GsmModemSettingsWidget::GsmModemSettingsWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::GsmModemSettingsWidget)
{
    ui->setupUi(this);
}

GsmModemSettingsWidget::~GsmModemSettingsWidget()
{
    delete ui;
}

QString GsmModemSettingsWidget::accessPoint() const
{
    // leAon holds the access point.
    return ui->leAon->text();
}

QString GsmModemSettingsWidget::userName() const
{
    return ui->leUsername->text();
}

QString GsmModemSettingsWidget::password() const
{
    return ui->lePwd->text();
}

void GsmModemSettingsWidget::setAccessPoint(const QString &text)
{
    ui->leAon->setText(text);
}

void GsmModemSettingsWidget::setUserName(const QString &text)
{
    ui->leUsername->setText(text);
}

void GsmModemSettingsWidget::setPassword(const QString &text)
{
    ui->lePwd->setText(text);
}
