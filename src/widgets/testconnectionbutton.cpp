/*
 * A click asks the base to switch the register to selection mode. When a change to that mode is
 * reported, frModeChanged starts a one-command operation for the device type. The runner's success
 * lands in deviceTypeRead, which decodes the name with the screen's codec and shows it.
 */
#include "testconnectionbutton.h"
#include "ui_testconnectionbutton.h"

#include "src/protocol/franswers.h"
#include "src/protocol/frcommands.h"
#include "src/protocol/froperationrunner.h"
#include "src/protocol/frprotocol.h"
#include "src/ui/userprompts.h"
#include "src/widgets/screenhost.h"

#include <QTextCodec>

TestConnectionButton::TestConnectionButton(QWidget *parent)
    : WaitCommandWidget(parent)
    , ui(new Ui::TestConnectionButton)
{
    ui->setupUi(this);
    m_runner = operationRunner();
    connect(m_runner, &FrOperationRunner::succeeded, this, &TestConnectionButton::deviceTypeRead);
}

TestConnectionButton::~TestConnectionButton()
{
    delete ui;
}

void TestConnectionButton::on_pushButton_clicked()
{
    changeFrMode(FrProtocol::Mode::selection);
}

void TestConnectionButton::frModeChanged(quint8 mode, bool failed, quint8 code)
{
    // The base logs the result. The wait message is closed whatever the switch's outcome.
    WaitCommandWidget::frModeChanged(mode, failed, code);
    host()->hideWaitMessage();
    if (mode == FrProtocol::Mode::selection)
        m_runner->start(DeviceType, FrOperationRunner::keepMode, {FrCommands::deviceType()});
}

void TestConnectionButton::deviceTypeRead(int operation, QList<QByteArray> answers)
{
    // The runner's succeeded signal covers every operation of this widget's runner; only
    // DeviceType is handled here.
    if (operation != DeviceType)
        return;
    host()->hideWaitMessage();
    const FrTypeAnswer answer(answers.value(0));
    const QString name = codec()->toUnicode(answer.deviceName());
    host()->prompts().information(this, tr("Результат"), tr("Найдено устройство: %1").arg(name));
}

void TestConnectionButton::frCommandAnswerHandler(quint8, quint8, QByteArray)
{
    // The operation runner takes this button's answers.
}
