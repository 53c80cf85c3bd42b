// A flood of link frames into the protocol trace with its dock shown: does the window stay responsive?
//
//   bench_trace_flood [FRAMES_PER_SECOND] [SECONDS]      (defaults 20000 and 5)
//
// A thread plays the link worker: every millisecond it records its share of frames (a task's Add, the direct
// answer, a Req, the result, the Ack and its answer, over and over) with a FrTraceBatcher, as the worker does,
// whose batches reach the trace by a queued signal. A 10 ms timer of the window's thread measures how late the
// event loop serves it while the trace takes the frames and the view shows them. Prints the frames sent and
// received, the window thread's processor time (all of it, and the longest hand-over of one batch of rows to the
// view: what the trace can hold the window up by, whatever else the machine does), the timer's lateness (median,
// 99th percentile, maximum; this one also counts what other processes take) and the rows the view holds at the end.

#include "src/protocol/frtracebatcher.h"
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
        , m_batcher(new FrTraceBatcher(this))
        , m_tick(new QTimer(this))
    {
        connect(m_batcher, &FrTraceBatcher::framesReady, this, &Producer::framesTraced);
        connect(m_tick, &QTimer::timeout, this, &Producer::tick);
    }

    std::atomic<qint64> sent{0};

signals:
    void framesTraced(QVector<FrTraceFrame> frames);
    void done();

public slots:
    void run()
    {
        m_clock.start();
        m_tick->start(1);
    }

private:
    // The frames due by now, through the batcher as a link worker's transport hands them over.
    void tick()
    {
        // One task: the program's frames name the TID at tidAt; the register answers under the same frame ID.
        static const struct
        {
            FrTraceFrame::Direction direction;
            const char *hex;
            int tidAt; // -1: an answer
        } task[] = {
            {FrTraceFrame::ToRegister, "c1020000004603000202", 2}, // Add: read the cashier's name
            {FrTraceFrame::FromRegister, "a1", -1},
            {FrTraceFrame::ToRegister, "c300", 1}, // Req
            {FrTraceFrame::FromRegister, "a35500496e76616e", -1},
            {FrTraceFrame::ToRegister, "c200", 1}, // Ack
            {FrTraceFrame::FromRegister, "a5", -1},
        };
        const int steps = int(sizeof task / sizeof task[0]);
        const qint64 total = qint64(m_perSecond) * m_seconds;
        const qint64 due = qMin(total, m_clock.elapsed() * m_perSecond / 1000 + 1);
        while (sent < due) {
            if (m_step == 0)
                m_tid = quint8(m_tid % 222 + 1);
            FrTraceFrame frame;
            frame.usecs = FrTraceFrame::now();
            frame.direction = task[m_step].direction;
            frame.data = QByteArray::fromHex(task[m_step].hex);
            if (task[m_step].tidAt >= 0) {
                m_frameId = quint8(m_frameId % 222 + 1);
                frame.data[task[m_step].tidAt] = char(m_tid);
            }
            frame.id = m_frameId;
            m_step = (m_step + 1) % steps;
            m_batcher->record(frame);
            ++sent;
        }
        if (sent == total) {
            m_tick->stop();
            m_batcher->flush();
            emit done();
        }
    }

    int m_perSecond;
    int m_seconds;
    FrTraceBatcher *m_batcher;
    QTimer *m_tick;
    QElapsedTimer m_clock;
    quint8 m_tid = 1;
    quint8 m_frameId = 1;
    int m_step = 0;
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
    QObject::connect(&producer, &Producer::framesTraced, &model, [&](const QVector<FrTraceFrame> &frames) {
        received += frames.size();
        model.addFrames(frames);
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
