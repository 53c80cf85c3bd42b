// The TCP link against peers that behave like real registers' network stacks: one that keeps Nagle's algorithm
// on and answers in two writes, and one that is not listening yet.
#include "src/core/intervals.h"
#include "src/protocol/frcommandscontroller.h"
#include "src/protocol/hosttcpworker.h"
#include "tests/support/immediateregisterpeer.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

class TestHostTcpWorker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void roundTripAgainstPeerWithNagle();
    void refusedConnectionIsReportedAndRetried();
    void reconnectionBacksOff();
};

void TestHostTcpWorker::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
}

void TestHostTcpWorker::cleanup()
{
    Intervals::clearOverrides();
}

// The peer sends the result only once the host has acknowledged the direct answer. With delayed
// acknowledgements every command waits for the host's delayed-ACK timer (40 ms on Linux); acknowledged at
// once, a command takes well under a millisecond. The bound leaves room for a loaded machine.
void TestHostTcpWorker::roundTripAgainstPeerWithNagle()
{
    ImmediateRegisterPeer peer(true);
    const quint16 port = peer.listen();
    QVERIFY(port != 0);
    FrCommandsController controller;
    controller.setTcpEndpoint(QStringLiteral("127.0.0.1"), port);
    controller.setBufferProbe(false); // the Acks are matched to the builders' TIDs
    controller.start();
    QVERIFY(QTest::qWaitFor([&] { return controller.isConnected(); }, 5000));

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    quint8 waited = 0;
    qint64 ackAt = 0;
    connect(&peer, &ImmediateRegisterPeer::ackReceived, &loop, [&](quint8 tid, qint64 atNs) {
        if (tid == waited) {
            ackAt = atNs;
            loop.quit();
        }
    });
    constexpr int WarmUp = 5;
    constexpr int Commands = 30;
    std::vector<double> millis;
    for (int i = 0; i < WarmUp + Commands; ++i) {
        ackAt = 0;
        const qint64 start = nowNs();
        waited = controller.sendModeExitCommand();
        deadline.start(5000);
        loop.exec();
        deadline.stop();
        QVERIFY2(ackAt != 0, qPrintable(QStringLiteral("command %1 was not acknowledged").arg(i)));
        if (i >= WarmUp)
            millis.push_back((ackAt - start) / 1e6);
    }
    controller.stop();
    std::sort(millis.begin(), millis.end());
    const double median = millis[millis.size() / 2];
    qInfo("round trip against a peer with Nagle on: median %.2f ms, slowest %.2f ms", median, millis.back());
    QVERIFY2(median < 15.0, qPrintable(QStringLiteral("median %1 ms").arg(median)));
}

// Nobody listens yet: every attempt reports the link down, and the worker keeps trying until the register is
// there. The tasks queued meanwhile wait for the link (within their deadline) and go out once it is up.
void TestHostTcpWorker::refusedConnectionIsReportedAndRetried()
{
    Intervals::setOverride(Intervals::serialRetry, 100);
    Intervals::setOverride(Intervals::commandResend, 150);
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    FrCommandsController controller;
    controller.setTcpEndpoint(QStringLiteral("127.0.0.1"), port);
    controller.setBufferProbe(false); // the first frame on the link is the first task's Add
    QSignalSpy states(&controller, &FrCommandsController::connectState);
    QSignalSpy dropped(&controller, &FrCommandsController::taskDropped);
    const quint8 first = controller.sendModeExitCommand();
    const quint8 second = controller.sendModeExitCommand();
    controller.start();
    QVERIFY(QTest::qWaitFor([&] { return states.count() >= 2; }, 5000));
    for (const QList<QVariant> &state : qAsConst(states))
        QCOMPARE(state.at(0).toBool(), false);
    QCOMPARE(dropped.count(), 0);
    QVERIFY(controller.hasTask(first) && controller.hasTask(second));

    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, port));
    QVERIFY(QTest::qWaitFor([&] { return controller.isConnected(); }, 5000));
    QVERIFY(!controller.linkResumed());
    QVERIFY(server.hasPendingConnections() || server.waitForNewConnection(1000));
    QTcpSocket *socket = server.nextPendingConnection();
    QVERIFY(socket);
    QVERIFY(QTest::qWaitFor([&] { return socket->bytesAvailable() > 0; }, 3000));
    // The first task's Add frame: C1 02 TID 00 00 48.
    QVERIFY2(socket->readAll().contains(QByteArray::fromHex("c102") + char(first) + QByteArray::fromHex("000048")),
             "the first task was not sent");
    QCOMPARE(dropped.count(), 0);
    controller.stop();
}

// A lost link is tried again at once, then after 0.5, 1, 2, 4 and 8 s, then every 15 s: the production
// intervals, not shortened.
void TestHostTcpWorker::reconnectionBacksOff()
{
    Intervals::clearOverrides();
    const QList<int> expected{0, 500, 1000, 2000, 4000, 8000, 15000, 15000, 15000};
    for (int attempts = 0; attempts < expected.size(); ++attempts)
        QCOMPARE(HostTcpWorker::reconnectDelayMs(attempts), expected.at(attempts));
}

QTEST_GUILESS_MAIN(TestHostTcpWorker)
#include "tst_hosttcpworker.moc"
