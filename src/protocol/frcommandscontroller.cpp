#include "frcommandscontroller.h"

#include "frcommandencoding.h"
#include "frcommandparams.h"
#include "frlogmask.h"
#include "frprotocol.h"
#include "hostrs232worker.h"
#include "hosttcpworker.h"
#include "src/frportsettings.h"
#include "src/intervals.h"
#include "src/logbytes.h"
#include "src/logcategories.h"
#include "workers/abstractworkerthread.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QThreadPool>
#include <QTimer>

using namespace FrCommandEncoding;
using namespace FrProtocol;

namespace {

QString hex(quint8 value)
{
    return QString::number(value, 16);
}

const char *boolText(bool value)
{
    return value ? "true" : "false";
}

quint8 byteAt(const QByteArray &ba, int i)
{
    return static_cast<quint8>(ba.at(i));
}

QByteArray bytes(std::initializer_list<quint8> list)
{
    QByteArray out;
    for (quint8 b : list)
        out.append(static_cast<char>(b));
    return out;
}

// Both identifier counters: 1..222, never 0 and never the asynchronous frame ID 0xF0.
quint8 advance(quint8 &counter)
{
    counter = counter >= maxIdentifier ? 1 : counter + 1;
    return counter;
}

template<class Worker> void wireWorker(FrCommandsController *controller, Worker *worker)
{
    QObject::connect(controller, &FrCommandsController::needRestartHostWorker, worker, &Worker::restart,
                     Qt::QueuedConnection);
    QObject::connect(controller, &FrCommandsController::needSendCommand, worker, &Worker::sendCommand,
                     Qt::QueuedConnection);
    QObject::connect(worker, SIGNAL(connectState(bool)), controller, SLOT(connectStateHandler(bool)));
    QObject::connect(worker, SIGNAL(answerReceived(quint8, QByteArray)), controller,
                     SLOT(answerReceiveHandler(quint8, QByteArray)));
}

} // namespace

// What a pool thread reading the mode password needs to hand its result back: the controller, or null once it
// is gone. The mutex keeps the controller from being destroyed while a result is being posted to it.
struct FrCommandsController::PasswordReply
{
    QMutex mutex;
    FrCommandsController *controller = nullptr;
};

FrCommandsController::FrCommandsController(QObject *parent)
    : AbstractWorkerController(parent)
    , m_waitAnswerTimer(new QTimer)
    , m_requestTimer(new QTimer)
    , m_passwordReply(std::make_shared<PasswordReply>())
{
    m_passwordReply->controller = this;
    connect(ConnectionPasswordNotifier::instance(), &ConnectionPasswordNotifier::changed, this,
            &FrCommandsController::setModePassword);
    qRegisterMetaType<CommandSendInfo>("CommandSendInfo");
    qRegisterMetaType<SendBufferCommand>("SendBufferCommand");
    qRegisterMetaType<FrStateCommandAnswer>("FrStateCommandAnswer");
    qRegisterMetaType<TableReadCommandAnswer>("TableReadCommandAnswer");
    qRegisterMetaType<FixNumber>("FixNumber");
    m_waitAnswerTimer->setSingleShot(false);
    m_requestTimer->setSingleShot(false);
    connect(m_requestTimer.data(), &QTimer::timeout, this, &FrCommandsController::doSendReq);
    connect(m_waitAnswerTimer.data(), &QTimer::timeout, this, &FrCommandsController::waitSendAnserTimoutHandler);
}

FrCommandsController::~FrCommandsController()
{
    {
        QMutexLocker lock(&m_passwordReply->mutex);
        m_passwordReply->controller = nullptr;
    }
    m_waitAnswerTimer->stop();
    m_requestTimer->stop();
}

bool FrCommandsController::createWorkers()
{
    // Read anew for every link: until it is known, mode entries wait for it.
    m_modePasswordKnown = false;
    requestModePassword();
    FrPortSettings settings;
    AbstractWorker *worker = nullptr;
    if (!m_tcpHost.isEmpty() || settings.tcpUse()) {
        auto *tcp = new HostTcpWorker;
        if (!m_tcpHost.isEmpty())
            tcp->setEndpoint(m_tcpHost, m_tcpPort);
        wireWorker(this, tcp);
        worker = tcp;
    } else {
        auto *serial = new HostRs232Worker;
        wireWorker(this, serial);
        // The port has just opened: ask what is at the other end, from this thread.
        connect(serial, &HostRs232Worker::needDeviceTypeRequest, this,
                &FrCommandsController::sendGetFrDeviceTypeCommand);
        worker = serial;
    }
    m_worker = worker;
    m_linkWasUp = false;
    m_linkResumed = false;
    if (AbstractWorkerThread *thread = addWorker(worker))
        thread->start();
    return true;
}

void FrCommandsController::setTcpEndpoint(const QString &host, quint16 port)
{
    m_tcpHost = host;
    m_tcpPort = port;
}

// ---- the mode password ----

void FrCommandsController::requestModePassword()
{
    m_modePasswordRequested = true;
    const quint64 generation = ++m_modePasswordGeneration;
    QThreadPool::globalInstance()->start([reply = m_passwordReply, generation] {
        const QString password = FrPortSettings().connectionPassword();
        QMutexLocker lock(&reply->mutex);
        if (FrCommandsController *controller = reply->controller) {
            QMetaObject::invokeMethod(
                controller, [controller, generation, password] { controller->modePasswordRead(generation, password); },
                Qt::QueuedConnection);
        }
    });
}

void FrCommandsController::modePasswordRead(quint64 generation, const QString &password)
{
    // A read that was overtaken by a newer one, or by a password just saved, is out of date.
    if (generation != m_modePasswordGeneration)
        return;
    setModePassword(password);
}

void FrCommandsController::setModePassword(const QString &password)
{
    ++m_modePasswordGeneration;
    m_modePassword = password;
    m_modePasswordKnown = true;
    bool headHeld = false;
    for (int i = 0; i < m_sendBuffer.size(); ++i) {
        SendBufferCommand &cmd = m_sendBuffer[i];
        if (!cmd.awaitsPassword)
            continue;
        // The Add header and the mode byte stay; the password follows them.
        cmd.data = cmd.data.left(7) + modePasswordBcd();
        cmd.awaitsPassword = false;
        headHeld = headHeld || (i == 0 && !cmd.sent);
    }
    if (headHeld)
        processSendBuffer();
}

QByteArray FrCommandsController::modePasswordBcd() const
{
    bool ok = false;
    const uint password = m_modePassword.toUInt(&ok, 10);
    return packedBcd(ok ? password : 0, 4);
}

// ---- identifiers and the send buffer ----

quint8 FrCommandsController::nextFrameId()
{
    const quint8 id = advance(m_frameIdCounter);
    // The ID now names the new frame only: a Req or an Abort sent under it earlier is no longer outstanding,
    // so a late answer to it can never be taken for the answer to this frame.
    for (auto it = m_requestMap.begin(); it != m_requestMap.end();) {
        if (it.value() == id)
            it = m_requestMap.erase(it);
        else
            ++it;
    }
    if (m_clearBufferId == id)
        m_clearBufferId = 0;
    return id;
}

quint8 FrCommandsController::nextTid()
{
    const quint8 tid = advance(m_tidCounter);
    // A reused TID names a new task: what was remembered about an old task of that TID is dropped.
    m_requestMap.remove(tid);
    m_stateAnswerTids.removeAll(tid);
    m_globalStateTids.removeAll(tid);
    return tid;
}

CommandSendInfo FrCommandsController::queueCommand(quint8 cmdCode, const QByteArray &params)
{
    const quint8 tid = nextTid();
    queueCommand(tid, cmdCode, params);
    return CommandSendInfo{tid, cmdCode};
}

void FrCommandsController::queueCommand(quint8 tid, quint8 cmdCode, const QByteArray &params)
{
    m_lastRefusal.clear();
    SendBufferCommand cmd;
    cmd.tid = tid;
    cmd.id = nextFrameId();
    const auto last = m_lastAddFrameIds.constFind(tid);
    if (last != m_lastAddFrameIds.constEnd() && last.value() == cmd.id)
        cmd.id = nextFrameId();
    // The two zero bytes are the register's access password.
    cmd.data = bytes({Message::add, Message::addFlags, tid, 0x00, 0x00, cmdCode}) + params;
    addSendBufferCommand(cmd);
}

CommandSendInfo FrCommandsController::refuse(quint8 cmdCode, const QString &reason)
{
    m_lastRefusal = reason;
    qCWarning(lcProtocol).noquote() << "COMMAND_REFUSED CODE=" << hex(cmdCode) << reason;
    emit commandRefused(cmdCode, reason);
    return CommandSendInfo{0, cmdCode};
}

CommandSendInfo FrCommandsController::queueEncoded(quint8 cmdCode, const FrEncoded &params)
{
    if (!params.isOk())
        return refuse(cmdCode, params.error());
    return queueCommand(cmdCode, params.data());
}

bool FrCommandsController::hasTask(quint8 tid) const
{
    for (const SendBufferCommand &cmd : m_sendBuffer)
        if (cmd.tid == tid)
            return true;
    return false;
}

void FrCommandsController::dropTasks(const QList<quint8> &tids)
{
    for (int i = m_sendBuffer.size() - 1; i >= 0; --i) {
        // The head has been sent: the register may be running it already.
        if (m_sendBuffer.at(i).sent || !tids.contains(m_sendBuffer.at(i).tid))
            continue;
        qCDebug(lcProtocol) << "DROP_TASK TID=" << hex(m_sendBuffer.at(i).tid);
        m_sendBuffer.removeAt(i);
    }
}

void FrCommandsController::addSendBufferCommand(SendBufferCommand cmd)
{
    m_sendBuffer.append(cmd);
    if (m_sendBuffer.size() == 1)
        processSendBuffer();
}

void FrCommandsController::startTimer(QTimer *timer, int ms)
{
    timer->stop();
    timer->start(ms);
}

void FrCommandsController::processSendBuffer()
{
    m_requestTimer->stop();
    if (m_sendBuffer.isEmpty())
        return;
    SendBufferCommand &head = m_sendBuffer.first();
    if (head.awaitsPassword) {
        // Sent as soon as the password has been read (setModePassword).
        m_waitAnswerTimer->stop();
        qCDebug(lcProtocol) << "WAIT_MODE_PASSWORD TID=" << hex(head.tid);
        return;
    }
    qCDebug(lcProtocol) << "SEND_COMMAND ID=" << hex(head.id) << " TID=" << hex(head.tid);
    head.sent = true;
    m_lastAddFrameIds.insert(head.tid, head.id);
    startTimer(m_waitAnswerTimer.data(), Intervals::ms(Intervals::commandResend));
    const quint8 id = head.id;
    const QByteArray data = head.data;
    emit needSendCommand(id, data);
}

void FrCommandsController::waitSendAnserTimoutHandler()
{
    if (m_sendBuffer.isEmpty()) {
        m_waitAnswerTimer->stop();
        m_requestTimer->stop();
        return;
    }
    startTimer(m_waitAnswerTimer.data(), Intervals::ms(Intervals::commandResend));
    SendBufferCommand &head = m_sendBuffer.first();
    head.resent = true;
    qCDebug(lcProtocol) << "NO_BUFFER_ANSWER"
                        << "TID=" << hex(head.tid) << "TRY_RESEND_COMMAND";
    const quint8 id = head.id;
    const QByteArray data = head.data;
    emit needSendCommand(id, data);
}

void FrCommandsController::doSendReq()
{
    if (m_sendBuffer.isEmpty()) {
        m_requestTimer->stop();
    } else {
        const quint8 tid = m_sendBuffer.first().tid;
        m_requestMap.remove(tid);
        const quint8 id = sendReq(tid);
        m_requestMap.insert(tid, id);
    }
    qCDebug(lcProtocol) << "NO_ASYNC_ANSWER";
}

quint8 FrCommandsController::sendReq(quint8 tid)
{
    const quint8 id = nextFrameId();
    emit needSendCommand(id, bytes({Message::req, tid}));
    return id;
}

void FrCommandsController::sendAck(quint8 tid)
{
    const quint8 id = nextFrameId();
    emit needSendCommand(id, bytes({Message::ack, tid}));
}

void FrCommandsController::sendClearBufferCommand()
{
    m_sendBuffer.clear();
    m_waitAnswerTimer->stop();
    m_requestTimer->stop();
    const quint8 id = nextFrameId();
    m_clearBufferId = id;
    emit needSendCommand(id, bytes({Message::abort}));
}

void FrCommandsController::forceStopAll()
{
    emit needForceStopAll();
    sendClearBufferCommand();
    m_sendBuffer.clear();
    m_waitAnswerTimer->stop();
    m_requestTimer->stop();
    sendClearBufferCommand();
}

void FrCommandsController::connectStateHandler(bool isConnected)
{
    // A worker of an earlier start() may still report its end; only the current one can resume its link.
    const bool current = !sender() || sender() == m_worker;
    m_connected = isConnected;
    if (!isConnected) {
        dropUnsentTasks();
    } else if (current) {
        m_linkResumed = m_linkWasUp;
        m_linkWasUp = true;
        if (m_linkResumed)
            resendHead();
    }
    emit connectState(isConnected);
}

void FrCommandsController::dropUnsentTasks()
{
    QList<quint8> dropped;
    for (int i = m_sendBuffer.size() - 1; i >= 0; --i) {
        if (m_sendBuffer.at(i).sent)
            continue;
        dropped.prepend(m_sendBuffer.at(i).tid);
        m_sendBuffer.removeAt(i);
    }
    if (dropped.isEmpty())
        return;
    qCWarning(lcProtocol) << "LINK_LOST_DROP_TASKS" << dropped.size();
    const QByteArray errorData = bytes({answerMarker, FrAnswer::LinkLost});
    for (quint8 tid : qAsConst(dropped))
        emit taskDropped(tid, errorData);
}

void FrCommandsController::resendHead()
{
    if (m_sendBuffer.isEmpty())
        return;
    SendBufferCommand &head = m_sendBuffer.first();
    qCDebug(lcProtocol) << "LINK_RESUMED_RESEND ID=" << hex(head.id) << "TID=" << hex(head.tid);
    // Whether the register took the Add before the link went is unknown: the same frame again either runs it
    // or, when it ran already, brings its result back.
    head.accepted = false;
    head.resent = true;
    m_requestMap.remove(head.tid);
    m_requestTimer->stop();
    startTimer(m_waitAnswerTimer.data(), Intervals::ms(Intervals::commandResend));
    const quint8 id = head.id;
    const QByteArray data = head.data;
    emit needSendCommand(id, data);
}

// ---- answers ----

// One task is in flight at a time, so whatever arrives answers the head task: when that task reads a secret
// cell, the log gets the answer with the value masked.
QByteArray FrCommandsController::loggableAnswer(const QByteArray &ba) const
{
    return m_sendBuffer.isEmpty() ? ba : FrLogMask::maskAnswer(m_sendBuffer.first().data, ba);
}

void FrCommandsController::answerReceiveHandler(quint8 id, QByteArray ba)
{
    qCDebug(lcProtocol).noquote() << "<< ANSWER_RECEIVED________________ID=" << hex(id)
                                  << LogBytes::hexAndText(loggableAnswer(ba));

    if (m_clearBufferId != 0 && id == m_clearBufferId) {
        m_clearBufferId = 0;
        emit clearBufferComplete();
        return;
    }
    if (id == asyncFrameId) {
        handleAsyncAnswer(ba);
        return;
    }
    // Each answer is matched to the frame really outstanding under its ID: the head's Add frame first,
    // then the last Req sent for the head's task. Anything else is late or stray.
    if (!m_sendBuffer.isEmpty() && m_sendBuffer.first().id == id) {
        SendBufferCommand &head = m_sendBuffer.first();
        qCDebug(lcProtocol) << "BUFFER_SET_COMMAND_ANSWER TID=" << head.tid;
        const bool first = !head.accepted;
        head.accepted = true;
        m_waitAnswerTimer->stop();
        startTimer(m_requestTimer.data(), Intervals::ms(Intervals::commandPoll));
        if (first)
            emit taskAccepted(head.tid);
        return;
    }
    const quint8 tid = m_requestMap.key(id, 0);
    if (tid == 0 || m_sendBuffer.isEmpty() || m_sendBuffer.first().tid != tid) {
        qCDebug(lcProtocol) << "UNEXPECTED_ANSWER ID=" << hex(id);
        return;
    }
    handleReqAnswer(tid, ba);
}

void FrCommandsController::handleAsyncAnswer(const QByteArray &ba)
{
    if (ba.isEmpty())
        return;
    const quint8 status = byteAt(ba, 0);
    if (status == Status::asyncDone) {
        if (ba.size() < 2)
            return;
        const quint8 tid = byteAt(ba, 1);
        if (tid == 3)
            qCDebug(lcProtocol) << "KOSTIL TID==3";
        if (m_sendBuffer.isEmpty() || m_sendBuffer.first().tid != tid) {
            qCWarning(lcProtocol) << "ASYNC_ANSWER_FOR_NON_FIRST_ITEM TID=" << tid;
            return;
        }
        const quint8 headId = m_sendBuffer.first().id;
        const QByteArray answer = ba.mid(2);
        if (m_globalStateTids.contains(tid)) {
            m_globalStateTids.removeAll(tid);
            emit frStateReceivedGlobal(FrStateCommandAnswer(asyncFrameId, ba));
        }
        if (m_stateAnswerTids.contains(tid)) {
            m_stateAnswerTids.removeAll(tid);
            emit frStateReceived(FrStateCommandAnswer(asyncFrameId, ba));
        } else {
            emit assyncAnswer(tid, answer);
        }
        if (m_sendBuffer.isEmpty() || m_sendBuffer.first().id == headId)
            removeBufferItem(false, true, ba);
        return;
    }
    if (status == Status::asyncFailed) {
        qCDebug(lcProtocol) << "WARNING A7 RECEIVED" << asyncFrameId;
        if (ba.size() < 2)
            return;
        const quint8 tid = byteAt(ba, 1);
        if (m_sendBuffer.isEmpty() || m_sendBuffer.first().tid != tid) {
            qCWarning(lcProtocol) << "ASYNC_ERROR_FOR_NON_FIRST_ITEM TID=" << tid;
            return;
        }
        const quint8 headId = m_sendBuffer.first().id;
        qCDebug(lcProtocol) << "SEND_ACK_FOR_ASYNK_ERROR FOR TID=" << hex(tid);
        failHead(tid, ba.mid(2));
        // A slot reached by the signals above may have queued or cleared tasks: only the task that
        // failed is finished here.
        if (m_sendBuffer.isEmpty() || m_sendBuffer.first().id == headId)
            removeBufferItem(true, true, ba);
    }
}

void FrCommandsController::failHead(quint8 tid, const QByteArray &errorData)
{
    emit assyncError(tid, errorData);
    // The same refusal of the password, whether it came as an asynchronous message or by polling.
    if (errorData.size() < 2 || byteAt(errorData, 0) != answerMarker || byteAt(errorData, 1) != Error::wrongPassword)
        return;
    emit connectionPasswordError();
    qCWarning(lcProtocol) << "INCORRECT PWD";
    qCWarning(lcProtocol) << "RESET_BUFFER";
    QList<quint8> dropped;
    for (const SendBufferCommand &cmd : qAsConst(m_sendBuffer))
        if (cmd.tid != tid)
            dropped.append(cmd.tid);
    m_sendBuffer.clear();
    sendClearBufferCommand();
    // Whoever waits for a dropped task hears that it ended, and why.
    for (quint8 droppedTid : dropped)
        emit taskDropped(droppedTid, errorData);
}

void FrCommandsController::handleReqAnswer(quint8 tid, const QByteArray &ba)
{
    if (ba.isEmpty()) {
        qCDebug(lcProtocol) << "REQ_RESULT";
        return;
    }
    const quint8 headId = m_sendBuffer.first().id;
    const quint8 status = byteAt(ba, 0);
    if (status == Status::pending || status == Status::inProgress) {
        qCDebug(lcProtocol) << "COMMAND_IN_PROGRESS STATE=" << hex(status) << "TID=" << hex(tid);
    } else if (status == Status::done) {
        qCDebug(lcProtocol) << "ANSWER_BY_REQ TID=" << tid << "CODE=" << hex(status);
        emit assyncAnswer(tid, ba.mid(1));
        if (m_sendBuffer.isEmpty() || m_sendBuffer.first().id == headId)
            removeBufferItem(false, false, ba);
    } else {
        qCDebug(lcProtocol) << "ERROR_BY_REQ TID=" << tid << "CODE=" << hex(status);
        failHead(tid, ba.mid(1));
        if (m_sendBuffer.isEmpty() || m_sendBuffer.first().id == headId)
            removeBufferItem(true, false, ba);
    }
    qCDebug(lcProtocol) << "REQ_RESULT";
}

void FrCommandsController::removeBufferItem(bool error, bool async, QByteArray ba)
{
    m_requestTimer->stop();
    m_waitAnswerTimer->stop();
    if (m_sendBuffer.isEmpty())
        return;
    const quint8 tid = m_sendBuffer.first().tid;
    qCDebug(lcProtocol).noquote() << "SEND_ACK_FOR_TID=" << hex(tid) << "ERROR=" << boolText(error)
                                  << "ASYNK=" << boolText(async) << "BA=" << LogBytes::hexAndText(loggableAnswer(ba));
    // The task is over: its Req entry names nothing outstanding any more.
    m_requestMap.remove(tid);
    sendAck(tid);
    if (!m_sendBuffer.isEmpty())
        m_sendBuffer.removeFirst();
    processSendBuffer();
}

// ---- the command catalogue ----

quint8 FrCommandsController::sendGetFrStateCommand(bool autoAnswer)
{
    const quint8 tid = nextTid();
    if (autoAnswer)
        m_stateAnswerTids.append(tid);
    m_globalStateTids.append(tid);
    queueCommand(tid, Command::state, QByteArray());
    return tid;
}

CommandSendInfo FrCommandsController::sendFrCommand(quint8 cmdCode, QByteArray cmdData)
{
    return queueCommand(cmdCode, cmdData);
}

CommandSendInfo FrCommandsController::sendGetFrMoneyCommand()
{
    return queueCommand(Command::cashTotals, QByteArray());
}

CommandSendInfo FrCommandsController::sendGetFrCycleMoneyCommand()
{
    return queueCommand(Command::shiftTotals, QByteArray());
}

CommandSendInfo FrCommandsController::sendGetFrVersionCommand()
{
    return queueCommand(Command::version, bytes({0x01}));
}

CommandSendInfo FrCommandsController::sendGetFrDeviceTypeCommand()
{
    return queueCommand(Command::deviceType, QByteArray());
}

CommandSendInfo FrCommandsController::sendPrintLastCheckCommand()
{
    return queueCommand(Command::reprintLast, QByteArray());
}

quint8 FrCommandsController::sendSetModeCommand(quint8 mode)
{
    if (m_modePasswordKnown)
        return queueCommand(Command::setMode, bytes({mode}) + modePasswordBcd()).tid;
    // No link was started yet, or the keyring has not answered: the entry waits for the password in its place.
    if (!m_modePasswordRequested)
        requestModePassword();
    m_lastRefusal.clear();
    SendBufferCommand cmd;
    cmd.tid = nextTid();
    cmd.id = nextFrameId();
    cmd.data = bytes({Message::add, Message::addFlags, cmd.tid, 0x00, 0x00, Command::setMode, mode});
    cmd.awaitsPassword = true;
    addSendBufferCommand(cmd);
    return cmd.tid;
}

quint8 FrCommandsController::sendModeExitCommand()
{
    return queueCommand(Command::modeExit, QByteArray()).tid;
}

quint8 FrCommandsController::sendFrReadTableCell(quint8 table, quint8 row, quint8 col)
{
    return queueCommand(Command::readTableCell, FrCommandParams::readTableCell(table, row, col)).tid;
}

quint8 FrCommandsController::sendFrSaveTableCell(quint8 table, quint8 row, quint8 col, QByteArray ba,
                                                 bool zeroByteIfNullData)
{
    return queueCommand(Command::writeTableCell,
                        FrCommandParams::writeTableCell(table, row, col, ba, zeroByteIfNullData))
        .tid;
}

CommandSendInfo FrCommandsController::sendFrSetDateCommand(QDate date)
{
    return queueEncoded(Command::setDate, FrCommandParams::setDate(date));
}

CommandSendInfo FrCommandsController::sendFrSetTimeCommand(QTime time)
{
    return queueEncoded(Command::setTime, FrCommandParams::setTime(time));
}

CommandSendInfo FrCommandsController::sendFrTimezoneOffset(int offset)
{
    return queueEncoded(Command::setTimezone, FrCommandParams::timezoneOffset(offset));
}

CommandSendInfo FrCommandsController::sendFrGetTimezoneOffset()
{
    return queueCommand(Command::getTimezone, QByteArray());
}

quint8 FrCommandsController::sendFrSetRekvCommand(QByteArray ba)
{
    // An empty record is what FrRequisite::build gives for a value it cannot write.
    if (ba.isEmpty())
        return refuse(Command::writeRequisite, tr("Пустая запись реквизита")).tid;
    return queueCommand(Command::writeRequisite, ba).tid;
}

quint8 FrCommandsController::sendFrActivationCommand(quint8 preview)
{
    return queueCommand(Command::fnActivation, bytes({preview})).tid;
}

quint8 FrCommandsController::sendCheckOpenCommand(quint8 checkKind)
{
    return queueCommand(Command::receiptOpen, bytes({0x00, checkKind})).tid;
}

quint8 FrCommandsController::sendCheckCloseCommand(FixNumber summ, int payType)
{
    return queueEncoded(Command::receiptClose, FrCommandParams::checkClose(summ, payType)).tid;
}

quint8 FrCommandsController::sendCheckCancelCommand()
{
    return queueCommand(Command::receiptCancel, QByteArray()).tid;
}

quint8 FrCommandsController::sendOpenCycleCommand(QByteArray txt)
{
    return queueCommand(Command::shiftOpen, bytes({0x00}) + txt).tid;
}

quint8 FrCommandsController::sendCloseCycleCommand()
{
    return queueCommand(Command::shiftClose, QByteArray()).tid;
}

CommandSendInfo FrCommandsController::sendCommonGashCommand()
{
    return queueCommand(Command::generalClearing, QByteArray());
}

CommandSendInfo FrCommandsController::sendRegistrationReportCommand()
{
    return queueCommand(Command::registrationReport, QByteArray());
}

CommandSendInfo FrCommandsController::sendBuildRegReportCommand(uint docNumber)
{
    return queueCommand(Command::buildRegistrationReport, be32(docNumber));
}

CommandSendInfo FrCommandsController::sendReadTagCommand(ushort tag)
{
    return queueCommand(Command::readRequisite, le16(tag) + bytes({0x00}));
}

quint8 FrCommandsController::sendReportWithoutGashCommand(int reportType)
{
    return queueEncoded(Command::reportWithoutClearing, FrCommandParams::reportWithoutClearing(reportType)).tid;
}

CommandSendInfo FrCommandsController::sendRegPostionCommand(QByteArray nameBa, FixNumber summ, FixNumber count,
                                                            quint8 discountType, FixNumber discountSumm,
                                                            quint8 discountSummType, quint8 fiscalNumber,
                                                            quint8 section, QByteArray barcode, bool cancel)
{
    return queueEncoded(cancel ? Command::positionCancel : Command::position,
                        FrCommandParams::position(nameBa, summ, count, discountType, discountSumm, discountSummType,
                                                  fiscalNumber, section, barcode));
}

quint8 FrCommandsController::sendCheckPaymentCommand(FixNumber summ, int type)
{
    return queueEncoded(Command::receiptPayment, FrCommandParams::checkPayment(summ, type)).tid;
}

quint8 FrCommandsController::sendIntroductionCommand(FixNumber summ)
{
    return queueEncoded(Command::cashIn, FrCommandParams::cashAmount(summ)).tid;
}

quint8 FrCommandsController::sendEncashmentCommand(FixNumber summ)
{
    return queueEncoded(Command::cashOut, FrCommandParams::cashAmount(summ)).tid;
}

CommandSendInfo FrCommandsController::sendFnCloseArchiveCommand()
{
    return queueCommand(Command::fnCloseArchive, QByteArray());
}

CommandSendInfo FrCommandsController::sendFdByNumberReportCommand(int number)
{
    return queueEncoded(Command::fdByNumberReport, FrCommandParams::documentNumber(number));
}

CommandSendInfo FrCommandsController::sendFdByNumberTLVReportCommand(int number)
{
    return queueEncoded(Command::fdByNumberTlvReport, FrCommandParams::documentNumber(number));
}

CommandSendInfo FrCommandsController::sendFnReadCommand(quint8 subCode, QByteArray ba)
{
    return queueCommand(Command::fnRead, bytes({subCode}) + ba);
}

CommandSendInfo FrCommandsController::sendRegisterReadCommand(quint8 regCode, QByteArray ba)
{
    return queueCommand(Command::registerRead, bytes({regCode}) + ba);
}

quint8 FrCommandsController::sendSetFactoryNumberCommand(QString number)
{
    return queueEncoded(Command::setFactoryNumber, FrCommandParams::factoryNumber(number)).tid;
}
