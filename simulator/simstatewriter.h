#pragma once

#include "simstate.h"

#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <memory>
#include <optional>

class QThread;

// Writes the register's state file on a thread of its own, so that a large state never holds up the command
// that changed it. write() hands over a copy and returns at once; a copy still waiting when the next one comes
// is replaced by it, so the file always ends with the latest state handed over.
class SimStateWriter
{
public:
    explicit SimStateWriter(const QString &path);
    // Writes what is still waiting first.
    ~SimStateWriter();

    SimStateWriter(const SimStateWriter &) = delete;
    SimStateWriter &operator=(const SimStateWriter &) = delete;

    void write(const SimState &state);
    // Returns once every state handed over is in the file.
    void flush();

private:
    void run();

    const QString m_path;
    QMutex m_mutex;
    QWaitCondition m_changed;
    std::optional<SimState> m_waiting;
    bool m_writing = false;
    bool m_quit = false;
    std::unique_ptr<QThread> m_thread;
};
