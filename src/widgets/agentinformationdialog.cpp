/*
 * Loads an FrAgentData into line edits, caps each edit at its tag's length and shows or hides the
 * operator and receiver rows according to the agent kind bits. Pressing pushButton_2 runs each
 * visible, non-empty field through the same tag check a receipt uses. It stops at the first error
 * with a warning and focus on that field, and accepts only when every field passes. data() then
 * reads the trimmed texts back.
 */
#include "agentinformationdialog.h"
#include "ui_agentinformationdialog.h"

#include "src/protocol/fiscaltags.h"
#include "src/protocol/frinn.h"
#include "src/ui/userprompts.h"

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
    // Each field takes no more than its requisite's length in the fiscal data format.
    for (const auto &field : fields())
        field.second->setMaxLength(FiscalTags::maxLength(field.first));

    // Hidden rows keep their text: data() still returns it, but the check on accept skips those
    // rows.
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
    // Every field is read whether it is shown or not, so a value typed while another agent kind
    // was chosen comes back as well.
    d.payAgentPhone = ui->lePayAgentPhone->text().trimmed();
    d.payOperatorName = ui->lePayOperatorName->text().trimmed();
    d.payOperatorPhone = ui->lePayOperatorPhone->text().trimmed();
    d.payOperatorAddress = ui->lePayOperatorAddress->text().trimmed();
    d.payOperatorInn = ui->lePayOperatorInn->text().trimmed();
    d.payAgentOperation = ui->lePayAgentOperation->text().trimmed();
    d.payReceiverPhone = ui->lePayReceiverPhone->text().trimmed();
    return d;
}

QList<QPair<quint16, QLineEdit *>> AgentInformationDialog::fields() const
{
    // The tag beside each edit sets both its maximum length and how on_pushButton_2_clicked checks
    // it; tag 1016, paired with the operator INN edit, also gets the check-digit test there.
    return {{1073, ui->lePayAgentPhone},      {1026, ui->lePayOperatorName}, {1075, ui->lePayOperatorPhone},
            {1005, ui->lePayOperatorAddress}, {1016, ui->lePayOperatorInn},  {1044, ui->lePayAgentOperation},
            {1074, ui->lePayReceiverPhone}};
}

void AgentInformationDialog::on_pushButton_2_clicked()
{
    // Every shown field is checked as the receipt will send it, so that a position is not refused later.
    for (const auto &field : fields()) {
        // Trimmed in the same way as data(), so the value checked here is the one that will be
        // returned.
        const QString value = field.second->text().trimmed();
        // isVisibleTo(this) looks only at whether the field is hidden inside the dialog; empty
        // fields are not checked at all.
        if (!field.second->isVisibleTo(this) || value.isEmpty())
            continue;
        QString error;
        FrRequisite requisite;
        // The INN is tested for its check digits first; only a valid INN goes on to
        // FiscalTags::text, like every other field.
        if (field.first == 1016 && !FrInn::isValid(value))
            error = FiscalTags::label(1016) + QStringLiteral(": ") + FrInn::error(value);
        else
            FiscalTags::text(field.first, value, &requisite, &error);
        // The built requisite is discarded; only the error matters. The first failing field ends
        // the loop, so the user sees one message and the cursor lands in that field.
        if (!error.isEmpty()) {
            UserPrompts::instance().warning(this, tr("Внимание"), error);
            field.second->setFocus();
            return;
        }
    }
    accept();
}
