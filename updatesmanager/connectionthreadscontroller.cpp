/*
 * Creates one update loader, runs it in a worker thread registered with the base controller, and
 * passes its updatesLoaded signal on as softwareUpdatesAvailable through a queued connection.
 */
#include "connectionthreadscontroller.h"

#include "updatesloader.h"
#include "workers/abstractworkerthread.h"

ConnectionThreadsController::ConnectionThreadsController(QObject *parent)
    : AbstractWorkerController(parent)
{}

bool ConnectionThreadsController::createWorkers()
{
    m_loader = new UpdatesLoader(true);
    AbstractWorkerThread *thread = addWorker(m_loader);
    connect(m_loader, &UpdatesLoader::updatesLoaded, this, &ConnectionThreadsController::softwareUpdatesAvailable,
            Qt::QueuedConnection);
    thread->start(QThread::InheritPriority);
    return true;
}
