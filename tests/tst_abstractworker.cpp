// Life of workers in their own threads: naming, start and stop in the worker's thread, restart, and a
// controller that only returns from stop() once every worker and thread is gone.

#include "workers/abstractworker.h"
#include "workers/abstractworkercontroller.h"
#include "workers/abstractworkerthread.h"

#include <QAtomicInt>
#include <QAtomicPointer>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// What a worker did, kept outside the worker because the worker is deleted by its thread.
struct Trace
{
    // Counters and thread pointers are atomics because the worker's thread writes them while the
    // test thread polls them.
    QAtomicInt starts;
    QAtomicInt stops;
    QAtomicPointer<QThread> startThread;
    QAtomicPointer<QThread> stopThread;
    // Set in the destructor, so a test can tell which thread deleted the worker.
    QAtomicPointer<QThread> deleteThread;
    QString startThreadName;
    QAtomicInt destroyed;
    QAtomicInt busy;
    QAtomicInt calls;
    // Starts at -1, so a value of -1 means doStop() never ran; otherwise it holds how many call()
    // invocations had already run when the worker stopped.
    QAtomicInt callsAtStop{-1};
};

class ProbeWorker : public AbstractWorker
{
    Q_OBJECT
public:
    explicit ProbeWorker(Trace *trace)
        : m_trace(trace)
    {}
    ~ProbeWorker() override
    {
        // Written before destroyed is set, so once a test sees destroyed it can also read the
        // deleting thread.
        m_trace->deleteThread.storeRelease(QThread::currentThread());
        m_trace->destroyed.storeRelease(1);
    }

    // Returned by doStart() and doStop(), which lets data rows make either one fail.
    bool startResult = true;
    bool stopResult = true;

public slots:
    // Busy in a timer's slot, as a link is busy reading in a socket's: not in a call handed over through the queue.
    void keepBusyFromTimer(int ms)
    {
        // The sleep runs as a timer event in the worker's thread. Queued calls posted after busy
        // turns 1 wait behind it, just as they would behind a socket read.
        QTimer::singleShot(0, this, [this, ms] {
            m_trace->busy.storeRelease(1);
            QThread::msleep(ulong(ms));
        });
    }
    void call() { m_trace->calls.ref(); }

protected:
    bool doStart() override
    {
        m_trace->startThread.storeRelease(QThread::currentThread());
        m_trace->startThreadName = QThread::currentThread()->objectName();
        m_trace->starts.ref();
        return startResult;
    }
    bool doStop() override
    {
        m_trace->stopThread.storeRelease(QThread::currentThread());
        m_trace->stops.ref();
        // Snapshots the call count at the moment of stopping, which proves whether a queued call()
        // ran before doStop().
        m_trace->callsAtStop.storeRelease(m_trace->calls.loadAcquire());
        return stopResult;
    }

private:
    Trace *m_trace;
};

class ProbeController : public AbstractWorkerController
{
    Q_OBJECT
public:
    // Each start() creates one worker per name, with a fresh trace.
    QStringList workerNames{QString()};
    // Returned only after every thread has been created and started, so false exercises the
    // cleanup of threads that are already running.
    bool createResult = true;
    std::vector<std::unique_ptr<Trace>> traces;
    // QPointer turns null when a thread object is deleted, which is how the tests check that
    // stop() removed the threads.
    QList<QPointer<AbstractWorkerThread>> threads;
    std::vector<ProbeWorker *> workers; // valid until the controller stops
    int startedCalls = 0;

protected:
    bool createWorkers() override
    {
        // Traces accumulate over repeated start() calls and are never cleared, so index i is the
        // i-th worker created in the controller's lifetime.
        for (const QString &name : qAsConst(workerNames)) {
            traces.push_back(std::make_unique<Trace>());
            auto *worker = new ProbeWorker(traces.back().get());
            workers.push_back(worker);
            worker->setObjectName(name);
            AbstractWorkerThread *thread = addWorker(worker);
            threads.append(thread);
            // Each thread is started as soon as its worker is added, before createWorkers()
            // returns its result.
            thread->start();
        }
        return createResult;
    }
    // Counts how many worker started() signals reached the controller.
    void onWorkerStarted() override { ++startedCalls; }
};

} // namespace

class TestAbstractWorker : public QObject
{
    Q_OBJECT

private slots:
    void workerSignals_data();
    void workerSignals();
    void threadName_data();
    void threadName();
    void stopWaitsForWorkerAndThread();
    void callsHandedOverBeforeStopRunFirst();
    void stopWithoutThreads();
    void startAgainCreatesFreshWorkers();
    void failedCreateQuitsCreatedThreads();
    void beginStoppingDoesNotWait();
    void destroyingControllerStopsThreads();
    void nullWorker();
};

void TestAbstractWorker::workerSignals_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<bool>("stopResult");
    QTest::addColumn<bool>("startResult");
    QTest::addColumn<int>("starts");
    QTest::addColumn<int>("stops");
    QTest::addColumn<int>("startedSignals");
    QTest::addColumn<int>("stoppedSignals");

    QTest::newRow("start succeeds") << "start" << true << true << 1 << 0 << 1 << 0;
    QTest::newRow("start fails") << "start" << true << false << 1 << 0 << 0 << 0;
    QTest::newRow("stop succeeds") << "stop" << true << true << 0 << 1 << 0 << 1;
    QTest::newRow("stop fails") << "stop" << false << true << 0 << 1 << 0 << 0;
    // For restart, the table expects one start and one stop but neither signal on success. A
    // failing start emits stopped once, and a failing stop skips the start entirely.
    QTest::newRow("restart succeeds") << "restart" << true << true << 1 << 1 << 0 << 0;
    QTest::newRow("restart: start fails") << "restart" << true << false << 1 << 1 << 0 << 1;
    QTest::newRow("restart: stop fails") << "restart" << false << true << 0 << 1 << 0 << 0;
}

void TestAbstractWorker::workerSignals()
{
    QFETCH(QString, slot);
    QFETCH(bool, stopResult);
    QFETCH(bool, startResult);

    Trace trace;
    ProbeWorker worker(&trace);
    worker.startResult = startResult;
    worker.stopResult = stopResult;
    QSignalSpy started(&worker, &AbstractWorker::started);
    QSignalSpy stopped(&worker, &AbstractWorker::stopped);

    // Invokes the slot by name in this thread with no worker thread, so doStart() and doStop() run
    // synchronously and the counts are final when the call returns.
    QVERIFY(QMetaObject::invokeMethod(&worker, slot.toLatin1().constData(), Qt::DirectConnection));

    QTEST(int(trace.starts), "starts");
    QTEST(int(trace.stops), "stops");
    QTEST(int(started.count()), "startedSignals");
    QTEST(int(stopped.count()), "stoppedSignals");
}

void TestAbstractWorker::threadName_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("threadName");
    // Without an object name, the thread takes the worker's class name followed by "-AWT"; with a
    // name, the name is used instead.
    QTest::newRow("no object name") << QString() << "ProbeWorker-AWT";
    QTest::newRow("object name") << "link"
                                 << "link-AWT";
}

void TestAbstractWorker::threadName()
{
    QFETCH(QString, objectName);
    QFETCH(QString, threadName);

    ProbeController controller;
    controller.workerNames = QStringList{objectName};
    controller.start();
    QCOMPARE(controller.threads.size(), 1);
    QCOMPARE(controller.threads.first()->objectName(), threadName);
    // doStart() runs later in the worker's thread, so the test polls instead of reading the count
    // at once.
    QTRY_COMPARE(int(controller.traces.front()->starts), 1);
    // The worker was started inside its own thread.
    QCOMPARE(controller.traces.front()->startThread.loadAcquire(), controller.threads.first().data());
    QCOMPARE(controller.traces.front()->startThreadName, threadName);
    controller.stop();
}

void TestAbstractWorker::stopWaitsForWorkerAndThread()
{
    ProbeController controller;
    controller.workerNames = QStringList{QString(), QStringLiteral("second")};
    QSignalSpy started(&controller, &AbstractWorkerController::started);
    QSignalSpy stopped(&controller, &AbstractWorkerController::stopped);

    controller.start();
    QCOMPARE(started.count(), 1);
    QCOMPARE(controller.threadCount(), 2);
    // Each worker's started() reaches the controller through its event queue.
    QTRY_COMPARE(controller.startedCalls, 2);

    // Copied before stop(), so each thread pointer can be checked afterwards for having turned
    // null.
    const QList<QPointer<AbstractWorkerThread>> threads = controller.threads;
    controller.stop();

    QCOMPARE(stopped.count(), 1);
    QCOMPARE(controller.threadCount(), 0);
    for (int i = 0; i < 2; ++i) {
        const Trace &trace = *controller.traces.at(size_t(i));
        // A null QPointer here means the thread object itself was deleted before stop() returned.
        QVERIFY(threads.at(i).isNull());
        QCOMPARE(int(trace.stops), 1);
        QVERIFY(trace.destroyed.loadAcquire());
        // doStop() and the deletion ran in the worker's thread, not in the caller's.
        QVERIFY(trace.stopThread.loadAcquire() != QThread::currentThread());
        QCOMPARE(trace.stopThread.loadAcquire(), trace.startThread.loadAcquire());
        QCOMPARE(trace.deleteThread.loadAcquire(), trace.startThread.loadAcquire());
    }
}

// A call handed to a worker just before stop() still runs, before the worker stops: a link's last frame (the
// abort of the task in flight) is written before the link closes, even when the thread is busy at the stop.
void TestAbstractWorker::callsHandedOverBeforeStopRunFirst()
{
    ProbeController controller;
    controller.start();
    QTRY_COMPARE(controller.startedCalls, 1);
    ProbeWorker *worker = controller.workers.front();
    const Trace &trace = *controller.traces.front();
    // Reached through the thread's queue, as the controllers' signals reach their workers.
    QMetaObject::invokeMethod(worker, "keepBusyFromTimer", Qt::QueuedConnection, Q_ARG(int, 300));
    // Waits until the sleep has begun, which guarantees the call is queued while the thread is
    // busy.
    QTRY_VERIFY(trace.busy.loadAcquire());
    QMetaObject::invokeMethod(worker, "call", Qt::QueuedConnection);
    controller.stop();
    QCOMPARE(int(trace.stops), 1);
    QCOMPARE(int(trace.calls), 1);
    // A value of 1 shows the queued call ran before doStop(), not after it or never.
    QCOMPARE(int(trace.callsAtStop), 1);
}

void TestAbstractWorker::stopWithoutThreads()
{
    ProbeController controller;
    QSignalSpy stopped(&controller, &AbstractWorkerController::stopped);
    QElapsedTimer clock;
    clock.start();
    controller.stop();
    // A controller that never started must return from stop() promptly and still emit stopped
    // once.
    QVERIFY(clock.elapsed() < 500);
    QCOMPARE(stopped.count(), 1);
}

void TestAbstractWorker::startAgainCreatesFreshWorkers()
{
    ProbeController controller;
    controller.start();
    controller.stop();
    controller.start();
    // Two start() calls with one worker each leave two traces, and the first trace survives its
    // worker's deletion.
    QCOMPARE(controller.traces.size(), size_t(2));
    QCOMPARE(controller.threadCount(), 1);
    QTRY_COMPARE(int(controller.traces.at(1)->starts), 1);
    // The second worker is still alive, so the first stop() did not touch workers created
    // afterwards.
    QVERIFY(!controller.traces.at(1)->destroyed.loadAcquire());

    // A second start without a stop puts a second set beside the first.
    controller.start();
    QCOMPARE(controller.threadCount(), 2);
    controller.stop();
    QCOMPARE(controller.threadCount(), 0);
    // All three traces, from both sets, show one stop and a deleted worker.
    for (const auto &trace : controller.traces) {
        QCOMPARE(int(trace->stops), 1);
        QVERIFY(trace->destroyed.loadAcquire());
    }
}

void TestAbstractWorker::failedCreateQuitsCreatedThreads()
{
    ProbeController controller;
    controller.createResult = false;
    QSignalSpy started(&controller, &AbstractWorkerController::started);
    controller.start();
    QCOMPARE(started.count(), 0);
    // The test polls because the threads are wound down after start() returns.
    QTRY_COMPARE(controller.threadCount(), 0);
    // The worker that was already created is stopped and deleted even though createWorkers()
    // reported failure.
    QCOMPARE(int(controller.traces.front()->stops), 1);
    QVERIFY(controller.traces.front()->destroyed.loadAcquire());
}

void TestAbstractWorker::beginStoppingDoesNotWait()
{
    ProbeController controller;
    QSignalSpy stopped(&controller, &AbstractWorkerController::stopped);
    controller.start();
    QTRY_COMPARE(controller.startedCalls, 1);
    controller.beginStopping();
    // beginStopping() returns before stopped is emitted, while the threads go away later in the
    // event loop.
    QCOMPARE(stopped.count(), 0);
    QTRY_COMPARE(controller.threadCount(), 0);
    QVERIFY(controller.traces.front()->destroyed.loadAcquire());
}

void TestAbstractWorker::destroyingControllerStopsThreads()
{
    auto controller = std::make_unique<ProbeController>();
    controller->start();
    QTRY_COMPARE(controller->startedCalls, 1);
    // The trace is moved out first, because the controller owns the traces vector and would free
    // it along with itself.
    std::unique_ptr<Trace> trace = std::move(controller->traces.front());
    // Destroying the controller must stop and delete its running worker before the destructor
    // returns.
    controller.reset();
    QCOMPARE(int(trace->stops), 1);
    QVERIFY(trace->destroyed.loadAcquire());
}

class NullWorkerController : public AbstractWorkerController
{
public:
    bool called = false;
    bool returnedNull = false;

protected:
    bool createWorkers() override
    {
        called = true;
        // Adding a null worker gives no thread, and the check after start() shows no thread was
        // counted.
        returnedNull = addWorker(nullptr) == nullptr;
        return true;
    }
};

void TestAbstractWorker::nullWorker()
{
    NullWorkerController controller;
    controller.start();
    QVERIFY(controller.called);
    QVERIFY(controller.returnedNull);
    QCOMPARE(controller.threadCount(), 0);
}

QTEST_GUILESS_MAIN(TestAbstractWorker)
#include "tst_abstractworker.moc"
