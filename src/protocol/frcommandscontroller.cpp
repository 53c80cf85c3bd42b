#include "frcommandscontroller.h"

#include "frcommandencoding.h"
#include "frcommandparams.h"
#include "frcommands.h"
#include "frlogmask.h"
#include "frprotocol.h"
#include "hostrs232worker.h"
#include "hosttcpworker.h"
#include "src/core/frportsettings.h"
#include "src/core/intervals.h"
#include "src/core/logbytes.h"
#include "src/core/logcategories.h"
#include "src/core/registerlock.h"
#include "workers/abstractworkerthread.h"

#include <QDebug>
#include <QMetaMethod>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QThreadPool>
#include <QTimer>

#include <limits>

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

// An Add frame: kind, flags, TID, the register's access password (two zero bytes), command code, parameters.
QByteArray addFrame(quint8 tid, quint8 cmdCode, const QByteArray &params)
{
    return bytes({Message::add, Message::addFlags, tid, 0x00, 0x00, cmdCode}) + params;
}

// Both identifier counters: 1..222, never 0 and never the asynchronous frame ID 0xF0.
quint8 advance(quint8 &counter)
{
    counter = counter >= maxIdentifier ? 1 : counter + 1;
    return counter;
}

// TIDs probed in one round at the start of a session (see startProbe()), and the rounds at most.
constexpr int probeWindowSize = 8;
constexpr int probeMaxRounds = 4;
// Probe Reqs left unanswered are sent again this many times before they count as free.
constexpr int probeMaxAttempts = 3;
// A task answered "TID busy" moves to another identifier at most this many times.
constexpr int maxBusyAnswers = 3;

quint8 wrapIdentifier(int value)
{
    return quint8((value - 1) % maxIdentifier + 1);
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
    QObject::connect(worker, &Worker::linkFailed, controller, &FrCommandsController::linkFailed);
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
    , m_deadlineTimer(new QTimer)
    , m_lockRetry(new QTimer)
    , m_probeTimer(new QTimer)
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
    qRegisterMetaType<QVector<FrTraceFrame>>("QVector<FrTraceFrame>");
    m_waitAnswerTimer->setSingleShot(false);
    m_requestTimer->setSingleShot(false);
    connect(m_requestTimer.data(), &QTimer::timeout, this, &FrCommandsController::doSendReq);
    connect(m_waitAnswerTimer.data(), &QTimer::timeout, this, &FrCommandsController::waitSendAnserTimoutHandler);
    m_deadlineTimer->setSingleShot(true);
    connect(m_deadlineTimer.data(), &QTimer::timeout, this, &FrCommandsController::expireTasks);
    connect(m_lockRetry.data(), &QTimer::timeout, this, &FrCommandsController::retryRegisterLock);
    m_probeTimer->setSingleShot(true);
    connect(m_probeTimer.data(), &QTimer::timeout, this, &FrCommandsController::probeTimeout);
    m_clock.start();
}

FrCommandsController::~FrCommandsController()
{
    {
        QMutexLocker lock(&m_passwordReply->mutex);
        m_passwordReply->controller = nullptr;
    }
    m_waitAnswerTimer->stop();
    m_requestTimer->stop();
    m_deadlineTimer->stop();
    m_lockRetry->stop();
    m_probeTimer->stop();
}

bool FrCommandsController::createWorkers()
{
    // Read anew for every link: until it is known, mode entries wait for it.
    m_modePasswordKnown = false;
    m_modePasswordProven = false;
    requestModePassword();
    m_worker = nullptr;
    m_peerKey.clear();
    m_lockAwaitsLink = false;
    // A serial device is known by its path before it is opened; a TCP link by the address it connects to, so its
    // lock is taken when the connection is up, before the first frame (connectStateHandler()).
    if (!m_tcpHost.isEmpty() || FrPortSettings().tcpUse()) {
        startLinkWorker();
        return true;
    }
    if (takeRegisterLock(RegisterLock::serialKey(FrPortSettings().portName())))
        startLinkWorker();
    return true;
}

bool FrCommandsController::takeRegisterLock(const QString &key)
{
    if (m_lock && m_lockKey == key && m_lock->isLocked())
        return true;
    m_lock = std::make_unique<RegisterLock>(key);
    m_lockKey = key;
    if (m_lock->tryLock())
        return true;
    m_waitingForLock = true;
    m_lockHolder = m_lock->holder();
    qCWarning(lcProtocol).noquote() << "REGISTER_BUSY" << key << m_lockHolder;
    m_lockRetry->start(Intervals::ms(Intervals::registerLockRetry));
    emit registerBusy(m_lockHolder);
    return false;
}

void FrCommandsController::retryRegisterLock()
{
    if (!m_lock || !m_waitingForLock) {
        m_lockRetry->stop();
        return;
    }
    if (!m_lock->tryLock()) {
        const QString holder = m_lock->holder();
        if (holder != m_lockHolder && !holder.isEmpty()) {
            m_lockHolder = holder;
            emit registerBusy(holder);
        }
        return;
    }
    m_lockRetry->stop();
    m_waitingForLock = false;
    qCDebug(lcProtocol) << "REGISTER_LOCK_TAKEN";
    if (m_lockAwaitsLink) {
        // The connection waited for the lock: it is up for the session only now.
        m_lockAwaitsLink = false;
        linkStateChanged(true);
        return;
    }
    startLinkWorker();
}

void FrCommandsController::peerConnected(const QString &key)
{
    if (sender() && sender() != m_worker)
        return;
    m_peerKey = key;
}

bool FrCommandsController::stopWorkers()
{
    m_lockRetry->stop();
    m_waitingForLock = false;
    m_lockAwaitsLink = false;
    // A task the register may still be running is aborted on the way out, so that it does not hold its TID.
    if (m_connected && commandInFlight() != 0 && !m_probing) {
        const quint8 id = nextFrameId();
        emit needSendCommand(id, bytes({Message::abort}));
    }
    const bool stopped = AbstractWorkerController::stopWorkers();
    m_worker = nullptr;
    // The stopped worker's own word of the link's end comes too late to count (it is no longer current): the
    // controller says it, so that the lamp and the screens never disagree about the link.
    const bool wasConnected = m_connected;
    m_connected = false;
    m_linkWasUp = false;
    m_probing = false;
    m_probeNeeded = m_bufferProbe; // the next start() probes again
    m_probeTimer->stop();
    m_probeFrames.clear();
    m_abortPending = false;
    m_clearPending = false;
    if (m_reconnecting) {
        m_reconnecting = false;
        emit reconnecting(false);
    }
    // The session is over: whoever waits for one of its tasks hears that it ended.
    endAllTasks(bytes({answerMarker, FrAnswer::LinkLost}));
    if (m_lock)
        m_lock->unlock();
    if (wasConnected)
        emit connectState(false);
    return stopped;
}

void FrCommandsController::endAllTasks(const QByteArray &errorData)
{
    m_waitAnswerTimer->stop();
    m_requestTimer->stop();
    m_deadlineTimer->stop();
    if (m_sendBuffer.isEmpty())
        return;
    const SendBufferCommand head = m_sendBuffer.first();
    QList<quint8> tids;
    for (const SendBufferCommand &cmd : qAsConst(m_sendBuffer))
        tids.append(cmd.tid);
    m_sendBuffer.clear();
    qCWarning(lcProtocol) << "END_TASKS" << tids.size();
    for (quint8 tid : qAsConst(tids)) {
        const bool uncertain = tid == head.tid && head.sent && changesRegister(head.cmdCode);
        emit taskDropped(tid, uncertain ? bytes({answerMarker, FrAnswer::OutcomeUnknown}) : errorData);
    }
}

void FrCommandsController::startLinkWorker()
{
    FrPortSettings settings;
    AbstractWorker *worker = nullptr;
    if (!m_tcpHost.isEmpty() || settings.tcpUse()) {
        auto *tcp = new HostTcpWorker;
        if (!m_tcpHost.isEmpty())
            tcp->setEndpoint(m_tcpHost, m_tcpPort);
        wireWorker(this, tcp);
        // Before its connectState(true): both are queued from the worker's thread, in this order.
        connect(tcp, &HostTcpWorker::peerConnected, this, &FrCommandsController::peerConnected);
        worker = tcp;
    } else {
        auto *serial = new HostRs232Worker;
        wireWorker(this, serial);
        // The port has just opened: ask what is at the other end, from this thread.
        connect(serial, &HostRs232Worker::needDeviceTypeRequest, this,
                &FrCommandsController::sendGetFrDeviceTypeCommand);
        worker = serial;
    }
    // Only a session that keeps a trace (the window does) has the worker hand every frame over.
    if (isSignalConnected(QMetaMethod::fromSignal(&FrCommandsController::framesTraced)))
        connect(worker, SIGNAL(framesTraced(QVector<FrTraceFrame>)), this, SIGNAL(framesTraced(QVector<FrTraceFrame>)));
    m_worker = worker;
    m_serialLink = m_tcpHost.isEmpty() && !settings.tcpUse();
    m_linkWasUp = false;
    m_linkResumed = false;
    // A serial line joins the register to this one computer, whose sessions the register lock keeps apart:
    // no other session can have tasks in its buffer, so only a network link asks first.
    m_probeNeeded = m_bufferProbe && !m_serialLink;
    m_probing = false;
    if (AbstractWorkerThread *thread = addWorker(worker))
        thread->start();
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
    if (password != m_modePassword)
        m_modePasswordProven = false;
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
    cmd.wireTid = tid;
    cmd.cmdCode = cmdCode;
    cmd.id = addFrameId(tid);
    // The two zero bytes are the register's access password.
    cmd.data = addFrame(tid, cmdCode, params);
    addSendBufferCommand(cmd);
}

quint8 FrCommandsController::addFrameId(quint8 wireTid)
{
    quint8 id = nextFrameId();
    const auto last = m_lastAddFrameIds.constFind(wireTid);
    if (last != m_lastAddFrameIds.constEnd() && last.value() == id)
        id = nextFrameId();
    return id;
}

void FrCommandsController::moveToNewTid(SendBufferCommand &cmd)
{
    cmd.wireTid = advance(m_tidCounter);
    m_requestMap.remove(cmd.wireTid);
    cmd.id = addFrameId(cmd.wireTid);
    cmd.data[Message::addTidAt] = static_cast<char>(cmd.wireTid);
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
    const int deadline = m_taskDeadlineMs > 0 ? m_taskDeadlineMs : Intervals::ms(Intervals::commandDeadline);
    cmd.expiresAt = m_clock.elapsed() + deadline;
    m_sendBuffer.append(cmd);
    armDeadline();
    if (m_sendBuffer.size() == 1)
        processSendBuffer();
}

void FrCommandsController::armDeadline()
{
    if (m_sendBuffer.isEmpty()) {
        m_deadlineTimer->stop();
        return;
    }
    qint64 first = m_sendBuffer.first().expiresAt;
    for (const SendBufferCommand &cmd : qAsConst(m_sendBuffer))
        first = qMin(first, cmd.expiresAt);
    m_deadlineTimer->start(int(qBound<qint64>(0, first - m_clock.elapsed(), std::numeric_limits<int>::max())));
}

void FrCommandsController::expireTasks()
{
    const qint64 now = m_clock.elapsed();
    QList<quint8> unsent;
    for (int i = m_sendBuffer.size() - 1; i >= 0; --i) {
        const SendBufferCommand &cmd = m_sendBuffer.at(i);
        if (cmd.sent || cmd.expiresAt > now)
            continue;
        unsent.prepend(cmd.tid);
        m_sendBuffer.removeAt(i);
    }
    bool headExpired = false;
    SendBufferCommand head;
    if (!m_sendBuffer.isEmpty() && m_sendBuffer.first().expiresAt <= now) {
        headExpired = true;
        head = m_sendBuffer.takeFirst();
        m_waitAnswerTimer->stop();
        m_requestTimer->stop();
        m_requestMap.remove(head.wireTid);
        // The register may be running it, or hold it unfinished under its TID: tell it to let go.
        abortInRegister();
    }
    armDeadline();
    if (!unsent.isEmpty())
        qCWarning(lcProtocol) << "TASKS_EXPIRED_UNSENT" << unsent.size();
    // Never sent: the link was down, or the register was too slow with the tasks before.
    const QByteArray notSent = bytes({answerMarker, m_connected ? FrAnswer::NoAnswer : FrAnswer::LinkLost});
    for (quint8 tid : qAsConst(unsent))
        emit taskDropped(tid, notSent);
    if (headExpired) {
        const quint8 code = changesRegister(head.cmdCode) ? FrAnswer::OutcomeUnknown
                            : m_connected                 ? FrAnswer::NoAnswer
                                                          : FrAnswer::LinkLost;
        qCWarning(lcProtocol) << "TASK_EXPIRED TID=" << hex(head.tid) << "CODE=" << hex(code);
        emit taskDropped(head.tid, bytes({answerMarker, code}));
    }
    if (!m_sendBuffer.isEmpty() && !m_sendBuffer.first().sent)
        processSendBuffer();
}

void FrCommandsController::abortInRegister()
{
    if (!mayTransmit()) {
        m_abortPending = true;
        return;
    }
    m_abortPending = false;
    m_abortFrameId = nextFrameId();
    qCDebug(lcProtocol) << "ABORT_TASKS ID=" << hex(m_abortFrameId);
    emit needSendCommand(m_abortFrameId, bytes({Message::abort}));
}

bool FrCommandsController::isInFlight(quint8 tid) const
{
    return !m_sendBuffer.isEmpty() && m_sendBuffer.first().sent && m_sendBuffer.first().tid == tid;
}

quint8 FrCommandsController::commandInFlight() const
{
    if (m_sendBuffer.isEmpty() || !m_sendBuffer.first().sent)
        return 0;
    return m_sendBuffer.first().cmdCode;
}

bool FrCommandsController::changesRegister(quint8 cmdCode)
{
    switch (cmdCode) {
    case Command::state:
    case Command::readTableCell:
    case Command::modeExit:
    case Command::setMode:
    case Command::cashTotals:
    case Command::shiftTotals:
    case Command::registerRead:
    case Command::version:
    case Command::fnRead:
    case Command::deviceType:
    case Command::getTimezone:
    case Command::readRequisite:
        return false;
    default:
        return true;
    }
}

bool FrCommandsController::mayTransmit() const
{
    if (m_probing)
        return false;
    // Before the first start() frames go nowhere, as they always did, unless a probe is to come first.
    if (!m_worker && !m_linkWasUp)
        return !m_probeNeeded;
    return m_connected || (m_serialLink && !m_linkWasUp && m_worker);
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
    if (!mayTransmit()) {
        // Sent when the link is back (resumeQueue) or the probe is over.
        m_waitAnswerTimer->stop();
        return;
    }
    SendBufferCommand &head = m_sendBuffer.first();
    if (head.awaitsPassword) {
        // Sent as soon as the password has been read (setModePassword).
        m_waitAnswerTimer->stop();
        qCDebug(lcProtocol) << "WAIT_MODE_PASSWORD TID=" << hex(head.tid);
        return;
    }
    qCDebug(lcProtocol) << "SEND_COMMAND ID=" << hex(head.id) << " TID=" << hex(head.tid);
    head.sent = true;
    m_lastAddFrameIds.insert(head.wireTid, head.id);
    startTimer(m_waitAnswerTimer.data(), Intervals::ms(Intervals::commandResend));
    const quint8 id = head.id;
    const QByteArray data = head.data;
    emit needSendCommand(id, data);
}

void FrCommandsController::waitSendAnserTimoutHandler()
{
    if (m_sendBuffer.isEmpty() || !mayTransmit()) {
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
    if (m_sendBuffer.isEmpty() || !mayTransmit()) {
        m_requestTimer->stop();
    } else {
        const quint8 tid = m_sendBuffer.first().wireTid;
        m_requestMap.remove(tid);
        const quint8 id = sendReq(tid);
        m_requestMap.insert(tid, id);
        // The next poll follows its answer (handleReqAnswer); this one is asked again if the answer is lost.
        startTimer(m_requestTimer.data(), Intervals::ms(Intervals::commandPoll));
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
    m_deadlineTimer->stop();
    if (m_worker && !m_connected && !(m_serialLink && !m_linkWasUp)) {
        // The link is down: the register hears it when the link is back.
        m_clearBufferId = 0;
        m_clearPending = true;
        return;
    }
    m_clearPending = false;
    m_abortPending = false;
    const quint8 id = nextFrameId();
    m_clearBufferId = id;
    emit needSendCommand(id, bytes({Message::abort}));
}

// Two Aborts on purpose: the first empties the register's buffer of what it held, the second goes out after the
// program's own buffer is empty, and only its answer (the frame ID kept by the second call) ends the stop with
// clearBufferComplete(). Sending one would let a late answer to the first be taken for the end of the stop.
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
    if (!current)
        return;
    if (!isConnected && m_lockAwaitsLink) {
        // The connection that waited for the lock is gone; the next one waits with the address it reaches.
        m_lockAwaitsLink = false;
        m_waitingForLock = false;
        m_lockRetry->stop();
    }
    if (isConnected && !m_peerKey.isEmpty() && !takeRegisterLock(m_peerKey)) {
        // Connected, but another session of this computer has this register: not a frame until it lets go.
        m_lockAwaitsLink = true;
        return;
    }
    linkStateChanged(isConnected);
}

void FrCommandsController::linkStateChanged(bool isConnected)
{
    m_connected = isConnected;
    if (!isConnected) {
        // The queue waits for the link, each task within its deadline.
        m_waitAnswerTimer->stop();
        m_requestTimer->stop();
        if (m_linkWasUp && !m_reconnecting) {
            m_reconnecting = true;
            qCWarning(lcProtocol) << "LINK_LOST_QUEUE_WAITS" << m_sendBuffer.size();
            emit reconnecting(true);
        }
    } else {
        m_linkResumed = m_linkWasUp;
        m_linkWasUp = true;
        if (m_reconnecting) {
            m_reconnecting = false;
            emit reconnecting(false);
        }
    }
    emit connectState(isConnected);
    if (!isConnected || !m_connected)
        return;
    if (m_probing)
        resendProbe(); // the answers that came before the link went still count
    else if (m_probeNeeded)
        startProbe();
    else
        resumeQueue();
}

void FrCommandsController::resumeQueue()
{
    if (!mayTransmit())
        return;
    if (m_clearPending) {
        m_clearPending = false;
        m_abortPending = false;
        m_clearBufferId = nextFrameId();
        emit needSendCommand(m_clearBufferId, bytes({Message::abort}));
    } else if (m_abortPending) {
        abortInRegister();
    }
    if (m_sendBuffer.isEmpty())
        return;
    if (!m_sendBuffer.first().sent)
        processSendBuffer();
    else if (m_linkResumed || !m_serialLink)
        resendHead();
    // Otherwise the head went out on a serial line that reports itself up at its first answer, which is this
    // frame's own: its answer timer runs on.
}

void FrCommandsController::resendHead()
{
    if (m_sendBuffer.isEmpty())
        return;
    SendBufferCommand &head = m_sendBuffer.first();
    qCDebug(lcProtocol) << "LINK_RESUMED_RESEND ID=" << hex(head.id) << "TID=" << hex(head.wireTid);
    // Whether the register took the Add before the link went is unknown: the same frame again either runs it
    // or, when it ran already, brings its result back.
    head.accepted = false;
    head.resent = true;
    head.resumed = true;
    m_requestMap.remove(head.wireTid);
    m_requestTimer->stop();
    startTimer(m_waitAnswerTimer.data(), Intervals::ms(Intervals::commandResend));
    const quint8 id = head.id;
    const QByteArray data = head.data;
    emit needSendCommand(id, data);
}

// ---- the buffer probe ----

// Another computer's session may have left tasks in the register's buffer (finished ones whose Ack never
// came, or unfinished ones), and it may still be working. An Add that repeats such a task's TID, frame ID and
// bytes would be answered from the buffer without running; one under a TID still running is refused with
// "TID busy". So a session does not start where every session starts: both counters start at a random point
// (two sessions then meet on a TID and a frame ID together about once in 50000 tasks), and the TIDs about to be
// used are asked for first: a Req answers 0xB3 for a TID the register holds no task under. Where the window
// finds a held TID, the counter moves past it and the next window is asked, a few rounds at most. Eight Reqs
// cost one round trip each at the start of a session; a held TID further on is caught when its Add is answered
// "TID busy" (handleBusyAnswer).
void FrCommandsController::startProbe()
{
    m_probing = true;
    m_probeRound = 0;
    m_waitAnswerTimer->stop();
    m_requestTimer->stop();
    m_lastAddFrameIds.clear();
    QRandomGenerator *random = QRandomGenerator::global();
    m_tidCounter = quint8(random->bounded(1, int(maxIdentifier) + 1));
    // A buffer clear sent as the link came up (a screen starting its mode change then) still waits for its
    // answer under an ID of the count so far: the probe's frames go on from there, or one of them could take
    // that ID and the clear would never be confirmed.
    if (m_clearBufferId == 0 && m_abortFrameId == 0)
        m_frameIdCounter = quint8(random->bounded(1, int(maxIdentifier) + 1));
    probeWindow();
}

void FrCommandsController::probeWindow()
{
    m_probeAttempt = 0;
    m_probeFrames.clear();
    m_probeHeld.clear();
    m_probeWindowTids.clear();
    for (int k = 1; k <= probeWindowSize; ++k)
        m_probeWindowTids.append(wrapIdentifier(m_tidCounter + k));
    for (quint8 tid : qAsConst(m_probeWindowTids)) {
        const quint8 id = nextFrameId();
        m_probeFrames.insert(id, tid);
        emit needSendCommand(id, bytes({Message::req, tid}));
    }
    m_probeTimer->start(Intervals::ms(Intervals::commandResend));
}

void FrCommandsController::probeTimeout()
{
    if (!m_probing)
        return;
    if (!m_connected)
        return; // asked again from the start when the link is back
    if (++m_probeAttempt >= probeMaxAttempts) {
        // Unanswered TIDs count as free: an Add under a held one is answered "TID busy" and moves on.
        qCWarning(lcProtocol) << "PROBE_UNANSWERED" << m_probeFrames.size();
        m_probeFrames.clear();
        finishProbeWindow();
        return;
    }
    resendProbe();
}

void FrCommandsController::resendProbe()
{
    const QList<quint8> tids = m_probeFrames.values();
    m_probeFrames.clear();
    for (quint8 tid : tids) {
        const quint8 id = nextFrameId();
        m_probeFrames.insert(id, tid);
        emit needSendCommand(id, bytes({Message::req, tid}));
    }
    m_probeTimer->start(Intervals::ms(Intervals::commandResend));
}

void FrCommandsController::handleProbeAnswer(quint8 id, const QByteArray &ba)
{
    const quint8 tid = m_probeFrames.take(id);
    const quint8 status = ba.isEmpty() ? 0 : byteAt(ba, 0);
    if (status != Status::tidUnknown && status != Status::badMessage)
        m_probeHeld.append(tid);
    if (m_probeFrames.isEmpty()) {
        m_probeTimer->stop();
        finishProbeWindow();
    }
}

void FrCommandsController::finishProbeWindow()
{
    if (m_probeHeld.isEmpty() || ++m_probeRound >= probeMaxRounds) {
        finishProbe();
        return;
    }
    // Past the furthest held TID of the window.
    int furthest = 0;
    for (int k = 0; k < m_probeWindowTids.size(); ++k)
        if (m_probeHeld.contains(m_probeWindowTids.at(k)))
            furthest = k;
    qCDebug(lcProtocol) << "PROBE_HELD" << m_probeHeld;
    m_tidCounter = m_probeWindowTids.at(furthest);
    probeWindow();
}

void FrCommandsController::finishProbe()
{
    m_probing = false;
    m_probeNeeded = false;
    m_probeTimer->stop();
    qCDebug(lcProtocol) << "PROBE_DONE TID_FROM=" << hex(m_tidCounter) << "ID_FROM=" << hex(m_frameIdCounter);
    // Tasks queued before the probe go out under identifiers past it; their builders' TIDs stay theirs.
    for (SendBufferCommand &cmd : m_sendBuffer)
        if (!cmd.sent)
            moveToNewTid(cmd);
    resumeQueue();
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
    ++m_framesReceived;

    if (m_clearBufferId != 0 && id == m_clearBufferId) {
        m_clearBufferId = 0;
        emit clearBufferComplete();
        return;
    }
    if (m_abortFrameId != 0 && id == m_abortFrameId) {
        m_abortFrameId = 0;
        return;
    }
    if (m_probeFrames.contains(id)) {
        handleProbeAnswer(id, ba);
        return;
    }
    if (id == asyncFrameId) {
        handleAsyncAnswer(ba);
        return;
    }
    // Each answer is matched to the frame really outstanding under its ID: the head's Add frame first,
    // then the last Req sent for the head's task. Anything else is late or stray.
    if (!m_sendBuffer.isEmpty() && m_sendBuffer.first().id == id && m_sendBuffer.first().sent) {
        const quint8 status = ba.isEmpty() ? 0 : byteAt(ba, 0);
        if (status == Status::tidBusy || status == Status::bufferFull) {
            handleBusyAnswer(status);
            return;
        }
        SendBufferCommand &head = m_sendBuffer.first();
        qCDebug(lcProtocol) << "BUFFER_SET_COMMAND_ANSWER TID=" << head.wireTid;
        const bool first = !head.accepted;
        head.accepted = true;
        m_waitAnswerTimer->stop();
        m_pollDelayMs = qMin(Intervals::ms(Intervals::commandPollFirst), Intervals::ms(Intervals::commandPoll));
        startTimer(m_requestTimer.data(), m_pollDelayMs);
        if (first)
            emit taskAccepted(head.tid);
        return;
    }
    const quint8 tid = m_requestMap.key(id, 0);
    if (tid == 0 || m_sendBuffer.isEmpty() || m_sendBuffer.first().wireTid != tid) {
        qCDebug(lcProtocol) << "UNEXPECTED_ANSWER ID=" << hex(id);
        return;
    }
    handleReqAnswer(m_sendBuffer.first().tid, ba);
}

void FrCommandsController::handleBusyAnswer(quint8 status)
{
    SendBufferCommand &head = m_sendBuffer.first();
    if (status == Status::bufferFull) {
        // The register's buffer is full of other tasks: the same Add again after the resend interval, until
        // there is room or the task's deadline passes.
        qCWarning(lcProtocol) << "REGISTER_BUFFER_FULL TID=" << hex(head.wireTid);
        return;
    }
    // The register runs another task under this TID (another session's, or one of an earlier session of ours
    // that was never acknowledged): nothing of this task ran. It goes out again under a new TID.
    ++head.busyAnswers;
    qCWarning(lcProtocol) << "TID_BUSY TID=" << hex(head.wireTid) << "TIMES=" << head.busyAnswers;
    if (head.busyAnswers > maxBusyAnswers) {
        finishHeadEarly(bytes({answerMarker, FrAnswer::RegisterBusy}));
        return;
    }
    moveToNewTid(head);
    head.sent = false;
    processSendBuffer();
}

// Ends the head task without an answer of the register (no Ack: the register holds nothing of it).
void FrCommandsController::finishHeadEarly(const QByteArray &errorData)
{
    m_waitAnswerTimer->stop();
    m_requestTimer->stop();
    const SendBufferCommand head = m_sendBuffer.takeFirst();
    m_requestMap.remove(head.wireTid);
    armDeadline();
    emit taskDropped(head.tid, errorData);
    if (!m_sendBuffer.isEmpty() && !m_sendBuffer.first().sent)
        processSendBuffer();
}

QByteArray FrCommandsController::headFailureData(const QByteArray &errorData) const
{
    if (m_sendBuffer.isEmpty())
        return errorData;
    const SendBufferCommand &head = m_sendBuffer.first();
    if (!head.resumed || !changesRegister(head.cmdCode))
        return errorData;
    // Refused after the link came back: a register that restarted without its buffer runs the resent task
    // anew, and refuses it when it had run before the link went (a shift opened twice answers "shift open").
    QByteArray data = bytes({answerMarker, FrAnswer::OutcomeUnknown});
    if (errorData.size() >= 2 && byteAt(errorData, 0) == answerMarker)
        data.append(errorData.at(1));
    return data;
}

void FrCommandsController::handleAsyncAnswer(const QByteArray &ba)
{
    if (ba.isEmpty())
        return;
    const quint8 status = byteAt(ba, 0);
    if (status == Status::asyncDone) {
        if (ba.size() < 2)
            return;
        quint8 tid = byteAt(ba, 1);
        // Only a log record, written as it always has been for those who read the logs: a result under TID 3
        // is handled exactly like any other. Not a leftover to delete.
        if (tid == 3)
            qCDebug(lcProtocol) << "KOSTIL TID==3";
        if (m_sendBuffer.isEmpty() || m_sendBuffer.first().wireTid != tid || !m_sendBuffer.first().sent) {
            qCWarning(lcProtocol) << "ASYNC_ANSWER_FOR_NON_FIRST_ITEM TID=" << tid;
            return;
        }
        const quint8 headId = m_sendBuffer.first().id;
        tid = m_sendBuffer.first().tid;
        const QByteArray answer = ba.mid(2);
        noteResult(m_sendBuffer.first(), answer);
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
        const quint8 wireTid = byteAt(ba, 1);
        if (m_sendBuffer.isEmpty() || m_sendBuffer.first().wireTid != wireTid || !m_sendBuffer.first().sent) {
            qCWarning(lcProtocol) << "ASYNC_ERROR_FOR_NON_FIRST_ITEM TID=" << wireTid;
            return;
        }
        const quint8 headId = m_sendBuffer.first().id;
        const quint8 tid = m_sendBuffer.first().tid;
        qCDebug(lcProtocol) << "SEND_ACK_FOR_ASYNK_ERROR FOR TID=" << hex(wireTid);
        failHead(tid, headFailureData(ba.mid(2)));
        // A slot reached by the signals above may have queued or cleared tasks: only the task that
        // failed is finished here.
        if (m_sendBuffer.isEmpty() || m_sendBuffer.first().id == headId)
            removeBufferItem(true, true, ba);
    }
}

void FrCommandsController::noteResult(const SendBufferCommand &head, const QByteArray &answer)
{
    // A mode entry carries the password it was sent with; one changed since then proves nothing.
    if (head.cmdCode == Command::setMode && answerResultCode(head.cmdCode, answer) == Error::none &&
        head.data.mid(7) == modePasswordBcd())
        m_modePasswordProven = true;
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
        // Working, not silent: asked again soon, less often the longer it takes.
        const int longest = Intervals::ms(Intervals::commandPoll);
        m_pollDelayMs = qMin(longest, qMax(m_pollDelayMs + m_pollDelayMs / 2, m_pollDelayMs + 1));
        startTimer(m_requestTimer.data(), m_pollDelayMs);
        emit taskInProgress(m_sendBuffer.first().tid);
    } else if (status == Status::done) {
        qCDebug(lcProtocol) << "ANSWER_BY_REQ TID=" << tid << "CODE=" << hex(status);
        noteResult(m_sendBuffer.first(), ba.mid(1));
        emit assyncAnswer(tid, ba.mid(1));
        if (m_sendBuffer.isEmpty() || m_sendBuffer.first().id == headId)
            removeBufferItem(false, false, ba);
    } else if (status == Status::tidUnknown) {
        // The register holds no task under the TID it accepted: it restarted, or another session's Abort
        // emptied its buffer. A read is simply asked again; a command that changes the register may have run.
        SendBufferCommand &head = m_sendBuffer.first();
        qCWarning(lcProtocol) << "TASK_LOST_BY_REGISTER TID=" << hex(head.wireTid);
        if (!changesRegister(head.cmdCode)) {
            m_requestMap.remove(head.wireTid);
            head.accepted = false;
            moveToNewTid(head);
            head.sent = false;
            processSendBuffer();
            return;
        }
        finishHeadEarly(bytes({answerMarker, FrAnswer::OutcomeUnknown}));
        return;
    } else {
        qCDebug(lcProtocol) << "ERROR_BY_REQ TID=" << tid << "CODE=" << hex(status);
        failHead(tid, headFailureData(ba.mid(1)));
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
    const quint8 tid = m_sendBuffer.first().wireTid;
    qCDebug(lcProtocol).noquote() << "SEND_ACK_FOR_TID=" << hex(tid) << "ERROR=" << boolText(error)
                                  << "ASYNK=" << boolText(async) << "BA=" << LogBytes::hexAndText(loggableAnswer(ba));
    // The task is over: its Req entry names nothing outstanding any more.
    m_requestMap.remove(tid);
    sendAck(tid);
    if (!m_sendBuffer.isEmpty())
        m_sendBuffer.removeFirst();
    armDeadline();
    processSendBuffer();
}

// ---- the command catalogue ----

quint8 FrCommandsController::sendGetFrStateCommand(bool autoAnswer)
{
    const quint8 tid = nextTid();
    if (autoAnswer)
        m_stateAnswerTids.append(tid);
    m_globalStateTids.append(tid);
    const FrCommandStep state = FrCommands::state();
    queueCommand(tid, state.cmdCode, state.params.data());
    return tid;
}

CommandSendInfo FrCommandsController::sendFrCommand(quint8 cmdCode, QByteArray cmdData)
{
    return queueCommand(cmdCode, cmdData);
}

CommandSendInfo FrCommandsController::sendStep(const FrCommandStep &step)
{
    return queueEncoded(step.cmdCode, step.params);
}

// The builders below keep the names the rest of the program and the tests know them by; each is the
// catalogue's factory queued.

CommandSendInfo FrCommandsController::sendGetFrMoneyCommand()
{
    return sendStep(FrCommands::cashTotals());
}

CommandSendInfo FrCommandsController::sendGetFrCycleMoneyCommand()
{
    return sendStep(FrCommands::shiftTotals());
}

CommandSendInfo FrCommandsController::sendGetFrVersionCommand()
{
    return sendStep(FrCommands::version());
}

CommandSendInfo FrCommandsController::sendGetFrDeviceTypeCommand()
{
    return sendStep(FrCommands::deviceType());
}

CommandSendInfo FrCommandsController::sendPrintLastCheckCommand()
{
    return sendStep(FrCommands::reprintLast());
}

quint8 FrCommandsController::sendSetModeCommand(quint8 mode)
{
    if (m_modePasswordKnown)
        return sendStep(FrCommands::setMode(mode, modePasswordBcd())).tid;
    // No link was started yet, or the keyring has not answered: the entry waits for the password in its place.
    if (!m_modePasswordRequested)
        requestModePassword();
    m_lastRefusal.clear();
    const FrCommandStep withoutPassword = FrCommands::setMode(mode, QByteArray());
    SendBufferCommand cmd;
    cmd.tid = nextTid();
    cmd.wireTid = cmd.tid;
    cmd.cmdCode = withoutPassword.cmdCode;
    cmd.id = addFrameId(cmd.tid);
    cmd.data = addFrame(cmd.tid, cmd.cmdCode, withoutPassword.params.data());
    cmd.awaitsPassword = true;
    addSendBufferCommand(cmd);
    return cmd.tid;
}

quint8 FrCommandsController::sendModeExitCommand()
{
    return sendStep(FrCommands::modeExit()).tid;
}

quint8 FrCommandsController::sendFrReadTableCell(quint8 table, quint8 row, quint8 col)
{
    return sendStep(FrCommands::readTableCell(table, row, col)).tid;
}

quint8 FrCommandsController::sendFrSaveTableCell(quint8 table, quint8 row, quint8 col, QByteArray ba,
                                                 bool zeroByteIfNullData)
{
    return sendStep(FrCommands::writeTableCell(table, row, col, ba, zeroByteIfNullData)).tid;
}

CommandSendInfo FrCommandsController::sendFrSetDateCommand(QDate date)
{
    return sendStep(FrCommands::setDate(date));
}

CommandSendInfo FrCommandsController::sendFrSetTimeCommand(QTime time)
{
    return sendStep(FrCommands::setTime(time));
}

CommandSendInfo FrCommandsController::sendFrTimezoneOffset(int offset)
{
    return sendStep(FrCommands::setTimezone(offset));
}

CommandSendInfo FrCommandsController::sendFrGetTimezoneOffset()
{
    return sendStep(FrCommands::timezone());
}

quint8 FrCommandsController::sendFrSetRekvCommand(QByteArray ba)
{
    return sendStep(FrCommands::writeRequisites(ba)).tid;
}

quint8 FrCommandsController::sendFrActivationCommand(quint8 preview)
{
    return sendStep(FrCommands::fnActivation(preview != 0)).tid;
}

quint8 FrCommandsController::sendCheckOpenCommand(quint8 checkKind)
{
    return sendStep(FrCommands::receiptOpen(checkKind)).tid;
}

quint8 FrCommandsController::sendCheckCloseCommand(FixNumber summ, int payType)
{
    return sendStep(FrCommands::receiptClose(summ, payType)).tid;
}

quint8 FrCommandsController::sendCheckCancelCommand()
{
    return sendStep(FrCommands::receiptCancel()).tid;
}

quint8 FrCommandsController::sendOpenCycleCommand(QByteArray txt)
{
    // The comment arrives already in the register's code page.
    return queueCommand(Command::shiftOpen, bytes({0x00}) + txt).tid;
}

quint8 FrCommandsController::sendCloseCycleCommand()
{
    return sendStep(FrCommands::shiftClose()).tid;
}

CommandSendInfo FrCommandsController::sendCommonGashCommand()
{
    return sendStep(FrCommands::generalClearing());
}

CommandSendInfo FrCommandsController::sendRegistrationReportCommand()
{
    return sendStep(FrCommands::registrationReport());
}

CommandSendInfo FrCommandsController::sendBuildRegReportCommand(uint docNumber)
{
    return sendStep(FrCommands::buildRegistrationReport(docNumber));
}

CommandSendInfo FrCommandsController::sendReadTagCommand(ushort tag)
{
    return sendStep(FrCommands::readRequisite(tag));
}

quint8 FrCommandsController::sendReportWithoutGashCommand(int reportType)
{
    return sendStep(FrCommands::reportWithoutClearing(FrCommands::Report(reportType))).tid;
}

CommandSendInfo FrCommandsController::sendRegPostionCommand(QByteArray nameBa, FixNumber summ, FixNumber count,
                                                            quint8 discountType, FixNumber discountSumm,
                                                            quint8 discountSummType, quint8 fiscalNumber,
                                                            quint8 section, QByteArray barcode, bool cancel)
{
    const auto factory = cancel ? FrCommands::positionCancel : FrCommands::position;
    return sendStep(
        factory(nameBa, summ, count, discountType, discountSumm, discountSummType, fiscalNumber, section, barcode));
}

quint8 FrCommandsController::sendCheckPaymentCommand(FixNumber summ, int type)
{
    return sendStep(FrCommands::receiptPayment(summ, type)).tid;
}

quint8 FrCommandsController::sendIntroductionCommand(FixNumber summ)
{
    return sendStep(FrCommands::cashIn(summ)).tid;
}

quint8 FrCommandsController::sendEncashmentCommand(FixNumber summ)
{
    return sendStep(FrCommands::cashOut(summ)).tid;
}

CommandSendInfo FrCommandsController::sendFnCloseArchiveCommand()
{
    return sendStep(FrCommands::fnCloseArchive());
}

CommandSendInfo FrCommandsController::sendFdByNumberReportCommand(int number)
{
    return sendStep(FrCommands::documentReport(number));
}

CommandSendInfo FrCommandsController::sendFdByNumberTLVReportCommand(int number)
{
    return sendStep(FrCommands::documentTlvReport(number));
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
    return sendStep(FrCommands::setFactoryNumber(number)).tid;
}
