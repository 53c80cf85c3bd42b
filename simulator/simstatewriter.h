#pragma once

#include "simstate.h"

#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// Writes the register's state file on a thread of its own, so that a large state never holds up the command
// that changed it. write() hands over a copy and returns at once; a copy still waiting when the next one comes
// is replaced by it, so the file always ends with the latest state handed over.
//
// The hand-over uses the standard library's thread, mutex and condition variable rather than Qt's: the
// ThreadSanitizer build sees their synchronisation directly, where Qt's happens inside a library it does not
// instrument.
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
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<SimState> m_waiting;
    bool m_writing = false;
    bool m_quit = false;
    // Last, so that the thread starts once everything it reads is in place.
    std::thread m_thread;
};
