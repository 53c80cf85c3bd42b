/*
 * Runs the shared read and save cycle of the cell-setting pages. Every operation starts in
 * changeMode(), which records it in m_operation and asks for a mode change. frModeChanged() then
 * starts the batch read or write once programming mode is reached. onBatchFinished() routes the
 * batch results by the recorded operation and by whether the batch is writing: a load may chain
 * one further read of following cells, and a write is followed by a read-back that is compared
 * with the writes before doAfterSave(). Unsuccessful endings go through fail(), which clears the
 * operation and sends readFinished(false) or saveFinished(false).
 */
#include "cellsettingspage.h"

#include "cellbatchtexts.h"
#include "src/core/intervals.h"
#include "src/core/logcategories.h"
#include "src/protocol/frprotocol.h"
#include "src/ui/userprompts.h"
#include "src/widgets/screenhost.h"

CellSettingsPage::CellSettingsPage(const FrCellBatch::Decoder &decode, const FrCellBatch::Labeller &label,
                                   QWidget *parent)
    : WaitCommandWidget(parent)
    , m_decode(decode)
    , m_label(label)
    , m_batch(controller(), Intervals::tableReadQuiet)
{
    // Each batch outcome is handled by the operation recorded in m_operation, so that field must
    // be set before the batch starts.
    connect(&m_batch, &FrCellBatch::finished, this, &CellSettingsPage::onBatchFinished);
    connect(&m_batch, &FrCellBatch::stopped, this, &CellSettingsPage::onBatchStopped);
    connect(&m_batch, &FrTaskBatch::repeating, this, &CellSettingsPage::onRepeating);
}

CellSettingsPage::~CellSettingsPage() = default;

void CellSettingsPage::showWaitMessage(const QString &text)
{
    host()->showWaitMessage(text);
}

void CellSettingsPage::hideWaitMessage()
{
    host()->hideWaitMessage();
}

// With no following cells, a load ends after its first batch.
QList<FrTableCell> CellSettingsPage::doFollowingCells(const FrCellValues &) const
{
    return {};
}

// A save ends complete as soon as the read-back matches the writes.
void CellSettingsPage::doAfterSave()
{
    finishSave(true);
}

void CellSettingsPage::doApplied(bool) {}

void CellSettingsPage::finishSave(bool complete)
{
    emit saveFinished(complete);
}

void CellSettingsPage::startRead()
{
    // A running batch and a pending mode change both count as busy, so a repeated click is
    // dropped, not queued.
    if (m_batch.isRunning() || isModeChangePending())
        return;
    changeMode(Operation::Load, FrProtocol::Mode::programming, m_texts.modeWait);
}

void CellSettingsPage::startSave()
{
    if (m_batch.isRunning() || isModeChangePending())
        return;
    // Until a read has filled the form, its defaults would overwrite the register's settings.
    if (!m_loaded) {
        host()->prompts().warning(this, m_texts.title, m_texts.notLoaded);
        return;
    }
    QString error;
    // The writes are kept in m_writes so that the read-back is later compared with exactly these
    // values.
    if (!doWrites(&m_writes, &error)) {
        host()->prompts().warning(this, m_texts.title, error);
        return;
    }
    changeMode(Operation::Save, FrProtocol::Mode::programming, m_texts.modeWait);
}

void CellSettingsPage::applyInMode(quint8 mode, const QString &waitText)
{
    changeMode(Operation::Apply, mode, waitText);
}

void CellSettingsPage::changeMode(Operation operation, quint8 mode, const QString &waitText)
{
    m_operation = operation;
    showWaitMessage(waitText);
    // A load enters the mode as needed, while a save or an apply must prove the password.
    changeFrMode(mode,
                 operation == Operation::Load ? FrModeSwitcher::Entry::AsNeeded : FrModeSwitcher::Entry::ProvePassword);
    // No mode change under way and no outcome: the user did not let the link come up.
    if (m_operation == operation && !isModeChangePending())
        fail(operation);
}

void CellSettingsPage::fail(Operation operation)
{
    // The operation is cleared before the signal, so a slot that starts a new read or save is not
    // overwritten afterwards.
    m_operation = Operation::None;
    if (operation == Operation::Load)
        emit readFinished(false);
    else if (operation != Operation::None)
        emit saveFinished(false);
}

void CellSettingsPage::frCommandAnswerHandler(quint8, quint8, QByteArray) {}

void CellSettingsPage::frModeChanged(quint8 mode, bool failed, quint8 code)
{
    // The base class handles the mode change first; the wait message is hidden on every outcome.
    WaitCommandWidget::frModeChanged(mode, failed, code);
    hideWaitMessage();
    // Kept in a local because fail() and the branches below reset m_operation.
    const Operation operation = m_operation;
    // An apply ends on any mode-change outcome, complete only when it did not fail, and shows no
    // mode warning.
    if (operation == Operation::Apply) {
        m_operation = Operation::None;
        doApplied(!failed);
        finishSave(!failed);
        return;
    }
    if (failed) {
        host()->prompts().warning(this, m_texts.title, m_texts.modeFailed);
        fail(operation);
        return;
    }
    // Only programming mode starts a batch; any other mode reported here leaves the load or save
    // waiting.
    if (mode != FrProtocol::Mode::programming)
        return;
    if (operation == Operation::Load) {
        showWaitMessage(m_texts.readWait);
        // A new load starts from empty values and may ask for its following cells again.
        m_loaded = false;
        m_followed = false;
        m_values.clear();
        m_batch.read(doCellsToRead(ReadKind::Load));
    } else if (operation == Operation::Save) {
        showWaitMessage(m_texts.saveWait);
        m_batch.write(m_writes);
    }
}

void CellSettingsPage::onBatchFinished(const FrCellValues &done, const QList<FrTableCell> &missing,
                                       const FrCellRefusals &refused)
{
    // The read-back is checked first because it is also a read; isWriting() then separates a save
    // from a load.
    if (m_operation == Operation::ReadBack)
        readBackFinished(done, missing, refused);
    else if (m_batch.isWriting())
        writeFinished(missing, refused);
    else
        loadFinished(done, missing, refused);
}

QString CellSettingsPage::problems(const QList<FrTableCell> &missing, const FrCellRefusals &refused) const
{
    return cellProblems(missing, refused, m_texts.cellsByRow);
}

void CellSettingsPage::loadFinished(const FrCellValues &done, const QList<FrTableCell> &missing,
                                    const FrCellRefusals &refused)
{
    // Values are merged because a load may take two batches, for example an interface cell first
    // and then the cells of that interface, and the form shows both.
    for (auto it = done.begin(); it != done.end(); ++it)
        m_values.insert(it.key(), it.value());
    const bool complete = missing.isEmpty() && refused.isEmpty();
    // Following cells are asked for at most once per load, and only after a complete first batch.
    if (complete && !m_followed) {
        m_followed = true;
        const QList<FrTableCell> following = doFollowingCells(m_values);
        if (!following.isEmpty()) {
            m_batch.read(following);
            return;
        }
    }
    hideWaitMessage();
    m_operation = Operation::None;
    // The form shows whatever did arrive, even when the load was incomplete.
    doShowValues(m_values);
    if (!complete) {
        const QString why = problems(missing, refused);
        qCWarning(lcScreens).noquote() << m_texts.readFailedLog << why;
        host()->prompts().warning(this, m_texts.title, m_texts.readFailed.arg(why));
        fail(Operation::Load);
        return;
    }
    // Only a complete load allows a later save.
    m_loaded = true;
    emit readFinished(true);
}

void CellSettingsPage::writeFinished(const QList<FrTableCell> &missing, const FrCellRefusals &refused)
{
    hideWaitMessage();
    if (!missing.isEmpty() || !refused.isEmpty()) {
        host()->prompts().warning(this, m_texts.title, m_texts.saveFailed.arg(problems(missing, refused)));
        fail(Operation::Save);
        return;
    }
    // What the page shows after a save is what the register holds: the cells are read again.
    m_operation = Operation::ReadBack;
    showWaitMessage(m_texts.readBackWait);
    m_batch.read(doCellsToRead(ReadKind::ReadBack));
}

void CellSettingsPage::readBackFinished(const FrCellValues &done, const QList<FrTableCell> &missing,
                                        const FrCellRefusals &refused)
{
    hideWaitMessage();
    m_operation = Operation::None;
    // The form shows what the register now holds, even if some cells failed to read back.
    doShowValues(done);
    if (!missing.isEmpty() || !refused.isEmpty()) {
        host()->prompts().warning(this, m_texts.title, m_texts.readBackFailed.arg(problems(missing, refused)));
        fail(Operation::ReadBack);
        return;
    }
    // Written and read values are named through the page's decoder and labeller, so a mismatch
    // lists the labels of the differing cells.
    const QString differing = FrCellBatch::differingLabels(m_writes, done, m_decode, m_label);
    if (!differing.isEmpty()) {
        host()->prompts().warning(this, m_texts.title, m_texts.differing.arg(differing));
        fail(Operation::ReadBack);
        return;
    }
    doAfterSave();
}

void CellSettingsPage::onBatchStopped()
{
    hideWaitMessage();
    // Both values are taken before m_operation is cleared, to choose the warning text and the
    // signal.
    const bool writing = m_batch.isWriting();
    const Operation operation = m_operation;
    m_operation = Operation::None;
    host()->prompts().warning(this, m_texts.stoppedTitle, writing ? m_texts.writeStopped : m_texts.readStopped);
    fail(operation);
}

void CellSettingsPage::onRepeating(int round)
{
    // round counts the silent rounds: the cells go out again for attempt round + 1.
    showWaitMessage((m_batch.isWriting() ? m_texts.saveWait : m_texts.readWait) + m_texts.attempt.arg(round + 1));
}
