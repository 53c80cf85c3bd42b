#ifndef TESTCONNECTIONBUTTON_H
#define TESTCONNECTIONBUTTON_H

#include "waitcommandwidget.h"

#include <QList>

class FrOperationRunner;

namespace Ui {
class TestConnectionButton;
}

// One button that checks a register answers: selection mode, then the device type.
class TestConnectionButton : public WaitCommandWidget
{
    Q_OBJECT

public:
    explicit TestConnectionButton(QWidget *parent = nullptr);
    ~TestConnectionButton() override;

protected:
    void frModeChanged(quint8 mode, bool failed, quint8 code) override;
    void frCommandAnswerHandler(quint8 cmdCode, quint8 tid, QByteArray ba) override;

private slots:
    void on_pushButton_clicked();
    void deviceTypeRead(int operation, QList<QByteArray> answers);

private:
    // The device type request, the one operation of the button's runner.
    static constexpr int DeviceType = 1;

    Ui::TestConnectionButton *ui;
    FrOperationRunner *m_runner = nullptr;
};

#endif // TESTCONNECTIONBUTTON_H
