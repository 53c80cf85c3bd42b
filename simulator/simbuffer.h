#pragma once

#include "simrules.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>

#include <functional>

class SimRegister;

struct SimBufferOptions
{
    bool asyncMessages = true;    // report finished tasks with 0xA6/0xA7 on frame ID 0xF0
    int inProgressPolls = 0;      // Req polls answered "in progress" before a result is reported
    int busyMs = 0;               // how long a task takes to run: polls before then answer "in progress"
    bool errorsAsResults = false; // a refused command finishes as a result carrying its error code
    QList<SimCommandRule> stalls; // tasks accepted and never finished: every Req answers "in progress"
};

// The register's command buffer: Add, Ack, Req and Abort messages on top of the framing. Every frame is
// answered on its frame ID; a task is executed once, when its first Add arrives, however often the host
// repeats that Add.
class SimTaskBuffer
{
public:
    // Buffer-layer message kinds and the statuses the register answers with.
    enum : quint8 {
        MsgAdd = 0xC1,
        MsgAck = 0xC2,
        MsgReq = 0xC3,
        MsgAbort = 0xC4,
        StPending = 0xA1,
        StInProgress = 0xA2,
        StResult = 0xA3,
        StError = 0xA4,
        StReleased = 0xA5,
        StAsyncResult = 0xA6,
        StAsyncError = 0xA7,
        StOverflow = 0xB1,
        StTidBusy = 0xB2,
        StNotFound = 0xB3,
        StIllegal = 0xB4,
    };
    static constexpr int Capacity = 64;

    using Sender = std::function<void(quint64 link, quint8 frameId, const QByteArray &data)>;

    SimTaskBuffer(SimRegister &reg, Sender sender);

    void setOptions(const SimBufferOptions &options) { m_options = options; }
    const SimBufferOptions &options() const { return m_options; }

    // One received frame from the link `link`.
    void handleFrame(quint64 link, quint8 frameId, const QByteArray &message);

    int taskCount() const { return m_tasks.size(); }
    quint64 repeatedAdds() const { return m_repeatedAdds; }
    quint64 stalledTasks() const { return m_stalled; }

private:
    struct Task
    {
        quint8 tid = 0;
        quint8 frameId = 0;
        QByteArray message;
        quint64 link = 0;
        bool finished = false;
        bool stalled = false;
        bool failed = false;
        int pollsLeft = 0;
        qint64 readyAt = 0; // on m_clock: busyMs after its Add
        QByteArray answer;
    };

    int indexOf(quint8 tid) const;
    // The task a Req or Ack names; -1 after answering a short message or an unknown TID.
    int taskOf(quint64 link, quint8 frameId, const QByteArray &message);
    void add(quint64 link, quint8 frameId, const QByteArray &message);
    void req(quint64 link, quint8 frameId, const QByteArray &message);
    void ack(quint64 link, quint8 frameId, const QByteArray &message);
    void finish(Task &task);
    QByteArray statusOf(const Task &task) const;
    void reply(quint64 link, quint8 frameId, quint8 status, const QByteArray &rest = {});

    SimRegister &m_reg;
    Sender m_send;
    SimBufferOptions m_options;
    QList<Task> m_tasks;
    quint64 m_repeatedAdds = 0;
    quint64 m_stalled = 0;
    QElapsedTimer m_clock;
    QObject m_timers; // owns the pending "task done" timers of busyMs, which go with the buffer
};
