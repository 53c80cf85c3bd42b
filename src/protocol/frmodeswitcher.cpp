#include "frmodeswitcher.h"

#include "frtaskerror.h"

#include "franswers.h"
#include "frcommandscontroller.h"
#include "frprotocol.h"
#include "src/core/intervals.h"
#include "src/core/logcategories.h"

using namespace FrProtocol;

FrModeSwitcher::FrModeSwitcher(FrCommandsController *controller, QObject *parent)
    : QObject(parent)
    , m_controller(controller)
{
    m_guard.setSingleShot(true);
    m_poll.setSingleShot(true);
    connect(&m_guard, &QTimer::timeout, this, &FrModeSwitcher::onGuardTimeout);
    connect(&m_poll, &QTimer::timeout, this, &FrModeSwitcher::pollState);
    if (!controller)
        return;
    connect(controller, &FrCommandsController::clearBufferComplete, this, &FrModeSwitcher::onClearBufferComplete);
    connect(controller, &FrCommandsController::assyncAnswer, this, &FrModeSwitcher::onAnswer);
    connect(controller, &FrCommandsController::assyncError, this, &FrModeSwitcher::onError);
    connect(controller, &FrCommandsController::taskDropped, this, &FrModeSwitcher::onError);
    connect(controller, &FrCommandsController::taskInProgress, this, &FrModeSwitcher::onInProgress);
    connect(controller, &FrCommandsController::needForceStopAll, this, &FrModeSwitcher::stop);
}

FrModeSwitcher::~FrModeSwitcher() = default;

void FrModeSwitcher::start(quint8 mode, Entry entry)
{
    reset();
    m_running = true;
    m_entry = entry;
    m_requested = mode;
    m_target = mode;
    m_restarts = 0;
    begin();
}

void FrModeSwitcher::stop()
{
    if (m_running)
        finishFailed(255, Failure::Stopped);
}

void FrModeSwitcher::begin()
{
    m_waiting.clear();
    m_poll.stop();
    m_settling = false;
    m_entered = false;
    m_target = m_requested;
    m_prove = m_entry == Entry::ProvePassword && m_controller && !m_controller->isModePasswordProven();
    if (!m_controller) {
        finishFailed(FrAnswer::NoAnswer, Failure::LinkDown);
        return;
    }
    // Whatever is left in the register's buffer belongs to the mode being left.
    m_awaitingClear = true;
    m_guard.start(Intervals::ms(Intervals::modeChangeGuard));
    m_controller->sendClearBufferCommand();
}

void FrModeSwitcher::await(quint8 tid, quint8 cmdCode, bool armGuard)
{
    if (m_waiting.contains(tid))
        qCDebug(lcProtocol) << "WARNING"
                            << "WAIT TID ALREADY EXISTS" << tid;
    m_waiting.insert(tid, cmdCode);
    // Every step has the whole guard interval for its answer.
    if (armGuard)
        m_guard.start(Intervals::ms(Intervals::modeChangeGuard));
}

void FrModeSwitcher::onClearBufferComplete()
{
    if (!m_running || !m_awaitingClear)
        return;
    m_awaitingClear = false;
    sendStateRequest();
}

void FrModeSwitcher::sendStateRequest()
{
    if (!m_running || !m_controller)
        return;
    await(m_controller->sendGetFrStateCommand(false), Command::state);
}

void FrModeSwitcher::pollState()
{
    // Polls share the guard interval of the step they wait for, so a register that never switches still ends.
    if (!m_running || !m_controller)
        return;
    await(m_controller->sendGetFrStateCommand(false), Command::state, false);
}

void FrModeSwitcher::onAnswer(quint8 tid, QByteArray ba)
{
    const auto it = m_waiting.find(tid);
    if (it == m_waiting.end())
        return;
    const quint8 cmdCode = it.value();
    m_waiting.erase(it);
    if (!m_running)
        return;
    // A finished task may still carry a refusal in its answer: the mode is never taken as reached on it.
    const FrTaskError error = FrTaskError::fromAnswer(cmdCode, ba);
    if (error.isError()) {
        if (stayInMode(cmdCode, error.code))
            return;
        finishFailed(error.code, error.kind == FrTaskError::Kind::Password    ? Failure::PasswordError
                                 : error.kind == FrTaskError::Kind::BadAnswer ? Failure::BadAnswer
                                                                              : Failure::Refused);
        return;
    }
    switch (cmdCode) {
    case Command::state: {
        const FrStateInfo state(ba);
        if (m_target == currentMode)
            m_target = state.mode();
        // The selection mode takes no password; any other is entered again until the password is proven.
        if (state.mode() == m_target &&
            (!m_prove || m_entered || m_target == Mode::selection || m_controller->isModePasswordProven())) {
            finishReached();
            break;
        }
        if (m_settling && state.modeByte() == m_settleFrom) {
            // The register took the command but still reports the mode it is leaving.
            m_poll.start(Intervals::ms(Intervals::modeChangeStatePoll));
            break;
        }
        m_settling = false;
        m_lastModeByte = state.modeByte();
        if (state.modeByte() != 0)
            await(m_controller->sendModeExitCommand(), Command::modeExit);
        else
            await(m_controller->sendSetModeCommand(m_target), Command::setMode);
        break;
    }
    case Command::setMode:
        m_entered = true;
        Q_FALLTHROUGH();
    case Command::modeExit:
        m_settling = true;
        m_settleFrom = m_lastModeByte;
        sendStateRequest();
        break;
    default:
        break;
    }
}

void FrModeSwitcher::onInProgress(quint8 tid)
{
    // A register that says it is working on the step is not a silent one: the step gets its whole guard again.
    if (m_running && m_waiting.contains(tid) && m_guard.isActive())
        m_guard.start(Intervals::ms(Intervals::modeChangeGuard));
}

void FrModeSwitcher::onError(quint8 tid, QByteArray ba)
{
    const auto it = m_waiting.find(tid);
    if (it == m_waiting.end())
        return;
    const quint8 cmdCode = it.value();
    m_waiting.erase(it);
    if (!m_running)
        return;
    const quint8 code = ba.size() < 2 ? FrAnswer::NoAnswer : quint8(ba.at(1));
    const bool coded = !ba.isEmpty() && quint8(ba.at(0)) == answerMarker && code != 0;
    if (stayInMode(cmdCode, code))
        return;
    if (!coded)
        finishFailed(code, Failure::BadAnswer);
    else
        finishFailed(code, code == Error::wrongPassword ? Failure::PasswordError : Failure::Refused);
}

bool FrModeSwitcher::stayInMode(quint8 cmdCode, quint8 code)
{
    // Leaving a mode the register is already in was only to prove the password; an open receipt keeps the
    // register in it, and the receipt can only be finished there.
    if (cmdCode != Command::modeExit || code != Error::receiptOpen || m_lastModeByte == 0 ||
        (m_lastModeByte & 0x0F) != m_target)
        return false;
    qCWarning(lcProtocol) << "MODE_PASSWORD_UNPROVEN_RECEIPT_OPEN" << m_target;
    finishReached();
    return true;
}

void FrModeSwitcher::onGuardTimeout()
{
    if (!m_running)
        return;
    qCDebug(lcProtocol) << "WAIT_STATE_TIMEOUT";
    if (!m_controller) {
        finishFailed(FrAnswer::NoAnswer, Failure::LinkDown);
        return;
    }
    // A link that went down is being connected again: its restarts wait for it like those of a silent register.
    if (!m_controller->isConnected() && (m_controller->threadCount() == 0 || m_restarts >= maxRestarts)) {
        finishFailed(FrAnswer::NoAnswer, Failure::LinkDown);
        return;
    }
    if (m_restarts >= maxRestarts) {
        qCWarning(lcProtocol) << "MODE_CHANGE_NO_ANSWER" << m_target << "RESTARTS=" << m_restarts;
        finishFailed(FrAnswer::NoAnswer, Failure::NoAnswer);
        return;
    }
    ++m_restarts;
    begin();
}

void FrModeSwitcher::reset()
{
    m_running = false;
    m_awaitingClear = false;
    m_settling = false;
    m_waiting.clear();
    m_guard.stop();
    m_poll.stop();
}

void FrModeSwitcher::finishReached()
{
    const quint8 mode = m_target;
    reset();
    emit modeReached(mode);
}

void FrModeSwitcher::finishFailed(quint8 code, Failure failure)
{
    const quint8 mode = m_target;
    reset();
    if (failure == Failure::PasswordError)
        emit passwordError(mode);
    emit failed(mode, code, failure);
}
