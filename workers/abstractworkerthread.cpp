#include "abstractworkerthread.h"

#include "abstractworker.h"

#include <QCoreApplication>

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
    // The thread object lives in the thread that created it, which reads and destroys m_worker there; this
    // thread works on its own copy and leaves the member alone.
    QPointer<AbstractWorker> worker = m_worker;
    if (!worker)
        return;
    worker->start();
    exec();
    if (worker) {
        // Calls queued for the worker before the thread was told to quit (the frame a stopping link still sends)
        // are delivered, not dropped: the loop may have ended while they waited behind another event.
        QCoreApplication::sendPostedEvents(worker, QEvent::MetaCall);
        worker->stop();
        // Delivered as the thread finishes, still in this thread.
        worker->deleteLater();
    }
}
