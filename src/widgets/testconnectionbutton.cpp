#include "testconnectionbutton.h"
#include "ui_testconnectionbutton.h"

#include "src/protocol/franswers.h"
#include "src/protocol/frprotocol.h"
#include "src/widgets/screenhost.h"
#include "src/app/userprompts.h"

#include <QTextCodec>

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
    host()->hideWaitMessage();
    if (mode == 0)
        addWaitTid(controller()->sendGetFrDeviceTypeCommand());
}

void TestConnectionButton::frCommandAnswerHandler(quint8 cmdCode, quint8, QByteArray ba)
{
    if (cmdCode != FrProtocol::Command::deviceType)
        return;
    host()->hideWaitMessage();
    const FrTypeAnswer answer(ba);
    const QString name = codec()->toUnicode(answer.deviceName());
    UserPrompts::instance().information(this, tr("Результат"), tr("Найдено устройство: %1").arg(name));
}
