/*
 * Runs a numbered batch of register commands. begin() opens items 0 to count-1, and sendItems()
 * asks the subclass for each command, mapping its TID to the item and its command code. The
 * controller's answers and errors are matched by TID. A zero result closes the item through
 * itemDone(); any other result goes to refuse(). A single-shot quiet timer, restarted on each of
 * our answers, counts silent rounds and resends what the controller lost. finish() hands the open
 * and refused items to batchFinished().
 */
#include "frtaskbatch.h"

#include "frtaskerror.h"

#include "franswers.h"
#include "src/core/logcategories.h"

FrTaskBatch::FrTaskBatch(FrCommandsController *controller, const Interval &quietPeriod, QObject *parent)
    : QObject(parent)
    , m_controller(controller)
    , m_quietPeriod(quietPeriod)
{
    m_quiet.setSingleShot(true);
    connect(&m_quiet, &QTimer::timeout, this, &FrTaskBatch::onQuietPeriodOver);
    // Without a controller no signals arrive, and sendItems() refuses every item as unanswered.
    if (!controller)
        return;
    connect(controller, &FrCommandsController::assyncAnswer, this, &FrTaskBatch::onAnswer);
    connect(controller, &FrCommandsController::assyncError, this, &FrTaskBatch::onError);
    connect(controller, &FrCommandsController::taskDropped, this, &FrTaskBatch::onDropped);
    connect(controller, &FrCommandsController::taskAccepted, this, &FrTaskBatch::onAccepted);
    connect(controller, &FrCommandsController::needForceStopAll, this, &FrTaskBatch::onForceStop);
}

FrTaskBatch::~FrTaskBatch() = default;

quint8 FrTaskBatch::resultCode(int, quint8 cmdCode, const QByteArray &answer) const
{
    return FrTaskError::fromAnswer(cmdCode, answer).code;
}

void FrTaskBatch::begin(int count)
{
    // Clears whatever a stopped or finished batch left behind before the new items are opened.
    reset();
    m_running = true;
    m_count = count;
    for (int item = 0; item < count; ++item)
        m_open.append(item);
    // The quiet period runs from the sending: a batch nobody answers ends too.
    m_quiet.start(Intervals::ms(m_quietPeriod));
    sendItems(m_open);
    // sendItems() may already have ended the batch through a refusal. If every item was refused
    // without ending it, m_open is empty here and the batch finishes at once.
    if (m_running)
        finishIfComplete();
}

void FrTaskBatch::sendItems(const QList<int> &items)
{
    for (int item : items) {
        const CommandSendInfo info = m_controller ? sendItem(item) : CommandSendInfo();
        if (!info.isValid()) {
            // A command the controller did not take counts as a refusal with FrAnswer::NoAnswer.
            refuse(item, FrAnswer::NoAnswer);
            // reset() has cleared everything once a refusal ends the batch, so the loop must stop.
            if (!m_running)
                return;
            continue;
        }
        m_tids.insert(info.tid, item);
        m_cmdCodes.insert(info.tid, info.cmdCode);
    }
}

void FrTaskBatch::onAnswer(quint8 tid, QByteArray ba)
{
    if (!m_running)
        return;
    const auto it = m_tids.find(tid);
    if (it == m_tids.end()) {
        // Another task finished: the register is working through the queue ahead of (or beside) ours.
        m_activity = true;
        return;
    }
    const int item = it.value();
    m_tids.erase(it);
    const quint8 cmdCode = m_cmdCodes.take(tid);
    // An answer for an item that is no longer open is dropped once its TID is forgotten.
    if (!m_open.contains(item))
        return;
    // Any answer of ours means the register is alive, so the silent rounds start over.
    m_round = 0;
    const quint8 code = resultCode(item, cmdCode, ba);
    if (code == 0) {
        m_open.removeAll(item);
        itemDone(item, ba);
    } else {
        refuse(item, code);
    }
    if (!m_running)
        return;
    m_quiet.start(Intervals::ms(m_quietPeriod));
    finishIfComplete();
}

void FrTaskBatch::onError(quint8 tid, QByteArray ba)
{
    if (!m_running)
        return;
    const auto it = m_tids.find(tid);
    if (it == m_tids.end()) {
        m_activity = true;
        return;
    }
    const int item = it.value();
    m_tids.erase(it);
    m_cmdCodes.remove(tid);
    if (!m_open.contains(item))
        return;
    m_round = 0;
    refuse(item, FrTaskError::fromErrorData(ba).code);
    if (!m_running)
        return;
    m_quiet.start(Intervals::ms(m_quietPeriod));
    finishIfComplete();
}

void FrTaskBatch::onDropped(quint8 tid, QByteArray ba)
{
    if (!m_running || !m_tids.contains(tid))
        return;
    // A dropped task of ours is refused just like an error; the TIDs of other tasks are ignored.
    onError(tid, ba);
}

void FrTaskBatch::onAccepted(quint8 tid)
{
    if (m_running && m_tids.contains(tid))
        m_accepted.start();
}

void FrTaskBatch::refuse(int item, quint8 code)
{
    m_open.removeAll(item);
    m_refused.insert(item, FrRefusal(code));
    qCWarning(lcProtocol).noquote() << "BATCH_ITEM_REFUSED ITEM=" << item << FrRefusal(code).describe();
    // When refusals end the batch, the items still open are reported missing and their queued
    // tasks are withdrawn.
    if (refusalEndsBatch())
        finish();
}

void FrTaskBatch::finishIfComplete()
{
    if (m_open.isEmpty())
        finish();
}

void FrTaskBatch::onQuietPeriodOver()
{
    if (!m_running)
        return;
    // A task of ours taken less than a poll cycle ago is answered when the controller polls for it.
    const bool polling = m_accepted.isValid() && m_accepted.elapsed() < Intervals::ms(Intervals::commandPoll) +
                                                                            Intervals::ms(Intervals::commandResend);
    // Activity or a recent acceptance resets the count; only a silent period adds a round. The
    // batch ends on the first silent period after maxRounds.
    if (m_activity || polling) {
        m_activity = false;
        m_round = 0;
    } else {
        ++m_round;
    }
    if (m_round > maxRounds) {
        qCWarning(lcProtocol) << "BATCH_NO_ANSWER COUNT=" << m_open.size() << "ROUNDS=" << maxRounds;
        finish();
        return;
    }
    // What the controller still holds is on its way; only what it lost (its buffer was emptied) is sent again.
    QList<int> lost;
    // Forgets the TIDs the controller no longer holds, so their items count as lost.
    for (auto it = m_tids.begin(); it != m_tids.end();) {
        if (m_controller && m_controller->hasTask(it.key())) {
            ++it;
            continue;
        }
        m_cmdCodes.remove(it.key());
        it = m_tids.erase(it);
    }
    for (int item : qAsConst(m_open))
        if (!m_tids.values().contains(item))
            lost.append(item);
    qCDebug(lcProtocol) << "BATCH_ROUND" << m_round << "OPEN=" << m_open.size() << "RESEND=" << lost.size();
    // A slot on repeating() may call stop(), so m_running is checked again afterwards.
    if (m_round > 0)
        emit repeating(m_round);
    if (!m_running)
        return;
    m_quiet.start(Intervals::ms(m_quietPeriod));
    sendItems(lost);
    if (m_running)
        finishIfComplete();
}

void FrTaskBatch::withdrawQueued()
{
    if (m_controller && !m_tids.isEmpty())
        m_controller->dropTasks(m_tids.keys());
}

void FrTaskBatch::finish()
{
    withdrawQueued();
    // Copied first because reset() clears both lists. batchFinished() runs after the reset, so a
    // slot reacting to it may start a new batch.
    const QList<int> missing = m_open;
    const QMap<int, FrRefusal> refused = m_refused;
    reset();
    batchFinished(missing, refused);
}

void FrTaskBatch::stop()
{
    if (!m_running)
        return;
    // Unlike finish(), this reports nothing through batchFinished(); only stopped() is emitted.
    withdrawQueued();
    reset();
    emit stopped();
}

void FrTaskBatch::onForceStop()
{
    if (!m_running)
        return;
    // Leaves the controller's queue as it is and only forgets our TIDs.
    reset();
    emit stopped();
}

void FrTaskBatch::reset()
{
    m_running = false;
    m_activity = false;
    m_accepted.invalidate();
    m_round = 0;
    m_count = 0;
    m_tids.clear();
    m_cmdCodes.clear();
    m_open.clear();
    m_refused.clear();
    // Stopping the timer keeps a pending timeout from reaching the next batch.
    m_quiet.stop();
}
