#ifndef ABSTRACTWORKERTHREAD_H
#define ABSTRACTWORKERTHREAD_H

// The thread that runs one worker: it takes the worker over on construction, starts it when the thread
// starts, and stops and deletes it when the thread's event loop ends. The thread is named after the worker
// ("<object name>-AWT", or "<class name>-AWT" for a worker without an object name).

#include <QPointer>
#include <QThread>

class AbstractWorker;

class AbstractWorkerThread : public QThread
{
    Q_OBJECT
public:
    explicit AbstractWorkerThread(AbstractWorker *worker, QObject *parent = nullptr);

protected:
    void run() override;

private:
    QPointer<AbstractWorker> m_worker;
};

#endif // ABSTRACTWORKERTHREAD_H
