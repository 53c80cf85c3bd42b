#ifndef ABSTRACTWORKERCONTROLLER_H
#define ABSTRACTWORKERCONTROLLER_H

// Creates workers in threads of their own, keeps the threads and stops them. Lives in the thread that created
// it (the GUI thread); it reaches its workers only through queued signals and the threads' quit().
//
// A subclass creates its workers in createWorkers(): for each one it calls addWorker() and starts the thread
// returned. start() may be called again after stop(); every start() creates a fresh set of workers.

#include <QList>
#include <QObject>
#include <QPointer>

class AbstractWorker;
class AbstractWorkerThread;

class AbstractWorkerController : public QObject
{
    Q_OBJECT
public:
    explicit AbstractWorkerController(QObject *parent = nullptr);
    // Stops threads still running, so that destroying a controller never destroys a running thread.
    ~AbstractWorkerController() override;

    // Threads created and not yet destroyed, in creation order.
    int threadCount() const;

protected:
    virtual bool createWorkers() = 0;
    // Asks every thread to quit and returns once all of them are gone; keeps processing this thread's events
    // meanwhile. There is no time limit.
    virtual bool stopWorkers();
    // Wraps the worker in a new thread (child of this controller) and returns it, not started; null for a null
    // worker.
    virtual AbstractWorkerThread *addWorker(AbstractWorker *worker);
    virtual void onWorkerStarted();
    virtual void onWorkerStopped();

signals:
    void started();
    void stopped();
    void stopWorker();

public slots:
    void start();
    // Asks the threads to quit without waiting for them.
    void beginStopping();
    // Stops every worker and returns when all threads are gone.
    void stop();

protected slots:
    void workerStarted();
    void workerStopped();

private:
    void removeDeadThreads();

    QList<QPointer<AbstractWorkerThread>> m_threads;
};

#endif // ABSTRACTWORKERCONTROLLER_H
