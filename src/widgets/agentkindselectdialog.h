#ifndef AGENTKINDSELECTDIALOG_H
#define AGENTKINDSELECTDIALOG_H

#include <QDialog>

class QCheckBox;

namespace Ui {
class AgentKindSelectDialog;
}

// Picks the agent kind bits of a position, one check box per bit.
class AgentKindSelectDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AgentKindSelectDialog(int kind, QWidget *parent = nullptr);
    ~AgentKindSelectDialog() override;

    int kind() const;

private slots:
    void on_obOk_clicked();

private:
    QList<QCheckBox *> boxes() const;

    Ui::AgentKindSelectDialog *ui;
};

#endif // AGENTKINDSELECTDIALOG_H
