#include "servicemodecommonwidget.h"
#include "ui_servicemodecommonwidget.h"

#include "src/protocol/franswers.h"
#include "src/protocol/frcommands.h"
#include "src/protocol/froperationrunner.h"
#include "src/ui/userprompts.h"
#include "src/widgets/screenhost.h"

ServiceModeCommonWidget::ServiceModeCommonWidget(QWidget *parent)
    : WaitCommandWidget(parent)
    , ui(new Ui::ServiceModeCommonWidget)
{
    ui->setupUi(this);
    setEnabled(false);
    m_runner = operationRunner();
    connect(m_runner, &FrOperationRunner::succeeded, this, &ServiceModeCommonWidget::versionRead);
    connect(m_runner, &FrOperationRunner::failed, this, &ServiceModeCommonWidget::versionFailed);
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
        host()->prompts().warning(this, tr("Warning"), tr("Fr not connected"));
        return;
    }
    setEnabled(true);
    // The version goes first: the mode change of the OFD read empties the register's command buffer, which
    // would take a version request still waiting in it along.
    m_runner->start(ReadVersion, FrOperationRunner::keepMode, {FrCommands::version()});
}

void ServiceModeCommonWidget::save()
{
    ui->wgtOfdSettings->startSave();
}

void ServiceModeCommonWidget::versionRead(int operation, QList<QByteArray> answers)
{
    if (operation != ReadVersion)
        return;
    ui->leVersion->setText(VersionAnswer(answers.value(0)).text());
    ui->wgtOfdSettings->startRead();
}

void ServiceModeCommonWidget::versionFailed(int operation, int, FrOperationRunner::Failure failure, quint8 code,
                                            QString)
{
    // A forced stop ends the whole read.
    if (operation != ReadVersion || failure == FrOperationRunner::Failure::Stopped)
        return;
    ui->leVersion->setText(tr("Version get error: %1").arg(code));
    ui->wgtOfdSettings->startRead();
}

void ServiceModeCommonWidget::frCommandAnswerHandler(quint8, quint8, QByteArray)
{
    // The operation runner takes this page's answers.
}
