#include "waitcommandwidget.h"

#include "src/frportsettings.h"
#include "src/intervals.h"
#include "src/logcategories.h"
#include "src/protocol/franswers.h"
#include "src/protocol/frprotocol.h"
#include "src/tessaroroot.h"
#include "src/userprompts.h"

#include <QDebug>
#include <QTextCodec>

WaitCommandWidget::WaitCommandWidget(QWidget *parent)
    : QWidget(parent)
{
    m_codec = QTextCodec::codecForName("CP866");
    m_decoder = m_codec->makeDecoder();
    m_encoder = m_codec->makeEncoder();
    m_waitStateTimer.setSingleShot(false);
    m_waitStateTimer.setInterval(Intervals::ms(Intervals::modeChangeGuard));
    FrCommandsController *ctrl = controller();
    connect(ctrl, &FrCommandsController::clearBufferComplete, this, &WaitCommandWidget::p_FrClearBufferHandler);
    connect(ctrl, &FrCommandsController::needForceStopAll, this, &WaitCommandWidget::p_forceStopAllHandler);
    connect(&m_waitStateTimer, &QTimer::timeout, this, &WaitCommandWidget::p_waitStateTimout);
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

void WaitCommandWidget::connectPair(bool on, QMetaObject::Connection &answer, TidHandler onAnswer,
                                    QMetaObject::Connection &error, TidHandler onError)
{
    if (!on) {
        disconnect(answer);
        disconnect(error);
        return;
    }
    if (!answer)
        answer = connect(controller(), &FrCommandsController::assyncAnswer, this, onAnswer);
    if (!error)
        error = connect(controller(), &FrCommandsController::assyncError, this, onError);
}

void WaitCommandWidget::connectWaitPair(bool on)
{
    connectPair(on, m_answerConnection, &WaitCommandWidget::frCommandTidAnswerHandler, m_errorConnection,
                &WaitCommandWidget::frCommandTidErrorHandler);
}

void WaitCommandWidget::connectModeWaitPair(bool on)
{
    connectPair(on, m_modeAnswerConnection, &WaitCommandWidget::p_FrCommandTidAnswerHandler, m_modeErrorConnection,
                &WaitCommandWidget::p_FrCommandTidErrorHandler);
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

void WaitCommandWidget::p_addWaitTid(quint8 tid, quint8 cmdCode)
{
    if (m_modeWaitList.isEmpty())
        connectModeWaitPair(true);
    if (m_modeWaitList.remove(tid) > 0)
        qCDebug(lcScreens) << "WARNING"
                           << "WAIT TID ALREADY EXISTS" << tid;
    m_modeWaitList.insert(tid, cmdCode);
}

void WaitCommandWidget::clearModeWaitList()
{
    m_modeWaitList.clear();
    connectModeWaitPair(false);
}

bool WaitCommandWidget::takeTid(QMap<quint8, quint8> &list, void (WaitCommandWidget::*connectListPair)(bool),
                                quint8 tid, quint8 &cmdCode)
{
    const auto it = list.find(tid);
    if (it == list.end())
        return false;
    cmdCode = it.value();
    list.erase(it);
    if (list.isEmpty())
        (this->*connectListPair)(false);
    return true;
}

void WaitCommandWidget::frCommandTidAnswerHandler(quint8 tid, QByteArray ba)
{
    quint8 cmdCode = 0;
    if (takeTid(m_waitList, &WaitCommandWidget::connectWaitPair, tid, cmdCode))
        frCommandAnswerHandler(cmdCode, tid, ba);
}

void WaitCommandWidget::frCommandTidErrorHandler(quint8 tid, QByteArray ba)
{
    quint8 cmdCode = 0;
    if (takeTid(m_waitList, &WaitCommandWidget::connectWaitPair, tid, cmdCode))
        frCommandErrorHandler(cmdCode, tid, ba);
}

void WaitCommandWidget::frCommandErrorHandler(quint8, quint8, QByteArray) {}

void WaitCommandWidget::forceStopHandler() {}

void WaitCommandWidget::changeFrMode(quint8 mode)
{
    TessaroRoot *root = TessaroRoot::instance();
    if (!controller()->isConnected()) {
        FrPortSettings settings;
        const QString title = tr("Внмиание");
        QString question;
        if (!settings.tcpUse() && !settings.portName().isEmpty()) {
            question = tr("В настоящее время соединение с ККТ не установлено. Установить по порту %1?")
                           .arg(settings.portName());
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
            return;
        }
        if (UserPrompts::instance().question(this, title, question, QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes) {
            root->hideWaitMessage();
            return;
        }
        root->startConnection();
    }
    m_modeChangePending = 1;
    m_targetMode = mode;
    controller()->sendClearBufferCommand();
    m_waitStateTimer.start(Intervals::ms(Intervals::modeChangeGuard));
}

void WaitCommandWidget::p_FrClearBufferHandler()
{
    if (!m_modeChangePending)
        return;
    p_sendFrStateRequest();
}

void WaitCommandWidget::p_sendFrStateRequest()
{
    p_addWaitTid(controller()->sendGetFrStateCommand(false), FrProtocol::Command::state);
}

void WaitCommandWidget::p_FrCommandTidAnswerHandler(quint8 tid, QByteArray ba)
{
    quint8 cmdCode = 0;
    if (!takeTid(m_modeWaitList, &WaitCommandWidget::connectModeWaitPair, tid, cmdCode))
        return;
    if (!m_modeChangePending)
        return;
    switch (cmdCode) {
    case FrProtocol::Command::state: {
        const FrStateInfo state(ba);
        if (state.mode() == m_targetMode) {
            m_waitStateTimer.stop();
            frModeChanged(m_targetMode, false, 0);
        } else if (state.modeByte() != 0) {
            p_addWaitTid(controller()->sendModeExitCommand(), FrProtocol::Command::modeExit);
        } else {
            p_addWaitTid(controller()->sendSetModeCommand(m_targetMode), FrProtocol::Command::setMode);
        }
        break;
    }
    case FrProtocol::Command::modeExit:
    case FrProtocol::Command::setMode:
        QTimer::singleShot(Intervals::ms(Intervals::modeChangeStateReread), this, [this] {
            if (m_modeChangePending)
                p_sendFrStateRequest();
        });
        break;
    default:
        break;
    }
}

void WaitCommandWidget::p_FrCommandTidErrorHandler(quint8 tid, QByteArray ba)
{
    quint8 cmdCode = 0;
    if (!takeTid(m_modeWaitList, &WaitCommandWidget::connectModeWaitPair, tid, cmdCode))
        return;
    if (!m_modeChangePending)
        return;
    clearModeWaitList();
    const quint8 code = ba.size() < 2 ? 0xFF : quint8(ba.at(1));
    if (!ba.isEmpty() && quint8(ba.at(0)) == FrProtocol::answerMarker && code != 0) {
        m_waitStateTimer.stop();
        UserPrompts::instance().warning(this, tr("Внимание"),
                                        tr("При смене режима произошла ошибка. ") + errorCodeText(code));
    }
    frModeChanged(m_targetMode, true, code);
}

void WaitCommandWidget::p_waitStateTimout()
{
    m_waitStateTimer.stop();
    qCDebug(lcScreens) << "WAIT_STATE_TIMEOUT";
    changeFrMode(m_targetMode);
}

void WaitCommandWidget::p_forceStopAllHandler()
{
    forceStopHandler();
    if (m_modeChangePending) {
        m_waitStateTimer.stop();
        frModeChanged(m_targetMode, true, 255);
    }
}

void WaitCommandWidget::frModeChanged(quint8 mode, bool failed, quint8 code)
{
    m_modeChangePending = 0;
    clearModeWaitList();
    qCDebug(lcScreens) << "FR_MODE_CHANGE_RESULT" << mode << (failed ? "true" : "false") << code;
}
