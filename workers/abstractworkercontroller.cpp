#include "abstractworkercontroller.h"

#include "abstractworker.h"
#include "abstractworkerthread.h"

#include <QCoreApplication>

#include <algorithm>

AbstractWorkerController::AbstractWorkerController(QObject *parent)
    : QObject(parent)
{}

AbstractWorkerController::~AbstractWorkerController()
{
    // The threads are our children; a running QThread must not be destroyed.
    for (const QPointer<AbstractWorkerThread> &thread : qAsConst(m_threads)) {
        if (thread) {
            thread->quit();
            thread->wait();
        }
    }
}

int AbstractWorkerController::threadCount() const
{
    int count = 0;
    for (const QPointer<AbstractWorkerThread> &thread : m_threads) {
        if (thread)
            ++count;
    }
    return count;
}

void AbstractWorkerController::start()
{
    if (createWorkers())
        emit started();
    else
        emit stopWorker();
}

void AbstractWorkerController::beginStopping()
{
    emit stopWorker();
}

void AbstractWorkerController::stop()
{
    stopWorkers();
    emit stopped();
}

bool AbstractWorkerController::stopWorkers()
{
    emit stopWorker();
    while (!m_threads.isEmpty()) {
        QThread::msleep(10);
        // Delivers the threads' finished() and the deferred deletions that follow it.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // A deferred deletion posted at the caller's own event loop level is not delivered by processEvents()
        // (stop() called after exec() has returned, or from a destructor): delete finished threads here.
        const QList<QPointer<AbstractWorkerThread>> threads = m_threads;
        for (const QPointer<AbstractWorkerThread> &thread : threads) {
            if (thread && thread->isFinished())
                delete thread.data();
        }
        removeDeadThreads();
    }
    return true;
}

AbstractWorkerThread *AbstractWorkerController::addWorker(AbstractWorker *worker)
{
    if (!worker)
        return nullptr;
    auto *thread = new AbstractWorkerThread(worker, this);
    m_threads.append(thread);
    connect(this, &AbstractWorkerController::stopWorker, thread, &QThread::quit);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(worker, &AbstractWorker::started, this, &AbstractWorkerController::workerStarted, Qt::QueuedConnection);
    connect(thread, &QObject::destroyed, this, &AbstractWorkerController::workerStopped);
    return thread;
}

void AbstractWorkerController::onWorkerStarted() {}

void AbstractWorkerController::onWorkerStopped()
{
    removeDeadThreads();
}

void AbstractWorkerController::workerStarted()
{
    onWorkerStarted();
}

void AbstractWorkerController::workerStopped()
{
    onWorkerStopped();
}

void AbstractWorkerController::removeDeadThreads()
{
    m_threads.erase(std::remove_if(m_threads.begin(), m_threads.end(),
                                   [](const QPointer<AbstractWorkerThread> &thread) { return thread.isNull(); }),
                    m_threads.end());
}
