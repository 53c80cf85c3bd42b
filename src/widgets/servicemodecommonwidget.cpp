#include "servicemodecommonwidget.h"
#include "ui_servicemodecommonwidget.h"

#include "src/protocol/franswers.h"
#include "src/protocol/frprotocol.h"
#include "src/app/userprompts.h"

ServiceModeCommonWidget::ServiceModeCommonWidget(QWidget *parent)
    : WaitCommandWidget(parent)
    , ui(new Ui::ServiceModeCommonWidget)
{
    ui->setupUi(this);
    setEnabled(false);
}

ServiceModeCommonWidget::~ServiceModeCommonWidget()
{
    delete ui;
}

OfdServerSettingsWidget *ServiceModeCommonWidget::ofdSettings() const
{
    return ui->wgtOfdSettings;
}

void ServiceModeCommonWidget::read()
{
    if (!controller()->isConnected()) {
        UserPrompts::instance().warning(this, tr("Warning"), tr("Fr not connected"));
        return;
    }
    setEnabled(true);
    // The version goes first: the mode change of the OFD read empties the register's command buffer, which
    // would take a version request still waiting in it along.
    addWaitTid(controller()->sendGetFrVersionCommand());
}

void ServiceModeCommonWidget::save()
{
    ui->wgtOfdSettings->startSave();
}

void ServiceModeCommonWidget::frCommandAnswerHandler(quint8 cmdCode, quint8, QByteArray ba)
{
    if (cmdCode != FrProtocol::Command::version)
        return;
    const VersionAnswer version(ba);
    ui->leVersion->setText(version.error == 0 ? version.text() : tr("Version get error: %1").arg(version.error));
    ui->wgtOfdSettings->startRead();
}

void ServiceModeCommonWidget::frCommandErrorHandler(quint8 cmdCode, quint8, QByteArray ba)
{
    if (cmdCode != FrProtocol::Command::version)
        return;
    ui->leVersion->setText(tr("Version get error: %1").arg(errorDataCode(ba)));
    ui->wgtOfdSettings->startRead();
}
