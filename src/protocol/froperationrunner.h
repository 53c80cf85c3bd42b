#ifndef FROPERATIONRUNNER_H
#define FROPERATIONRUNNER_H

#include "frcommandstep.h"
#include "frmodeswitcher.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class FrCommandsController;

// Runs one operation on the register: "bring it into a mode, then send the operation's commands one after
// another, then report the result". Every answer's result code is checked (a finished task whose answer
// says no is a failure, not a success); the first failure ends the operation. Exactly one of succeeded() or
// failed() ends every operation that started, always right after waitMessageDone() (so the wait message is
// down before the screen shows its result); the runner is then idle again, after success, failure or a
// forced stop alike, and remembers nothing of the operation.
//
// The parameters of every step are encoded before start(), so a value its field cannot hold refuses the
// whole operation with nothing sent (start() returns false and error() says why, naming the step).
//
// A screen keeps one runner, connects waitMessageRequested()/waitMessageDone() to the main window's wait
// message and the link check to its connection question (WaitCommandWidget::operationRunner() does all of
// this), starts an operation from a button with an operation number of its own, and in its slots on
// succeeded() and failed() shows the texts that belong to that number; a chain (open a receipt, then
// register a position) starts the next operation from the slot of the previous one, with keepMode. The
// command-line client starts the same operations and turns the outcome into its exit status.
class FrOperationRunner : public QObject
{
    Q_OBJECT
public:
    enum class Failure {
        ModeChange,    // the mode could not be reached: the register's code, or 0xFF when it gave none (it did
                       // not answer, or the link was down)
        PasswordError, // the register refused the mode password (code 0x8C)
        Refused,       // a step's answer or error carried a non-zero code
        BadAnswer,     // a step's answer could not be read (code 0xFF)
        Stopped,       // stop() or the controller's needForceStopAll() (code 255)
    };
    Q_ENUM(Failure)

    // Mode argument of start(): send the steps in whatever mode the register is in.
    static constexpr int keepMode = -1;

    explicit FrOperationRunner(FrCommandsController *controller, QObject *parent = nullptr);
    ~FrOperationRunner() override;

    // Asked before anything is sent; false ends start() quietly (the user declined to connect).
    void setLinkCheck(std::function<bool()> check) { m_linkCheck = std::move(check); }

    // Starts `operation` (a number of the caller's, handed back in the signals): mode change to `mode`
    // (0..15, or keepMode) with `modeWaitText` as wait message, then the steps in order. Under keepMode, steps
    // that change the register still have the current mode entered again while the mode password is unproven
    // (FrModeSwitcher). False, with nothing
    // sent, when a step's parameters were refused, there are no steps, an operation is under way, or the
    // link check said no.
    bool start(int operation, int mode, const QList<FrCommandStep> &steps, const QString &modeWaitText = QString());
    // Why the last start() returned false; empty when it started (or the link check said no).
    QString error() const { return m_error; }

    bool isRunning() const { return m_running; }
    int operation() const { return m_operation; }
    // Ends an operation under way with failed(..., Stopped); does nothing when idle. A command that changes the
    // register and was already sent when everything was stopped (the wait message's Cancel) ends like one that
    // timed out: failed(..., Refused, FrAnswer::OutcomeUnknown), since the register may have run it.
    void stop();

    // The result code of a step's answer: 0 for success.
    static quint8 resultCode(quint8 cmdCode, const QByteArray &answer);

signals:
    void waitMessageRequested(QString text);
    void waitMessageDone();
    // One step's answer arrived with result code 0 (step counts from 0).
    void stepFinished(int operation, int step, QByteArray answer);
    // Every step succeeded: their answers in order.
    void succeeded(int operation, QList<QByteArray> answers);
    // step: the failed step (-1 for the mode change); text: the register's text for the code, or why the
    // operation stopped.
    void failed(int operation, int step, FrOperationRunner::Failure failure, quint8 code, QString text);

private slots:
    void onModeReached(quint8 mode);
    void onModeFailed(quint8 mode, quint8 code, FrModeSwitcher::Failure failure);
    void onAnswer(quint8 tid, QByteArray ba);
    void onError(quint8 tid, QByteArray ba);
    void onDropped(quint8 tid, QByteArray ba);
    void onForceStop();

private:
    // A step changes the register while the mode password has not been proven on this link.
    bool needsPasswordProof(const QList<FrCommandStep> &steps) const;
    void sendStep();
    void fail(int step, Failure failure, quint8 code, const QString &text);
    void reset();

    QPointer<FrCommandsController> m_controller;
    FrModeSwitcher m_switcher;
    std::function<bool()> m_linkCheck;
    QString m_error;
    bool m_running = false;
    int m_operation = 0;
    QList<FrCommandStep> m_steps;
    int m_step = -1;
    quint8 m_tid = 0;
    QList<QByteArray> m_answers;
    bool m_waitShown = false; // this operation has shown a wait message
};

#endif // FROPERATIONRUNNER_H
