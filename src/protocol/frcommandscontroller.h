#ifndef FRCOMMANDSCONTROLLER_H
#define FRCOMMANDSCONTROLLER_H

#include "fixnumber.h"
#include "franswers.h"
#include "frcommandstep.h"
#include "frencoded.h"
#include "frtraceframe.h"
#include "workers/abstractworkercontroller.h"

#include <QByteArray>
#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QScopedPointer>
#include <QString>
#include <QTime>

#include <memory>

class QTimer;
class RegisterLock;

// What a command builder hands back: the task identifier and the register command code.
// On the wire of signals it travels as one 16-bit value, TID in the low byte, command code in the high byte.
// A TID of 0 means the builder refused its parameters and queued nothing (see lastRefusal()).
struct CommandSendInfo
{
    quint8 tid = 0;
    quint8 cmdCode = 0;

    bool isValid() const { return tid != 0; }

    quint16 toValue() const { return static_cast<quint16>(tid | (cmdCode << 8)); }
    static CommandSendInfo fromValue(quint16 value)
    {
        return CommandSendInfo{static_cast<quint8>(value & 0xFF), static_cast<quint8>(value >> 8)};
    }
};
Q_DECLARE_METATYPE(CommandSendInfo)

// One buffer-layer frame waiting in the send buffer or in flight (the head).
struct SendBufferCommand
{
    quint8 id = 0;      // transport frame ID; a resend reuses it
    quint8 tid = 0;     // task identifier the builder handed out; results are reported under it
    quint8 wireTid = 0; // task identifier in the Add frame: the same, unless the register had that one busy
    quint8 cmdCode = 0;
    QByteArray data; // the complete Add frame
    bool sent = false;
    bool accepted = false;
    bool resent = false;
    bool resumed = false;        // sent again after the link came back: the register may have run it already
    bool awaitsPassword = false; // a mode entry held until the mode password has been read
    int busyAnswers = 0;         // "TID busy" answers to its Add so far
    qint64 expiresAt = 0;        // on the controller's monotonic clock, ms
};
Q_DECLARE_METATYPE(SendBufferCommand)

// The one way the program talks to the register. Builders queue a task and return its TID at once; the
// controller keeps one task in flight, repeats its frame until the register answers, polls for the result,
// acknowledges it and reports it as assyncAnswer / assyncError keyed by the TID.
// A builder given a value its field cannot hold (a year past 2099, a negative sum, an amount that would lose
// a digit) queues nothing: it returns TID 0, emits commandRefused() and says why in lastRefusal().
// Lives in the GUI thread; the link worker it creates lives in its own thread and is reached only by
// queued signals.
//
// Every task has a deadline (commandDeadline from its queueing, or what setTaskDeadline() says). When the link
// goes down the queue waits: the link worker connects again by itself, the task in flight goes out again
// unchanged (same frame ID, same TID; the register answers it from its buffer instead of running it a second
// time) and the rest follow. A task whose deadline passes ends with taskDropped(): one that never left the
// program with 0x55, FrAnswer::LinkLost; the task in flight, which may have run, with FrAnswer::OutcomeUnknown
// when it changes the register (NoAnswer or LinkLost for a read), and the register is told to abort it.
// A resent task that the register refuses after the link came back (it restarted and lost its buffer, so the
// task ran twice or was refused because it had run) is reported as OutcomeUnknown as well, never as a plain
// refusal.
//
// Sessions keep apart: on this computer by the register lock (RegisterLock), keyed on what the link reaches and
// taken before the first frame (for a serial device in start(), before the port is opened; for TCP when the
// connection is up, on the address it reached, before connectState(true)) and kept until stop(); the
// controller waits for it, emitting registerBusy() with the holder. Against sessions of other computers, the first
// frames of every start() probe the register's buffer (setBufferProbe()), and an Add answered "TID busy" moves to a
// free identifier.
class FrCommandsController : public AbstractWorkerController
{
    Q_OBJECT
public:
    explicit FrCommandsController(QObject *parent = nullptr);
    ~FrCommandsController() override;

    bool isConnected() const { return m_connected; }
    // The link is up again after it dropped by itself (the worker reconnected, no start() in between): the
    // register's buffer still holds the task in flight, so it must not be cleared now.
    bool linkResumed() const { return m_linkResumed; }
    // The link was up and is being connected again.
    bool isReconnecting() const { return m_reconnecting; }
    // Waiting for another session of this computer to let go of the register.
    bool isWaitingForRegister() const { return m_waitingForLock; }
    // Frames the register has sent since start(): a register that answers slowly is not one that is silent.
    int framesReceived() const { return m_framesReceived; }

    // How long a task queued from now on may take, waiting for the link included; 0: commandDeadline.
    void setTaskDeadline(int ms) { m_taskDeadlineMs = ms; }
    // Whether start() looks into the register's buffer before the first task (on by default).
    void setBufferProbe(bool on) { m_bufferProbe = m_probeNeeded = on; }
    // The command code of the task in flight, when one has been sent and has not ended; 0 otherwise.
    quint8 commandInFlight() const;
    // Whether a command alters what the register holds (money, documents, settings, the clock), as opposed to
    // reading it or changing the operating mode: a command of the first kind that was not confirmed may have
    // run.
    static bool changesRegister(quint8 cmdCode);

    // Why the last builder call queued nothing; empty when it queued its command.
    QString lastRefusal() const { return m_lastRefusal; }
    // Whether the task is still queued or in flight here.
    bool hasTask(quint8 tid) const;
    // Whether the task has been sent and not ended: the register may be running it.
    bool isInFlight(quint8 tid) const;
    // Takes the given tasks out of the queue unless they are already in flight (the register may be running
    // the head task, so it stays); nothing is reported for them.
    void dropTasks(const QList<quint8> &tids);

    // Reach the register over TCP at host:port instead of the link of the port settings (the command-line
    // client runs one controller per register of a fleet). Takes effect at the next start().
    void setTcpEndpoint(const QString &host, quint16 port);

    // The mode password is read from the settings (the keyring, which may take seconds to answer) once when
    // the link starts, on a pool thread, and kept here in memory only. A mode entry queued before it is known
    // waits in its place in the send buffer. A password saved in the settings arrives here at once
    // (ConnectionPasswordNotifier).
    void setModePassword(const QString &password);
    bool isModePasswordKnown() const { return m_modePasswordKnown; }
    // The register took the mode password now in use on this link (it entered a mode with it). Until then a
    // register already in the mode an operation needs proves nothing: it may have been put there by another
    // session with another password. A new link or another password starts unproven again.
    bool isModePasswordProven() const { return m_modePasswordProven; }

signals:
    void needForceStopAll();
    void needRestartHostWorker();
    void needSendCommand(quint8 id, QByteArray dat);
    void frStateReceivedGlobal(FrStateCommandAnswer frState);
    void frStateReceived(FrStateCommandAnswer frState);
    void frReadTableAnswer(TableReadCommandAnswer answer);
    // The link came up or ended; isConnected() says the same from the moment it is emitted (stop() included).
    void connectState(bool);
    void connectionPasswordError();
    void assyncAnswer(quint8 tid, QByteArray ba);
    void assyncError(quint8 tid, QByteArray ba);
    void clearBufferComplete();
    // The register took the head task into its buffer (it answered the task's Add frame); the result follows
    // asynchronously or by polling.
    void taskAccepted(quint8 tid);
    // The register answered a poll of the head task "pending" or "in progress": it works on it.
    void taskInProgress(quint8 tid);
    // A builder refused its parameters; nothing was queued.
    void commandRefused(quint8 cmdCode, QString reason);
    // A task ended without a result of the register: the task before it failed with errorData (the register
    // refused the password; emitted for every dropped TID, after connectionPasswordError()); its deadline
    // passed or the link was stopped (0x55 and FrAnswer::LinkLost or NoAnswer, or FrAnswer::OutcomeUnknown for
    // a task in flight that changes the register); the register lost it after accepting it (OutcomeUnknown); or
    // the register kept answering "TID busy" (FrAnswer::RegisterBusy).
    void taskDropped(quint8 tid, QByteArray errorData);
    // Another session of this computer holds the register (holder names it); start() waits for it.
    void registerBusy(QString holder);
    // The link was up, went down and is being connected again (true), or it is up again (false).
    void reconnecting(bool on);
    // A connection attempt failed: `kind` names the cause in a form that does not change with the language
    // ("connectionRefused", "hostNotFound", "deviceNotFound", "permissionDenied", ...), `text` tells it.
    void linkFailed(QString kind, QString text);
    // The frames the link worker wrote or read (broken ones included, secrets unmasked: FrTraceModel masks them),
    // in batches queued from the worker's thread. Connect it before start(): a link worker is wired to it only when
    // it has a receiver then, so that a session without a trace pays nothing for it.
    void framesTraced(QVector<FrTraceFrame> frames);

public slots:
    void sendClearBufferCommand();
    void forceStopAll();
    quint8 sendReq(quint8 tid);

    quint8 sendGetFrStateCommand(bool autoAnswer = true);
    CommandSendInfo sendFrCommand(quint8 cmdCode, QByteArray cmdData);
    // Queues a step of the catalogue (FrCommands); a step whose parameters were refused queues nothing.
    CommandSendInfo sendStep(const FrCommandStep &step);
    CommandSendInfo sendGetFrMoneyCommand();
    CommandSendInfo sendGetFrCycleMoneyCommand();
    CommandSendInfo sendGetFrVersionCommand();
    CommandSendInfo sendGetFrDeviceTypeCommand();
    CommandSendInfo sendPrintLastCheckCommand();
    quint8 sendSetModeCommand(quint8 mode);
    quint8 sendModeExitCommand();
    quint8 sendFrReadTableCell(quint8 table, quint8 row, quint8 col);
    quint8 sendFrSaveTableCell(quint8 table, quint8 row, quint8 col, QByteArray ba, bool zeroByteIfNullData = false);
    CommandSendInfo sendFrSetDateCommand(QDate date);
    CommandSendInfo sendFrSetTimeCommand(QTime time);
    CommandSendInfo sendFrTimezoneOffset(int offset);
    CommandSendInfo sendFrGetTimezoneOffset();
    quint8 sendFrSetRekvCommand(QByteArray ba);
    quint8 sendFrActivationCommand(quint8 preview);
    quint8 sendCheckOpenCommand(quint8 checkKind);
    quint8 sendCheckCloseCommand(FixNumber summ, int payType = 1);
    quint8 sendCheckCancelCommand();
    quint8 sendOpenCycleCommand(QByteArray txt);
    quint8 sendCloseCycleCommand();
    CommandSendInfo sendCommonGashCommand();
    CommandSendInfo sendRegistrationReportCommand();
    CommandSendInfo sendBuildRegReportCommand(uint docNumber);
    CommandSendInfo sendReadTagCommand(ushort tag);
    quint8 sendReportWithoutGashCommand(int reportType);
    CommandSendInfo sendRegPostionCommand(QByteArray nameBa, FixNumber summ, FixNumber count, quint8 discountType,
                                          FixNumber discountSumm, quint8 discountSummType, quint8 fiscalNumber,
                                          quint8 section, QByteArray barcode, bool cancel);
    quint8 sendCheckPaymentCommand(FixNumber summ, int type);
    quint8 sendIntroductionCommand(FixNumber summ);
    quint8 sendEncashmentCommand(FixNumber summ);
    CommandSendInfo sendFnCloseArchiveCommand();
    CommandSendInfo sendFdByNumberReportCommand(int number);
    CommandSendInfo sendFdByNumberTLVReportCommand(int number);
    CommandSendInfo sendFnReadCommand(quint8 subCode, QByteArray ba = QByteArray());
    CommandSendInfo sendRegisterReadCommand(quint8 regCode, QByteArray ba = QByteArray());
    quint8 sendSetFactoryNumberCommand(QString number);

protected:
    bool createWorkers() override;
    bool stopWorkers() override;

private slots:
    void answerReceiveHandler(quint8 id, QByteArray ba);
    void sendAck(quint8 tid);
    void processSendBuffer();
    void addSendBufferCommand(SendBufferCommand cmd);
    void connectStateHandler(bool isConnected);
    void doSendReq();
    void waitSendAnserTimoutHandler();
    void expireTasks();
    void retryRegisterLock();
    // The TCP link worker reached its register at this lock key (RegisterLock::tcpKey()).
    void peerConnected(const QString &key);
    void probeTimeout();

private:
    QByteArray loggableAnswer(const QByteArray &ba) const;
    void removeBufferItem(bool error, bool async, QByteArray ba);

    quint8 nextFrameId();
    quint8 nextTid();
    // A frame ID for an Add under wireTid that differs from the last Add sent under it.
    quint8 addFrameId(quint8 wireTid);
    // Gives a task that has not reached the register a fresh TID in its Add frame (its builder's TID stays).
    void moveToNewTid(SendBufferCommand &cmd);
    CommandSendInfo queueCommand(quint8 cmdCode, const QByteArray &params);
    // Takes a TID that the caller has already reserved.
    void queueCommand(quint8 tid, quint8 cmdCode, const QByteArray &params);

    // Records a refused build and returns the refused TID.
    CommandSendInfo refuse(quint8 cmdCode, const QString &reason);
    CommandSendInfo queueEncoded(quint8 cmdCode, const FrEncoded &params);
    // A failed head task: reports it, and on a password error drops the queue.
    void failHead(quint8 tid, const QByteArray &errorData);

    // The link came back: a pending abort, then the task in flight again as it was, then the rest.
    void resumeQueue();
    void resendHead();
    // Frames go out only while the link is up (a serial line counts as up until its first answer, which the
    // device-type request at the port's opening asks for) and the buffer probe is over.
    bool mayTransmit() const;
    void startLinkWorker();
    // Takes the lock of the register under `key` (keeping it when it is already held under that key); false when
    // another session has it, and the controller waits for it (registerBusy()).
    bool takeRegisterLock(const QString &key);
    // The link came up (for the session: with the register lock held) or went down.
    void linkStateChanged(bool isConnected);
    // Tells the register to drop its tasks, now or as soon as the link is back.
    void abortInRegister();
    void armDeadline();
    // Error data for a failure of the head task: a resent task's refusal may only mean that it had run.
    QByteArray headFailureData(const QByteArray &errorData) const;
    void handleBusyAnswer(quint8 status);
    void finishHeadEarly(const QByteArray &errorData);
    void startProbe();
    void probeWindow();
    void resendProbe();
    void handleProbeAnswer(quint8 id, const QByteArray &ba);
    void finishProbeWindow();
    void finishProbe();
    void endAllTasks(const QByteArray &errorData);

    // Notes what a finished head task proves before its answer is handed on.
    void noteResult(const SendBufferCommand &head, const QByteArray &answer);
    void handleAsyncAnswer(const QByteArray &ba);
    void handleReqAnswer(quint8 tid, const QByteArray &ba);
    void startTimer(QTimer *timer, int ms);

    void requestModePassword();
    void modePasswordRead(quint64 generation, const QString &password);
    QByteArray modePasswordBcd() const;

    quint8 m_frameIdCounter = 1;
    quint8 m_tidCounter = 1;
    quint8 m_clearBufferId = 0;
    QString m_lastRefusal;
    QString m_tcpHost; // empty: the link of the port settings
    quint16 m_tcpPort = 0;
    bool m_connected = false;
    // The link worker of the current start(), only compared with the sender of its signals: it lives and is
    // deleted in its own thread, so it is never dereferenced here.
    const QObject *m_worker = nullptr;
    bool m_linkWasUp = false; // the current worker's link has been up
    bool m_linkResumed = false;
    bool m_reconnecting = false;
    bool m_serialLink = false;
    int m_taskDeadlineMs = 0;
    QElapsedTimer m_clock;
    QScopedPointer<QTimer> m_deadlineTimer;
    quint8 m_abortFrameId = 0;   // the abort sent for a task that ran out of time; its answer is swallowed
    bool m_abortPending = false; // an abort waits for the link
    bool m_clearPending = false; // sendClearBufferCommand() waits for the link
    std::unique_ptr<RegisterLock> m_lock;
    QString m_lockKey;
    QString m_peerKey;             // the address:port the TCP link worker reached; empty for a serial link
    bool m_lockAwaitsLink = false; // connected, waiting for the lock before the session hears of it
    QScopedPointer<QTimer> m_lockRetry;
    bool m_waitingForLock = false;
    int m_framesReceived = 0;
    QString m_lockHolder;
    bool m_bufferProbe = true;
    bool m_probeNeeded = true; // this start's probe has not finished yet
    bool m_probing = false;
    int m_probeRound = 0;
    int m_probeAttempt = 0;
    QHash<quint8, quint8> m_probeFrames; // frame ID -> TID of the probe Reqs awaiting their answers
    QList<quint8> m_probeWindowTids;
    QList<quint8> m_probeHeld;
    QScopedPointer<QTimer> m_probeTimer;
    // Frame ID of the last Add sent for each TID (a task dropped unsent does not count: the register never saw
    // it). The register keeps a finished task until its Ack arrives and takes an Add with the same TID, frame
    // ID and bytes for a repeat; when that Ack was lost, the next task under the same TID must not come with
    // the same frame ID, or it would be answered from the old task without running.
    QHash<quint8, quint8> m_lastAddFrameIds;
    QList<SendBufferCommand> m_sendBuffer;
    QList<quint8> m_stateAnswerTids;
    QList<quint8> m_globalStateTids;
    QMap<quint8, quint8> m_requestMap;
    QScopedPointer<QTimer> m_waitAnswerTimer;
    QScopedPointer<QTimer> m_requestTimer;
    int m_pollDelayMs = 0; // the wait before the next poll of the head task

    struct PasswordReply;
    std::shared_ptr<PasswordReply> m_passwordReply;
    QString m_modePassword;
    bool m_modePasswordKnown = false;
    bool m_modePasswordProven = false;
    bool m_modePasswordRequested = false;
    quint64 m_modePasswordGeneration = 0; // only the newest read or change counts
};

#endif // FRCOMMANDSCONTROLLER_H
