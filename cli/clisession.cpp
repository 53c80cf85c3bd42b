/*
 * Runs one command against one register. start() builds an FrCommandsController with its operation
 * runner and mode switcher, and the command's run() is called once the link first comes up. The
 * command then calls runSteps or readCells, and their results come back through signals from the
 * runner, the switcher or an FrCellBatch, either to the handler the command passed in or into
 * fail(). succeed() and fail() both end in finish(). finish() sets m_finished, so later signals
 * and timers do nothing, and when the register may still be working for this run it forces an
 * abort and waits for confirmation or a grace timer before emitting finished. printResult and
 * exitCode then report the stored outcome.
 */
#include "clisession.h"

#include "clicommand.h"

#include "src/protocol/franswers.h"
#include "src/protocol/frcommands.h"
#include "src/protocol/frcommandscontroller.h"
#include "src/protocol/frprotocol.h"
#include "src/protocol/frrefusal.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

QString hexCode(quint8 code)
{
    // Always two lowercase hex digits: 10 gives "0x0a".
    return QStringLiteral("0x%1").arg(code, 2, 16, QLatin1Char('0'));
}

// The code a failed mode change is told by.
quint8 modeChangeCode()
{
    // A failed mode change is reported under the command code of a mode-change command built with
    // empty data.
    return FrCommands::setMode(FrProtocol::Mode::selection, QByteArray()).cmdCode;
}

QString cellList(const QList<FrTableCell> &cells)
{
    QStringList names;
    for (const FrTableCell &cell : cells)
        names.append(cell.toString());
    return names.join(QStringLiteral(", "));
}

} // namespace

CliSession::CliSession(const CliOptions &options, QObject *parent)
    : QObject(parent)
    , m_options(options)
{
    // All three timers fire once. onConnectLimit restarts its own timer while the register is held
    // by another session.
    m_timeout.setSingleShot(true);
    m_connectLimit.setSingleShot(true);
    m_abortGrace.setSingleShot(true);
    connect(&m_abortGrace, &QTimer::timeout, this, &CliSession::onAbortConfirmed);
    connect(&m_timeout, &QTimer::timeout, this, &CliSession::onTimeout);
    connect(&m_connectLimit, &QTimer::timeout, this, &CliSession::onConnectLimit);
}

CliSession::~CliSession()
{
    // m_controller exists only after start(), hence the check.
    if (m_controller)
        m_controller->stop();
}

void CliSession::start(CliCommand *command)
{
    m_command = command;
    m_timeout.start(m_options.timeoutSec * 1000);
    // The connect limit is the smaller of the connect interval and --timeout, so "--timeout 2"
    // caps the wait for the link at 2 s.
    m_connectLimit.start(qMin(Intervals::ms(CliIntervals::linkConnect), m_options.timeoutSec * 1000));

    m_controller = std::make_unique<FrCommandsController>();
    if (m_options.link == CliOptions::Link::Tcp)
        m_controller->setTcpEndpoint(m_options.host, quint16(m_options.port));
    // A task may wait for a lost link as long as the run may take; the run's own time limit comes first and
    // aborts it with the clearer message.
    m_controller->setTaskDeadline(m_options.timeoutSec * 1000 + Intervals::ms(CliIntervals::abortGrace));
    connect(m_controller.get(), &FrCommandsController::registerBusy, this, &CliSession::onRegisterBusy);
    m_runner = new FrOperationRunner(m_controller.get(), this);
    m_switcher = new FrModeSwitcher(m_controller.get(), this);
    connect(m_runner, &FrOperationRunner::stepFinished, this, &CliSession::onStepFinished);
    connect(m_runner, &FrOperationRunner::succeeded, this, &CliSession::onOperationSucceeded);
    connect(m_runner, &FrOperationRunner::failed, this, &CliSession::onOperationFailed);
    connect(m_switcher, &FrModeSwitcher::modeReached, this, &CliSession::onModeReached);
    connect(m_switcher, &FrModeSwitcher::failed, this, &CliSession::onModeFailed);
    connect(m_controller.get(), &FrCommandsController::connectState, this, &CliSession::onConnectState);
    connect(m_controller.get(), &FrCommandsController::linkFailed, this, &CliSession::onLinkFailed);
    // Started only after every signal is connected, so no early state change is missed.
    m_controller->start();
}

void CliSession::onConnectState(bool connected)
{
    if (m_finished)
        return;
    // A link that drops is connected again by the controller; the tasks wait for it within --timeout.
    if (!connected)
        return;
    // The command runs only on the first connection. A reconnect after a drop does not start it
    // again.
    if (m_linkUp)
        return;
    m_linkUp = true;
    m_connectLimit.stop();
    m_command->run(*this);
}

// Only the last cause is kept; onConnectLimit reports it if the link never came up.
void CliSession::onLinkFailed(const QString &kind, const QString &text)
{
    m_linkFailKind = kind;
    m_linkFailText = text;
}

void CliSession::onRegisterBusy(const QString &holder)
{
    // The holder is stored even in quiet mode, because busyText needs it for the final message.
    m_busyHolder = holder;
    if (m_finished || m_options.quiet)
        return;
    // Not the result: stdout stays for that.
    const QString text = QCoreApplication::translate("TessaroCli", "%1; ожидание не дольше %2 с")
                             .arg(busyText())
                             .arg(m_options.timeoutSec);
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stderr);
    std::fflush(stderr);
}

QString CliSession::busyText() const
{
    return m_busyHolder.isEmpty()
               ? QCoreApplication::translate("TessaroCli", "ККТ %1 занята другим сеансом").arg(m_options.linkText())
               : QCoreApplication::translate("TessaroCli", "ККТ %1 занята: с ней работает %2")
                     .arg(m_options.linkText(), m_busyHolder);
}

void CliSession::onConnectLimit()
{
    // The time to connect counts from when the register is ours.
    if (m_controller && m_controller->isWaitingForRegister() && !m_finished) {
        // While another session holds the register, the connect limit keeps restarting, so only
        // --timeout can end this wait.
        m_connectLimit.start(qMin(Intervals::ms(CliIntervals::linkConnect), m_options.timeoutSec * 1000));
        return;
    }
    if (m_linkUp || m_finished)
        return;
    // The cause of the last failed attempt: a refused connection, an unknown name and silence differ.
    const int seconds = qMin(Intervals::ms(CliIntervals::linkConnect), m_options.timeoutSec * 1000) / 1000;
    if (m_linkFailKind.isEmpty())
        fail(CliExit::link,
             QCoreApplication::translate("TessaroCli", "Нет соединения с ККТ %1: соединение не установлено за %2 с")
                 .arg(m_options.linkText())
                 .arg(seconds),
             QJsonObject{{QStringLiteral("linkError"), QStringLiteral("timeout")}});
    else
        fail(CliExit::link,
             QCoreApplication::translate("TessaroCli", "Нет соединения с ККТ %1: %2")
                 .arg(m_options.linkText(), m_linkFailText),
             QJsonObject{{QStringLiteral("linkError"), m_linkFailKind}});
}

void CliSession::onTimeout()
{
    if (m_finished)
        return;
    // Still waiting for the register means nothing of this run reached it, so this is reported as
    // busy and no abort is needed.
    if (m_controller->isWaitingForRegister()) {
        fail(CliExit::link, busyText());
        return;
    }
    // Whatever the register is still running for this run is aborted before the run ends (finish()).
    m_aborting = m_linkUp;
    const quint8 inFlight = m_controller->commandInFlight();
    // A command that changes the register and is still unanswered may have been carried out, so
    // the outcome is reported as unknown.
    if (inFlight != 0 && FrCommandsController::changesRegister(inFlight)) {
        outcomeUnknown(stepName(inFlight), inFlight);
        return;
    }
    // A register that answers, only not in time, is told apart from one that is silent.
    if (m_controller->framesReceived() > 0)
        fail(CliExit::link,
             QCoreApplication::translate("TessaroCli", "ККТ %1 отвечает, но не выполнила команду за %2 с")
                 .arg(m_options.linkText())
                 .arg(m_options.timeoutSec),
             QJsonObject{{QStringLiteral("linkError"), QStringLiteral("notFinished")}});
    else
        fail(CliExit::link,
             QCoreApplication::translate("TessaroCli", "ККТ %1 не ответила за %2 с")
                 .arg(m_options.linkText())
                 .arg(m_options.timeoutSec),
             QJsonObject{{QStringLiteral("linkError"), QStringLiteral("noAnswer")}});
}

void CliSession::interrupt(int signalNumber)
{
    if (m_finished)
        return;
    // Whatever the register is still running for this run is aborted before the run ends (finish()).
    m_aborting = m_linkUp;
    // A signal may arrive before start(), when there is no controller yet.
    const quint8 inFlight = m_controller ? m_controller->commandInFlight() : 0;
    if (inFlight != 0 && FrCommandsController::changesRegister(inFlight)) {
        outcomeUnknown(stepName(inFlight), inFlight);
        return;
    }
    // A changing step that already finished means the register did change, so "nothing changed"
    // would be false. The last such step is named instead.
    if (m_lastChange.cmdCode != 0) {
        outcomeUnknown(m_lastChange.name, m_lastChange.cmdCode);
        return;
    }
    fail(CliExit::usage,
         QCoreApplication::translate("TessaroCli", "Прервано (сигнал %1): ККТ ничего не изменила").arg(signalNumber));
}

QString CliSession::stepName(quint8 cmdCode) const
{
    // Takes the first step with this code that has a name; otherwise the code is shown in hex,
    // such as "0x1e".
    for (const FrCommandStep &step : qAsConst(m_steps))
        if (step.cmdCode == cmdCode && !step.name.isEmpty())
            return step.name;
    return QStringLiteral("0x%1").arg(cmdCode, 2, 16, QLatin1Char('0'));
}

void CliSession::onAbortConfirmed()
{
    // Both clearBufferComplete and the grace timer lead here. The flag makes sure finished is
    // emitted only once, whichever comes first.
    if (!m_aborting)
        return;
    m_aborting = false;
    m_abortGrace.stop();
    emit finished(m_exitCode);
}

bool CliSession::programFailure(const QString &what, quint8 cmdCode, quint8 code)
{
    // Turns the program's own pseudo-codes into exit codes. It returns false for a real register
    // refusal, which the caller then handles.
    switch (code) {
    case FrAnswer::OutcomeUnknown:
        outcomeUnknown(what, cmdCode);
        return true;
    case FrAnswer::LinkLost:
        fail(CliExit::link,
             QCoreApplication::translate("TessaroCli", "Нет связи с ККТ %1 (%2)").arg(m_options.linkText(), what));
        return true;
    case FrAnswer::RegisterBusy:
        fail(CliExit::link, QCoreApplication::translate("TessaroCli", "ККТ %1 занята задачами другого сеанса (%2)")
                                .arg(m_options.linkText(), what));
        return true;
    default:
        return false;
    }
}

QString CliSession::checkCommand(quint8 cmdCode)
{
    // The changes a reading of their own shows; the state tells about the rest.
    static const QList<QPair<quint8, QString>> checks{
        {FrCommands::cashIn(FixNumber()).cmdCode, QStringLiteral("tessaro-cli cash totals")},
        {FrCommands::cashOut(FixNumber()).cmdCode, QStringLiteral("tessaro-cli cash totals")},
        {FrCommands::writeTableCell(0, 0, 0, QByteArray()).cmdCode, QStringLiteral("tessaro-cli table get")},
        {FrCommands::setDate(QDate()).cmdCode, QStringLiteral("tessaro-cli datetime get")},
        {FrCommands::setTime(QTime()).cmdCode, QStringLiteral("tessaro-cli datetime get")},
        {FrCommands::setTimezone(0).cmdCode, QStringLiteral("tessaro-cli timezone get")},
    };
    for (const auto &check : checks)
        if (check.first == cmdCode)
            return check.second;
    return QStringLiteral("tessaro-cli state");
}

void CliSession::outcomeUnknown(const QString &what, quint8 cmdCode)
{
    QJsonObject extra;
    // The check command goes into the JSON as "check" and also into the text.
    extra.insert(QStringLiteral("check"), checkCommand(cmdCode));
    fail(CliExit::outcomeUnknown,
         QCoreApplication::translate("TessaroCli",
                                     "ККТ %1 не подтвердила операцию (%2): она могла быть выполнена; выполнена ли она, "
                                     "покажет %3")
             .arg(m_options.linkText(), what, checkCommand(cmdCode)),
         extra);
}

void CliSession::runSteps(int mode, const QList<FrCommandStep> &steps, AnswersHandler done)
{
    // Replaces any earlier handler. m_steps is kept for step names and for tracking completed
    // changes in onStepFinished.
    m_answersHandler = std::move(done);
    m_steps = steps;
    // A run the runner does not accept counts as bad input (usage), with the runner's own reason.
    if (!m_runner->start(0, mode, steps))
        fail(CliExit::usage, m_runner->error());
}

void CliSession::onStepFinished(int, int step, QByteArray)
{
    // Only steps that change the register are recorded, so m_lastChange always names the most
    // recent completed change.
    if (step < 0 || step >= m_steps.size() || !FrCommandsController::changesRegister(m_steps.at(step).cmdCode))
        return;
    m_lastChange = m_steps.at(step);
    m_lastChange.name = stepName(m_lastChange.cmdCode);
}

bool CliSession::readBackTaken(quint8 code)
{
    // Only after a completed change, and only for wrongMode or receiptOpen: these on a later
    // read-back are taken to mean another session took the register between the change and the
    // check.
    if (m_lastChange.cmdCode == 0 || (code != FrProtocol::Error::wrongMode && code != FrProtocol::Error::receiptOpen))
        return false;
    const QString what = m_lastChange.name;
    QJsonObject extra = refusalJson(code);
    extra.insert(QStringLiteral("check"), checkCommand(m_lastChange.cmdCode));
    fail(CliExit::outcomeUnknown,
         QCoreApplication::translate("TessaroCli",
                                     "ККТ %1 выполнила операцию (%2), но проверка после нее отклонена (%3): с ККТ "
                                     "работает другой сеанс; что хранит ККТ, покажет %4")
             .arg(m_options.linkText(), what, FrRefusal(code).describe(), checkCommand(m_lastChange.cmdCode)),
         extra);
    return true;
}

void CliSession::onOperationSucceeded(int, QList<QByteArray> answers)
{
    if (m_finished)
        return;
    // The handler is moved out before it is called, so it can start the next operation and set a
    // new handler without that handler being cleared afterwards.
    AnswersHandler handler = std::move(m_answersHandler);
    m_answersHandler = nullptr;
    if (handler)
        handler(answers);
}

void CliSession::onOperationFailed(int, int step, FrOperationRunner::Failure failure, quint8 code, QString text)
{
    if (m_finished)
        return;
    switch (failure) {
    case FrOperationRunner::Failure::ModeChange:
        // A mode change that got no answer is a link failure; any other code is a refusal.
        if (code == FrAnswer::NoAnswer)
            noAnswer(QCoreApplication::translate("TessaroCli", "смена режима"));
        else
            refused(QCoreApplication::translate("TessaroCli", "смена режима"), code);
        return;
    case FrOperationRunner::Failure::PasswordError:
    case FrOperationRunner::Failure::Refused:
    case FrOperationRunner::Failure::BadAnswer: {
        const bool isStep = step >= 0 && step < m_steps.size();
        const QString what = isStep ? m_steps.at(step).name : QCoreApplication::translate("TessaroCli", "смена режима");
        // Checked in order: program pseudo-codes, then a read-back taken over by another session,
        // then a plain refusal.
        if (programFailure(what, isStep ? m_steps.at(step).cmdCode : modeChangeCode(), code))
            return;
        if (readBackTaken(code))
            return;
        refused(what, code);
        return;
    }
    case FrOperationRunner::Failure::Stopped:
        break;
    }
    // Only Failure::Stopped gets here. Its text comes from the runner.
    fail(CliExit::link, QCoreApplication::translate("TessaroCli", "Выполнение остановлено: %1").arg(text));
}

void CliSession::readCells(int mode, const QList<FrTableCell> &cells, const Interval &quietPeriod, CellsHandler done)
{
    m_cellsHandler = std::move(done);
    m_cells = cells;
    // Any previous batch is deleted and replaced, so its signals cannot reach this run.
    delete m_batch;
    m_batch = new FrCellBatch(m_controller.get(), quietPeriod, this);
    connect(m_batch, &FrCellBatch::finished, this, &CliSession::onCellsFinished);
    connect(m_batch, &FrCellBatch::stopped, this,
            [this] { fail(CliExit::link, QCoreApplication::translate("TessaroCli", "Чтение таблицы остановлено")); });
    // keepMode skips the mode switcher and goes straight to reading in the current mode.
    if (mode == FrOperationRunner::keepMode)
        onModeReached(quint8(0));
    else
        m_switcher->start(quint8(mode));
}

void CliSession::onModeReached(quint8)
{
    // The switcher may also report modes outside a cell read. Without a batch, or with one already
    // reading, this does nothing.
    if (m_finished || !m_batch || m_batch->isRunning())
        return;
    // read() returning false is reported as no cells to read.
    if (!m_batch->read(m_cells))
        fail(CliExit::usage, QCoreApplication::translate("TessaroCli", "Нет ячеек для чтения"));
}

void CliSession::onModeFailed(quint8, quint8 code, FrModeSwitcher::Failure failure)
{
    if (m_finished)
        return;
    switch (failure) {
    // Silence, a dropped link and a stop are all reported as no answer to the mode change.
    case FrModeSwitcher::Failure::NoAnswer:
    case FrModeSwitcher::Failure::LinkDown:
    case FrModeSwitcher::Failure::Stopped:
        noAnswer(QCoreApplication::translate("TessaroCli", "смена режима"));
        return;
    case FrModeSwitcher::Failure::Refused:
    case FrModeSwitcher::Failure::PasswordError:
    case FrModeSwitcher::Failure::BadAnswer:
        break;
    }
    if (programFailure(QCoreApplication::translate("TessaroCli", "смена режима"), modeChangeCode(), code))
        return;
    if (readBackTaken(code))
        return;
    refused(QCoreApplication::translate("TessaroCli", "смена режима"), code);
}

void CliSession::onCellsFinished(FrCellValues done, QList<FrTableCell> missing, FrCellRefusals refusals)
{
    if (m_finished)
        return;
    if (!refusals.isEmpty()) {
        // Only the first refused cell in key order is reported, even when several are refused.
        const FrTableCell cell = refusals.firstKey();
        if (programFailure(QCoreApplication::translate("TessaroCli", "ячейка %1").arg(cell.toString()),
                           FrCommands::readTableCell(cell.table, cell.row, cell.field).cmdCode,
                           refusals.first().code()))
            return;
        if (readBackTaken(refusals.first().code()))
            return;
        refused(QCoreApplication::translate("TessaroCli", "ячейка %1").arg(cell.toString()), refusals.first().code());
        return;
    }
    // Cells that got no answer at all end the run with exit code link, and the JSON lists them
    // under "missing".
    if (!missing.isEmpty()) {
        QJsonObject extra;
        QJsonArray names;
        for (const FrTableCell &cell : missing)
            names.append(cell.toString());
        extra.insert(QStringLiteral("missing"), names);
        fail(CliExit::link,
             QCoreApplication::translate("TessaroCli", "ККТ не ответила на чтение %1 ячеек: %2")
                 .arg(missing.size())
                 .arg(cellList(missing)),
             extra);
        return;
    }
    CellsHandler handler = std::move(m_cellsHandler);
    m_cellsHandler = nullptr;
    if (handler)
        handler(done);
}

void CliSession::noAnswer(const QString &what)
{
    fail(CliExit::link,
         QCoreApplication::translate("TessaroCli", "ККТ %1 не ответила (%2)").arg(m_options.linkText(), what));
}

void CliSession::succeed(QJsonObject json, const QString &text)
{
    // "ok" is added to whatever the command put in json.
    json.insert(QStringLiteral("ok"), true);
    finish(CliExit::ok, json, text);
}

void CliSession::fail(int exitCode, const QString &message, QJsonObject extra)
{
    // These three keys overwrite keys of the same name from the caller; the caller's other keys
    // stay.
    extra.insert(QStringLiteral("ok"), false);
    extra.insert(QStringLiteral("exit"), exitCode);
    extra.insert(QStringLiteral("error"), message);
    finish(exitCode, extra, QCoreApplication::translate("TessaroCli", "Ошибка: ") + message);
}

QJsonObject CliSession::refusalJson(quint8 code)
{
    return QJsonObject{{QStringLiteral("code"), hexCode(code)},
                       {QStringLiteral("registerText"), FrRefusal(code).text()}};
}

void CliSession::refused(const QString &what, quint8 code)
{
    fail(CliExit::refused,
         QCoreApplication::translate("TessaroCli", "ККТ отказала (%1): %2").arg(what, FrRefusal(code).describe()),
         refusalJson(code));
}

void CliSession::finish(int exitCode, const QJsonObject &json, const QString &text)
{
    // The first ending wins. Any later success, failure, timeout or signal is ignored.
    if (m_finished)
        return;
    m_finished = true;
    m_exitCode = exitCode;
    m_resultJson = json;
    m_resultText = text;
    m_timeout.stop();
    m_connectLimit.stop();
    // Disconnecting keeps late signals from the runner, switcher and batch from reaching this run.
    if (m_runner)
        m_runner->disconnect(this);
    if (m_switcher)
        m_switcher->disconnect(this);
    if (m_batch)
        m_batch->disconnect(this);
    // finished is held back until the register confirms the abort or the grace runs out. The
    // connection and the timer are set up before forceStopAll, so a confirmation that comes at
    // once is not missed.
    if (m_aborting && m_controller) {
        // The run ends when the register confirms the abort, or after a short grace when it does not answer.
        connect(m_controller.get(), &FrCommandsController::clearBufferComplete, this, &CliSession::onAbortConfirmed);
        m_abortGrace.start(Intervals::ms(CliIntervals::abortGrace));
        m_controller->forceStopAll();
        return;
    }
    emit finished(exitCode);
}

bool CliSession::printResult() const
{
    // Reports failure on any failed write or flush and on the stream's error flag, so a closed
    // pipe or a full disk counts as not printed.
    const auto put = [](FILE *stream, const QByteArray &text) {
        const bool written = std::fputs(text.constData(), stream) >= 0 && std::fputc('\n', stream) != EOF;
        return std::fflush(stream) == 0 && written && !std::ferror(stream);
    };
    bool printed = true;
    int error = 0;
    if (m_options.json) {
        printed = put(stdout, QJsonDocument(m_resultJson).toJson(QJsonDocument::Compact));
        // errno is read right after the write to stdout, before the stderr write can change it.
        error = errno;
        // stdout keeps the one object; a failure is also told where a script's user sees it.
        if (m_exitCode != CliExit::ok)
            put(stderr, m_resultText.toUtf8());
    } else if (m_exitCode != CliExit::ok) {
        put(stderr, m_resultText.toUtf8());
    } else if (!m_options.quiet) {
        printed = put(stdout, m_resultText.toUtf8());
        error = errno;
    }
    if (printed)
        return true;
    // What the register did must not be lost with the output: a caller that reads only the status sees a failure.
    const QString outcome =
        m_exitCode == CliExit::ok ? m_resultText : m_resultJson.value(QStringLiteral("error")).toString();
    put(stderr, QCoreApplication::translate("TessaroCli", "Ошибка: результат не записан в стандартный вывод (%1). "
                                                          "Итог: %2")
                    .arg(QString::fromLocal8Bit(std::strerror(error)), outcome)
                    .toUtf8());
    return false;
}

int CliSession::exitCode(bool printed) const
{
    // Not printing only changes a success: an ok run becomes CliExit::output, and a failure keeps
    // its own code.
    return printed || m_exitCode != CliExit::ok ? m_exitCode : CliExit::output;
}
