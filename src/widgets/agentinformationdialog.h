#ifndef AGENTINFORMATIONDIALOG_H
#define AGENTINFORMATIONDIALOG_H

#include "src/protocol/frreceipt.h"

#include <QDialog>
#include <QList>
#include <QPair>

class QLineEdit;

namespace Ui {
class AgentInformationDialog;
}

// Edits the agent's data of a position. The transfer operator's fields are shown only to bank payment agents
// and subagents; every shown field is checked against its requisite (length, code page, INN check digits)
// before the dialog accepts.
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
    // The fields with the tags they fill.
    QList<QPair<quint16, QLineEdit *>> fields() const;

    Ui::AgentInformationDialog *ui;
};

#endif // AGENTINFORMATIONDIALOG_H
