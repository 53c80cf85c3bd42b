// Commands per second the register simulator sustains over loopback TCP with one host that keeps one task in
// flight, as the program's controller does: Add, wait for the asynchronous result, Ack, next Add.
//
//   bench_simthroughput [COMMANDS]
//
// The simulator runs in a thread of its own; the host is a plain blocking socket in the main thread.
#include "simulator/simframing.h"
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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int commands = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;

    QThread simThread;
    SimRegister reg;
    installAllCommands(reg);
    reg.state().mode = 4; // programming mode: table reads are allowed
    std::unique_ptr<SimServer> server(new SimServer(reg));
    if (!server->listenTcp(QStringLiteral("127.0.0.1"), 0)) {
        std::fprintf(stderr, "cannot listen: %s\n", qPrintable(server->errorString()));
        return 1;
    }
    const quint16 port = server->tcpPort();
    server->moveToThread(&simThread);
    simThread.start();

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000)) {
        std::fprintf(stderr, "cannot connect\n");
        return 1;
    }
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);

    SimFrameParser parser;
    quint8 frameId = 1;
    quint8 tid = 1;
    int completed = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < commands; ++i) {
        const quint8 t = next(tid);
        // Alternate the state request and a table read, the two commands screens send most.
        const QByteArray message = (i % 2) ? add(t, 0x46, QByteArray::fromHex("07000101")) : add(t, 0x3F, QByteArray());
        socket.write(SimFraming::encode(next(frameId), message));
        bool done = false;
        while (!done) {
            if (!socket.waitForReadyRead(5000)) {
                std::fprintf(stderr, "no answer for command %d\n", i);
                return 1;
            }
            QList<SimFrame> frames;
            parser.feed(socket.readAll(), frames);
            for (const SimFrame &f : frames)
                if (f.id == SimFraming::AsyncFrameId && f.data.size() > 1 && quint8(f.data[1]) == t &&
                    quint8(f.data[0]) == 0xA6)
                    done = true;
        }
        QByteArray ack;
        ack.append(char(0xC2));
        ack.append(char(t));
        socket.write(SimFraming::encode(next(frameId), ack));
        ++completed;
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    std::printf("simulator over loopback TCP, one host, one task in flight: %d commands in %.3f s = %.0f commands/s\n",
                completed, seconds, completed / seconds);

    socket.disconnectFromHost();
    QMetaObject::invokeMethod(
        server.get(), [&server] { server.reset(); }, Qt::BlockingQueuedConnection);
    simThread.quit();
    simThread.wait();
    return 0;
}
