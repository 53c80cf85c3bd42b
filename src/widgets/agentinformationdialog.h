#ifndef AGENTINFORMATIONDIALOG_H
#define AGENTINFORMATIONDIALOG_H

#include "src/protocol/frreceipt.h"

#include <QDialog>

namespace Ui {
class AgentInformationDialog;
}

// Edits the agent's data of a position. The transfer operator's fields are shown only to bank payment agents
// and subagents; INNs are checked before the dialog accepts.
class AgentInformationDialog : public QDialog
{
    Q_OBJECT

public:
    AgentInformationDialog(int kind, const FrAgentData &data, QWidget *parent = nullptr);
    ~AgentInformationDialog() override;

    FrAgentData data() const;

private slots:
    void on_pushButton_2_clicked();

private:
    Ui::AgentInformationDialog *ui;
};

#endif // AGENTINFORMATIONDIALOG_H
