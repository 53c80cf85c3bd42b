/*
 * Runs run() on its own thread, which waits on m_changed for a state in m_waiting, takes it out
 * under the mutex and saves it. write() only replaces m_waiting, flush() waits until nothing is
 * waiting or being written, and the destructor sets m_quit and joins once the loop has drained.
 */
#include "simstatewriter.h"

SimStateWriter::SimStateWriter(const QString &path)
    : m_path(path)
    , m_thread([this] { run(); })
{}

SimStateWriter::~SimStateWriter()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void SimStateWriter::write(const SimState &state)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_waiting = state;
    }
    m_changed.notify_all();
}

void SimStateWriter::flush()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_waiting && !m_writing; });
}

void SimStateWriter::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_waiting || m_quit; });
        if (!m_waiting)
            return; // quitting with nothing left to write
        const SimState state = std::move(*m_waiting);
        m_waiting.reset();
        m_writing = true;
        // Saving with the mutex released lets write() hand over a newer state in the meantime.
        lock.unlock();
        QString error;
        if (!state.save(m_path, &error))
            qWarning("tessaro-sim: cannot save state to %s: %s", qPrintable(m_path), qPrintable(error));
        lock.lock();
        m_writing = false;
        m_changed.notify_all();
    }
}
