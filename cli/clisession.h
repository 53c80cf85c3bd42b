#ifndef CLISESSION_H
#define CLISESSION_H

#include "clioptions.h"

#include "src/core/intervals.h"
#include "src/protocol/frcellbatch.h"
#include "src/protocol/frcommandstep.h"
#include "src/protocol/froperationrunner.h"

#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class CliCommand;
class FrCommandsController;

// Exit statuses of the client.
namespace CliExit {
constexpr int ok = 0;
constexpr int output = 1;  // the outcome could not be written to stdout; it went to stderr
constexpr int usage = 2;   // invalid input or usage: nothing was sent
constexpr int link = 3;    // no connection, the register busy with another session, or no answer in time
constexpr int refused = 4; // the register refused
// The time ran out or the link went while a task that changes the register was under way: it was aborted, but
// it may have run before that. The message names what to read to find out.
constexpr int outcomeUnknown = 5;
} // namespace CliExit

namespace CliIntervals {
// How long the link may take to come up before the register counts as unreachable.
inline constexpr Interval linkConnect{"cliLinkConnect", 5000};
// How long a run whose time ran out waits for the register to confirm the abort of its task.
inline constexpr Interval abortGrace{"cliAbortGrace", 2000};
} // namespace CliIntervals

// One run of one command against one register: takes the register (waiting, within --timeout, for another
// session of this computer to let go of it), brings the link up, hands the command the core procedures
// (operation runner, mode switcher, cell batch), bounds the whole run with --timeout, prints the outcome as
// text or as one JSON object and ends with the exit status. A link that drops on the way is waited for within
// the same time. When the time runs out with a task under way, the register is told to abort it before the
// run ends; if that task changes the register, the run says that it may have run and how to find out, and
// ends with CliExit::outcomeUnknown.
class CliSession : public QObject
{
    Q_OBJECT
public:
    using AnswersHandler = std::function<void(const QList<QByteArray> &answers)>;
    using CellsHandler = std::function<void(const FrCellValues &values)>;

    CliSession(const CliOptions &options, QObject *parent = nullptr);
    ~CliSession() override;

    // Opens the link and runs the command on it; finished() follows, once.
    void start(CliCommand *command);

    const CliOptions &options() const { return m_options; }
    FrCommandsController *controller() const { return m_controller.get(); }

    // Brings the register into `mode` (FrOperationRunner::keepMode: as it is) and runs the steps in order;
    // `done` gets their answers. Any failure ends the session: no answer exits 3, a refusal 4.
    void runSteps(int mode, const QList<FrCommandStep> &steps, AnswersHandler done);
    // Brings the register into `mode` and reads the cells as one batch; `done` gets every value. Cells left
    // unanswered exit 3, refused cells 4.
    void readCells(int mode, const QList<FrTableCell> &cells, const Interval &quietPeriod, CellsHandler done);

    // The command's result: `json` is printed (with "ok": true) under --json, `text` otherwise.
    void succeed(QJsonObject json, const QString &text);
    // A failure with its exit status; `extra` joins the JSON object.
    void fail(int exitCode, const QString &message, QJsonObject extra = QJsonObject());
    // The register refused `what` with `code`: exit 4, naming the code in hexadecimal and the register's text.
    void refused(const QString &what, quint8 code);
    // The keys every refusal carries: "code" (hexadecimal) and "registerText".
    static QJsonObject refusalJson(quint8 code);
    // A command that changes the register was not confirmed: exit CliExit::outcomeUnknown, naming what to read
    // to find out whether it ran.
    void outcomeUnknown(const QString &what, quint8 cmdCode);
    // The command that shows whether a command with this code ran ("tessaro-cli cash totals").
    static QString checkCommand(quint8 cmdCode);

    // The run was stopped by SIGINT or SIGTERM: the task under way is aborted; a change that may have been made
    // is said to be unknown (exit CliExit::outcomeUnknown), a run that changed nothing ends with CliExit::usage.
    void interrupt(int signalNumber);

    bool isFinished() const { return m_finished; }
    // The outcome once finished: the JSON object (with "ok", and "exit" and "error" for a failure) and the text.
    QJsonObject resultJson() const { return m_resultJson; }
    QString resultText() const { return m_resultText; }
    // Prints the outcome: the JSON object on stdout under --json, else the text (on stderr for a failure); a
    // failure's message goes to stderr under --json too, and --quiet leaves out the text of a success.
    // False when stdout could not take it (a full disk, a closed pipe): the outcome is then told on stderr.
    bool printResult() const;
    // The exit status once the outcome has been printed (printResult() gave `printed`).
    int exitCode(bool printed) const;

signals:
    void finished(int exitCode);

private slots:
    void onConnectState(bool connected);
    void onConnectLimit();
    void onTimeout();
    void onStepFinished(int operation, int step, QByteArray answer);
    void onOperationSucceeded(int operation, QList<QByteArray> answers);
    void onOperationFailed(int operation, int step, FrOperationRunner::Failure failure, quint8 code, QString text);
    void onModeReached(quint8 mode);
    void onModeFailed(quint8 mode, quint8 code, FrModeSwitcher::Failure failure);
    void onCellsFinished(FrCellValues done, QList<FrTableCell> missing, FrCellRefusals refused);
    void onRegisterBusy(const QString &holder);
    void onAbortConfirmed();
    void onLinkFailed(const QString &kind, const QString &text);

private:
    void finish(int exitCode, const QJsonObject &json, const QString &text);
    void noAnswer(const QString &what);
    // A failure code of the program's own (no link, not confirmed, register busy) instead of the register's.
    bool programFailure(const QString &what, quint8 cmdCode, quint8 code);
    QString busyText() const;
    // What this run calls its step with that command code ("внесение"), else the code in hexadecimal.
    QString stepName(quint8 cmdCode) const;
    // A read after a confirmed change of this run refused because another session has taken the register
    // (it changed the mode or opened a receipt): the change was made, what the register holds now is unknown.
    bool readBackTaken(quint8 code);

    CliOptions m_options;
    CliCommand *m_command = nullptr;
    std::unique_ptr<FrCommandsController> m_controller;
    FrOperationRunner *m_runner = nullptr;
    FrModeSwitcher *m_switcher = nullptr;
    FrCellBatch *m_batch = nullptr;
    QTimer m_timeout;
    QTimer m_connectLimit;
    QTimer m_abortGrace;
    QString m_busyHolder;
    QString m_linkFailKind; // why the last connection attempt failed (FrCommandsController::linkFailed())
    QString m_linkFailText;
    bool m_aborting = false;
    bool m_linkUp = false;
    bool m_finished = false;
    int m_exitCode = 0;
    QJsonObject m_resultJson;
    QString m_resultText;
    AnswersHandler m_answersHandler;
    CellsHandler m_cellsHandler;
    QList<FrTableCell> m_cells;
    QList<FrCommandStep> m_steps;
    FrCommandStep m_lastChange; // the last step of this run that changed the register, once confirmed
};

#endif // CLISESSION_H
