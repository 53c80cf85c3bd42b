/*
 * Hosts the firmware test form: the dialog's test button starts the test, and testWidget() hands
 * the form to callers.
 */
#include "testfirmvaredialog.h"
#include "ui_testfirmvaredialog.h"

TestFirmvareDialog::TestFirmvareDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::TestFirmvareDialog)
{
    ui->setupUi(this);
}

TestFirmvareDialog::~TestFirmvareDialog()
{
    delete ui;
}

TestFirmwareWidget *TestFirmvareDialog::testWidget() const
{
    return ui->wgtTest;
}

void TestFirmvareDialog::on_pbDoTest_clicked()
{
    ui->wgtTest->startTest();
}
