#include "protocol/frcommandscontroller.h"
#include "frportsettings.h"
#include "intervals.h"
#include "ptypair.h"
#include "registerframes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Collects frames written by the program on the master side, while this thread keeps serving its events.
class MasterReader
{
public:
    explicit MasterReader(PtyPair &pty)
        : m_pty(pty)
    {
    }

    QList<RegisterFrames::Frame> waitFrames(int count, int timeoutMs)
    {
        (void)QTest::qWaitFor(
            [&] {
                m_buffer += m_pty.readAvailableMaster(0);
                m_frames += RegisterFrames::takeFrames(m_buffer);
                return m_frames.size() >= count;
            },
            timeoutMs);
        QList<RegisterFrames::Frame> taken = m_frames.mid(0, count);
        m_frames = m_frames.mid(taken.size());
        return taken;
    }

private:
    PtyPair &m_pty;
    QByteArray m_buffer;
    QList<RegisterFrames::Frame> m_frames;
};

QByteArray bytes(std::initializer_list<quint8> list)
{
    QByteArray out;
    for (quint8 b : list)
        out.append(static_cast<char>(b));
    return out;
}

int countStates(const QSignalSpy &spy, bool state)
{
    int n = 0;
    for (const QList<QVariant> &args : spy)
        n += args.at(0).toBool() == state ? 1 : 0;
    return n;
}

} // namespace

class TestHostRs232Worker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void deviceTypeRequestAndFirstFrame();
    void missingPortIsRetried();
};

void TestHostRs232Worker::initTestCase()
{
    Intervals::setOverride(Intervals::commandResend, 400);
    Intervals::setOverride(Intervals::commandPoll, 400);
    Intervals::setOverride(Intervals::serialRetry, 250);
}

void TestHostRs232Worker::deviceTypeRequestAndFirstFrame()
{
    PtyPair pty;
    QVERIFY2(pty.isValid(), qPrintable(pty.errorString()));
    FrPortSettings settings;
    settings.setTcpUse(false);
    settings.setPortName(pty.portPath());

    FrCommandsController controller;
    QSignalSpy states(&controller, &FrCommandsController::connectState);
    QSignalSpy answers(&controller, &FrCommandsController::assyncAnswer);
    controller.start();

    // As soon as the port is open, the program asks for the device type, unprompted.
    MasterReader master(pty);
    const QList<RegisterFrames::Frame> first = master.waitFrames(1, 5000);
    QCOMPARE(first.size(), 1);
    QCOMPARE(first.at(0).data.toHex(' '), QByteArray("c1 02 02 00 00 a5"));
    QCOMPARE(countStates(states, true), 0);

    // A broken frame is no answer and does not bring the link up.
    QByteArray broken = RegisterFrames::encode(first.at(0).id, bytes({0x00}));
    broken[broken.size() - 1] = static_cast<char>(broken.at(broken.size() - 1) ^ 0x01);
    QVERIFY(pty.writeMaster(broken));
    QTest::qWait(100);
    QCOMPARE(countStates(states, true), 0);

    // The first valid frame does, once.
    QVERIFY(pty.writeMaster(RegisterFrames::encode(first.at(0).id, bytes({0x00}))));
    QVERIFY(QTest::qWaitFor([&] { return countStates(states, true) == 1; }, 3000));
    QVERIFY(controller.isConnected());
    QVERIFY(pty.writeMaster(RegisterFrames::encode(0xF0, bytes({0xA6, 0x02, 0x00, 0x01, 0x01, 0x02}))));
    QVERIFY(QTest::qWaitFor([&] { return answers.count() == 1; }, 3000));
    QCOMPARE(answers.at(0).at(1).toByteArray(), bytes({0x00, 0x01, 0x01, 0x02}));
    const QList<RegisterFrames::Frame> ack = master.waitFrames(1, 3000);
    QCOMPARE(ack.size(), 1);
    QCOMPARE(ack.at(0).data, bytes({0xC2, 0x02}));
    QCOMPARE(countStates(states, true), 1);
    QCOMPARE(countStates(states, false), 0);

    controller.stop();
}

void TestHostRs232Worker::missingPortIsRetried()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString portPath =
        dir.filePath(QStringLiteral("ttyRetry%1").arg(QCoreApplication::applicationPid()));
    FrPortSettings settings;
    settings.setTcpUse(false);
    settings.setPortName(portPath);

    FrCommandsController controller;
    QSignalSpy states(&controller, &FrCommandsController::connectState);
    QElapsedTimer clock;
    clock.start();
    QList<qint64> failures;
    connect(&controller, &FrCommandsController::connectState, this, [&](bool up) {
        if (!up)
            failures.append(clock.elapsed());
    });
    controller.start();

    // Every retry interval another attempt, each reported as a failure.
    QVERIFY(QTest::qWaitFor([&] { return failures.size() >= 3; }, 5000));
    for (int i = 1; i < failures.size(); ++i)
        QVERIFY2(failures.at(i) - failures.at(i - 1) >= 200,
                 qPrintable(QStringLiteral("attempts %1 ms apart").arg(failures.at(i) - failures.at(i - 1))));
    QCOMPARE(countStates(states, true), 0);

    // The port appears: the next attempt opens it and asks for the device type.
    PtyPair pty;
    QVERIFY2(pty.isValid(), qPrintable(pty.errorString()));
    QVERIFY(QFile::link(pty.slavePath(), portPath));
    MasterReader master(pty);
    const QList<RegisterFrames::Frame> request = master.waitFrames(1, 5000);
    QCOMPARE(request.size(), 1);
    QCOMPARE(static_cast<quint8>(request.at(0).data.at(5)), quint8(0xA5));
    const int failuresWhenOpen = failures.size();
    QTest::qWait(600);
    QCOMPARE(failures.size(), failuresWhenOpen);

    controller.stop();
}

QTEST_GUILESS_MAIN(TestHostRs232Worker)
#include "tst_hostrs232worker.moc"
