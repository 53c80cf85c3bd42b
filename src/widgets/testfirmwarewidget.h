#ifndef TESTFIRMWAREWIDGET_H
#define TESTFIRMWAREWIDGET_H

#include "waitcommandwidget.h"

#include "src/protocol/frfirmwaretest.h"

namespace Ui {
class TestFirmwareWidget;
}

// Compares the firmware running in the register with a reference file the user holds: the register's image
// is downloaded over HTTP and compared by size and MD5.
class TestFirmwareWidget : public WaitCommandWidget
{
    Q_OBJECT

public:
    explicit TestFirmwareWidget(QWidget *parent = nullptr);
    ~TestFirmwareWidget() override;

    void startTest();
    FrFirmwareTest *firmwareTest() { return &m_test; }

private slots:
    void on_pbSelectFile_clicked();
    void on_pbSavePath_clicked();
    void testFinished(FrFirmwareTest::Outcome outcome, const QString &text);

protected:
    void frCommandAnswerHandler(quint8 cmdCode, quint8 tid, QByteArray ba) override;

private:
    Ui::TestFirmwareWidget *ui;
    FrFirmwareTest m_test;
};

#endif // TESTFIRMWAREWIDGET_H
