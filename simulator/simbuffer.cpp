/*
 * Implements the register's task buffer. handleFrame dispatches on a message's first byte to add,
 * req, ack or an abort, and every answer goes out through m_send on the same link and frame ID
 * with a status byte first. add runs the command on SimRegister at once and keeps its answer in a
 * Task in m_tasks. When that task counts as finished is set by the options: a number of Req polls,
 * a busyMs timer, or at once. Finished tasks can also be reported unasked on the async frame ID.
 * Req reads a task's state, Ack removes it, and Abort empties the list.
 */
#include "simbuffer.h"

#include "simframing.h"
#include "simregister.h"

#include <QTimer>

namespace {
// The command code sits at message[5] and its parameters start at message[6].
constexpr int AddHeaderSize = 6; // 0xC1, flags, TID, access password (2 bytes), command code
constexpr quint16 AccessPassword = 0;
} // namespace

SimTaskBuffer::SimTaskBuffer(SimRegister &reg, Sender sender)
    : m_reg(reg)
    , m_send(std::move(sender))
{
    // Started here so that readyAt values and later elapsed() readings share one origin.
    m_clock.start();
}

int SimTaskBuffer::indexOf(quint8 tid) const
{
    // Linear search over at most Capacity tasks; TIDs are unique in the list because add refuses
    // or removes a task with the same TID before appending.
    for (int i = 0; i < m_tasks.size(); ++i)
        if (m_tasks[i].tid == tid)
            return i;
    return -1;
}

void SimTaskBuffer::reply(quint64 link, quint8 frameId, quint8 status, const QByteArray &rest)
{
    QByteArray data;
    data.reserve(rest.size() + 1);
    data.append(char(status));
    data.append(rest);
    m_send(link, frameId, data);
}

void SimTaskBuffer::handleFrame(quint64 link, quint8 frameId, const QByteArray &message)
{
    if (message.isEmpty()) {
        reply(link, frameId, StIllegal);
        return;
    }
    switch (quint8(message[0])) {
    case MsgAdd:
        add(link, frameId, message);
        break;
    case MsgReq:
        req(link, frameId, message);
        break;
    case MsgAck:
        ack(link, frameId, message);
        break;
    case MsgAbort:
        // Every task goes, finished, unfinished or stalled. A busyMs timer that fires later finds
        // no task unless a new Add has reused both the TID and the frame ID.
        m_tasks.clear();
        reply(link, frameId, StReleased);
        break;
    default:
        reply(link, frameId, StIllegal);
        break;
    }
}

QByteArray SimTaskBuffer::statusOf(const Task &task) const
{
    QByteArray out;
    if (!task.finished) {
        out.append(char(StInProgress));
        return out;
    }
    out.append(char(task.failed ? StError : StResult));
    out.append(task.answer);
    return out;
}

void SimTaskBuffer::add(quint64 link, quint8 frameId, const QByteArray &message)
{
    // A short Add is refused before message[2] to message[5] are read.
    if (message.size() < AddHeaderSize) {
        reply(link, frameId, StIllegal);
        return;
    }
    const quint8 tid = quint8(message[2]);
    const int existing = indexOf(tid);
    if (existing >= 0) {
        Task &old = m_tasks[existing];
        // A repeat is recognised by the same frame ID and identical message bytes; the same TID
        // with other bytes or another frame ID is not a repeat.
        if (old.frameId == frameId && old.message == message) {
            // The host repeats an Add it got no answer for: answer again, never run it twice.
            ++m_repeatedAdds;
            // Updated so that an async report goes to the link the host last used for this task.
            old.link = link;
            reply(link, frameId, old.finished ? (old.failed ? StError : StResult) : StInProgress);
            if (old.finished && m_options.asyncMessages) {
                QByteArray async;
                async.append(char(tid));
                async.append(old.answer);
                reply(link, SimFraming::AsyncFrameId, old.failed ? StAsyncError : StAsyncResult, async);
            }
            return;
        }
        if (!old.finished) {
            reply(link, frameId, StTidBusy);
            return;
        }
        // A finished task whose acknowledgement never arrived: the host has moved on and reuses the TID.
        m_tasks.removeAt(existing);
    }
    // Eviction drops the first finished task in list order, which is the oldest, because tasks are
    // only appended. If all 64 are unfinished the Add is refused with an overflow.
    if (m_tasks.size() >= Capacity) {
        int oldestFinished = -1;
        for (int i = 0; i < m_tasks.size() && oldestFinished < 0; ++i)
            if (m_tasks[i].finished)
                oldestFinished = i;
        if (oldestFinished < 0) {
            reply(link, frameId, StOverflow);
            return;
        }
        m_tasks.removeAt(oldestFinished);
    }

    Task task;
    task.tid = tid;
    task.frameId = frameId;
    task.message = message;
    task.link = link;
    const quint8 code = quint8(message[5]);
    const QByteArray params = message.mid(AddHeaderSize);
    // Stall rules are checked before the password and before execution, so a stalled command never
    // changes the register's state.
    for (const SimCommandRule &rule : m_options.stalls)
        if (rule.matches(code, params)) {
            // Accepted, and left as it is: nothing runs, and no result ever comes.
            task.stalled = true;
            ++m_stalled;
            m_tasks.append(task);
            reply(link, frameId, StInProgress);
            return;
        }
    // Bytes 3 and 4 are read high byte first: 0x00 0x01 gives 1. A wrong password still creates a
    // task, and its answer is the register's refusal.
    const quint16 password = quint16(quint8(message[3]) << 8 | quint8(message[4]));
    SimReply result;
    if (password != AccessPassword)
        result = m_reg.refusal(0x8C);
    else
        result = m_reg.execute(code, params);
    if (result.failed && m_options.errorsAsResults)
        result.failed = false;
    task.failed = result.failed;
    task.answer = result.bytes;
    // A task counts as finished at once only when both inProgressPolls and busyMs are zero. With
    // inProgressPolls = 2 and busyMs = 0, the Add and two Req polls answer "in progress", and the
    // third Req gets the result.
    task.pollsLeft = m_options.inProgressPolls;
    task.readyAt = m_clock.elapsed() + m_options.busyMs;
    task.finished = task.pollsLeft <= 0 && m_options.busyMs <= 0;
    m_tasks.append(task);
    if (m_options.busyMs > 0) {
        // Done when its time is up, unless polls it still has to answer "in progress" keep it longer.
        QTimer::singleShot(m_options.busyMs, &m_timers, [this, tid, frameId] {
            const int index = indexOf(tid);
            if (index >= 0 && m_tasks[index].frameId == frameId && !m_tasks[index].finished &&
                m_tasks[index].pollsLeft <= 0)
                finish(m_tasks[index]);
        });
    }

    // The synchronous reply goes out before finish(), so the host sees the Add answered before any
    // async report.
    Task &stored = m_tasks.last();
    reply(link, frameId, stored.finished ? (stored.failed ? StError : StResult) : StInProgress);
    if (stored.finished)
        finish(stored);
}

void SimTaskBuffer::finish(Task &task)
{
    task.finished = true;
    if (!m_options.asyncMessages)
        return;
    QByteArray async;
    async.reserve(task.answer.size() + 1);
    async.append(char(task.tid));
    async.append(task.answer);
    reply(task.link, SimFraming::AsyncFrameId, task.failed ? StAsyncError : StAsyncResult, async);
}

int SimTaskBuffer::taskOf(quint64 link, quint8 frameId, const QByteArray &message)
{
    if (message.size() < 2) {
        reply(link, frameId, StIllegal);
        return -1;
    }
    const int index = indexOf(quint8(message[1]));
    if (index < 0)
        reply(link, frameId, StNotFound);
    return index;
}

void SimTaskBuffer::req(quint64 link, quint8 frameId, const QByteArray &message)
{
    const int index = taskOf(link, frameId, message);
    if (index < 0)
        return;
    Task &task = m_tasks[index];
    task.link = link;
    if (!task.finished) {
        reply(link, frameId, StInProgress);
        // The poll that finishes a task is still answered "in progress", and the result comes with
        // the next Req or as an async report. Because of the readyAt check, polls alone cannot
        // finish a task before busyMs has passed.
        if (!task.stalled && --task.pollsLeft <= 0 && task.readyAt <= m_clock.elapsed())
            finish(task);
        return;
    }
    // A finished task stays in the buffer and keeps answering with its result until an Ack removes
    // it.
    m_send(link, frameId, statusOf(task));
}

void SimTaskBuffer::ack(quint64 link, quint8 frameId, const QByteArray &message)
{
    const int index = taskOf(link, frameId, message);
    if (index < 0)
        return;
    // An unfinished task is removed just the same; its pending timer then finds nothing.
    m_tasks.removeAt(index);
    reply(link, frameId, StReleased);
}
