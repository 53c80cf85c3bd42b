/*
 * Tests WaitCommandWidget through Probe, a subclass that records each answer, error, mode-change
 * result and force stop. Answers are routed by transaction id, and a missing link leads to a
 * question or to the link settings. Mode changes run against a RegisterSimulator or a MuteRegister
 * that never answers; FrameLog shows what was sent, ScriptedPrompts what was shown and answered.
 * The last tests check which ScreenHost a screen takes. A single TestScreenHost serves the whole
 * run, and cleanup stops its connection and resets the port settings and interval overrides after
 * every test.
 */
#include "src/core/frportsettings.h"
#include "src/core/intervals.h"
#include "src/protocol/franswers.h"
#include "src/protocol/frcommandparams.h"
#include "src/protocol/froperationrunner.h"
#include "src/protocol/frprotocol.h"
#include "src/widgets/waitcommandwidget.h"
#include "tests/support/registersimulator.h"
#include "tests/support/scriptedprompts.h"
#include "tests/support/shellfixture.h"
#include "tests/support/testscreenhost.h"

#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {
// One mode-change result as frModeChanged reports it. operator== and toString let QCOMPARE compare
// lists of them and print a readable difference.
struct ModeResult
{
    quint8 mode;
    bool failed;
    quint8 code;
    bool operator==(const ModeResult &o) const { return mode == o.mode && failed == o.failed && code == o.code; }
};

// QTest frees the string this overload returns, hence the qstrdup copy. The code is printed in
// hex.
char *toString(const ModeResult &r)
{
    return qstrdup(QStringLiteral("(%1, %2, 0x%3)").arg(r.mode).arg(r.failed).arg(r.code, 0, 16).toLatin1());
}

// The overrides only record answers and errors. frModeChanged also calls the base, so the widget's
// own handling of a result still runs.
class Probe : public WaitCommandWidget
{
public:
    struct Call
    {
        bool error;
        quint8 cmdCode;
        quint8 tid;
        QByteArray ba;
    };
    QList<Call> calls;
    QList<ModeResult> results;
    // Counts force stops. The base forceStopHandler is not called.
    int forceStops = 0;
    using WaitCommandWidget::operationRunner;
    using WaitCommandWidget::WaitCommandWidget;

protected:
    void frCommandAnswerHandler(quint8 cmdCode, quint8 tid, QByteArray ba) override
    {
        calls.append({false, cmdCode, tid, ba});
    }
    void frCommandErrorHandler(quint8 cmdCode, quint8 tid, QByteArray ba) override
    {
        calls.append({true, cmdCode, tid, ba});
    }
    void frModeChanged(quint8 mode, bool failed, quint8 code) override
    {
        WaitCommandWidget::frModeChanged(mode, failed, code);
        results.append({mode, failed, code});
    }
    void forceStopHandler() override { ++forceStops; }
};

// A peer that takes the connection and never says a word.
class MuteRegister : public QTcpServer
{
public:
    // Listens on a free local port. Every accepted socket's incoming data is read and dropped, and
    // nothing is ever written back.
    MuteRegister()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, s, [s] { s->readAll(); });
        });
        listen(QHostAddress::LocalHost, 0);
    }
};

// Title expected on the no-link prompts, compared exactly as written here.
const QString noLinkTitle = QStringLiteral("Внмиание");
} // namespace

class TestWaitCommandWidget : public QObject
{
    Q_OBJECT

    TestScreenHost *m_host = nullptr;
    FrCommandsController *controller() const { return m_host->commandsController(); }

    // The first state answer of a fresh simulator connection, read the same way the screens read it.
    quint8 registerMode()
    {
        Probe probe;
        // Waits on the tid the state request returns, under the code 0x3F as the screens do, and
        // reads the mode byte from the first answer.
        probe.addWaitTid(controller()->sendGetFrStateCommand(false), 0x3F);
        if (!QTest::qWaitFor([&] { return !probe.calls.isEmpty(); }, 10000))
            return 0xFF;
        return FrStateInfo(probe.calls.first().ba).modeByte();
    }

private slots:
    void initTestCase()
    {
        m_host = new TestScreenHost;
        // Set once for the whole run, before any test.
        Intervals::setScale(0.1);
    }

    void cleanupTestCase() { delete m_host; }

    void cleanup()
    {
        m_host->stopConnection();
        FrPortSettings settings;
        settings.setTcpUse(false);
        settings.setTcpAddress(QString());
        settings.setPortName(QString());
        // cleanup puts the password back to "58" after wrongPasswordEndsWithWarning sets another.
        settings.setConnectionPassword(QStringLiteral("58"));
        Intervals::clearOverrides();
    }

    void resultsReachOnlyTheScreenThatWaits()
    {
        Probe first, second;
        first.addWaitTid(10, 0x3F);
        // A second addWaitTid for the same tid replaces the code, so the answer comes back under
        // 0x46.
        first.addWaitTid(10, 0x46); // the later code wins
        second.addWaitTid(CommandSendInfo{11, 0xA5});
        QVERIFY(first.isWaiting(10) && second.isWaiting(11));

        // Tid 12 is waited on by no one and reaches neither probe.
        emit controller()->assyncAnswer(12, "nobody");
        emit controller()->assyncAnswer(10, "cell");
        emit controller()->assyncError(11, "\x55\x02");
        // The second answer for tid 10 is dropped, because a tid stops being waited on after its
        // first answer or error.
        emit controller()->assyncAnswer(10, "again");

        QCOMPARE(first.calls.size(), 1);
        QCOMPARE(first.calls.at(0).error, false);
        QCOMPARE(first.calls.at(0).cmdCode, quint8(0x46));
        QCOMPARE(first.calls.at(0).ba, QByteArray("cell"));
        QCOMPARE(second.calls.size(), 1);
        QCOMPARE(second.calls.at(0).error, true);
        QCOMPARE(second.calls.at(0).cmdCode, quint8(0xA5));
        QVERIFY(!first.isWaiting(10) && !second.isWaiting(11));
    }

    void registerAlreadyInTargetMode()
    {
        RegisterSimulator sim;
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        sim.configureTcpLink();
        ScriptedPrompts prompts;
        prompts.buttons << QMessageBox::Yes;
        FrameLog frames(controller());
        Probe probe;
        // There is no connection yet, so the first step is a prompt. The scripted Yes connects to
        // the simulator, and since it already reports mode 0 a single state request is all that is
        // sent.
        probe.changeFrMode(0);
        QVERIFY(probe.isModeChangePending());
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown.at(0).title, noLinkTitle);
        QCOMPARE(prompts.shown.at(0).text,
                 QStringLiteral("В настоящее время соединение с ККТ не установлено. Установить связь с 127.0.0.1:%1?")
                     .arg(sim.port()));
        QVERIFY(QTest::qWaitFor([&] { return !probe.results.isEmpty(); }, 10000));
        QCOMPARE(probe.results, QList<ModeResult>{ModeResult({0, false, 0})});
        QCOMPARE(frames.commands(), QList<quint8>{0x3F});
        QVERIFY(!probe.isModeChangePending());
    }

    void leavesSubStateThenEntersTarget()
    {
        // The simulator's starting mode and sub-state read back as one mode byte through
        // registerMode.
        RegisterSimulator sim({}, R"({"mode": 1, "subState": 2})");
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        sim.configureTcpLink();
        m_host->startConnection();
        QVERIFY(QTest::qWaitFor([&] { return controller()->isConnected(); }, 10000));
        QCOMPARE(registerMode(), quint8(0x21));

        ScriptedPrompts prompts;
        FrameLog frames(controller());
        Probe probe;
        probe.changeFrMode(6);
        QVERIFY(QTest::qWaitFor([&] { return !probe.results.isEmpty(); }, 15000));
        QCOMPARE(probe.results, QList<ModeResult>{ModeResult({6, false, 0})});
        // Each command the switch sends is preceded and followed by a state request, with one
        // abort logged along the way, and no prompt is needed.
        QCOMPARE(frames.commands(), QList<quint8>({0x3F, 0x48, 0x3F, 0x56, 0x3F}));
        QCOMPARE(frames.aborts(), 1);
        QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shownTexts().join('\n')));
        QCOMPARE(registerMode(), quint8(0x06));
    }

    void wrongPasswordEndsWithWarning()
    {
        RegisterSimulator sim;
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        sim.configureTcpLink();
        // A password other than the one the simulator takes, so the first mode command fails with
        // the register's code.
        FrPortSettings().setConnectionPassword(QStringLiteral("12"));
        m_host->startConnection();
        QVERIFY(QTest::qWaitFor([&] { return controller()->isConnected(); }, 10000));
        QCOMPARE(registerMode(), quint8(0));

        ScriptedPrompts prompts;
        FrameLog frames(controller());
        Probe probe;
        probe.changeFrMode(4);
        QVERIFY(QTest::qWaitFor([&] { return !probe.results.isEmpty(); }, 10000));
        // The failure carries the register's error code, and the warning text ends with
        // errorCodeText for that code.
        QCOMPARE(probe.results, QList<ModeResult>{ModeResult({4, true, 0x8C})});
        QCOMPARE(frames.commands(), QList<quint8>({0x3F, 0x56}));
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown.at(0).kind, UserPrompts::Kind::Warning);
        QCOMPARE(prompts.shown.at(0).title, QStringLiteral("Внимание"));
        QCOMPARE(prompts.shown.at(0).text, QStringLiteral("При смене режима произошла ошибка. ") + errorCodeText(0x8C));
        // The guard is stopped: nothing starts again.
        QTest::qWait(Intervals::ms(Intervals::modeChangeGuard) * 2);
        QCOMPARE(probe.results.size(), 1);
        QCOMPARE(frames.commands().size(), 2);
    }

    void muteRegisterRestartsUntilForceStop()
    {
        MuteRegister mute;
        QVERIFY(mute.isListening());
        FrPortSettings settings;
        settings.setTcpUse(true);
        settings.setTcpAddress(QStringLiteral("127.0.0.1"));
        settings.setTcpPort(mute.serverPort());
        // With a 150 ms guard the silent register causes repeated aborts quickly.
        Intervals::setOverride(Intervals::modeChangeGuard, 150);

        ScriptedPrompts prompts;
        m_host->startConnection();
        QVERIFY(QTest::qWaitFor([&] { return controller()->isConnected(); }, 10000));
        FrameLog frames(controller());
        Probe probe;
        probe.changeFrMode(1);
        // Each guard expiry aborts and starts again; four aborts show the change kept restarting
        // without any result.
        QVERIFY(QTest::qWaitFor([&] { return frames.aborts() >= 4; }, 5000));
        QVERIFY(probe.results.isEmpty());
        QVERIFY(probe.isModeChangePending());
        QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shownTexts().join('\n')));

        // A force stop ends the pending change with failed and code 255 and calls the screen's
        // handler once; no further aborts follow.
        controller()->forceStopAll();
        QCOMPARE(probe.forceStops, 1);
        QCOMPARE(probe.results, QList<ModeResult>{ModeResult({1, true, 255})});
        const int abortsAfterStop = frames.aborts();
        QTest::qWait(500);
        QCOMPARE(frames.aborts(), abortsAfterStop);

        // Without a mode change under way only the screen's own handler runs.
        controller()->forceStopAll();
        QCOMPARE(probe.forceStops, 2);
        QCOMPARE(probe.results.size(), 1);
    }

    void muteRegisterIsGivenUpAfterRestarts()
    {
        MuteRegister mute;
        QVERIFY(mute.isListening());
        FrPortSettings settings;
        settings.setTcpUse(true);
        settings.setTcpAddress(QStringLiteral("127.0.0.1"));
        settings.setTcpPort(mute.serverPort());
        Intervals::setOverride(Intervals::modeChangeGuard, 150);

        ScriptedPrompts prompts;
        m_host->startConnection();
        QVERIFY(QTest::qWaitFor([&] { return controller()->isConnected(); }, 10000));
        FrameLog frames(controller());
        Probe probe;
        probe.changeFrMode(4);
        QVERIFY(QTest::qWaitFor([&] { return !probe.results.isEmpty(); }, 10000));
        // No code from the register, so no box: the screen words the failure itself.
        QCOMPARE(probe.results, QList<ModeResult>{ModeResult({4, true, 0xFF})});
        QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shownTexts().join('\n')));
        QVERIFY(!probe.isModeChangePending());
        // One abort for the first attempt plus one per allowed restart, then the switch gives up
        // by itself with 0xFF and stays quiet afterwards.
        QCOMPARE(frames.aborts(), 1 + FrModeSwitcher::maxRestarts);
        QTest::qWait(500);
        QCOMPARE(frames.aborts(), 1 + FrModeSwitcher::maxRestarts);
        QCOMPARE(probe.results.size(), 1);
    }

    void droppedTaskEndsLikeAnError()
    {
        Probe probe;
        probe.addWaitTid(CommandSendInfo{21, 0x50});
        probe.addWaitTid(CommandSendInfo{22, 0x50});
        // A dropped task reaches the screen as an error with the bytes given, and only for that
        // tid; tid 22 keeps waiting.
        emit controller()->taskDropped(21, QByteArray("\x55\x8C", 2));
        QCOMPARE(probe.calls.size(), 1);
        QCOMPARE(probe.calls.at(0).error, true);
        QCOMPARE(probe.calls.at(0).tid, quint8(21));
        QCOMPARE(probe.calls.at(0).cmdCode, quint8(0x50));
        QCOMPARE(probe.calls.at(0).ba, QByteArray("\x55\x8C", 2));
        QVERIFY(!probe.isWaiting(21) && probe.isWaiting(22));
    }

    void runnerAsksForTheLinkFirst_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::newRow("link settings present") << true;
        QTest::newRow("no link settings") << false;
    }

    void runnerAsksForTheLinkFirst()
    {
        QFETCH(bool, configured);
        FrPortSettings settings;
        settings.setTcpUse(true);
        settings.setTcpPort(7000);
        settings.setTcpAddress(configured ? QStringLiteral("192.0.2.1") : QString());
        ScriptedPrompts prompts;
        prompts.buttons << QMessageBox::No;
        QSignalSpy showSettings(m_host, &TestScreenHost::linkSettingsRequested);
        FrameLog frames(controller());
        Probe probe;
        FrOperationRunner *runner = probe.operationRunner();
        // operationRunner returns the same runner on every call.
        QCOMPARE(probe.operationRunner(), runner);
        QSignalSpy done(runner, &FrOperationRunner::waitMessageDone);
        const FrCommandStep cashIn =
            FrCommandStep::make(FrProtocol::Command::cashIn, FrCommandParams::cashAmount(FixNumber(100, qint64(100))),
                                QStringLiteral("in"));
        // Without a link start refuses at once. With settings present a question is asked and
        // answered No; without them a warning is shown and the link settings are requested. Either
        // way waitMessageDone comes once and nothing is sent.
        QVERIFY(!runner->start(1, 1, {cashIn}, QStringLiteral("Перевод ККТ в кассовый режим(регистрации)")));
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown.at(0).kind, configured ? UserPrompts::Kind::Question : UserPrompts::Kind::Warning);
        QCOMPARE(showSettings.size(), configured ? 0 : 1);
        QCOMPARE(done.size(), 1);
        QVERIFY(!runner->isRunning());
        QTest::qWait(50);
        QCOMPARE(frames.aborts(), 0);
        QVERIFY(frames.commands().isEmpty());
    }

    void agreeingAgainKeepsOneLinkWorker()
    {
        quint16 closedPort;
        {
            // The listener is bound and closed at the end of this block, so the port is free and
            // connecting to it fails.
            QTcpServer probePort;
            probePort.listen(QHostAddress::LocalHost, 0);
            closedPort = probePort.serverPort();
        }
        FrPortSettings settings;
        settings.setTcpUse(true);
        settings.setTcpAddress(QStringLiteral("127.0.0.1"));
        settings.setTcpPort(closedPort);
        ScriptedPrompts prompts;
        prompts.buttons << QMessageBox::Yes << QMessageBox::Yes;
        Probe probe;
        probe.changeFrMode(0);
        probe.changeFrMode(0);
        QCOMPARE(prompts.shown.size(), 2);
        // Agreeing twice to connect still leaves a single link worker in the controller.
        QCOMPARE(controller()->threadCount(), 1);
    }

    void linkDownAsksOrSendsToSettings_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("question");
        QTest::addColumn<QString>("text");
        QTest::newRow("serial port set") << false << "/dev/ttyNOPE" << true
                                         << "В настоящее время соединение с ККТ не установлено. Установить по "
                                            "порту /dev/ttyNOPE?";
        QTest::newRow("tcp host set") << true << "192.0.2.1" << true
                                      << "В настоящее время соединение с ККТ не установлено. Установить связь с "
                                         "192.0.2.1:7000?";
        const QString configure = QStringLiteral("В настоящее время соединение с ККТ не установлено. Вначеле "
                                                 "необходимо настроить параметры связи с ККТ в сервисном режиме");
        QTest::newRow("no serial port") << false << "" << false << configure;
        QTest::newRow("no tcp host") << true << "" << false << configure;
    }

    void linkDownAsksOrSendsToSettings()
    {
        QFETCH(bool, tcp);
        QFETCH(QString, target);
        QFETCH(bool, question);
        QFETCH(QString, text);
        FrPortSettings settings;
        settings.setTcpUse(tcp);
        // Only the setter for the chosen kind of link gets the target; the port is set in both
        // cases but shown only in the TCP text.
        settings.setTcpPort(7000);
        (tcp ? settings.setTcpAddress(target) : settings.setPortName(target));

        ScriptedPrompts prompts;
        prompts.buttons << QMessageBox::No;
        QSignalSpy showSettings(m_host, &TestScreenHost::linkSettingsRequested);
        FrameLog frames(controller());
        Probe probe;
        probe.changeFrMode(2);
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown.at(0).kind, question ? UserPrompts::Kind::Question : UserPrompts::Kind::Warning);
        QCOMPARE(prompts.shown.at(0).title, noLinkTitle);
        QCOMPARE(prompts.shown.at(0).text, text);
        // Only the warning, shown when no target is set, asks the host for the link settings.
        QCOMPARE(showSettings.size(), question ? 0 : 1);
        QVERIFY(!probe.isModeChangePending());
        QTest::qWait(50);
        QCOMPARE(frames.aborts(), 0);
        QVERIFY(frames.commands().isEmpty());
        QVERIFY(!controller()->isConnected());
    }

    void screensTakeTheHostTheyAreBuiltUnder()
    {
        Probe outer;
        QCOMPARE(outer.host(), static_cast<ScreenHost *>(m_host));
        {
            TestScreenHost other;
            // Built without a parent while other exists, so it takes other as its host.
            Probe built;
            QWidget frame(&outer);
            // Built inside a frame whose parent is outer, so it takes outer's host.
            Probe nested(&frame);
            QCOMPARE(built.host(), static_cast<ScreenHost *>(&other));
            // The screen it is built inside decides, not the scope open at the time.
            QCOMPARE(nested.host(), static_cast<ScreenHost *>(m_host));
        }
        Probe after;
        QCOMPARE(after.host(), static_cast<ScreenHost *>(m_host));
    }

    void runnerWaitMessageIsTheHosts()
    {
        Probe probe;
        FrOperationRunner *runner = probe.operationRunner();
        emit runner->waitMessageRequested(QStringLiteral("Ожидание"));
        QVERIFY(m_host->isWaitMessageShown());
        QCOMPARE(m_host->waitText(), QStringLiteral("Ожидание"));
        emit runner->waitMessageDone();
        QVERIFY(!m_host->isWaitMessageShown());
    }

    // cleanup calls m_host->stopConnection, so the guard below builds a new host on every way out
    // of this test, a failed check included.
    void screenWithoutHostWorksAsNeverConnected()
    {
        // No host at hand: the test's own scope is closed for this case.
        delete m_host;
        m_host = nullptr;
        const auto reopen = qScopeGuard([this] { m_host = new TestScreenHost; });
        FrPortSettings settings;
        settings.setTcpUse(true);
        settings.setTcpPort(7000);
        settings.setTcpAddress(QStringLiteral("192.0.2.1"));
        ScriptedPrompts prompts;
        prompts.buttons << QMessageBox::Yes;

        Probe probe;
        // With no host present, a screen falls back to the shared detached host, whose controller
        // exists but has no link worker.
        QCOMPARE(probe.host(), ScreenHost::detached());
        FrCommandsController *detached = probe.host()->commandsController();
        QVERIFY(detached);
        FrameLog frames(detached);
        probe.changeFrMode(2);
        const FrCommandStep cashIn =
            FrCommandStep::make(FrProtocol::Command::cashIn, FrCommandParams::cashAmount(FixNumber(100, qint64(100))),
                                QStringLiteral("in"));
        QVERIFY(!probe.operationRunner()->start(1, 1, {cashIn}, QStringLiteral("Ожидание")));
        // Nothing is asked (there is nothing to connect), nothing is sent, nothing waits.
        QVERIFY(prompts.shown.isEmpty());
        QVERIFY(!probe.isModeChangePending());
        QVERIFY(!probe.operationRunner()->isRunning());
        QTest::qWait(50);
        QVERIFY(frames.commands().isEmpty());
        QVERIFY(!detached->isConnected());
        // No worker thread was started for the detached controller, in line with nothing having
        // been asked or sent.
        QCOMPARE(detached->threadCount(), 0);
    }
};

QTEST_MAIN(TestWaitCommandWidget)
#include "tst_waitcommandwidget.moc"
