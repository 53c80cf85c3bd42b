/*
 * Maps the kind integer to check boxes bit by bit, using boxes(), whose order fixes which box
 * stands for which bit. kind() folds the ticks back in the same order. Bits above the seven boxes
 * are neither shown nor returned.
 */
#include "agentkindselectdialog.h"
#include "ui_agentkindselectdialog.h"

AgentKindSelectDialog::AgentKindSelectDialog(int kind, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::AgentKindSelectDialog)
{
    ui->setupUi(this);
    const QList<QCheckBox *> all = boxes();
    for (int bit = 0; bit < all.size(); ++bit)
        all.at(bit)->setChecked(kind & (1 << bit));
}

AgentKindSelectDialog::~AgentKindSelectDialog()
{
    delete ui;
}

// In bit order: bit 0 first.
QList<QCheckBox *> AgentKindSelectDialog::boxes() const
{
    return {ui->cbBankPayAgent, ui->cbBankPaySubagent, ui->cbPayAgent, ui->cbPaySubagent,
            ui->cbAttorney,     ui->cbCommissionAgent, ui->cbAgent};
}

int AgentKindSelectDialog::kind() const
{
    int kind = 0;
    const QList<QCheckBox *> all = boxes();
    for (int bit = 0; bit < all.size(); ++bit)
        kind |= all.at(bit)->isChecked() ? 1 << bit : 0;
    return kind;
}

void AgentKindSelectDialog::on_obOk_clicked()
{
    accept();
}
