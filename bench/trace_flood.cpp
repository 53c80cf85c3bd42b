// A flood of link frames into the protocol trace with its dock shown: does the window stay responsive?
//
//   bench_trace_flood [FRAMES_PER_SECOND] [SECONDS]      (defaults 20000 and 5)
//
// A thread plays the link worker: every millisecond it emits its share of frames (a task's Add, the direct
// answer, a Req, the result, the Ack, over and over) through a queued signal, as the worker does. A 10 ms timer
// of the window's thread measures how late the event loop serves it while the trace takes the frames and
// the view shows them. Prints the frames sent and received, the timer's lateness (median, 99th percentile,
// maximum) and the rows the view holds at the end.

#include "src/protocol/frtracemodel.h"
#include "src/widgets/frtracedock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {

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
                    frame.data = QByteArray::fromHex("c10200000046030002" "02");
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
                    frame.data = QByteArray::fromHex("a35500496e"
                                                     "76616e");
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
    QApplication app(argc, argv);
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
    pulseClock.start();
    pulse.start();
    finish.start(50);
    thread.start();
    app.exec();
    thread.quit();
    thread.wait();

    std::sort(lateUs.begin(), lateUs.end());
    const auto at = [&](double q) {
        return lateUs.empty() ? 0.0 : double(lateUs[size_t(q * double(lateUs.size() - 1))]) / 1000.0;
    };
    std::printf("frames sent %lld at %d/s for %d s, received %lld, in %.2f s\n", qint64(producer.sent), perSecond,
                seconds, received, double(wall.elapsed()) / 1000.0);
    std::printf("10 ms timer lateness: median %.2f ms, p99 %.2f ms, max %.2f ms (%zu ticks)\n", at(0.5), at(0.99),
                at(1.0), lateUs.size());
    std::printf("rows in the view %d (cap %d)\n", model.rowCount(), model.maxRows());
    return 0;
}

#include "trace_flood.moc"
