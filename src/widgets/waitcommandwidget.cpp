/*
 * Base of the register screens. Each screen takes its host from the nearest enclosing screen, else
 * the open scope, else the detached host, and reaches the commands controller through that host.
 * Screens that send raw commands register each transaction id with addWaitTid(). The controller's
 * answer, error and dropped-task signals stay connected only while ids are awaited, and each
 * matching id is removed before the screen's handler runs. Mode changes go through a
 * FrModeSwitcher whose outcome ends in frModeChanged(). operationRunner() makes one runner on
 * demand that shows and hides the host's wait message.
 */
#include "waitcommandwidget.h"

#include "screenhost.h"
#include "src/core/logcategories.h"
#include "src/protocol/franswers.h"
#include "src/protocol/froperationrunner.h"
#include "src/ui/userprompts.h"

#include <QDebug>
#include <QTextCodec>

namespace {
// The host of the nearest screen this one is built inside, else of the open scope, else the detached one.
ScreenHost *hostFor(QWidget *parent)
{
    // Walks up the parents, so nested screens share the outer screen's host.
    for (QWidget *w = parent; w; w = w->parentWidget()) {
        if (auto *screen = qobject_cast<WaitCommandWidget *>(w))
            return screen->host();
    }
    if (ScreenHost *host = ScreenHostScope::current())
        return host;
    return ScreenHost::detached();
}
} // namespace

WaitCommandWidget::WaitCommandWidget(QWidget *parent)
    : QWidget(parent)
    , m_host(hostFor(parent))
{
    // The decoder and encoder belong to this widget and are deleted in the destructor.
    m_codec = QTextCodec::codecForName("CP866");
    m_decoder = m_codec->makeDecoder();
    m_encoder = m_codec->makeEncoder();
    FrCommandsController *ctrl = controller();
    connect(ctrl, &FrCommandsController::needForceStopAll, this, &WaitCommandWidget::p_forceStopAllHandler);
    // Made after the force-stop hook above: on a force stop the screen's own handler runs first, then the
    // switcher reports the mode change it ends.
    m_switcher = new FrModeSwitcher(ctrl, this);
    connect(m_switcher, &FrModeSwitcher::modeReached, this, &WaitCommandWidget::p_modeReached);
    connect(m_switcher, &FrModeSwitcher::failed, this, &WaitCommandWidget::p_modeFailed);
}

WaitCommandWidget::~WaitCommandWidget()
{
    delete m_decoder;
    delete m_encoder;
}

FrCommandsController *WaitCommandWidget::controller() const
{
    return m_host->commandsController();
}

void WaitCommandWidget::connectWaitPair(bool on)
{
    if (!on) {
        disconnect(m_answerConnection);
        disconnect(m_errorConnection);
        disconnect(m_droppedConnection);
        return;
    }
    // Each connection is made only when not already held, so no handler is connected twice.
    if (!m_answerConnection)
        m_answerConnection = connect(controller(), &FrCommandsController::assyncAnswer, this,
                                     &WaitCommandWidget::frCommandTidAnswerHandler);
    if (!m_errorConnection)
        m_errorConnection = connect(controller(), &FrCommandsController::assyncError, this,
                                    &WaitCommandWidget::frCommandTidErrorHandler);
    // A task dropped by a password error ends like a failed one, so that no screen waits for it forever.
    if (!m_droppedConnection)
        m_droppedConnection = connect(controller(), &FrCommandsController::taskDropped, this,
                                      &WaitCommandWidget::frCommandTidErrorHandler);
}

void WaitCommandWidget::addWaitTid(quint8 tid, quint8 cmdCode)
{
    // The first awaited id connects the signals.
    if (m_waitList.isEmpty())
        connectWaitPair(true);
    // Re-adding an awaited id, say 7, logs a warning and replaces its command code, leaving one
    // entry.
    if (m_waitList.remove(tid) > 0)
        qCDebug(lcScreens) << "WARNING"
                           << "WAIT TID ALREADY EXISTS" << tid;
    m_waitList.insert(tid, cmdCode);
}

void WaitCommandWidget::addWaitTid(CommandSendInfo info)
{
    addWaitTid(info.tid, info.cmdCode);
}

void WaitCommandWidget::frCommandTidAnswerHandler(quint8 tid, QByteArray ba)
{
    const auto it = m_waitList.find(tid);
    // The controller signals every connected screen, so ids this screen does not await are
    // ignored.
    if (it == m_waitList.end())
        return;
    const quint8 cmdCode = it.value();
    // The id is erased, and the signals disconnected if none remain, before the handler runs. A
    // handler that sends a new command and awaits it connects again from a clean state.
    m_waitList.erase(it);
    if (m_waitList.isEmpty())
        connectWaitPair(false);
    frCommandAnswerHandler(cmdCode, tid, ba);
}

void WaitCommandWidget::frCommandTidErrorHandler(quint8 tid, QByteArray ba)
{
    const auto it = m_waitList.find(tid);
    if (it == m_waitList.end())
        return;
    const quint8 cmdCode = it.value();
    m_waitList.erase(it);
    if (m_waitList.isEmpty())
        connectWaitPair(false);
    frCommandErrorHandler(cmdCode, tid, ba);
}

void WaitCommandWidget::frCommandErrorHandler(quint8, quint8, QByteArray) {}

void WaitCommandWidget::forceStopHandler() {}

bool WaitCommandWidget::ensureConnection()
{
    // An open link returns true without asking. Otherwise the host asks the user, and that answer
    // decides.
    return controller()->isConnected() || m_host->askToConnect(this);
}

FrOperationRunner *WaitCommandWidget::operationRunner()
{
    // One runner per widget; every caller shares it and its signals.
    if (m_runner)
        return m_runner;
    m_runner = new FrOperationRunner(controller(), this);
    m_runner->setLinkCheck([this] { return ensureConnection(); });
    connect(m_runner, &FrOperationRunner::waitMessageRequested, this,
            [this](const QString &text) { m_host->showWaitMessage(text); });
    connect(m_runner, &FrOperationRunner::waitMessageDone, this, [this] { m_host->hideWaitMessage(); });
    return m_runner;
}

void WaitCommandWidget::changeFrMode(quint8 mode, FrModeSwitcher::Entry entry)
{
    // With no connection the switch is not started and frModeChanged() is not called.
    if (!ensureConnection())
        return;
    m_switcher->start(mode, entry);
}

void WaitCommandWidget::p_modeReached(quint8 mode)
{
    frModeChanged(mode, false, 0);
}

void WaitCommandWidget::p_modeFailed(quint8 mode, quint8 code, FrModeSwitcher::Failure failure)
{
    // The register said why: the user is told so. Other ends (no answer, a stop) are the screen's to word.
    if (failure == FrModeSwitcher::Failure::Refused || failure == FrModeSwitcher::Failure::PasswordError)
        m_host->prompts().warning(this, tr("Внимание"),
                                  tr("При смене режима произошла ошибка. ") + errorCodeText(code));
    // Every failure still reaches frModeChanged() with failed set, after any warning.
    frModeChanged(mode, true, code);
}

void WaitCommandWidget::p_forceStopAllHandler()
{
    // Forwards the controller's stop-all to the overridable forceStopHandler().
    forceStopHandler();
}

void WaitCommandWidget::frModeChanged(quint8 mode, bool failed, quint8 code)
{
    qCDebug(lcScreens) << "FR_MODE_CHANGE_RESULT" << mode << (failed ? "true" : "false") << code;
}
