#ifndef FRMODESWITCHER_H
#define FRMODESWITCHER_H

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTimer>

class FrCommandsController;

// Brings the register into an operating mode: empties the register's command buffer, reads the state,
// leaves the current mode (0x48) when it is another one, enters the target mode with the mode password
// (0x56), and reads the state again as soon as each step is answered. A register that still reports the mode
// it is leaving is asked again every poll interval (Intervals::modeChangeStatePoll) until it shows the new one;
// the guard interval of the step bounds that wait.
//
// A run for a change (Entry::ProvePassword) proves the mode password once on every link
// (FrCommandsController::isModePasswordProven()): until it is, a register that is already in the target mode is
// taken out of it and the mode entered again with the password, since another session may have left it there
// with another one. Only a register that cannot leave
// its mode because a receipt is open stays in it unproven: the receipt has to be closed or cancelled there.
//
// Every run ends with exactly one of modeReached() or failed(); a refused mode password also gives
// passwordError() just before failed(). Each step has the guard interval for its answer (so a register that
// answers only when polled, a poll period a step, still gets through); a run whose step is not answered in
// time (a step the register reports "in progress" has its guard start again) starts again from the buffer clear, at
// most maxRestarts times, and then fails with NoAnswer (LinkDown when the link is down then: the controller connects it
// again meanwhile, and the buffer clear waits for it). A run also ends (Stopped) when the controller stops all
// commands.
//
// The caller brings the link up first: a screen asks the user (WaitCommandWidget::changeFrMode does),
// the command-line client connects before it starts. A screen keeps the switcher as a member, starts it
// from its button and turns the two outcomes into its messages; it never sends the mode commands itself.
class FrModeSwitcher : public QObject
{
    Q_OBJECT
public:
    enum class Failure {
        Refused,       // the register answered a step with an error code (code is that code)
        PasswordError, // the register refused the mode password (code 0x8C)
        BadAnswer,     // an answer or error without a readable code (code is its second byte, or 0xFF)
        NoAnswer,      // no conclusion after every restart (code 0xFF)
        LinkDown,      // the link was down when the guard ran out (code 0xFF)
        Stopped,       // stop() or the controller's needForceStopAll() (code 255)
    };
    Q_ENUM(Failure)

    enum class Entry {
        AsNeeded,      // a register already in the target mode stays in it
        ProvePassword, // ... only once the mode password has been proven on this link
    };

    // Restarts after the first attempt before a silent register is given up.
    static constexpr int maxRestarts = 4;
    // Target of start(): the mode the register is in now, entered again when the password is still unproven.
    static constexpr quint8 currentMode = 0xFF;

    explicit FrModeSwitcher(FrCommandsController *controller, QObject *parent = nullptr);
    ~FrModeSwitcher() override;

    // Starts a run towards `mode` (or currentMode); a run under way is replaced by the new one without
    // reporting.
    void start(quint8 mode, Entry entry = Entry::AsNeeded);
    // Ends a run under way with failed(target, 255, Stopped); does nothing when idle.
    void stop();

    bool isRunning() const { return m_running; }
    quint8 targetMode() const { return m_target; }
    // Restarts of the current (or last) run.
    int restarts() const { return m_restarts; }

signals:
    void modeReached(quint8 mode);
    void failed(quint8 mode, quint8 code, FrModeSwitcher::Failure failure);
    void passwordError(quint8 mode);

private slots:
    void onClearBufferComplete();
    void onAnswer(quint8 tid, QByteArray ba);
    void onError(quint8 tid, QByteArray ba);
    void onInProgress(quint8 tid);
    void onGuardTimeout();
    void pollState();

private:
    void begin();
    void sendStateRequest();
    void await(quint8 tid, quint8 cmdCode, bool armGuard = true);
    // A refused mode exit that leaves the register where the run wanted it anyway; ends the run when it is one.
    bool stayInMode(quint8 cmdCode, quint8 code);
    void finishFailed(quint8 code, Failure failure);
    void finishReached();
    void reset();

    QPointer<FrCommandsController> m_controller;
    bool m_running = false;
    bool m_awaitingClear = false;
    quint8 m_target = 0;
    quint8 m_requested = 0; // the mode start() was given (currentMode until the state shows it)
    Entry m_entry = Entry::AsNeeded;
    bool m_prove = false; // the password is unproven: the target mode is entered again even when the register is in it
    bool m_entered = false; // this run's mode entry has been confirmed
    int m_restarts = 0;
    // After a confirmed mode command, until a state answer shows its effect: the mode byte reported before it.
    bool m_settling = false;
    quint8 m_settleFrom = 0;
    quint8 m_lastModeByte = 0;
    QMap<quint8, quint8> m_waiting; // TID -> command code of the steps sent
    QTimer m_guard;
    QTimer m_poll;
};

#endif // FRMODESWITCHER_H
