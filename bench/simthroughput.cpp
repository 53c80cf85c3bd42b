// Commands per second the register simulator sustains over loopback TCP with one host that keeps one task in
// flight, as the program's controller does: Add, wait for the asynchronous result, Ack, next Add.
//
//   bench_simthroughput [COMMANDS] [--trace FILE] [--baud N] [--large] [--state FILE [--documents N]]
//
// --trace FILE  every frame also goes to FILE as one JSON line, as with tessaro-sim --trace.
// --baud N      the line is paced at N baud; the host then also waits for each Ack's answer, so that every
//               byte follows the one before, and the run sets the wire time of its bytes (ten bits a byte)
//               against the time it took: the pacing error.
// --large       255-byte requisites instead of the state request and the table read, so that the line's time
//               outweighs the turnaround of the host.
// --state FILE  the register keeps its state in FILE, as with tessaro-sim --state; --documents N first fills
//               its fiscal storage archive with N documents (default 20000), so that the state is a large one.
//
// The simulator runs in a thread of its own; the host is a plain blocking socket in the main thread.
#include "simulator/simframing.h"
#include "simulator/siminstance.h"
#include "simulator/simregister.h"
#include "simulator/simserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

QByteArray add(quint8 tid, quint8 code, const QByteArray &params)
{
    QByteArray m;
    m.append(char(0xC1));
    m.append(char(0x02));
    m.append(char(tid));
    m.append(char(0));
    m.append(char(0));
    m.append(char(code));
    return m + params;
}

quint8 next(quint8 &counter)
{
    counter = counter >= 222 ? 1 : counter + 1;
    return counter;
}

// The host's end of the link: writes frames and reads until the frame it waits for has come.
struct Host
{
    QTcpSocket socket;
    SimFrameParser parser;
    qint64 bytes = 0; // written and read

    void send(quint8 frameId, const QByteArray &message)
    {
        const QByteArray frame = SimFraming::encode(frameId, message);
        bytes += frame.size();
        socket.write(frame);
    }

    template<typename Wanted> bool waitFor(Wanted wanted)
    {
        for (;;) {
            if (!socket.waitForReadyRead(10000))
                return false;
            const QByteArray received = socket.readAll();
            bytes += received.size();
            QList<SimFrame> frames;
            parser.feed(received, frames);
            for (const SimFrame &f : frames)
                if (wanted(f))
                    return true;
        }
    }
};

} // namespace

int main(int argc, char *argv[])
{
    // As in tessaro-sim: due timers run on every pass of the event loop.
    qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int commands = 20000;
    SimConfig config;
    config.tcp = QStringLiteral("127.0.0.1:0");
    bool large = false;
    int documents = 20000;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--trace") && i + 1 < args.size())
            config.tracePath = args[++i];
        else if (args[i] == QLatin1String("--state") && i + 1 < args.size())
            config.statePath = args[++i];
        else if (args[i] == QLatin1String("--documents") && i + 1 < args.size())
            documents = qMax(0, args[++i].toInt());
        else if (args[i] == QLatin1String("--baud") && i + 1 < args.size())
            config.baud = args[++i].toInt();
        else if (args[i] == QLatin1String("--large"))
            large = true;
        else if (args[i].toInt() > 0)
            commands = args[i].toInt();
        else {
            std::fprintf(stderr, "usage: bench_simthroughput [COMMANDS] [--trace FILE] [--baud N] [--large] "
                                 "[--state FILE [--documents N]]\n");
            return 2;
        }
    }

    std::unique_ptr<SimInstance> sim(new SimInstance);
    QString error;
    if (!sim->start(config, &error)) {
        std::fprintf(stderr, "cannot start the simulator: %s\n", qPrintable(error));
        return 1;
    }
    // Programming mode lets the table reads through, fiscal storage access the requisites.
    sim->reg().state().mode = large ? 6 : 4;
    if (!config.statePath.isEmpty()) {
        for (int i = 0; i < documents; ++i)
            sim->reg().addDocument(0x04, {{1020, QByteArray("00000000000123")}, {1008, QByteArray("+79001234567")}});
    }
    const quint16 port = sim->server().tcpPort();
    QThread simThread;
    sim->moveToThread(&simThread);
    simThread.start();

    Host host;
    host.socket.connectToHost(QHostAddress::LocalHost, port);
    if (!host.socket.waitForConnected(5000)) {
        std::fprintf(stderr, "cannot connect\n");
        return 1;
    }
    host.socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);

    const QByteArray requisite = QByteArray::fromHex("000100A804FF00") + QByteArray(255, 'x');
    const bool paced = config.baud > 0;
    quint8 frameId = 1;
    quint8 tid = 1;
    int completed = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < commands; ++i) {
        const quint8 t = next(tid);
        // Alternate the state request and a table read, the two commands screens send most.
        QByteArray message;
        if (large)
            message = add(t, 0xE8, requisite);
        else
            message = (i % 2) ? add(t, 0x46, QByteArray::fromHex("07000101")) : add(t, 0x3F, QByteArray());
        host.send(next(frameId), message);
        if (!host.waitFor([t](const SimFrame &f) {
                return f.id == SimFraming::AsyncFrameId && f.data.size() > 1 && quint8(f.data[1]) == t &&
                       quint8(f.data[0]) == 0xA6;
            })) {
            std::fprintf(stderr, "no answer for command %d\n", i);
            return 1;
        }
        QByteArray ack;
        ack.append(char(0xC2));
        ack.append(char(t));
        const quint8 ackId = next(frameId);
        host.send(ackId, ack);
        if (paced && !host.waitFor([ackId](const SimFrame &f) { return f.id == ackId; })) {
            std::fprintf(stderr, "no answer for the Ack of command %d\n", i);
            return 1;
        }
        ++completed;
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    const char *what = large ? "255-byte requisites" : "state requests and table reads";
    if (paced) {
        const double wire = host.bytes * 10.0 / config.baud;
        std::printf("simulator paced at %d baud, %s, one task at a time: %d commands, %lld bytes, wire time %.3f s, "
                    "elapsed %.3f s, pacing error %+.1f %%\n",
                    config.baud, what, completed, (long long)host.bytes, wire, seconds, (seconds - wire) / wire * 100);
    } else {
        const QString state = config.statePath.isEmpty()
                                  ? QStringLiteral("no state file")
                                  : QStringLiteral("state file with %1 documents").arg(documents);
        std::printf("simulator over loopback TCP, one host, one task in flight, %s, trace %s, %s: %d commands in "
                    "%.3f s = %.0f commands/s\n",
                    what, config.tracePath.isEmpty() ? "off" : "on", qPrintable(state), completed, seconds,
                    completed / seconds);
    }

    host.socket.disconnectFromHost();
    QMetaObject::invokeMethod(
        sim.get(), [&sim] { sim.reset(); }, Qt::BlockingQueuedConnection);
    simThread.quit();
    simThread.wait();
    return 0;
}
