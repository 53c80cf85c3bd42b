/*
 * Drives FrCommandsController over a pseudo-terminal pair: the test plays the register on the
 * master side, while the program opens the port named in the stored settings, set before start().
 * It covers the unprompted first request and how the link comes up, retrying while the port path
 * is missing, how stored flow control, parity, speed and stop bits reach the terminal, and reading
 * several frames delivered in one write. initTestCase shortens the resend, poll and retry
 * intervals for every test here.
 */
#include "src/core/frportsettings.h"
#include "src/core/intervals.h"
#include "src/protocol/frcommandscontroller.h"
#include "tests/support/ptypair.h"
#include "tests/support/registerframes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Collects frames written by the program on the master side, while this thread keeps serving its events.
class MasterReader
{
public:
    // Keeps only a reference, so the PtyPair must outlive the reader.
    explicit MasterReader(PtyPair &pty)
        : m_pty(pty)
    {}

    QList<RegisterFrames::Frame> waitFrames(int count, int timeoutMs)
    {
        (void)QTest::qWaitFor(
            [&] {
                // Reads whatever is there without waiting. A partial frame stays in m_buffer until
                // takeFrames can complete it on a later poll.
                m_buffer += m_pty.readAvailableMaster(0);
                m_frames += RegisterFrames::takeFrames(m_buffer);
                return m_frames.size() >= count;
            },
            timeoutMs);
        // Frames beyond count stay queued for the next call.
        QList<RegisterFrames::Frame> taken = m_frames.mid(0, count);
        m_frames = m_frames.mid(taken.size());
        return taken;
    }

private:
    PtyPair &m_pty;
    QByteArray m_buffer;
    QList<RegisterFrames::Frame> m_frames;
};

// Builds a byte array from literal byte values, including values above 0x7F.
QByteArray bytes(std::initializer_list<quint8> list)
{
    QByteArray out;
    for (quint8 b : list)
        out.append(static_cast<char>(b));
    return out;
}

// Counts the connectState emissions whose flag equals state.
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
    void portTakesStoredParameters_data();
    void portTakesStoredParameters();
    void framesArrivingTogetherAreAllRead();
};

void TestHostRs232Worker::initTestCase()
{
    // These overrides are never cleared, so they hold for every test in this class.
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
    // Sending the request does not bring the link up; only an answer can.
    QCOMPARE(countStates(states, true), 0);

    // A broken frame is no answer and does not bring the link up.
    QByteArray broken = RegisterFrames::encode(first.at(0).id, bytes({0x00}));
    // Flipping the lowest bit of the last byte makes the frame fail its check.
    broken[broken.size() - 1] = static_cast<char>(broken.at(broken.size() - 1) ^ 0x01);
    QVERIFY(pty.writeMaster(broken));
    QTest::qWait(100);
    QCOMPARE(countStates(states, true), 0);

    // The first valid frame does, once.
    QVERIFY(pty.writeMaster(RegisterFrames::encode(first.at(0).id, bytes({0x00}))));
    // The link is reported up exactly once, on the first valid frame.
    QVERIFY(QTest::qWaitFor([&] { return countStates(states, true) == 1; }, 3000));
    QVERIFY(controller.isConnected());
    // An asynchronous result on ID 0xF0; assyncAnswer carries as its second argument the bytes
    // after the first two, and the program answers with an Ack naming TID 02.
    QVERIFY(pty.writeMaster(RegisterFrames::encode(0xF0, bytes({0xA6, 0x02, 0x00, 0x01, 0x01, 0x02}))));
    QVERIFY(QTest::qWaitFor([&] { return answers.count() == 1; }, 3000));
    QCOMPARE(answers.at(0).at(1).toByteArray(), bytes({0x00, 0x01, 0x01, 0x02}));
    const QList<RegisterFrames::Frame> ack = master.waitFrames(1, 3000);
    QCOMPARE(ack.size(), 1);
    QCOMPARE(ack.at(0).data, bytes({0xC2, 0x02}));
    QCOMPARE(countStates(states, true), 1);
    // No link-down report has come at any point.
    QCOMPARE(countStates(states, false), 0);

    controller.stop();
}

void TestHostRs232Worker::missingPortIsRetried()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The process ID keeps concurrent runs apart; the path does not exist yet, so each attempt to
    // open it fails.
    const QString portPath = dir.filePath(QStringLiteral("ttyRetry%1").arg(QCoreApplication::applicationPid()));
    FrPortSettings settings;
    settings.setTcpUse(false);
    settings.setPortName(portPath);

    FrCommandsController controller;
    QSignalSpy states(&controller, &FrCommandsController::connectState);
    QElapsedTimer clock;
    clock.start();
    QList<qint64> failures;
    // Records when each link-down report arrives, to check the spacing between attempts.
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
    // A symbolic link at the configured path, pointing to the slave, lets the next retry open the
    // port.
    QVERIFY(QFile::link(pty.slavePath(), portPath));
    MasterReader master(pty);
    const QList<RegisterFrames::Frame> request = master.waitFrames(1, 5000);
    QCOMPARE(request.size(), 1);
    QCOMPARE(static_cast<quint8>(request.at(0).data.at(5)), quint8(0xA5));
    const int failuresWhenOpen = failures.size();
    // 600 ms spans more than two retry intervals; once the port is open, no further failures may
    // be reported.
    QTest::qWait(600);
    QCOMPARE(failures.size(), failuresWhenOpen);

    controller.stop();
}

void TestHostRs232Worker::portTakesStoredParameters_data()
{
    // A pseudo-terminal always keeps 8 data bits without parity, whatever is asked of it; flow control,
    // speed and stop bits are what it shows of the port's settings.
    QTest::addColumn<QString>("flowText");
    QTest::addColumn<QString>("parityText");
    QTest::addColumn<int>("baudRate");
    QTest::addColumn<int>("stopBits");
    QTest::addColumn<bool>("hardwareFlow");
    QTest::addColumn<speed_t>("speed");
    // Empty flow-control and parity texts mean no hardware flow control.
    QTest::newRow("defaults") << QString() << QString() << 115200 << 1 << false << speed_t(B115200);
    // The texts are matched without regard to case; "dTr/StR" counts as hardware flow control.
    QTest::newRow("dtr/str mixed case") << "dTr/StR"
                                        << "EVEN" << 9600 << 2 << true << speed_t(B9600);
    QTest::newRow("hardware") << "HARDWARE"
                              << "odd" << 57600 << 1 << true << speed_t(B57600);
    // Software flow control must not turn on CRTSCTS.
    QTest::newRow("software is no hardware flow") << "XON/XOFF"
                                                  << "MARK" << 19200 << 1 << false << speed_t(B19200);
}

void TestHostRs232Worker::portTakesStoredParameters()
{
    QFETCH(QString, flowText);
    QFETCH(QString, parityText);
    QFETCH(int, baudRate);
    QFETCH(int, stopBits);
    QFETCH(bool, hardwareFlow);
    QFETCH(speed_t, speed);

    PtyPair pty;
    QVERIFY2(pty.isValid(), qPrintable(pty.errorString()));
    FrPortSettings settings;
    settings.setTcpUse(false);
    settings.setPortName(pty.portPath());
    settings.setBaudRate(baudRate);
    settings.setDataBits(8);
    settings.setStopBits(stopBits);
    // The texts exactly as they may stand in the store.
    settings.setValue(FrPortSettings::group, QStringLiteral("frPortFlowControl"), flowText);
    settings.setValue(FrPortSettings::group, QStringLiteral("frPortParity"), parityText);

    FrCommandsController controller;
    controller.start();
    MasterReader master(pty);
    // Waiting for the first frame ensures the port is open and configured before its attributes
    // are read.
    QCOMPARE(master.waitFrames(1, 5000).size(), 1);

    // O_NONBLOCK keeps the open from blocking, and O_NOCTTY keeps the slave from becoming the
    // test's controlling terminal; the attributes read are the ones the program set on that
    // terminal.
    const int fd = ::open(QFile::encodeName(pty.slavePath()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    QVERIFY(fd >= 0);
    termios tio{};
    QCOMPARE(::tcgetattr(fd, &tio), 0);
    ::close(fd);
    controller.stop();

    QCOMPARE(bool(tio.c_cflag & CRTSCTS), hardwareFlow);
    QCOMPARE(cfgetospeed(&tio), speed);
    QCOMPARE(bool(tio.c_cflag & CSTOPB), stopBits == 2);
}

void TestHostRs232Worker::framesArrivingTogetherAreAllRead()
{
    PtyPair pty;
    QVERIFY2(pty.isValid(), qPrintable(pty.errorString()));
    FrPortSettings settings;
    settings.setTcpUse(false);
    settings.setPortName(pty.portPath());
    settings.setValue(FrPortSettings::group, QStringLiteral("frPortFlowControl"), QString());
    settings.setValue(FrPortSettings::group, QStringLiteral("frPortParity"), QString());
    settings.setDataBits(8);
    settings.setStopBits(1);

    FrCommandsController controller;
    QSignalSpy answers(&controller, &FrCommandsController::assyncAnswer);
    controller.start();
    MasterReader master(pty);
    const QList<RegisterFrames::Frame> request = master.waitFrames(1, 5000);
    QCOMPARE(request.size(), 1);
    // Queues a second task; its TID is used in the burst before its Add is ever written.
    const quint8 second = controller.sendModeExitCommand();

    // Direct answer, result, and the next task's result before its Add was even sent: one burst.
    QVERIFY(pty.writeMaster(RegisterFrames::encode(request.at(0).id, bytes({0x00})) +
                            RegisterFrames::encode(0xF0, bytes({0xA6, 0x02, 0x00, 0x01})) +
                            RegisterFrames::encode(0xF0, bytes({0xA6, second, 0x55, 0x00, 0x00}))));
    // The direct answer is no assyncAnswer, so exactly two answers come: the result for TID 02 and
    // then the result for the second task.
    QVERIFY(QTest::qWaitFor([&] { return answers.count() == 2; }, 3000));
    QCOMPARE(answers.at(1).at(0).value<quint8>(), second);
    controller.stop();
}

QTEST_GUILESS_MAIN(TestHostRs232Worker)
#include "tst_hostrs232worker.moc"
