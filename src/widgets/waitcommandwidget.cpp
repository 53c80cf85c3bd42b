#include "waitcommandwidget.h"

#include "src/core/frportsettings.h"
#include "src/core/logcategories.h"
#include "src/protocol/franswers.h"
#include "src/protocol/froperationrunner.h"
#include "src/app/tessaroroot.h"
#include "src/app/userprompts.h"

#include <QDebug>
#include <QTextCodec>

WaitCommandWidget::WaitCommandWidget(QWidget *parent)
    : QWidget(parent)
{
    m_codec = QTextCodec::codecForName("CP866");
    m_decoder = m_codec->makeDecoder();
    m_encoder = m_codec->makeEncoder();
    FrCommandsController *ctrl = controller();
    connect(ctrl, &FrCommandsController::needForceStopAll, this, &WaitCommandWidget::p_forceStopAllHandler);
    // Made after the force-stop hook above: on a force stop the screen's own handler runs first, then the
    // switcher reports the mode change it ends.
    m_switcher = new FrModeSwitcher(ctrl, this);
    connect(m_switcher, &FrModeSwitcher::modeReached, this, &WaitCommandWidget::p_modeReached);
    connect(m_switcher, &FrModeSwitcher::failed, this, &WaitCommandWidget::p_modeFailed);
}

WaitCommandWidget::~WaitCommandWidget()
{
    delete m_decoder;
    delete m_encoder;
}

FrCommandsController *WaitCommandWidget::controller()
{
    return TessaroRoot::instance()->commandsController();
}

void WaitCommandWidget::connectWaitPair(bool on)
{
    if (!on) {
        disconnect(m_answerConnection);
        disconnect(m_errorConnection);
        disconnect(m_droppedConnection);
        return;
    }
    if (!m_answerConnection)
        m_answerConnection = connect(controller(), &FrCommandsController::assyncAnswer, this,
                                     &WaitCommandWidget::frCommandTidAnswerHandler);
    if (!m_errorConnection)
        m_errorConnection = connect(controller(), &FrCommandsController::assyncError, this,
                                    &WaitCommandWidget::frCommandTidErrorHandler);
    // A task dropped by a password error ends like a failed one, so that no screen waits for it forever.
    if (!m_droppedConnection)
        m_droppedConnection = connect(controller(), &FrCommandsController::taskDropped, this,
                                      &WaitCommandWidget::frCommandTidErrorHandler);
}

void WaitCommandWidget::addWaitTid(quint8 tid, quint8 cmdCode)
{
    if (m_waitList.isEmpty())
        connectWaitPair(true);
    if (m_waitList.remove(tid) > 0)
        qCDebug(lcScreens) << "WARNING"
                           << "WAIT TID ALREADY EXISTS" << tid;
    m_waitList.insert(tid, cmdCode);
}

void WaitCommandWidget::addWaitTid(CommandSendInfo info)
{
    addWaitTid(info.tid, info.cmdCode);
}

void WaitCommandWidget::frCommandTidAnswerHandler(quint8 tid, QByteArray ba)
{
    const auto it = m_waitList.find(tid);
    if (it == m_waitList.end())
        return;
    const quint8 cmdCode = it.value();
    m_waitList.erase(it);
    if (m_waitList.isEmpty())
        connectWaitPair(false);
    frCommandAnswerHandler(cmdCode, tid, ba);
}

void WaitCommandWidget::frCommandTidErrorHandler(quint8 tid, QByteArray ba)
{
    const auto it = m_waitList.find(tid);
    if (it == m_waitList.end())
        return;
    const quint8 cmdCode = it.value();
    m_waitList.erase(it);
    if (m_waitList.isEmpty())
        connectWaitPair(false);
    frCommandErrorHandler(cmdCode, tid, ba);
}

void WaitCommandWidget::frCommandErrorHandler(quint8, quint8, QByteArray) {}

void WaitCommandWidget::forceStopHandler() {}

bool WaitCommandWidget::ensureConnection()
{
    if (controller()->isConnected())
        return true;
    TessaroRoot *root = TessaroRoot::instance();
    FrPortSettings settings;
    const QString title = tr("Внмиание");
    QString question;
    if (!settings.tcpUse() && !settings.portName().isEmpty()) {
        question =
            tr("В настоящее время соединение с ККТ не установлено. Установить по порту %1?").arg(settings.portName());
    } else if (settings.tcpUse() && !settings.tcpAddress().isEmpty()) {
        question = tr("В настоящее время соединение с ККТ не установлено. Установить связь с %1:%2?")
                       .arg(settings.tcpAddress())
                       .arg(settings.tcpPort());
    } else {
        UserPrompts::instance().warning(this, title,
                                        tr("В настоящее время соединение с ККТ не установлено. Вначеле "
                                           "необходимо настроить параметры связи с ККТ в сервисном режиме"));
        root->hideWaitMessage();
        emit root->needShowFrRs232Settings();
        return false;
    }
    if (UserPrompts::instance().question(this, title, question, QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes) {
        root->hideWaitMessage();
        return false;
    }
    root->startConnection();
    return true;
}

FrOperationRunner *WaitCommandWidget::operationRunner()
{
    if (m_runner)
        return m_runner;
    m_runner = new FrOperationRunner(controller(), this);
    m_runner->setLinkCheck([this] { return ensureConnection(); });
    TessaroRoot *root = TessaroRoot::instance();
    connect(m_runner, &FrOperationRunner::waitMessageRequested, root, &TessaroRoot::showWaitMessage);
    connect(m_runner, &FrOperationRunner::waitMessageDone, root, &TessaroRoot::hideWaitMessage);
    return m_runner;
}

void WaitCommandWidget::changeFrMode(quint8 mode)
{
    if (!ensureConnection())
        return;
    m_switcher->start(mode);
}

void WaitCommandWidget::p_modeReached(quint8 mode)
{
    frModeChanged(mode, false, 0);
}

void WaitCommandWidget::p_modeFailed(quint8 mode, quint8 code, FrModeSwitcher::Failure failure)
{
    // The register said why: the user is told so. Other ends (no answer, a stop) are the screen's to word.
    if (failure == FrModeSwitcher::Failure::Refused || failure == FrModeSwitcher::Failure::PasswordError)
        UserPrompts::instance().warning(this, tr("Внимание"),
                                        tr("При смене режима произошла ошибка. ") + errorCodeText(code));
    frModeChanged(mode, true, code);
}

void WaitCommandWidget::p_forceStopAllHandler()
{
    forceStopHandler();
}

void WaitCommandWidget::frModeChanged(quint8 mode, bool failed, quint8 code)
{
    qCDebug(lcScreens) << "FR_MODE_CHANGE_RESULT" << mode << (failed ? "true" : "false") << code;
}
