// Round trip of one command through the command controller, the TCP link worker and the transport:
// Add, the register's direct answer, its asynchronous result, and the Ack. The register is a loopback
// TCP peer in a thread of its own that answers every frame at once.
//
//   bench_frroundtrip [commands] [--log] [--nagle]
//
// --nagle: the peer keeps Nagle's algorithm on and writes the direct answer and the result as two writes,
// as the network stacks of small embedded registers do; without it the peer sets TCP_NODELAY and answers
// with one write.
//
// 1000 commands by default, after 50 warm-up commands. Debug messages (the controller's log lines and the
// transport's frame dumps) are switched off unless --log is given; with --log they go to the message
// handler as in the program (send stderr to /dev/null or a file to keep the terminal quiet).
//
// Prints median, 99th percentile, mean, minimum and maximum in microseconds, measured from the builder
// call to the arrival of the task's Ack at the register.

#include "src/core/frportsettings.h"
#include "src/core/intervals.h"
#include "src/protocol/frcommandscontroller.h"
#include "tests/support/immediateregisterpeer.h"

#include <QCoreApplication>
#include <QEventLoop>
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
    bool nagle = false;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--log") == 0)
            log = true;
        else if (qstrcmp(argv[i], "--nagle") == 0)
            nagle = true;
        else
            commands = std::max(1, atoi(argv[i]));
    }
    if (!log)
        qputenv("QT_LOGGING_RULES", "*.debug=false");

    QCoreApplication app(argc, argv);
    const int warmUp = 50;

    QThread registerThread;
    // Deleted in its own thread once that thread has finished.
    auto *peer = new ImmediateRegisterPeer(nagle);
    peer->moveToThread(&registerThread);
    QObject::connect(&registerThread, &QThread::finished, peer, &QObject::deleteLater);
    registerThread.start();
    quint16 port = 0;
    QMetaObject::invokeMethod(
        peer, [&] { port = peer->listen(); }, Qt::BlockingQueuedConnection);

    FrPortSettings settings;
    settings.setTcpUse(true);
    settings.setTcpAddress(QStringLiteral("127.0.0.1"));
    settings.setTcpPort(port);

    FrCommandsController controller;
    // Round trips of commands only: the session-start question about the register's buffer is not one, and
    // this peer answers only commands.
    controller.setBufferProbe(false);
    const auto shutDown = [&] {
        controller.stop();
        registerThread.quit();
        registerThread.wait();
    };
    // One deadline for every wait: a timer per command would still be running when later commands wait, and
    // end their waits early.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&controller, &FrCommandsController::connectState, &loop, &QEventLoop::quit);
    deadline.start(5000);
    controller.start();
    loop.exec();
    if (!controller.isConnected()) {
        std::fprintf(stderr, "no connection to the loopback register\n");
        shutDown();
        return 1;
    }

    quint8 waitedTid = 0;
    qint64 ackAt = 0;
    QObject::connect(peer, &ImmediateRegisterPeer::ackReceived, &loop, [&](quint8 tid, qint64 atNs) {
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
        deadline.start(Intervals::ms(Intervals::commandResend) * 2);
        loop.exec();
        deadline.stop();
        if (ackAt == 0) {
            std::fprintf(stderr, "command %d timed out\n", i);
            shutDown();
            return 1;
        }
        if (i >= warmUp)
            micros.push_back((ackAt - start) / 1000.0);
    }
    shutDown();

    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double v : sorted)
        sum += v;
    std::printf("commands %d (after %d warm-up), debug log %s, peer %s\n", commands, warmUp, log ? "on" : "off",
                nagle ? "with Nagle's algorithm, two writes" : "prompt");
    std::printf("round trip median %.1f us, p99 %.1f us, mean %.1f us, min %.1f us, max %.1f us\n",
                percentile(sorted, 0.5), percentile(sorted, 0.99), sum / sorted.size(), sorted.front(), sorted.back());
    return 0;
}
