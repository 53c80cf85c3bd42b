#ifndef CONNECTIONTHREADSCONTROLLER_H
#define CONNECTIONTHREADSCONTROLLER_H

#include "workers/abstractworkercontroller.h"

#include <QPointer>

class UpdatesLoader;

// Runs the update loader of the start-up update check in a worker thread, checking every hour.
class ConnectionThreadsController : public AbstractWorkerController
{
    Q_OBJECT
public:
    explicit ConnectionThreadsController(QObject *parent = nullptr);

    // The running loader (it lives in its own thread: reach it only through queued calls), or null.
    UpdatesLoader *loader() const { return m_loader; }

signals:
    void softwareUpdatesAvailable();

protected:
    bool createWorkers() override;

private:
    QPointer<UpdatesLoader> m_loader;
};

#endif // CONNECTIONTHREADSCONTROLLER_H
