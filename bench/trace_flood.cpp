// A flood of link frames into the protocol trace with its dock shown: does the window stay responsive?
//
//   bench_trace_flood [FRAMES_PER_SECOND] [SECONDS]      (defaults 20000 and 5)
//
// A thread plays the link worker: every millisecond it emits its share of frames (a task's Add, the direct
// answer, a Req, the result, the Ack, over and over) through a queued signal, as the worker does. A 10 ms timer
// of the window's thread measures how late the event loop serves it while the trace takes the frames and
// the view shows them. Prints the frames sent and received, the window thread's processor time (all of it, and
// the longest hand-over of one batch of rows to the view: what the trace can hold the window up by, whatever
// else the machine does), the timer's lateness (median, 99th percentile, maximum; this one also counts what
// other processes take) and the rows the view holds at the end.

#include "src/protocol/frtracemodel.h"
#include "src/widgets/frtracedock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Processor time of the calling thread, in microseconds.
qint64 threadCpuUs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// The longest single event the window thread handled, in processor time, and what it was.
class MeasuringApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        const int type = event->type();
        const char *className = receiver->metaObject()->className();
        const qint64 start = threadCpuUs();
        const bool result = QApplication::notify(receiver, event);
        const qint64 took = threadCpuUs() - start;
        if (measuring && took > longestUs) {
            longestUs = took;
            longestType = type;
            longestReceiver = className;
        }
        return result;
    }

    bool measuring = false;
    qint64 longestUs = 0;
    int longestType = 0;
    QByteArray longestReceiver;
};

class Producer : public QObject
{
    Q_OBJECT
public:
    Producer(int perSecond, int seconds)
        : m_perSecond(perSecond)
        , m_seconds(seconds)
    {}

    std::atomic<qint64> sent{0};

signals:
    void frameTraced(FrTraceFrame frame);
    void done();

public slots:
    void run()
    {
        QElapsedTimer clock;
        clock.start();
        quint8 tid = 1;
        quint8 frameId = 1;
        int step = 0;
        const qint64 total = qint64(m_perSecond) * m_seconds;
        while (sent < total) {
            // Keep to the rate: the frames due by now, then a short sleep.
            const qint64 due = qMin(total, clock.elapsed() * m_perSecond / 1000 + 1);
            while (sent < due) {
                FrTraceFrame frame;
                frame.usecs = FrTraceFrame::now();
                switch (step) {
                case 0:
                    tid = quint8(tid % 222 + 1);
                    frameId = quint8(frameId % 222 + 1);
                    frame.direction = FrTraceFrame::ToRegister;
                    frame.data = QByteArray::fromHex("c1020000004603000202");
                    frame.data[2] = char(tid);
                    break;
                case 1:
                    frame.direction = FrTraceFrame::FromRegister;
                    frame.data = QByteArray::fromHex("a1");
                    break;
                case 2:
                    frameId = quint8(frameId % 222 + 1);
                    frame.direction = FrTraceFrame::ToRegister;
                    frame.data = QByteArray::fromHex("c300");
                    frame.data[1] = char(tid);
                    break;
                case 3:
                    frame.direction = FrTraceFrame::FromRegister;
                    frame.data = QByteArray::fromHex("a35500496e76616e");
                    break;
                default:
                    frameId = quint8(frameId % 222 + 1);
                    frame.direction = FrTraceFrame::ToRegister;
                    frame.data = QByteArray::fromHex("c200");
                    frame.data[1] = char(tid);
                    break;
                }
                frame.id = frameId;
                step = (step + 1) % 5;
                emit frameTraced(frame);
                ++sent;
            }
            QThread::usleep(1000);
        }
        emit done();
    }

private:
    int m_perSecond;
    int m_seconds;
};

} // namespace

int main(int argc, char **argv)
{
    MeasuringApplication app(argc, argv);
    const int perSecond = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;
    const int seconds = argc > 2 ? QByteArray(argv[2]).toInt() : 5;
    if (perSecond <= 0 || seconds <= 0) {
        std::fprintf(stderr, "usage: bench_trace_flood [FRAMES_PER_SECOND] [SECONDS]\n");
        return 2;
    }

    FrTraceModel model;
    qint64 received = 0;
    FrTraceDock dock(&model);
    dock.resize(1200, 500);
    dock.show();

    Producer producer(perSecond, seconds);
    QThread thread;
    producer.moveToThread(&thread);
    QObject::connect(&producer, &Producer::frameTraced, &model, [&](const FrTraceFrame &frame) {
        ++received;
        model.addFrame(frame);
    });
    QObject::connect(&thread, &QThread::started, &producer, &Producer::run);

    // The window's pulse: a 10 ms timer and how late each tick comes.
    std::vector<qint64> lateUs;
    QElapsedTimer pulseClock;
    QTimer pulse;
    pulse.setTimerType(Qt::PreciseTimer);
    pulse.setInterval(10);
    qint64 lastTick = -1;
    QObject::connect(&pulse, &QTimer::timeout, [&] {
        const qint64 now = pulseClock.nsecsElapsed() / 1000;
        if (lastTick >= 0)
            lateUs.push_back(qMax<qint64>(0, now - lastTick - 10000));
        lastTick = now;
    });

    // One batch: from the first row removed or inserted to the last handler of the insertion (this one is
    // connected after the view's).
    qint64 batchStart = -1;
    qint64 longestBatchUs = 0;
    int batches = 0;
    const auto batchBegins = [&] {
        if (batchStart < 0)
            batchStart = threadCpuUs();
    };
    QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, batchBegins);
    QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, batchBegins);
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] {
        longestBatchUs = qMax(longestBatchUs, threadCpuUs() - batchStart);
        batchStart = -1;
        ++batches;
    });

    bool producerDone = false;
    QObject::connect(&producer, &Producer::done, &app, [&] { producerDone = true; });
    QTimer finish;
    QObject::connect(&finish, &QTimer::timeout, &app, [&] {
        // Done once every frame sent has arrived and the last batch has reached the view.
        if (producerDone && received == producer.sent && model.heldCount() == 0)
            app.quit();
    });

    QElapsedTimer wall;
    wall.start();
    const qint64 cpuStart = threadCpuUs();
    app.measuring = true;
    pulseClock.start();
    pulse.start();
    finish.start(50);
    thread.start();
    app.exec();
    const qint64 cpuUs = threadCpuUs() - cpuStart;
    app.measuring = false;
    thread.quit();
    thread.wait();

    std::sort(lateUs.begin(), lateUs.end());
    const auto at = [&](double q) {
        return lateUs.empty() ? 0.0 : double(lateUs[size_t(q * double(lateUs.size() - 1))]) / 1000.0;
    };
    std::printf("frames sent %lld at %d/s for %d s, received %lld, in %.2f s\n", qint64(producer.sent), perSecond,
                seconds, received, double(wall.elapsed()) / 1000.0);
    std::printf("window thread: %.0f%% busy (%.2f s processor time), longest batch %.2f ms (%d batches)\n",
                100.0 * double(cpuUs) / 1000.0 / double(wall.elapsed()), double(cpuUs) / 1e6,
                double(longestBatchUs) / 1000.0, batches);
    std::printf("longest event of the window thread: %.2f ms (event type %d to a %s)\n", double(app.longestUs) / 1000.0,
                app.longestType, app.longestReceiver.constData());
    std::printf("10 ms timer lateness: median %.2f ms, p99 %.2f ms, max %.2f ms (%zu ticks)\n", at(0.5), at(0.99),
                at(1.0), lateUs.size());
    std::printf("rows in the view %d (cap %d)\n", model.rowCount(), model.maxRows());
    return 0;
}

#include "trace_flood.moc"
