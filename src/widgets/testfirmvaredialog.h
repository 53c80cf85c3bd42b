/*
 * Declares the modal dialog that wraps the firmware test widget and lends it out through
 * testWidget().
 */
#ifndef TESTFIRMVAREDIALOG_H
#define TESTFIRMVAREDIALOG_H

#include <QDialog>

namespace Ui {
class TestFirmvareDialog;
}

class TestFirmwareWidget;

// The modal dialog of the firmware test.
class TestFirmvareDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TestFirmvareDialog(QWidget *parent = nullptr);
    ~TestFirmvareDialog() override;

    // The form's own child widget, valid while the dialog lives.
    TestFirmwareWidget *testWidget() const;

private slots:
    void on_pbDoTest_clicked();

private:
    Ui::TestFirmvareDialog *ui;
};

#endif // TESTFIRMVAREDIALOG_H
