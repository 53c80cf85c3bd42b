#include "abstractworkerthread.h"

#include "abstractworker.h"

AbstractWorkerThread::AbstractWorkerThread(AbstractWorker *worker, QObject *parent)
    : QThread(parent)
    , m_worker(worker)
{
    if (!worker)
        return;
    const QString name =
        worker->objectName().isEmpty() ? QString::fromLatin1(worker->metaObject()->className()) : worker->objectName();
    setObjectName(name + QStringLiteral("-AWT"));
    worker->moveToThread(this);
}

void AbstractWorkerThread::run()
{
    if (!m_worker)
        return;
    m_worker->start();
    exec();
    if (m_worker) {
        m_worker->stop();
        // Delivered as the thread finishes, still in this thread.
        m_worker->deleteLater();
    }
    m_worker.clear();
}
