/*
 * Drives one register operation as a small state machine. start() checks everything first, then
 * either sends the first step at once or hands the mode change to m_switcher, whose modeReached()
 * leads to sendStep(). Each sendStep() moves m_step on and sends one command, keeping its tid in
 * m_tid. onAnswer(), onError() and onDropped() accept only that tid, and a good answer sends the
 * next step until the list runs out. m_step stays -1 while the mode change runs, which is how the
 * slots tell a switcher report from a step answer; every ending goes through fail() or the last
 * branch of sendStep(), and both reset() before they emit.
 */
#include "froperationrunner.h"

#include "franswers.h"
#include "frcommandscontroller.h"
#include "frprotocol.h"
#include "frtaskerror.h"
#include "src/core/logcategories.h"

FrOperationRunner::FrOperationRunner(FrCommandsController *controller, QObject *parent)
    : QObject(parent)
    , m_controller(controller)
    , m_switcher(controller)
{
    // Registering Failure under its qualified name lets failed() carry it across queued
    // connections.
    qRegisterMetaType<FrOperationRunner::Failure>("FrOperationRunner::Failure");
    // The switcher is wired even without a controller; only the controller's own signals depend on
    // it being there.
    connect(&m_switcher, &FrModeSwitcher::modeReached, this, &FrOperationRunner::onModeReached);
    connect(&m_switcher, &FrModeSwitcher::failed, this, &FrOperationRunner::onModeFailed);
    // With no controller no answer can ever arrive; sendStep() ends the operation with a NoAnswer
    // failure instead.
    if (!controller)
        return;
    connect(controller, &FrCommandsController::assyncAnswer, this, &FrOperationRunner::onAnswer);
    connect(controller, &FrCommandsController::assyncError, this, &FrOperationRunner::onError);
    // A dropped task is routed to the same handling as an error, through onDropped().
    connect(controller, &FrCommandsController::taskDropped, this, &FrOperationRunner::onDropped);
    connect(controller, &FrCommandsController::needForceStopAll, this, &FrOperationRunner::onForceStop);
}

FrOperationRunner::~FrOperationRunner() = default;

quint8 FrOperationRunner::resultCode(quint8 cmdCode, const QByteArray &answer)
{
    return answerResultCode(cmdCode, answer);
}

bool FrOperationRunner::start(int operation, int mode, const QList<FrCommandStep> &steps, const QString &modeWaitText)
{
    // Cleared first, so a start refused only by the link check leaves error() empty.
    m_error.clear();
    // A second start() leaves the running operation's state untouched; only m_error changes.
    if (m_running) {
        m_error = tr("Предыдущая операция еще выполняется");
        return false;
    }
    if (steps.isEmpty()) {
        m_error = tr("Операция без команд");
        return false;
    }
    // 0..15 is the range of the mode byte's low nibble; keepMode (-1) is the only value outside it
    // that is let through.
    if (mode != keepMode && (mode < 0 || mode > 0x0F)) {
        m_error = tr("Неверный режим ККТ: %1").arg(mode);
        return false;
    }
    // Every parameter is checked before the first frame of the operation, the mode change included.
    for (const FrCommandStep &step : steps) {
        if (step.params.isOk())
            continue;
        m_error = step.name.isEmpty() ? step.params.error() : step.name + QStringLiteral(": ") + step.params.error();
        return false;
    }
    // The link check comes after validation, so a refused operation never asks the user to
    // connect; it then emits waitMessageDone() but neither succeeded() nor failed(), since nothing
    // started.
    if (m_linkCheck && !m_linkCheck()) {
        emit waitMessageDone();
        return false;
    }
    m_running = true;
    m_operation = operation;
    m_steps = steps;
    // -1 marks the mode-change phase; sendStep() raises it to 0 for the first command.
    m_step = -1;
    m_answers.clear();

    const bool prove = needsPasswordProof(steps);
    // The switcher is skipped only when the current mode is kept and no step needs the mode
    // password proven.
    if (mode == keepMode && !prove) {
        sendStep();
        return true;
    }
    // The mode wait text is optional; when it is shown, m_waitShown makes later steps without a
    // text of their own show a generic one.
    if (!modeWaitText.isEmpty()) {
        m_waitShown = true;
        emit waitMessageRequested(modeWaitText);
    }
    // A change made in the mode some earlier session left the register in is made only after the register took
    // this session's password: that mode is entered again first.
    m_switcher.start(mode == keepMode ? FrModeSwitcher::currentMode : static_cast<quint8>(mode),
                     prove ? FrModeSwitcher::Entry::ProvePassword : FrModeSwitcher::Entry::AsNeeded);
    return true;
}

bool FrOperationRunner::needsPasswordProof(const QList<FrCommandStep> &steps) const
{
    // No controller, or a password already proven on this link, means no proof is needed whatever
    // the steps are.
    if (!m_controller || m_controller->isModePasswordProven())
        return false;
    for (const FrCommandStep &step : steps)
        if (FrCommandsController::changesRegister(step.cmdCode))
            return true;
    return false;
}

void FrOperationRunner::stop()
{
    if (!m_running)
        return;
    // While the switcher runs, the runner's state stays as it is until onModeFailed() receives the
    // switcher's Stopped report.
    if (m_switcher.isRunning()) {
        m_switcher.stop(); // reports back through onModeFailed
        return;
    }
    // The sent task is dropped at the controller; fail() then clears m_tid, so any late answer for
    // it is ignored.
    if (m_controller && m_tid != 0)
        m_controller->dropTasks({m_tid});
    fail(m_step, Failure::Stopped, 255, tr("Операция остановлена"));
}

void FrOperationRunner::sendStep()
{
    ++m_step;
    // Past the last step, for example m_step reaching 3 after the third of three answers, the
    // operation succeeds; operation and answers are copied because reset() clears them before the
    // signals go out.
    if (m_step >= m_steps.size()) {
        const int operation = m_operation;
        const QList<QByteArray> answers = m_answers;
        reset();
        emit waitMessageDone();
        emit succeeded(operation, answers);
        return;
    }
    const FrCommandStep &step = m_steps.at(m_step);
    // The wait message says what is being waited for: once the mode is reached, the command, not the mode change.
    QString waitText = step.waitText;
    // The generic text is used only when a wait message is already up, so an operation that never
    // asked for one never shows one.
    if (waitText.isEmpty() && m_waitShown)
        waitText = tr("%1: ожидание ответа ККТ").arg(commandName(step.cmdCode));
    if (!waitText.isEmpty()) {
        m_waitShown = true;
        emit waitMessageRequested(waitText);
    }
    if (!m_controller) {
        fail(m_step, Failure::BadAnswer, FrAnswer::NoAnswer, errorCodeText(FrAnswer::NoAnswer));
        return;
    }
    // A non-zero m_tid means a command is outstanding; stop() and onForceStop() rely on that.
    m_tid = m_controller->sendFrCommand(step.cmdCode, step.params.data()).tid;
}

void FrOperationRunner::onModeReached(quint8)
{
    // Only the mode phase reacts, so a late or repeated modeReached() after the steps began does
    // not restart them.
    if (m_running && m_step < 0)
        sendStep();
}

void FrOperationRunner::onModeFailed(quint8 mode, quint8 code, FrModeSwitcher::Failure failure)
{
    // Reports arriving once steps are running, or when idle, belong to no mode change of this
    // runner and are ignored.
    if (!m_running || m_step >= 0)
        return;
    switch (failure) {
    case FrModeSwitcher::Failure::PasswordError:
        fail(-1, Failure::PasswordError, code, errorCodeText(code));
        break;
    case FrModeSwitcher::Failure::Stopped:
        fail(-1, Failure::Stopped, code, FrTaskError::stopped().text);
        break;
    case FrModeSwitcher::Failure::NoAnswer:
        // NoAnswer and LinkDown get texts of their own; the switcher's code is passed on unchanged
        // in every case.
        fail(-1, Failure::ModeChange, code, tr("ККТ не отвечает (режим %1)").arg(mode));
        break;
    case FrModeSwitcher::Failure::LinkDown:
        fail(-1, Failure::ModeChange, code, tr("Нет связи с ККТ"));
        break;
    case FrModeSwitcher::Failure::Refused:
    case FrModeSwitcher::Failure::BadAnswer:
        fail(-1, Failure::ModeChange, code, errorCodeText(code));
        break;
    }
}

void FrOperationRunner::onAnswer(quint8 tid, QByteArray ba)
{
    // Answers for other tasks, or arriving before the first step or after the end, are not this
    // runner's.
    if (!m_running || m_step < 0 || tid != m_tid)
        return;
    // Cleared before fail() or the next sendStep(), so the finished task is never dropped or
    // treated as still outstanding.
    m_tid = 0;
    const FrTaskError error = FrTaskError::fromAnswer(m_steps.at(m_step).cmdCode, ba);
    if (error.isError()) {
        // An answer that says no is a refusal, whatever its code.
        fail(m_step, error.kind == FrTaskError::Kind::BadAnswer ? Failure::BadAnswer : Failure::Refused, error.code,
             error.text);
        return;
    }
    m_answers.append(ba);
    // A slot on stepFinished() may call stop(); the m_running check keeps a stopped operation from
    // sending its next step.
    emit stepFinished(m_operation, m_step, ba);
    if (m_running)
        sendStep();
}

void FrOperationRunner::onError(quint8 tid, QByteArray ba)
{
    if (!m_running || m_step < 0 || tid != m_tid)
        return;
    m_tid = 0;
    const FrTaskError error = FrTaskError::fromErrorData(ba);
    // A register that did not answer counts as BadAnswer, a password error as PasswordError, and
    // every other kind as Refused.
    const Failure failure = error.kind == FrTaskError::Kind::NoAnswer   ? Failure::BadAnswer
                            : error.kind == FrTaskError::Kind::Password ? Failure::PasswordError
                                                                        : Failure::Refused;
    fail(m_step, failure, error.code, error.text);
}

void FrOperationRunner::onDropped(quint8 tid, QByteArray ba)
{
    // A dropped task carries error data, so it ends the step exactly as an error would.
    onError(tid, ba);
}

void FrOperationRunner::onForceStop()
{
    // A mode change under way is ended by the switcher itself, which reports through onModeFailed.
    if (m_running && m_step >= 0 && m_controller && m_tid != 0 && m_controller->isInFlight(m_tid) &&
        FrCommandsController::changesRegister(m_steps.at(m_step).cmdCode)) {
        // Stopped while the register had the command: it may have run it, as after a time-out.
        onError(m_tid, QByteArray(1, char(FrProtocol::answerMarker)).append(char(FrAnswer::OutcomeUnknown)));
        return;
    }
    // Outside a step (m_step -1) nothing is done here; the switcher ends the mode change on its
    // own.
    if (m_running && m_step >= 0) {
        const FrTaskError stop = FrTaskError::stopped();
        fail(m_step, Failure::Stopped, stop.code, stop.text);
    }
}

void FrOperationRunner::fail(int step, Failure failure, quint8 code, const QString &text)
{
    // The operation number and step name are taken before reset() clears them; step -1, the mode
    // change, logs an empty name.
    const int operation = m_operation;
    const QString stepName = step >= 0 && step < m_steps.size() ? m_steps.at(step).name : QString();
    qCWarning(lcProtocol).noquote() << "OPERATION_FAILED OP=" << operation << "STEP=" << step << stepName
                                    << "CODE=" << QString::number(code, 16) << text;
    // Resetting before emitting lets a slot on failed() start the next operation at once, which
    // start() would refuse while m_running is set.
    reset();
    emit waitMessageDone();
    emit failed(operation, step, failure, code, text);
}

void FrOperationRunner::reset()
{
    // m_error is left alone, so error() still describes the last start().
    m_running = false;
    m_operation = 0;
    m_steps.clear();
    m_step = -1;
    m_tid = 0;
    m_answers.clear();
    m_waitShown = false;
}
