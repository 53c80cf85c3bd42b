#include "agentinformationdialog.h"
#include "ui_agentinformationdialog.h"

#include "src/protocol/frinn.h"
#include "src/userprompts.h"

AgentInformationDialog::AgentInformationDialog(int kind, const FrAgentData &data, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::AgentInformationDialog)
{
    ui->setupUi(this);
    ui->lePayAgentPhone->setText(data.payAgentPhone);
    ui->lePayOperatorName->setText(data.payOperatorName);
    ui->lePayOperatorPhone->setText(data.payOperatorPhone);
    ui->lePayOperatorAddress->setText(data.payOperatorAddress);
    ui->lePayOperatorInn->setText(data.payOperatorInn);
    ui->lePayAgentOperation->setText(data.payAgentOperation);
    ui->lePayReceiverPhone->setText(data.payReceiverPhone);
    ui->lePayOperatorInn->setMaxLength(12);

    const bool operatorShown = FrAgentData::hasTransferOperator(kind);
    for (QWidget *w :
         {static_cast<QWidget *>(ui->lbPayOperatorName), static_cast<QWidget *>(ui->lePayOperatorName),
          static_cast<QWidget *>(ui->lbPayOperatorPhone), static_cast<QWidget *>(ui->lePayOperatorPhone),
          static_cast<QWidget *>(ui->lbPayOperatorAddress), static_cast<QWidget *>(ui->lePayOperatorAddress),
          static_cast<QWidget *>(ui->lbPayOperatorInn), static_cast<QWidget *>(ui->lePayOperatorInn),
          static_cast<QWidget *>(ui->lbPayAgentOperation), static_cast<QWidget *>(ui->lePayAgentOperation)})
        w->setVisible(operatorShown);
    // Only payment agents and subagents send the acceptance operator's phone.
    const bool receiverShown = kind & (FrAgentData::PayAgent | FrAgentData::PaySubagent);
    ui->lbPayReceiverPhone->setVisible(receiverShown);
    ui->lePayReceiverPhone->setVisible(receiverShown);
}

AgentInformationDialog::~AgentInformationDialog()
{
    delete ui;
}

FrAgentData AgentInformationDialog::data() const
{
    FrAgentData d;
    d.payAgentPhone = ui->lePayAgentPhone->text().trimmed();
    d.payOperatorName = ui->lePayOperatorName->text().trimmed();
    d.payOperatorPhone = ui->lePayOperatorPhone->text().trimmed();
    d.payOperatorAddress = ui->lePayOperatorAddress->text().trimmed();
    d.payOperatorInn = ui->lePayOperatorInn->text().trimmed();
    d.payAgentOperation = ui->lePayAgentOperation->text().trimmed();
    d.payReceiverPhone = ui->lePayReceiverPhone->text().trimmed();
    return d;
}

void AgentInformationDialog::on_pushButton_2_clicked()
{
    const QString inn = ui->lePayOperatorInn->text().trimmed();
    if (ui->lePayOperatorInn->isVisibleTo(this) && !inn.isEmpty() && !FrInn::isValid(inn)) {
        UserPrompts::instance().warning(this, tr("Внимание"), tr("ИНН оператора перевода: %1").arg(FrInn::error(inn)));
        return;
    }
    accept();
}
