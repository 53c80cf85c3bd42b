#include "logger/loggermanager.h"
#include "src/core/frportsettings.h"
#include "src/core/intervals.h"
#include "src/protocol/frcommandscontroller.h"
#include "tests/support/registerframes.h"
#include "tests/support/scriptedregisterpeer.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using RegisterFrames::fromHex;
using Received = ScriptedRegisterPeer::Received;

namespace {

constexpr int resendMs = 150;
constexpr int pollMs = 250;

QByteArray bytes(std::initializer_list<quint8> list)
{
    QByteArray out;
    for (quint8 b : list)
        out.append(static_cast<char>(b));
    return out;
}

// The bytes of every frame dump in a log text: a dump starts after "Bytearrray size = N " and shows 16 bytes
// per row as two hex digits and a space each (one more space after the eighth), its further rows indented.
QList<QByteArray> dumpedFrames(const QByteArray &log)
{
    static const QRegularExpression start(QStringLiteral("Bytearrray size = \\d+ "));
    static const QRegularExpression hexPair(QStringLiteral("^ ?([0-9A-F]{2}) "));
    QList<QByteArray> dumps;
    const QStringList lines = QString::fromUtf8(log).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch begin = start.match(lines.at(i));
        if (!begin.hasMatch())
            continue;
        QByteArray bytes;
        QString row = lines.at(i).mid(begin.capturedEnd());
        for (;;) {
            for (int n = 0; n < 16; ++n) {
                const QRegularExpressionMatch pair = hexPair.match(row);
                if (!pair.hasMatch())
                    break;
                bytes.append(static_cast<char>(pair.captured(1).toUInt(nullptr, 16)));
                row = row.mid(pair.capturedEnd());
            }
            if (i + 1 >= lines.size() || !lines.at(i + 1).startsWith(QString(15, QLatin1Char(' '))))
                break;
            row = lines.at(i + 1).mid(15);
            if (!hexPair.match(row).hasMatch())
                break;
            ++i;
        }
        dumps.append(bytes);
    }
    return dumps;
}

quint8 kindOf(const Received &frame)
{
    return frame.data.isEmpty() ? 0 : static_cast<quint8>(frame.data.at(0));
}

quint8 tidOf(const Received &frame)
{
    return frame.data.size() > 2 && kindOf(frame) == 0xC1 ? static_cast<quint8>(frame.data.at(2))
           : frame.data.size() > 1                        ? static_cast<quint8>(frame.data.at(1))
                                                          : 0;
}

} // namespace

// Stops the test with the text a frame step returns, when it returns one.
#define REQUIRE_STEP(step)                                                                                             \
    do {                                                                                                               \
        const QString failure = (step);                                                                                \
        QVERIFY2(failure.isEmpty(), qPrintable(failure));                                                              \
    } while (false)

class TestFrCommandsController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void identifiersWrapAndOneTaskInFlight();
    void addIsRepeatedThenPolled();
    void inProgressIsPolledSoonThenLessOften();
    void reqAnswers_data();
    void reqAnswers();
    void asyncAnswers_data();
    void asyncAnswers();
    void strayAnswersChangeNothing();
    void passwordErrorDropsQueue_data();
    void passwordErrorDropsQueue();
    void dropTasksKeepsTheHead();
    void slotRestartingTheBufferKeepsItsTask();
    void forceStopAllSendsTwoAborts();
    void staleRequestEntryNamingCurrentAdd();
    void staleAbortIdNamingCurrentAdd();
    void stateAnswerRouting();
    void reusedStateTidIsAnOrdinaryTask();
    void secretsNeverReachTheLog();
    void answersAreLoggedWholeWithZeroBytes();
    void queueWaitsForTheLink();
    void deadlinesEndWhatTheLinkCannotCarry();
    void probeStartsPastHeldTids();
    void clearAsTheLinkComesUpSurvivesTheProbe();
    void stopEndsEveryTask();
    void refusalOfAResentTaskIsUncertain();
    void stopSaysTheLinkEnded();
    void busyTidMovesOn_data();
    void busyTidMovesOn();

private:
    // The frame steps below return an empty text when the register side saw what the test expects, otherwise
    // what it saw instead; run them through REQUIRE_STEP so that a wrong or missing frame stops the test.

    // Takes the next frame into *frame and checks its buffer-layer kind (0xC1 Add, 0xC2 Ack, 0xC3 Req,
    // 0xC4 Abort).
    QString takeFrame(quint8 kind, Received *frame = nullptr, int timeoutMs = 3000);
    // Takes the next frame and checks its kind and the TID it names.
    QString takeTaskFrame(quint8 kind, quint8 tid);
    // Runs count tasks through a register that finishes each at once, and forgets their frames.
    void runFinishedAtOnce(int count);
    // Takes the head task's Add, accepts it and takes its first Req into *req.
    QString acceptAddAndTakeReq(Received *req);

    std::unique_ptr<ScriptedRegisterPeer> m_peer;
    std::unique_ptr<FrCommandsController> m_controller;
};

void TestFrCommandsController::initTestCase()
{
    Intervals::setOverride(Intervals::commandResend, resendMs);
    Intervals::setOverride(Intervals::commandPoll, pollMs);
    // The frame steps below script every answer: polls one poll interval apart, from the first (the quick polls
    // of a working task have a test of their own).
    Intervals::setOverride(Intervals::commandPollFirst, pollMs);
}

void TestFrCommandsController::init()
{
    m_peer = std::make_unique<ScriptedRegisterPeer>();
    FrPortSettings settings;
    settings.setTcpUse(true);
    settings.setTcpAddress(QStringLiteral("127.0.0.1"));
    settings.setTcpPort(m_peer->port());
    m_controller = std::make_unique<FrCommandsController>();
    // The identifier rules are checked from the counters' own start at 1; the probe has a test of its own.
    m_controller->setBufferProbe(false);
    QSignalSpy connected(m_controller.get(), &FrCommandsController::connectState);
    m_controller->start();
    QVERIFY(m_peer->waitConnected());
    QVERIFY(QTest::qWaitFor([&] { return m_controller->isConnected(); }, 3000));
    QCOMPARE(connected.count(), 1);
    QCOMPARE(connected.at(0).at(0).toBool(), true);
}

void TestFrCommandsController::cleanup()
{
    if (m_controller)
        m_controller->stop();
    m_controller.reset();
    m_peer.reset();
    Intervals::clearOverrides();
    initTestCase();
}

QString TestFrCommandsController::takeFrame(quint8 kind, Received *frame, int timeoutMs)
{
    const Received next = m_peer->next(timeoutMs);
    if (frame)
        *frame = next;
    if (next.atMs < 0)
        return QStringLiteral("no frame arrived within %1 ms, expected kind %2").arg(timeoutMs).arg(kind, 2, 16);
    if (kindOf(next) != kind)
        return QStringLiteral("frame %1 came, expected kind %2")
            .arg(QString::fromLatin1(next.data.toHex(' ')))
            .arg(kind, 2, 16);
    return QString();
}

QString TestFrCommandsController::takeTaskFrame(quint8 kind, quint8 tid)
{
    Received frame;
    const QString failure = takeFrame(kind, &frame);
    if (!failure.isEmpty() || tidOf(frame) == tid)
        return failure;
    return QStringLiteral("frame %1 names TID %2, expected %3")
        .arg(QString::fromLatin1(frame.data.toHex(' ')))
        .arg(tidOf(frame))
        .arg(tid);
}

QString TestFrCommandsController::acceptAddAndTakeReq(Received *req)
{
    Received add;
    const QString failure = takeFrame(0xC1, &add);
    if (!failure.isEmpty())
        return failure;
    m_peer->send(add.id, bytes({0x00}));
    return takeFrame(0xC3, req);
}

void TestFrCommandsController::runFinishedAtOnce(int count)
{
    m_peer->setResponder([](const RegisterFrames::Frame &frame) {
        QList<RegisterFrames::Frame> replies;
        if (!frame.data.isEmpty() && static_cast<quint8>(frame.data.at(0)) == 0xC1) {
            replies.append({frame.id, bytes({0x00})});
            replies.append({0xF0, bytes({0xA6, static_cast<quint8>(frame.data.at(2)), 0x55, 0x00, 0x00})});
        }
        return replies;
    });
    QSignalSpy answers(m_controller.get(), &FrCommandsController::assyncAnswer);
    for (int i = 0; i < count; ++i)
        m_controller->sendModeExitCommand();
    QVERIFY(QTest::qWaitFor([&] { return answers.count() == count; }, 20000));
    QVERIFY(QTest::qWaitFor([&] { return m_peer->pending() == 2 * count; }, 3000));
    m_peer->setResponder({});
    m_peer->takeAll();
}

void TestFrCommandsController::identifiersWrapAndOneTaskInFlight()
{
    // A register that accepts every Add and finishes it at once with an asynchronous result.
    m_peer->setResponder([](const RegisterFrames::Frame &frame) {
        QList<RegisterFrames::Frame> replies;
        if (!frame.data.isEmpty() && static_cast<quint8>(frame.data.at(0)) == 0xC1) {
            const quint8 tid = static_cast<quint8>(frame.data.at(2));
            replies.append({frame.id, bytes({0x00})});
            replies.append({0xF0, bytes({0xA6, tid, 0x55, 0x00, 0x00})});
        }
        return replies;
    });
    QSignalSpy answers(m_controller.get(), &FrCommandsController::assyncAnswer);
    const int tasks = 230;
    for (int i = 0; i < tasks; ++i)
        m_controller->sendModeExitCommand();
    QVERIFY(QTest::qWaitFor([&] { return answers.count() == tasks; }, 20000));
    QVERIFY(QTest::qWaitFor([&] { return m_peer->pending() == 2 * tasks; }, 3000));

    const QList<Received> frames = m_peer->takeAll();
    // Frame IDs and TIDs are handed out 2, 3, ... 222, 1, 2, ...; each task's Add is followed by its Ack
    // before the next Add goes out. The 223rd task is the second one with TID 2, and its frame ID would be 2
    // as well: the first task's Add again, byte for byte, which a register still holding that task (its Ack
    // lost) would answer without running. It takes frame ID 3 instead, and the frame IDs after it move on by
    // one.
    auto expected = [](int n) {
        return static_cast<quint8>((1 + n) % 222 + 1);
    };
    for (int i = 0; i < tasks; ++i) {
        const Received &add = frames.at(2 * i);
        const Received &ack = frames.at(2 * i + 1);
        QCOMPARE(kindOf(add), quint8(0xC1));
        QCOMPARE(kindOf(ack), quint8(0xC2));
        QCOMPARE(add.id, expected(i < 222 ? i : i + 1));
        QCOMPARE(tidOf(add), expected(i));
        QCOMPARE(tidOf(ack), expected(i));
        // Acks take their frame IDs after every Add was queued.
        QCOMPARE(ack.id, expected(tasks + 1 + i));
        QCOMPARE(answers.at(i).at(0).value<quint8>(), expected(i));
        QCOMPARE(answers.at(i).at(1).toByteArray(), fromHex("55 00 00"));
    }
}

void TestFrCommandsController::addIsRepeatedThenPolled()
{
    QSignalSpy answers(m_controller.get(), &FrCommandsController::assyncAnswer);
    const quint8 tid = m_controller->sendFrReadTableCell(7, 1, 2);
    const quint8 second = m_controller->sendModeExitCommand();

    // No direct answer: the very same frame again after each resend interval, and nothing of the second task.
    Received first;
    REQUIRE_STEP(takeFrame(0xC1, &first));
    Received again;
    REQUIRE_STEP(takeFrame(0xC1, &again));
    Received third;
    REQUIRE_STEP(takeFrame(0xC1, &third));
    QCOMPARE(again.id, first.id);
    QCOMPARE(third.id, first.id);
    QCOMPARE(again.data, first.data);
    QCOMPARE(tidOf(first), tid);
    QVERIFY2(again.atMs - first.atMs >= resendMs * 8 / 10, qPrintable(QString::number(again.atMs - first.atMs)));
    QVERIFY(third.atMs - again.atMs >= resendMs * 8 / 10);

    // Accepted: polled with a new frame ID for every Req, one poll interval apart, and no more repeats.
    m_peer->send(first.id, bytes({0x00}));
    Received req1;
    REQUIRE_STEP(takeFrame(0xC3, &req1));
    QCOMPARE(tidOf(req1), tid);
    QVERIFY(req1.id != first.id);
    m_peer->send(req1.id, bytes({0xA2}));
    Received req2;
    REQUIRE_STEP(takeFrame(0xC3, &req2));
    QVERIFY(req2.id != req1.id);
    QCOMPARE(tidOf(req2), tid);
    QVERIFY2(req2.atMs - req1.atMs >= pollMs * 8 / 10, qPrintable(QString::number(req2.atMs - req1.atMs)));
    QCOMPARE(answers.count(), 0);

    m_peer->send(req2.id, fromHex("A3 55 00 31 32"));
    Received ack;
    REQUIRE_STEP(takeFrame(0xC2, &ack));
    QCOMPARE(tidOf(ack), tid);
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.at(0).at(0).value<quint8>(), tid);
    QCOMPARE(answers.at(0).at(1).toByteArray(), fromHex("55 00 31 32"));

    // Only now the second task.
    Received next;
    REQUIRE_STEP(takeFrame(0xC1, &next));
    QCOMPARE(tidOf(next), second);
}

// A task the register works on is asked about soon, then at growing intervals up to the poll interval; a Req whose
// answer is lost is asked again one poll interval later.
void TestFrCommandsController::inProgressIsPolledSoonThenLessOften()
{
    constexpr int firstMs = 20;
    Intervals::setOverride(Intervals::commandPollFirst, firstMs);
    QSignalSpy progress(m_controller.get(), &FrCommandsController::taskInProgress);
    const quint8 tid = m_controller->sendGetFrStateCommand(false);
    Received add;
    REQUIRE_STEP(takeFrame(0xC1, &add));
    m_peer->send(add.id, bytes({0x00}));
    Received req;
    REQUIRE_STEP(takeFrame(0xC3, &req));
    QVERIFY2(req.atMs - add.atMs < pollMs / 2, qPrintable(QString::number(req.atMs - add.atMs)));
    // 20, 30, 45, 67, 100, 150, 225, then the poll interval.
    int expected = firstMs;
    for (int i = 0; i < 9; ++i) {
        m_peer->send(req.id, bytes({0xA2}));
        Received next;
        REQUIRE_STEP(takeFrame(0xC3, &next));
        expected = qMin(pollMs, expected + expected / 2);
        QVERIFY2(
            next.atMs - req.atMs >= expected * 8 / 10,
            qPrintable(QStringLiteral("poll %1: %2 ms, expected %3").arg(i).arg(next.atMs - req.atMs).arg(expected)));
        QCOMPARE(tidOf(next), tidOf(add));
        req = next;
    }
    QCOMPARE(expected, pollMs);
    QCOMPARE(progress.count(), 9);
    QCOMPARE(progress.at(0).at(0).value<quint8>(), tid);

    // No answer at all: the same question again after the poll interval.
    Received again;
    REQUIRE_STEP(takeFrame(0xC3, &again));
    QVERIFY(again.atMs - req.atMs >= pollMs * 8 / 10);
    QVERIFY(again.id != req.id);
}

void TestFrCommandsController::reqAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("outcome"); // 0 still running, 1 assyncAnswer, 2 assyncError
    QTest::addColumn<QByteArray>("delivered");
    QTest::newRow("pending A1") << fromHex("A1") << 0 << QByteArray();
    QTest::newRow("in progress A2") << fromHex("A2 00") << 0 << QByteArray();
    QTest::newRow("done A3") << fromHex("A3 55 00 00") << 1 << fromHex("55 00 00");
    QTest::newRow("done A3 without data") << fromHex("A3") << 1 << QByteArray();
    QTest::newRow("failed") << fromHex("A4 55 7E") << 2 << fromHex("55 7E");
    QTest::newRow("failed, status only") << fromHex("01") << 2 << QByteArray();
    QTest::newRow("empty answer") << QByteArray() << 0 << QByteArray();
}

void TestFrCommandsController::reqAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, outcome);
    QFETCH(QByteArray, delivered);

    QSignalSpy answers(m_controller.get(), &FrCommandsController::assyncAnswer);
    QSignalSpy errors(m_controller.get(), &FrCommandsController::assyncError);
    const quint8 tid = m_controller->sendCloseCycleCommand();
    Received req;
    REQUIRE_STEP(acceptAddAndTakeReq(&req));
    m_peer->send(req.id, answer);

    if (outcome == 0) {
        // Still running: the next thing on the wire is another Req for the same task.
        Received nextReq;
        REQUIRE_STEP(takeFrame(0xC3, &nextReq));
        QCOMPARE(tidOf(nextReq), tid);
        QCOMPARE(answers.count() + errors.count(), 0);
        return;
    }
    Received ack;
    REQUIRE_STEP(takeFrame(0xC2, &ack));
    QCOMPARE(tidOf(ack), tid);
    QSignalSpy &spy = outcome == 1 ? answers : errors;
    QCOMPARE(answers.count() + errors.count(), 1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<quint8>(), tid);
    QCOMPARE(spy.at(0).at(1).toByteArray(), delivered);
    QVERIFY(m_peer->quiet(pollMs * 2));
}

void TestFrCommandsController::asyncAnswers_data()
{
    QTest::addColumn<bool>("accepted");   // the register answered the Add frame first
    QTest::addColumn<int>("tidOffset");   // 0: the head's TID, else another one
    QTest::addColumn<QByteArray>("head"); // status byte(s) before the TID
    QTest::addColumn<QByteArray>("tail"); // bytes after the TID
    QTest::addColumn<int>("outcome");     // 0 nothing, 1 assyncAnswer, 2 assyncError
    QTest::newRow("A6 head") << true << 0 << fromHex("A6") << fromHex("55 00 07") << 1;
    QTest::newRow("A6 head before acceptance") << false << 0 << fromHex("A6") << fromHex("55 00 00") << 1;
    QTest::newRow("A6 two bytes") << true << 0 << fromHex("A6") << QByteArray() << 1;
    QTest::newRow("A7 head") << true << 0 << fromHex("A7") << fromHex("55 03") << 2;
    QTest::newRow("A7 two bytes") << true << 0 << fromHex("A7") << QByteArray() << 2;
    QTest::newRow("A6 other TID") << true << 5 << fromHex("A6") << fromHex("55 00 00") << 0;
    QTest::newRow("A7 other TID") << true << 5 << fromHex("A7") << fromHex("55 03") << 0;
    QTest::newRow("unknown status") << true << 0 << fromHex("A5") << fromHex("55 00 00") << 0;
}

void TestFrCommandsController::asyncAnswers()
{
    QFETCH(bool, accepted);
    QFETCH(int, tidOffset);
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, tail);
    QFETCH(int, outcome);

    QSignalSpy answers(m_controller.get(), &FrCommandsController::assyncAnswer);
    QSignalSpy errors(m_controller.get(), &FrCommandsController::assyncError);
    const quint8 tid = m_controller->sendCheckCancelCommand();
    Received add;
    REQUIRE_STEP(takeFrame(0xC1, &add));
    if (accepted)
        m_peer->send(add.id, bytes({0x00}));
    const quint8 answeredTid = static_cast<quint8>(tid + tidOffset);
    m_peer->send(0xF0, head + QByteArray(1, static_cast<char>(answeredTid)) + tail);

    if (outcome == 0) {
        // Not the head's result: no Ack, and the head task goes on (it is polled or repeated).
        const Received next = m_peer->next();
        QVERIFY(kindOf(next) == 0xC3 || kindOf(next) == 0xC1);
        QCOMPARE(tidOf(next), tid);
        QCOMPARE(answers.count() + errors.count(), 0);
        return;
    }
    Received ack;
    REQUIRE_STEP(takeFrame(0xC2, &ack));
    QCOMPARE(tidOf(ack), tid);
    QSignalSpy &spy = outcome == 1 ? answers : errors;
    QCOMPARE(answers.count() + errors.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<quint8>(), tid);
    QCOMPARE(spy.at(0).at(1).toByteArray(), tail);
    QVERIFY(m_peer->quiet(pollMs * 2));
}

void TestFrCommandsController::strayAnswersChangeNothing()
{
    QSignalSpy answers(m_controller.get(), &FrCommandsController::assyncAnswer);
    QSignalSpy errors(m_controller.get(), &FrCommandsController::assyncError);
    QSignalSpy cleared(m_controller.get(), &FrCommandsController::clearBufferComplete);
    const quint8 tid = m_controller->sendModeExitCommand();
    Received add;
    REQUIRE_STEP(takeFrame(0xC1, &add));
    // Unknown frame IDs, an ID 0, truncated and empty asynchronous messages, a very long answer.
    m_peer->send(static_cast<quint8>(add.id + 7), fromHex("A3 55 00 00"));
    m_peer->send(0x00, fromHex("A3 55 00 00"));
    m_peer->send(0xF0, fromHex("A6"));
    m_peer->send(0xF0, fromHex("A7"));
    m_peer->send(0xF0, QByteArray());
    m_peer->send(0xF0, bytes({0xA6, static_cast<quint8>(tid + 1)}) + QByteArray(4000, '\x55'));
    // The head is unaffected: repeated as before, then finished normally.
    Received repeat;
    REQUIRE_STEP(takeFrame(0xC1, &repeat));
    QCOMPARE(repeat.id, add.id);
    QCOMPARE(answers.count() + errors.count() + cleared.count(), 0);
    m_peer->send(0xF0, bytes({0xA6, tid}) + QByteArray(4000, '\x55'));
    REQUIRE_STEP(takeTaskFrame(0xC2, tid));
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.at(0).at(1).toByteArray().size(), 4000);
}

void TestFrCommandsController::passwordErrorDropsQueue_data()
{
    QTest::addColumn<bool>("byPolling"); // the refusal comes as the answer to a Req, not as an 0xA7 message
    QTest::newRow("asynchronous") << false;
    QTest::newRow("by polling") << true;
}

void TestFrCommandsController::passwordErrorDropsQueue()
{
    QFETCH(bool, byPolling);
    QSignalSpy order(m_controller.get(), &FrCommandsController::assyncError);
    QSignalSpy password(m_controller.get(), &FrCommandsController::connectionPasswordError);
    QSignalSpy cleared(m_controller.get(), &FrCommandsController::clearBufferComplete);
    QSignalSpy dropped(m_controller.get(), &FrCommandsController::taskDropped);
    bool errorBeforePasswordSignal = false;
    bool passwordBeforeDrops = false;
    connect(m_controller.get(), &FrCommandsController::connectionPasswordError, this,
            [&] { errorBeforePasswordSignal = order.count() == 1; });
    connect(m_controller.get(), &FrCommandsController::taskDropped, this,
            [&] { passwordBeforeDrops = password.count() == 1; });

    const quint8 tid = m_controller->sendSetModeCommand(1);
    const quint8 exit = m_controller->sendModeExitCommand();
    const quint8 money = m_controller->sendGetFrMoneyCommand().tid;
    if (byPolling) {
        Received req;
        REQUIRE_STEP(acceptAddAndTakeReq(&req));
        m_peer->send(req.id, bytes({0xA4, 0x55, 0x8C}));
    } else {
        Received add;
        REQUIRE_STEP(takeFrame(0xC1, &add));
        m_peer->send(add.id, bytes({0x00}));
        m_peer->send(0xF0, bytes({0xA7, tid, 0x55, 0x8C}));
    }

    // The register's buffer is aborted; the failed task is not acknowledged and the queue is gone.
    Received abort;
    REQUIRE_STEP(takeFrame(0xC4, &abort));
    QCOMPARE(abort.data, fromHex("C4"));
    QCOMPARE(order.count(), 1);
    QCOMPARE(order.at(0).at(1).toByteArray(), fromHex("55 8C"));
    QCOMPARE(password.count(), 1);
    QVERIFY(errorBeforePasswordSignal);
    // Whoever waited for the queued tasks hears that they ended, and why.
    QCOMPARE(dropped.count(), 2);
    QCOMPARE(dropped.at(0).at(0).value<quint8>(), exit);
    QCOMPARE(dropped.at(1).at(0).value<quint8>(), money);
    QCOMPARE(dropped.at(1).at(1).toByteArray(), fromHex("55 8C"));
    QVERIFY(passwordBeforeDrops);
    QVERIFY(!m_controller->hasTask(tid) && !m_controller->hasTask(exit) && !m_controller->hasTask(money));
    QVERIFY(m_peer->quiet(resendMs * 3));

    m_peer->send(abort.id, fromHex("00"));
    QVERIFY(QTest::qWaitFor([&] { return cleared.count() == 1; }, 2000));

    // The controller works on after the abort.
    const quint8 next = m_controller->sendModeExitCommand();
    REQUIRE_STEP(takeTaskFrame(0xC1, next));
}

void TestFrCommandsController::dropTasksKeepsTheHead()
{
    QSignalSpy dropped(m_controller.get(), &FrCommandsController::taskDropped);
    const quint8 head = m_controller->sendModeExitCommand();
    const quint8 second = m_controller->sendGetFrMoneyCommand().tid;
    const quint8 third = m_controller->sendCloseCycleCommand();
    Received add;
    REQUIRE_STEP(takeFrame(0xC1, &add));
    QVERIFY(m_controller->hasTask(head) && m_controller->hasTask(second) && m_controller->hasTask(third));

    // The head is on the wire and may be running: it stays. Of the rest only the named task goes, silently.
    m_controller->dropTasks({head, second});
    QVERIFY(m_controller->hasTask(head));
    QVERIFY(!m_controller->hasTask(second));
    QVERIFY(m_controller->hasTask(third));
    QCOMPARE(dropped.count(), 0);

    m_peer->send(add.id, bytes({0x00}));
    m_peer->send(0xF0, bytes({0xA6, head, 0x55, 0x00, 0x00}));
    REQUIRE_STEP(takeTaskFrame(0xC2, head));
    REQUIRE_STEP(takeTaskFrame(0xC1, third));
}

void TestFrCommandsController::slotRestartingTheBufferKeepsItsTask()
{
    // A screen that reacts to a result by stopping everything and sending a new command at once.
    QSignalSpy answers(m_controller.get(), &FrCommandsController::assyncAnswer);
    quint8 followUp = 0;
    connect(m_controller.get(), &FrCommandsController::assyncAnswer, this, [&](quint8, const QByteArray &) {
        if (followUp == 0) {
            m_controller->forceStopAll();
            followUp = m_controller->sendGetFrMoneyCommand().tid;
        }
    });
    const quint8 tid = m_controller->sendModeExitCommand();
    REQUIRE_STEP(takeFrame(0xC1));
    m_peer->send(0xF0, bytes({0xA6, tid, 0x55, 0x00, 0x00}));
    REQUIRE_STEP(takeFrame(0xC4));
    REQUIRE_STEP(takeFrame(0xC4));
    Received add;
    REQUIRE_STEP(takeFrame(0xC1, &add));
    QCOMPARE(tidOf(add), followUp);
    // The new task is in flight, not acknowledged in place of the one that finished.
    QVERIFY(m_peer->quiet(resendMs / 2));
    m_peer->send(0xF0, bytes({0xA6, followUp, 0x55, 0x00, 0x00}));
    REQUIRE_STEP(takeTaskFrame(0xC2, followUp));
    QCOMPARE(answers.count(), 2);
    QCOMPARE(answers.at(1).at(0).value<quint8>(), followUp);
}

void TestFrCommandsController::forceStopAllSendsTwoAborts()
{
    QSignalSpy stopAll(m_controller.get(), &FrCommandsController::needForceStopAll);
    QSignalSpy cleared(m_controller.get(), &FrCommandsController::clearBufferComplete);
    QSignalSpy answers(m_controller.get(), &FrCommandsController::assyncAnswer);

    const quint8 tid = m_controller->sendCloseCycleCommand();
    m_controller->sendModeExitCommand();
    Received add;
    REQUIRE_STEP(takeFrame(0xC1, &add));
    m_controller->forceStopAll();
    QCOMPARE(stopAll.count(), 1);
    Received abort1;
    REQUIRE_STEP(takeFrame(0xC4, &abort1));
    Received abort2;
    REQUIRE_STEP(takeFrame(0xC4, &abort2));
    QVERIFY(abort1.id != abort2.id);

    // Only the second Abort's answer completes the clearing; a late result of the dropped task is ignored.
    m_peer->send(abort1.id, fromHex("00"));
    m_peer->send(add.id, fromHex("00"));
    m_peer->send(0xF0, bytes({0xA6, tid, 0x55, 0x00, 0x00}));
    QVERIFY(m_peer->quiet(resendMs * 3));
    QCOMPARE(cleared.count(), 0);
    QCOMPARE(answers.count(), 0);
    m_peer->send(abort2.id, fromHex("00"));
    QVERIFY(QTest::qWaitFor([&] { return cleared.count() == 1; }, 2000));
    m_peer->send(abort2.id, fromHex("00"));
    QVERIFY(m_peer->quiet(resendMs));
    QCOMPARE(cleared.count(), 1);

    // With nothing queued, still two Aborts.
    m_controller->forceStopAll();
    QCOMPARE(stopAll.count(), 2);
    REQUIRE_STEP(takeFrame(0xC4));
    REQUIRE_STEP(takeFrame(0xC4));
}

void TestFrCommandsController::staleRequestEntryNamingCurrentAdd()
{
    QSignalSpy answers(m_controller.get(), &FrCommandsController::assyncAnswer);
    QSignalSpy errors(m_controller.get(), &FrCommandsController::assyncError);
    QSignalSpy cleared(m_controller.get(), &FrCommandsController::clearBufferComplete);

    // Task A is finished through a Req: its request entry names the Req's frame ID.
    const quint8 tidA = m_controller->sendModeExitCommand();
    Received reqA;
    REQUIRE_STEP(acceptAddAndTakeReq(&reqA));
    m_peer->send(reqA.id, fromHex("A3 55 00 00"));
    Received ackA;
    REQUIRE_STEP(takeFrame(0xC2, &ackA));
    QCOMPARE(tidOf(ackA), tidA);
    QCOMPARE(answers.count(), 1);

    // Frame IDs go round until the next frame ID is the one of A's Req; Aborts are the cheapest frames.
    int aborts = 0;
    while ((ackA.id + aborts) % 222 + 1 != reqA.id) {
        m_controller->sendClearBufferCommand();
        ++aborts;
    }
    QVERIFY(QTest::qWaitFor([&] { return m_peer->pending() == aborts; }, 5000));
    m_peer->takeAll();

    // Task B's Add now carries A's old Req frame ID. Its direct answer looks like a finished Req result;
    // it must only accept B.
    const quint8 tidB = m_controller->sendGetFrMoneyCommand().tid;
    Received addB;
    REQUIRE_STEP(takeFrame(0xC1, &addB));
    QCOMPARE(addB.id, reqA.id);
    m_peer->send(addB.id, fromHex("A7 55 8C"));
    Received reqB;
    REQUIRE_STEP(takeFrame(0xC3, &reqB));
    QCOMPARE(tidOf(reqB), tidB);
    QCOMPARE(answers.count(), 1);
    QCOMPARE(errors.count(), 0);

    // A late answer to A's Req on that same ID changes nothing either.
    m_peer->send(reqA.id, fromHex("A3 55 00 00"));
    Received reqB2;
    REQUIRE_STEP(takeFrame(0xC3, &reqB2));
    QCOMPARE(tidOf(reqB2), tidB);
    QCOMPARE(answers.count(), 1);

    m_peer->send(reqB2.id, fromHex("A3 55 00 01 02"));
    REQUIRE_STEP(takeTaskFrame(0xC2, tidB));
    QCOMPARE(answers.count(), 2);
    QCOMPARE(answers.at(1).at(0).value<quint8>(), tidB);
    QCOMPARE(answers.at(1).at(1).toByteArray(), fromHex("55 00 01 02"));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(cleared.count(), 0);
}

void TestFrCommandsController::staleAbortIdNamingCurrentAdd()
{
    QSignalSpy cleared(m_controller.get(), &FrCommandsController::clearBufferComplete);
    // An Abort the register never answers, then frame IDs go round until an Add carries the Abort's ID.
    m_controller->sendClearBufferCommand();
    Received abort;
    REQUIRE_STEP(takeFrame(0xC4, &abort));
    m_controller->sendReq(1);
    REQUIRE_STEP(takeFrame(0xC3));
    runFinishedAtOnce(110);
    if (QTest::currentTestFailed())
        return;

    const quint8 tid = m_controller->sendModeExitCommand();
    Received add;
    REQUIRE_STEP(takeFrame(0xC1, &add));
    QCOMPARE(add.id, abort.id);
    // Its direct answer accepts the task; it does not complete the long-gone Abort.
    m_peer->send(add.id, fromHex("00"));
    Received req;
    REQUIRE_STEP(takeFrame(0xC3, &req));
    QCOMPARE(tidOf(req), tid);
    QCOMPARE(cleared.count(), 0);
}

void TestFrCommandsController::stateAnswerRouting()
{
    QSignalSpy answers(m_controller.get(), &FrCommandsController::assyncAnswer);
    QSignalSpy state(m_controller.get(), &FrCommandsController::frStateReceived);
    QSignalSpy global(m_controller.get(), &FrCommandsController::frStateReceivedGlobal);
    const QByteArray payload = fromHex("44 01 02 24 03 05 10 20 30 03 00 00 12 34 00 00 00 14");

    // autoAnswer true, asynchronous result: frStateReceived and the global signal, no assyncAnswer.
    const quint8 tid1 = m_controller->sendGetFrStateCommand(true);
    REQUIRE_STEP(takeFrame(0xC1));
    m_peer->send(0xF0, bytes({0xA6, tid1}) + payload);
    REQUIRE_STEP(takeFrame(0xC2));
    QCOMPARE(state.count(), 1);
    QCOMPARE(global.count(), 1);
    QCOMPARE(answers.count(), 0);
    const FrStateCommandAnswer received = state.at(0).at(0).value<FrStateCommandAnswer>();
    QCOMPARE(received.tid(), tid1);

    // autoAnswer false: assyncAnswer and the global signal.
    const quint8 tid2 = m_controller->sendGetFrStateCommand(false);
    REQUIRE_STEP(takeFrame(0xC1));
    m_peer->send(0xF0, bytes({0xA6, tid2}) + payload);
    REQUIRE_STEP(takeFrame(0xC2));
    QCOMPARE(state.count(), 1);
    QCOMPARE(global.count(), 2);
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.at(0).at(1).toByteArray(), payload);

    // Fetched by Req: assyncAnswer only.
    const quint8 tid3 = m_controller->sendGetFrStateCommand(true);
    Received req;
    REQUIRE_STEP(acceptAddAndTakeReq(&req));
    m_peer->send(req.id, QByteArray(1, '\xA3') + payload);
    REQUIRE_STEP(takeTaskFrame(0xC2, tid3));
    QCOMPARE(state.count(), 1);
    QCOMPARE(global.count(), 2);
    QCOMPARE(answers.count(), 2);
}

void TestFrCommandsController::reusedStateTidIsAnOrdinaryTask()
{
    QSignalSpy answers(m_controller.get(), &FrCommandsController::assyncAnswer);
    QSignalSpy state(m_controller.get(), &FrCommandsController::frStateReceived);
    QSignalSpy global(m_controller.get(), &FrCommandsController::frStateReceivedGlobal);

    // A state request finished through Req keeps its TID in the state lists ...
    const quint8 stateTid = m_controller->sendGetFrStateCommand(true);
    Received req;
    REQUIRE_STEP(acceptAddAndTakeReq(&req));
    m_peer->send(req.id, fromHex("A3 44 01 02"));
    REQUIRE_STEP(takeFrame(0xC2));
    QCOMPARE(answers.count(), 1);

    // ... until the TID is handed out again, to a task that is no state request.
    runFinishedAtOnce(221);
    if (QTest::currentTestFailed())
        return;
    answers.clear();
    const quint8 tid = m_controller->sendModeExitCommand();
    QCOMPARE(tid, stateTid);
    REQUIRE_STEP(takeFrame(0xC1));
    m_peer->send(0xF0, bytes({0xA6, tid, 0x55, 0x00, 0x00}));
    REQUIRE_STEP(takeFrame(0xC2));
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.at(0).at(1).toByteArray(), fromHex("55 00 00"));
    QCOMPARE(state.count(), 0);
    QCOMPARE(global.count(), 0);
}

void TestFrCommandsController::secretsNeverReachTheLog()
{
    // The program's own log files, at debug level.
    QTemporaryDir logDir;
    QVERIFY(logDir.isValid());
    LoggerManager::setOutputSet(LoggerManager::ToFile);
    QVERIFY(LoggerManager::initLog(logDir.path(), 10, true, QtDebugMsg));
    // The program starts with debug messages filtered out; a diagnostic run turns them on.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=true"));

    // Secrets without zero bytes, with digits that appear nowhere else in the exchange.
    FrPortSettings().setConnectionPassword(QStringLiteral("19283746"));
    const QByteArray modePassword = fromHex("19 28 37 46");
    const QByteArray cashierPassword = fromHex("86 42 09");
    const QByteArray modemPassword("Zq7#secret");

    QSignalSpy answers(m_controller.get(), &FrCommandsController::assyncAnswer);
    m_peer->setResponder([](const RegisterFrames::Frame &frame) {
        QList<RegisterFrames::Frame> replies;
        if (!frame.data.isEmpty() && static_cast<quint8>(frame.data.at(0)) == 0xC1) {
            const quint8 tid = static_cast<quint8>(frame.data.at(2));
            const quint8 code = static_cast<quint8>(frame.data.at(5));
            replies.append({frame.id, bytes({0x00})});
            // A read of the cashier password answers with it.
            const QByteArray result = code == 0x46 ? fromHex("55 00 86 42 09") : fromHex("55 00 00");
            replies.append({0xF0, bytes({0xA6, tid}) + result});
        }
        return replies;
    });
    m_controller->sendSetModeCommand(4);
    m_controller->sendFrSaveTableCell(3, 2, 1, cashierPassword);
    m_controller->sendFrSaveTableCell(17, 3, 1, modemPassword);
    m_controller->sendFrReadTableCell(3, 2, 1);
    QVERIFY(QTest::qWaitFor([&] { return answers.count() == 4; }, 5000));
    QVERIFY(QTest::qWaitFor([&] { return m_peer->pending() == 8; }, 2000));

    // The register did get the secrets; the log gets each of these frames with exactly the secret bytes
    // masked (the transport's dump shows the whole frame, so it is compared with an independent encoding).
    const QList<Received> frames = m_peer->takeAll();
    struct SecretFrame
    {
        const Received &sent;
        QByteArray parameters;
        QByteArray secret;
    };
    const SecretFrame secretFrames[] = {
        {frames.at(0), fromHex("56 04"), modePassword},
        {frames.at(2), fromHex("50 03 00 02 01"), cashierPassword},
        {frames.at(4), fromHex("50 11 00 03 01"), modemPassword},
    };
    QList<QByteArray> expectedDumps;
    for (const SecretFrame &f : secretFrames) {
        const QByteArray head = fromHex("C1 02") + f.sent.data.mid(2, 1) + fromHex("00 00") + f.parameters;
        QCOMPARE(f.sent.data.toHex(' '), (head + f.secret).toHex(' '));
        expectedDumps << RegisterFrames::encode(f.sent.id, head + QByteArray(f.secret.size(), '*'));
    }
    QCOMPARE(answers.at(3).at(1).toByteArray(), fromHex("55 00 86 42 09"));

    // A table write that is no secret is logged as it is.
    m_controller->sendFrSaveTableCell(17, 1, 1, "internet.apn");
    QVERIFY(QTest::qWaitFor([&] { return answers.count() == 5; }, 3000));

    m_controller->stop();
    LoggerManager::releaseLog();
    QByteArray log;
    for (const QFileInfo &file : QDir(logDir.path()).entryInfoList(QDir::Files)) {
        QFile f(file.filePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        log += f.readAll();
    }
    // Every frame was dumped: the plain write in full, the secrets as mask bytes.
    QVERIFY(log.contains("SEND_COMMAND"));
    const QList<QByteArray> dumps = dumpedFrames(log);
    QVERIFY(dumps.size() >= 10);
    const auto dumped = [&dumps](const QByteArray &bytes) {
        return std::any_of(dumps.begin(), dumps.end(), [&](const QByteArray &d) { return d.contains(bytes); });
    };
    QVERIFY(dumped("internet.apn"));
    for (const QByteArray &expected : qAsConst(expectedDumps))
        QVERIFY2(dumps.contains(expected), "no dump of the masked frame " + expected.toHex(' '));
    // The read-back of the cashier password is logged with its value masked.
    QVERIFY(log.contains("55 00 2a 2a 2a | ..U.***"));
    const QList<QByteArray> secrets = {modePassword, cashierPassword, modemPassword};
    for (const QByteArray &secret : secrets) {
        QVERIFY2(!dumped(secret), "found " + secret.toHex(' ') + " in a frame dump");
        for (const QByteArray &form :
             {secret.toHex(' ').toUpper(), secret.toHex(' '), secret.toHex().toUpper(), secret.toHex(), secret}) {
            QVERIFY2(!log.contains(form), "found " + form.toHex(' ') + " in the log");
        }
    }
    FrPortSettings().setConnectionPassword(QStringLiteral("58"));
}

void TestFrCommandsController::answersAreLoggedWholeWithZeroBytes()
{
    QStringList lines;
    LoggerManager::setCategoryHandler(
        QStringLiteral("tessaro.protocol"),
        [&lines](QtMsgType, const QMessageLogContext &, const QString &msg) { lines.append(msg); });
    QTemporaryDir logDir;
    QVERIFY(logDir.isValid());
    QVERIFY(LoggerManager::initLog(logDir.path(), 10, false, QtDebugMsg));
    QLoggingCategory::setFilterRules(QStringLiteral("tessaro.protocol.debug=true"));

    // An answer with zero bytes in the middle and bytes beyond ASCII after them.
    const QByteArray result = fromHex("55 00 00 41 42 00 43 fe 0a");
    QSignalSpy answers(m_controller.get(), &FrCommandsController::assyncAnswer);
    m_peer->setResponder([&result](const RegisterFrames::Frame &frame) {
        QList<RegisterFrames::Frame> replies;
        if (!frame.data.isEmpty() && static_cast<quint8>(frame.data.at(0)) == 0xC1) {
            replies.append({frame.id, bytes({0x00})});
            replies.append({0xF0, bytes({0xA6, static_cast<quint8>(frame.data.at(2))}) + result});
        }
        return replies;
    });
    m_controller->sendFrCommand(0x91, bytes({0x31}));
    QVERIFY(QTest::qWaitFor([&] { return answers.count() == 1; }, 5000));
    LoggerManager::setCategoryHandler(QStringLiteral("tessaro.protocol"), {});
    LoggerManager::releaseLog();

    const QString expected = QStringLiteral("a6 %1 55 00 00 41 42 00 43 fe 0a | ..U..AB.C..")
                                 .arg(answers.at(0).at(0).toInt(), 2, 16, QLatin1Char('0'));
    const bool logged = std::any_of(lines.begin(), lines.end(), [&expected](const QString &l) {
        return l.contains(QLatin1String("ANSWER_RECEIVED")) && l.endsWith(expected);
    });
    QVERIFY2(logged, qPrintable(lines.join(QLatin1Char('\n'))));
}

void TestFrCommandsController::queueWaitsForTheLink()
{
    Intervals::setOverride(Intervals::serialRetry, 100);
    QSignalSpy states(m_controller.get(), &FrCommandsController::connectState);
    QSignalSpy reconnecting(m_controller.get(), &FrCommandsController::reconnecting);
    QSignalSpy dropped(m_controller.get(), &FrCommandsController::taskDropped);
    QSignalSpy answers(m_controller.get(), &FrCommandsController::assyncAnswer);
    QSignalSpy errors(m_controller.get(), &FrCommandsController::assyncError);
    const quint8 inFlight = m_controller->sendModeExitCommand();
    const quint8 second = m_controller->sendGetFrMoneyCommand().tid;
    const quint8 third = m_controller->sendCloseCycleCommand();
    Received add;
    REQUIRE_STEP(takeFrame(0xC1, &add));
    QCOMPARE(tidOf(add), inFlight);

    // Nothing ends when the link goes: the queue waits for it.
    m_peer->dropConnection();
    QVERIFY(QTest::qWaitFor([&] { return states.count() >= 1; }, 3000));
    QCOMPARE(states.at(0).at(0).toBool(), false);
    QVERIFY(reconnecting.count() >= 1 && reconnecting.at(0).at(0).toBool());
    QCOMPARE(dropped.count(), 0);
    QVERIFY(m_controller->hasTask(inFlight) && m_controller->hasTask(second) && m_controller->hasTask(third));

    // The link comes back by itself, and the first frame on it is the same Add: same frame ID, same TID.
    QVERIFY(QTest::qWaitFor([&] { return m_controller->isConnected(); }, 3000));
    QVERIFY(m_controller->linkResumed());
    QVERIFY(!m_controller->isReconnecting());
    Received again;
    REQUIRE_STEP(takeFrame(0xC1, &again));
    QCOMPARE(again.id, add.id);
    QCOMPARE(again.data, add.data);

    // The register answers from its buffer; the task ends once, and the tasks behind it follow.
    m_peer->setResponder([](const RegisterFrames::Frame &frame) {
        QList<RegisterFrames::Frame> replies;
        if (!frame.data.isEmpty() && static_cast<quint8>(frame.data.at(0)) == 0xC1) {
            replies.append({frame.id, bytes({0xA3})});
            replies.append({0xF0, bytes({0xA6, static_cast<quint8>(frame.data.at(2)), 0x55, 0x00, 0x00})});
        }
        return replies;
    });
    m_peer->send(again.id, bytes({0xA3}));
    m_peer->send(0xF0, bytes({0xA6, inFlight, 0x55, 0x00, 0x00}));
    QVERIFY(QTest::qWaitFor([&] { return answers.count() == 3; }, 5000));
    QCOMPARE(answers.at(0).at(0).value<quint8>(), inFlight);
    QCOMPARE(answers.at(1).at(0).value<quint8>(), second);
    QCOMPARE(answers.at(2).at(0).value<quint8>(), third);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(dropped.count(), 0);
}

void TestFrCommandsController::deadlinesEndWhatTheLinkCannotCarry()
{
    // The link stays away longer than the tasks may wait: the first reconnection fails at once, the next one
    // comes after the backoff.
    Intervals::setOverride(Intervals::linkBackoffFirst, 1500);
    Intervals::setOverride(Intervals::serialRetry, 1500);
    m_controller->setTaskDeadline(600);
    QSignalSpy dropped(m_controller.get(), &FrCommandsController::taskDropped);
    const quint8 inFlight = m_controller->sendCloseCycleCommand(); // changes the register
    const quint8 queued = m_controller->sendGetFrMoneyCommand().tid;
    Received add;
    REQUIRE_STEP(takeFrame(0xC1, &add));
    m_peer->send(add.id, bytes({0xA2}));
    m_peer->stopListening();
    m_peer->dropConnection();

    // The task in flight may have run: "not confirmed"; the one behind it never left: "no link".
    QVERIFY(QTest::qWaitFor([&] { return dropped.count() == 2; }, 3000));
    QCOMPARE(dropped.at(0).at(0).value<quint8>(), queued);
    QCOMPARE(dropped.at(0).at(1).toByteArray(), bytes({0x55, 0xFE}));
    QCOMPARE(dropped.at(1).at(0).value<quint8>(), inFlight);
    QCOMPARE(dropped.at(1).at(1).toByteArray(), bytes({0x55, 0xFD}));
    QVERIFY(!m_controller->hasTask(inFlight) && !m_controller->hasTask(queued));

    // When the link is back, the register is first told to let go of the task that ran out of time.
    QVERIFY(m_peer->listenAgain());
    QVERIFY(QTest::qWaitFor([&] { return m_controller->isConnected(); }, 5000));
    REQUIRE_STEP(takeFrame(0xC4));

    // With the link up, a task the register never answers ends at its deadline too, and is aborted.
    m_controller->setTaskDeadline(400);
    const quint8 silent = m_controller->sendGetFrMoneyCommand().tid;
    Received silentAdd;
    REQUIRE_STEP(takeFrame(0xC1, &silentAdd));
    QVERIFY(QTest::qWaitFor([&] { return dropped.count() == 3; }, 3000));
    QCOMPARE(dropped.at(2).at(0).value<quint8>(), silent);
    QCOMPARE(dropped.at(2).at(1).toByteArray(), bytes({0x55, 0xFF}));
    Received frame = m_peer->next();
    while (frame.data == silentAdd.data) // repeats before the deadline
        frame = m_peer->next();
    QCOMPARE(kindOf(frame), quint8(0xC4));
}

// Disconnecting ends every wait: the task in flight is aborted in the register and, since it may have run,
// reported as not confirmed; the queued one as "no link".
void TestFrCommandsController::stopEndsEveryTask()
{
    QSignalSpy dropped(m_controller.get(), &FrCommandsController::taskDropped);
    const quint8 inFlight = m_controller->sendCloseCycleCommand();
    const quint8 queued = m_controller->sendGetFrMoneyCommand().tid;
    Received add;
    REQUIRE_STEP(takeFrame(0xC1, &add));
    m_peer->send(add.id, bytes({0xA2}));
    QVERIFY(QTest::qWaitFor([&] { return m_controller->commandInFlight() == 0x5A; }, 1000));
    m_controller->stop();
    QCOMPARE(dropped.count(), 2);
    QCOMPARE(dropped.at(0).at(0).value<quint8>(), inFlight);
    QCOMPARE(dropped.at(0).at(1).toByteArray(), bytes({0x55, 0xFD}));
    QCOMPARE(dropped.at(1).at(0).value<quint8>(), queued);
    QCOMPARE(dropped.at(1).at(1).toByteArray(), bytes({0x55, 0xFE}));
    Received frame = m_peer->next();
    while (kindOf(frame) == 0xC1 || kindOf(frame) == 0xC3) // repeats and polls before the stop
        frame = m_peer->next();
    QCOMPARE(kindOf(frame), quint8(0xC4));
}

// A register that restarted without its buffer runs a resent task anew and refuses it when it had run before
// the link went ("shift open" for a resent shift opening): that is reported as not confirmed, with the
// register's code after it, never as a plain refusal.
void TestFrCommandsController::refusalOfAResentTaskIsUncertain()
{
    Intervals::setOverride(Intervals::serialRetry, 100);
    QSignalSpy errors(m_controller.get(), &FrCommandsController::assyncError);
    const quint8 tid = m_controller->sendOpenCycleCommand(QByteArray());
    Received add;
    REQUIRE_STEP(takeFrame(0xC1, &add));
    QSignalSpy states(m_controller.get(), &FrCommandsController::connectState);
    m_peer->dropConnection();
    QVERIFY(QTest::qWaitFor([&] { return states.count() >= 2 && m_controller->isConnected(); }, 3000));
    QCOMPARE(states.at(0).at(0).toBool(), false);
    Received again;
    REQUIRE_STEP(takeFrame(0xC1, &again));
    QCOMPARE(again.data, add.data);
    m_peer->send(again.id, bytes({0xA4}));
    m_peer->send(0xF0, bytes({0xA7, tid, 0x55, 0x9C}));
    QVERIFY(QTest::qWaitFor([&] { return errors.count() == 1; }, 3000));
    QCOMPARE(errors.at(0).at(0).value<quint8>(), tid);
    QCOMPARE(errors.at(0).at(1).toByteArray(), bytes({0x55, 0xFD, 0x9C}));
}

// Whoever shows the link (the window's lamp) hears of its end when the controller stops it, as when it drops:
// the lamp never says connected while isConnected() says not. A stop without a link says nothing.
void TestFrCommandsController::stopSaysTheLinkEnded()
{
    QSignalSpy states(m_controller.get(), &FrCommandsController::connectState);
    m_controller->stop();
    QCOMPARE(states.count(), 1);
    QCOMPARE(states.at(0).at(0).toBool(), false);
    QVERIFY(!m_controller->isConnected());
    m_controller->stop();
    QCOMPARE(states.count(), 1);
}

void TestFrCommandsController::probeStartsPastHeldTids()
{
    m_controller->stop();
    m_controller.reset();
    m_peer = std::make_unique<ScriptedRegisterPeer>();
    FrPortSettings().setTcpPort(m_peer->port());
    m_controller = std::make_unique<FrCommandsController>();
    QSignalSpy answers(m_controller.get(), &FrCommandsController::assyncAnswer);
    // Queued before the link is up: it waits for the probe.
    const quint8 early = m_controller->sendGetFrMoneyCommand().tid;
    m_controller->start();
    QVERIFY(m_peer->waitConnected());

    // A round of Reqs for eight TIDs in a row; the register holds a task under the third one.
    QList<Received> round;
    for (int i = 0; i < 8; ++i) {
        Received req;
        REQUIRE_STEP(takeFrame(0xC3, &req));
        if (!round.isEmpty())
            QCOMPARE(tidOf(req), quint8(tidOf(round.last()) % 222 + 1));
        round.append(req);
    }
    for (int i = 0; i < round.size(); ++i)
        m_peer->send(round.at(i).id, i == 2 ? fromHex("A3 55 00") : fromHex("B3"));
    const quint8 held = tidOf(round.at(2));

    // The next round starts past it and finds everything free.
    QList<Received> next;
    for (int i = 0; i < 8; ++i) {
        Received req;
        REQUIRE_STEP(takeFrame(0xC3, &req));
        next.append(req);
    }
    QCOMPARE(tidOf(next.first()), quint8(held % 222 + 1));
    for (const Received &req : qAsConst(next))
        m_peer->send(req.id, fromHex("B3"));

    // Only now the task: under the first free TID on the wire, reported under the TID its builder gave.
    Received add;
    REQUIRE_STEP(takeFrame(0xC1, &add));
    QCOMPARE(tidOf(add), quint8(held % 222 + 1));
    QCOMPARE(static_cast<quint8>(add.data.at(5)), quint8(0x4D));
    m_peer->send(add.id, fromHex("A3"));
    m_peer->send(0xF0, bytes({0xA6, tidOf(add), 0x55, 0x00, 0x00}));
    REQUIRE_STEP(takeTaskFrame(0xC2, tidOf(add)));
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.at(0).at(0).value<quint8>(), early);
}

// A screen that starts its mode change when the link comes up sends its buffer clear before the probe starts
// the frame counter at a random point: the probe's Reqs never take the ID of that Abort while it waits for its
// answer. The random start lands on it about once in 28 sessions, hence the many sessions.
void TestFrCommandsController::clearAsTheLinkComesUpSurvivesTheProbe()
{
    m_controller->stop();
    for (int session = 0; session < 80; ++session) {
        m_controller.reset();
        m_peer = std::make_unique<ScriptedRegisterPeer>();
        m_peer->setResponder([](const RegisterFrames::Frame &frame) {
            const quint8 kind = frame.data.isEmpty() ? 0 : static_cast<quint8>(frame.data.at(0));
            // The Abort is taken; no TID is held.
            return QList<RegisterFrames::Frame>{{frame.id, bytes({quint8(kind == 0xC4 ? 0xA5 : 0xB3)})}};
        });
        FrPortSettings().setTcpPort(m_peer->port());
        m_controller = std::make_unique<FrCommandsController>();
        FrCommandsController *controller = m_controller.get();
        connect(controller, &FrCommandsController::connectState, controller, [controller](bool up) {
            if (up)
                controller->sendClearBufferCommand();
        });
        QSignalSpy cleared(controller, &FrCommandsController::clearBufferComplete);
        controller->start();
        QVERIFY(m_peer->waitConnected());
        QVERIFY2(cleared.wait(3000), qPrintable(QStringLiteral("session %1").arg(session)));
        QList<quint8> reqIds;
        quint8 abortId = 0;
        for (const Received &frame : m_peer->takeAll()) {
            if (kindOf(frame) == 0xC4)
                abortId = frame.id;
            else if (kindOf(frame) == 0xC3)
                reqIds << frame.id;
        }
        QVERIFY(abortId != 0);
        QVERIFY2(!reqIds.contains(abortId), qPrintable(QStringLiteral("session %1").arg(session)));
        controller->stop();
    }
}

void TestFrCommandsController::busyTidMovesOn_data()
{
    QTest::addColumn<int>("busyAnswers");
    QTest::newRow("once") << 1;
    QTest::newRow("every time") << 4;
}

void TestFrCommandsController::busyTidMovesOn()
{
    QFETCH(int, busyAnswers);
    QSignalSpy answers(m_controller.get(), &FrCommandsController::assyncAnswer);
    QSignalSpy dropped(m_controller.get(), &FrCommandsController::taskDropped);
    const quint8 tid = m_controller->sendCloseCycleCommand();
    Received add;
    REQUIRE_STEP(takeFrame(0xC1, &add));
    for (int i = 0; i < busyAnswers; ++i) {
        // "TID busy": nothing of the task ran; it goes out again at once under another TID, and nothing else.
        m_peer->send(add.id, fromHex("B2"));
        if (i == 3)
            break;
        Received moved = m_peer->next();
        while (moved.data == add.data) // a repeat sent before the answer arrived
            moved = m_peer->next();
        QCOMPARE(kindOf(moved), quint8(0xC1));
        QVERIFY(tidOf(moved) != tidOf(add));
        QVERIFY(moved.id != add.id);
        QCOMPARE(moved.data.mid(3), add.data.mid(3));
        add = moved;
    }
    if (busyAnswers > 3) {
        // A register whose identifiers stay taken ends the task with its own code, never as silence.
        QVERIFY(QTest::qWaitFor([&] { return dropped.count() == 1; }, 3000));
        QCOMPARE(dropped.at(0).at(0).value<quint8>(), tid);
        QCOMPARE(dropped.at(0).at(1).toByteArray(), bytes({0x55, 0xFC}));
        QCOMPARE(answers.count(), 0);
        return;
    }
    m_peer->send(add.id, fromHex("A3"));
    m_peer->send(0xF0, bytes({0xA6, tidOf(add), 0x55, 0x00, 0x00}));
    REQUIRE_STEP(takeTaskFrame(0xC2, tidOf(add)));
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.at(0).at(0).value<quint8>(), tid);
    QCOMPARE(dropped.count(), 0);
}

QTEST_GUILESS_MAIN(TestFrCommandsController)
#include "tst_frcommandscontroller.moc"
