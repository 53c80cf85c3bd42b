#include "testconnectionbutton.h"
#include "ui_testconnectionbutton.h"

#include "protocol/franswers.h"
#include "tessaroroot.h"
#include "userprompts.h"

#include <QTextCodec>

namespace {
constexpr quint8 deviceTypeCommand = 0xA5;
}

TestConnectionButton::TestConnectionButton(QWidget *parent)
    : WaitCommandWidget(parent)
    , ui(new Ui::TestConnectionButton)
{
    ui->setupUi(this);
}

TestConnectionButton::~TestConnectionButton()
{
    delete ui;
}

void TestConnectionButton::on_pushButton_clicked()
{
    changeFrMode(0);
}

void TestConnectionButton::frModeChanged(quint8 mode, bool failed, quint8 code)
{
    WaitCommandWidget::frModeChanged(mode, failed, code);
    TessaroRoot::instance()->hideWaitMessage();
    if (mode == 0)
        addWaitTid(controller()->sendGetFrDeviceTypeCommand());
}

void TestConnectionButton::frCommandAnswerHandler(quint8 cmdCode, quint8, QByteArray ba)
{
    if (cmdCode != deviceTypeCommand)
        return;
    TessaroRoot::instance()->hideWaitMessage();
    const FrTypeAnswer answer(ba);
    const QString name = codec()->toUnicode(answer.deviceName());
    UserPrompts::instance().information(this, tr("Результат"), tr("Найдено устройство: %1").arg(name));
}
