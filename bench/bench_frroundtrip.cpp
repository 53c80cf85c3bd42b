// Round trip of one command through the command controller, the TCP link worker and the transport:
// Add, the register's direct answer, its asynchronous result, and the Ack. The register is a loopback
// TCP peer in a thread of its own that answers every frame at once.
//
//   bench_frroundtrip [commands] [--log]
//
// 1000 commands by default, after 50 warm-up commands. Debug messages (the controller's log lines and the
// transport's frame dumps) are switched off unless --log is given; with --log they go to the message
// handler as in the program (send stderr to /dev/null or a file to keep the terminal quiet).
//
// Prints median, 99th percentile, mean, minimum and maximum in microseconds, measured from the builder
// call to the arrival of the task's Ack at the register.

#include "src/frportsettings.h"
#include "src/intervals.h"
#include "src/protocol/frcommandscontroller.h"
#include "tests/support/registerframes.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class ImmediateRegister : public QObject
{
    Q_OBJECT
public:
    quint16 listen()
    {
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, &ImmediateRegister::onConnection);
        m_server->listen(QHostAddress::LocalHost, 0);
        return m_server->serverPort();
    }

signals:
    void ackReceived(quint8 tid, qint64 atNs);

private:
    void onConnection()
    {
        m_socket = m_server->nextPendingConnection();
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(m_socket, &QTcpSocket::readyRead, this, &ImmediateRegister::onReadyRead);
    }

    void onReadyRead()
    {
        m_buffer += m_socket->readAll();
        QByteArray out;
        for (const RegisterFrames::Frame &frame : RegisterFrames::takeFrames(m_buffer)) {
            const quint8 kind = frame.data.isEmpty() ? 0 : static_cast<quint8>(frame.data.at(0));
            out += RegisterFrames::encode(frame.id, QByteArray(1, '\0'));
            if (kind == 0xC1) {
                const char result[] = {'\xA6', frame.data.at(2), '\x55', '\x00', '\x00'};
                out += RegisterFrames::encode(0xF0, QByteArray(result, sizeof(result)));
            } else if (kind == 0xC2 && frame.data.size() > 1) {
                emit ackReceived(static_cast<quint8>(frame.data.at(1)), nowNs());
            }
        }
        if (!out.isEmpty())
            m_socket->write(out);
    }

    QTcpServer *m_server = nullptr;
    QTcpSocket *m_socket = nullptr;
    QByteArray m_buffer;
};

double percentile(const std::vector<double> &sorted, double p)
{
    const size_t index = std::min(sorted.size() - 1, static_cast<size_t>(p * (sorted.size() - 1) + 0.5));
    return sorted[index];
}

} // namespace

int main(int argc, char **argv)
{
    // Never touch the user's own settings: the link settings of this run live in a throw-away profile.
    QTemporaryDir profile;
    qputenv("HOME", profile.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (profile.path() + QStringLiteral("/.config")).toLocal8Bit());
    int commands = 1000;
    bool log = false;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--log") == 0)
            log = true;
        else
            commands = std::max(1, atoi(argv[i]));
    }
    if (!log)
        qputenv("QT_LOGGING_RULES", "*.debug=false");

    QCoreApplication app(argc, argv);
    const int warmUp = 50;

    QThread registerThread;
    ImmediateRegister peer;
    peer.moveToThread(&registerThread);
    registerThread.start();
    quint16 port = 0;
    QMetaObject::invokeMethod(
        &peer, [&] { port = peer.listen(); }, Qt::BlockingQueuedConnection);

    FrPortSettings settings;
    settings.setTcpUse(true);
    settings.setTcpAddress(QStringLiteral("127.0.0.1"));
    settings.setTcpPort(port);

    FrCommandsController controller;
    QEventLoop loop;
    QObject::connect(&controller, &FrCommandsController::connectState, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    controller.start();
    loop.exec();
    if (!controller.isConnected()) {
        std::fprintf(stderr, "no connection to the loopback register\n");
        return 1;
    }

    quint8 waitedTid = 0;
    qint64 ackAt = 0;
    QObject::connect(&peer, &ImmediateRegister::ackReceived, &loop, [&](quint8 tid, qint64 atNs) {
        if (tid == waitedTid) {
            ackAt = atNs;
            loop.quit();
        }
    });

    std::vector<double> micros;
    micros.reserve(commands);
    for (int i = 0; i < warmUp + commands; ++i) {
        ackAt = 0;
        const qint64 start = nowNs();
        waitedTid = controller.sendModeExitCommand();
        QTimer::singleShot(Intervals::ms(Intervals::commandResend) * 2, &loop, &QEventLoop::quit);
        loop.exec();
        if (ackAt == 0) {
            std::fprintf(stderr, "command %d timed out\n", i);
            return 1;
        }
        if (i >= warmUp)
            micros.push_back((ackAt - start) / 1000.0);
    }

    controller.stop();
    registerThread.quit();
    registerThread.wait();

    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double v : sorted)
        sum += v;
    std::printf("commands %d (after %d warm-up), debug log %s\n", commands, warmUp, log ? "on" : "off");
    std::printf("round trip median %.1f us, p99 %.1f us, mean %.1f us, min %.1f us, max %.1f us\n",
                percentile(sorted, 0.5), percentile(sorted, 0.99), sum / sorted.size(), sorted.front(), sorted.back());
    return 0;
}

#include "bench_frroundtrip.moc"
