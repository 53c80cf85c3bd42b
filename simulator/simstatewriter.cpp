#include "simstatewriter.h"

#include <QMutexLocker>
#include <QThread>

SimStateWriter::SimStateWriter(const QString &path)
    : m_path(path)
{
    m_thread.reset(QThread::create([this] { run(); }));
    m_thread->setObjectName(QStringLiteral("SimStateWriter"));
    m_thread->start();
}

SimStateWriter::~SimStateWriter()
{
    {
        QMutexLocker lock(&m_mutex);
        m_quit = true;
        m_changed.wakeAll();
    }
    m_thread->wait();
}

void SimStateWriter::write(const SimState &state)
{
    QMutexLocker lock(&m_mutex);
    m_waiting = state;
    m_changed.wakeAll();
}

void SimStateWriter::flush()
{
    QMutexLocker lock(&m_mutex);
    while (m_waiting || m_writing)
        m_changed.wait(&m_mutex);
}

void SimStateWriter::run()
{
    QMutexLocker lock(&m_mutex);
    for (;;) {
        while (!m_waiting && !m_quit)
            m_changed.wait(&m_mutex);
        if (!m_waiting)
            return; // quitting with nothing left to write
        const SimState state = std::move(*m_waiting);
        m_waiting.reset();
        m_writing = true;
        lock.unlock();
        QString error;
        if (!state.save(m_path, &error))
            qWarning("tessaro-sim: cannot save state to %s: %s", qPrintable(m_path), qPrintable(error));
        lock.relock();
        m_writing = false;
        m_changed.wakeAll();
    }
}
