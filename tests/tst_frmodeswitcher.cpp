// The mode-change procedure against the register simulator: the steps it takes from each starting state,
// how each refusal ends it, that a register slow to switch is polled until it shows the mode, and that a
// silent register, or one that never switches, is given up after a bounded number of restarts.
#include "src/core/frportsettings.h"
#include "src/core/intervals.h"
#include "src/protocol/frmodeswitcher.h"
#include "tests/support/simlinkfixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {

struct Outcome
{
    bool reached = false;
    quint8 mode = 0xEE;
    quint8 code = 0xEE;
    FrModeSwitcher::Failure failure = FrModeSwitcher::Failure::Stopped;
    int ends = 0;
    int passwordErrors = 0;
};

// Records how a run ends.
void watch(FrModeSwitcher &switcher, Outcome &out)
{
    QObject::connect(&switcher, &FrModeSwitcher::modeReached, [&out](quint8 mode) {
        out.reached = true;
        out.mode = mode;
        ++out.ends;
    });
    QObject::connect(&switcher, &FrModeSwitcher::failed, [&out](quint8 mode, quint8 code, FrModeSwitcher::Failure f) {
        out.mode = mode;
        out.code = code;
        out.failure = f;
        ++out.ends;
    });
    QObject::connect(&switcher, &FrModeSwitcher::passwordError, [&out](quint8) { ++out.passwordErrors; });
}

} // namespace

using Failure = FrModeSwitcher::Failure;
Q_DECLARE_METATYPE(SimConfig)

class TestFrModeSwitcher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Poll 300 ms, resend 200 ms, guard 500 ms, state poll 3 ms.
        Intervals::setScale(0.1);
    }

    void cleanup() { Intervals::clearOverrides(); }

    void run_data();
    void run();
    void passwordIsProvenOncePerPassword();
    void workingRegisterIsWaitedFor();
    void lateSwitchIsPolled_data();
    void lateSwitchIsPolled();
    void registerThatNeverSwitchesIsGivenUp();
    void silentRegisterIsGivenUp();
    void forceStopEndsTheRun();
    void linkDownEndsTheRun();
    void lateAnswersOfAnEndedRunChangeNothing();
};

void TestFrModeSwitcher::run_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("subState");
    QTest::addColumn<bool>("receiptOpen");
    QTest::addColumn<quint32>("password"); // the register's; the program sends 58
    QTest::addColumn<SimConfig>("options");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("reached");
    QTest::addColumn<int>("failure");
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<quint8>>("commands");
    QTest::addColumn<bool>("prove"); // FrModeSwitcher::Entry::ProvePassword

    const SimConfig async;
    SimConfig polled;
    polled.buffer.asyncMessages = false;
    SimConfig asResults;
    asResults.buffer.errorsAsResults = true;
    SimConfig refusedExit;
    refusedExit.refusals << SimRefusal{SimCommandRule::any(0x48), 0x1E};
    const int none = -1;

    QTest::newRow("already there") << 0 << 0 << false << 58u << async << 0 << true << none << 0 << QList<quint8>{0x3F}
                                   << false;
    QTest::newRow("from selection") << 0 << 0 << false << 58u << async << 4 << true << none << 0
                                    << QList<quint8>{0x3F, 0x56, 0x3F} << false;
    QTest::newRow("out of a sub-state, then in") << 1 << 2 << false << 58u << async << 6 << true << none << 0
                                                 << QList<quint8>{0x3F, 0x48, 0x3F, 0x56, 0x3F} << false;
    // Every step answered only when polled: a poll period each, slower than the guard as a whole.
    QTest::newRow("answers only by polling") << 1 << 0 << false << 58u << polled << 4 << true << none << 0
                                             << QList<quint8>{0x3F, 0x48, 0x3F, 0x56, 0x3F} << false;
    QTest::newRow("wrong password") << 0 << 0 << false << 12u << async << 4 << false << int(Failure::PasswordError)
                                    << 0x8C << QList<quint8>{0x3F, 0x56} << false;
    QTest::newRow("wrong password, by polling")
        << 0 << 0 << false << 12u << polled << 4 << false << int(Failure::PasswordError) << 0x8C
        << QList<quint8>{0x3F, 0x56} << false;
    // The refusal comes inside a finished task's answer: the mode is not taken as reached.
    QTest::newRow("wrong password, in the answer")
        << 0 << 0 << false << 12u << asResults << 4 << false << int(Failure::PasswordError) << 0x8C
        << QList<quint8>{0x3F, 0x56} << false;
    QTest::newRow("open receipt cannot be left") << 1 << 0 << true << 58u << async << 4 << false
                                                 << int(Failure::Refused) << 0x9B << QList<quint8>{0x3F, 0x48} << false;
    QTest::newRow("open receipt, in the answer") << 1 << 0 << true << 58u << asResults << 4 << false
                                                 << int(Failure::Refused) << 0x9B << QList<quint8>{0x3F, 0x48} << false;
    QTest::newRow("leaving refused on demand") << 2 << 0 << false << 58u << refusedExit << 4 << false
                                               << int(Failure::Refused) << 0x1E << QList<quint8>{0x3F, 0x48} << false;
    QTest::newRow("no such mode") << 0 << 0 << false << 58u << async << 9 << false << int(Failure::Refused) << 0x66
                                  << QList<quint8>{0x3F, 0x56} << false;
    // For a change the password is proven: a register already in the mode leaves it and enters it again.
    QTest::newRow("change, already there") << 4 << 0 << false << 58u << async << 4 << true << none << 0
                                           << QList<quint8>{0x3F, 0x48, 0x3F, 0x56, 0x3F} << true;
    QTest::newRow("change, already there, wrong password")
        << 4 << 0 << false << 12u << async << 4 << false << int(Failure::PasswordError) << 0x8C
        << QList<quint8>{0x3F, 0x48, 0x3F, 0x56} << true;
    // An open receipt keeps the register in its mode, where the receipt is to be finished.
    QTest::newRow("change, open receipt")
        << 1 << 0 << true << 58u << async << 1 << true << none << 0 << QList<quint8>{0x3F, 0x48} << true;
}

void TestFrModeSwitcher::run()
{
    QFETCH(int, mode);
    QFETCH(int, subState);
    QFETCH(bool, receiptOpen);
    QFETCH(quint32, password);
    QFETCH(SimConfig, options);
    QFETCH(int, target);
    QFETCH(bool, reached);
    QFETCH(int, failure);
    QFETCH(int, code);
    QFETCH(QList<quint8>, commands);
    QFETCH(bool, prove);

    SimState state = SimState::defaults();
    state.mode = mode;
    state.subState = subState;
    state.receipt.open = receiptOpen;
    state.receipt.kind = receiptOpen ? 1 : 0;
    // Polled steps take a poll period each; room for a loaded machine, where timers fire late.
    if (!options.buffer.asyncMessages)
        Intervals::setOverride(Intervals::modeChangeGuard, 1500);
    // A register that switches at once is read again on each answer, never after a timer: one that had to run
    // out would let the guard restart the run.
    Intervals::setOverride(Intervals::modeChangeStatePoll, 600000);
    SimLinkFixture sim(state, options);
    QVERIFY(sim.ready());
    sim.reg().setModePassword(password);
    FrPortSettings().setConnectionPassword(QStringLiteral("58"));
    QSignalSpy controllerPasswordError(sim.controller(), &FrCommandsController::connectionPasswordError);

    FrModeSwitcher switcher(sim.controller());
    Outcome out;
    watch(switcher, out);
    switcher.start(quint8(target), prove ? FrModeSwitcher::Entry::ProvePassword : FrModeSwitcher::Entry::AsNeeded);
    QVERIFY(switcher.isRunning());
    QVERIFY(QTest::qWaitFor([&] { return out.ends > 0; }, 10000));
    // Nothing starts again once the run has ended.
    QTest::qWait(Intervals::ms(Intervals::modeChangeGuard) + 100);

    QCOMPARE(out.ends, 1);
    QVERIFY(!switcher.isRunning());
    QCOMPARE(out.reached, reached);
    QCOMPARE(out.mode, quint8(target));
    QCOMPARE(sim.commands(), commands);
    // The controller aborts the register's buffer once more after a refused password.
    QCOMPARE(sim.aborts(), failure == int(Failure::PasswordError) && !options.buffer.errorsAsResults ? 2 : 1);
    QCOMPARE(switcher.restarts(), 0);
    if (reached) {
        QCOMPARE(sim.reg().state().mode, target);
        return;
    }
    QCOMPARE(int(out.failure), failure);
    QCOMPARE(out.code, quint8(code));
    QCOMPARE(out.passwordErrors, failure == int(Failure::PasswordError) ? 1 : 0);
    // The controller says so too whenever the refusal came as a failed task, whichever way it arrived.
    QCOMPARE(controllerPasswordError.count(),
             failure == int(Failure::PasswordError) && !options.buffer.errorsAsResults);
    // A mode left to prove the password stays left.
    QCOMPARE(sim.reg().state().mode, commands.contains(0x48) && commands.contains(0x56) ? 0 : mode);
}

// The password is proven once on a link: later changes in the mode reached go straight on, until the password
// given changes.
void TestFrModeSwitcher::passwordIsProvenOncePerPassword()
{
    Intervals::setOverride(Intervals::modeChangeStatePoll, 600000);
    SimState state = SimState::defaults();
    state.mode = 4;
    SimLinkFixture sim(state);
    QVERIFY(sim.ready());
    sim.reg().setModePassword(58);
    sim.controller()->setModePassword(QStringLiteral("58"));
    FrModeSwitcher switcher(sim.controller());
    Outcome out;
    watch(switcher, out);
    const auto runTo = [&](quint8 mode) {
        const int ends = out.ends;
        switcher.start(mode, FrModeSwitcher::Entry::ProvePassword);
        return QTest::qWaitFor([&] { return out.ends > ends; }, 10000);
    };
    QVERIFY(runTo(4));
    QVERIFY(out.reached);
    QVERIFY(sim.controller()->isModePasswordProven());
    QCOMPARE(sim.commands(), (QList<quint8>{0x3F, 0x48, 0x3F, 0x56, 0x3F}));
    QVERIFY(runTo(4));
    QVERIFY(out.reached);
    QCOMPARE(sim.commands().size(), 6);

    // Another password: proven anew, and refused by the register.
    sim.controller()->setModePassword(QStringLiteral("59"));
    QVERIFY(!sim.controller()->isModePasswordProven());
    out.reached = false;
    QVERIFY(runTo(4));
    QVERIFY(!out.reached);
    QCOMPARE(out.failure, Failure::PasswordError);
    QCOMPARE(sim.commands().mid(6), (QList<quint8>{0x3F, 0x48, 0x3F, 0x56}));
}

// A step the register reports "in progress" longer than the guard interval is waited for, not restarted.
void TestFrModeSwitcher::workingRegisterIsWaitedFor()
{
    SimConfig slow;
    slow.buffer.asyncMessages = false;
    slow.buffer.inProgressPolls = 12; // about 630 ms of polls at this scale, the guard is 500 ms
    SimLinkFixture sim(SimState::defaults(), slow);
    QVERIFY(sim.ready());
    FrModeSwitcher switcher(sim.controller());
    Outcome out;
    watch(switcher, out);
    switcher.start(4);
    QVERIFY(QTest::qWaitFor([&] { return out.ends > 0; }, 30000));
    QVERIFY(out.reached);
    QCOMPARE(switcher.restarts(), 0);
    QCOMPARE(sim.commands(), (QList<quint8>{0x3F, 0x56, 0x3F}));
}

void TestFrModeSwitcher::lateSwitchIsPolled_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("subState");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("lag"); // state reads after a mode command that still report the mode left
    QTest::addColumn<QList<quint8>>("commands");

    QTest::newRow("entering shows after three reads")
        << 0 << 0 << 4 << 3 << QList<quint8>{0x3F, 0x56, 0x3F, 0x3F, 0x3F, 0x3F};
    QTest::newRow("leaving and entering, two reads each")
        << 1 << 2 << 6 << 2 << QList<quint8>{0x3F, 0x48, 0x3F, 0x3F, 0x3F, 0x56, 0x3F, 0x3F, 0x3F};
}

void TestFrModeSwitcher::lateSwitchIsPolled()
{
    QFETCH(int, mode);
    QFETCH(int, subState);
    QFETCH(int, target);
    QFETCH(int, lag);
    QFETCH(QList<quint8>, commands);

    SimState state = SimState::defaults();
    state.mode = mode;
    state.subState = subState;
    // Room for a loaded machine: the polls of a step share its guard interval.
    Intervals::setOverride(Intervals::modeChangeGuard, 3000);
    Intervals::setOverride(Intervals::modeChangeStatePoll, 20);
    SimLinkFixture sim(state);
    QVERIFY(sim.ready());
    sim.reg().setModeSwitchLag(lag);

    FrModeSwitcher switcher(sim.controller());
    Outcome out;
    watch(switcher, out);
    switcher.start(quint8(target));
    QVERIFY(QTest::qWaitFor([&] { return out.ends > 0; }, 15000));
    QCOMPARE(out.ends, 1);
    QVERIFY(out.reached);
    QCOMPARE(switcher.restarts(), 0);
    // Each mode command is sent once; only the state is asked again.
    QCOMPARE(sim.commands(), commands);
    QCOMPARE(sim.reg().state().mode, target);
}

void TestFrModeSwitcher::registerThatNeverSwitchesIsGivenUp()
{
    Intervals::setOverride(Intervals::modeChangeStatePoll, 20);
    SimLinkFixture sim;
    QVERIFY(sim.ready());
    sim.reg().setModeSwitchLag(-1);
    FrModeSwitcher switcher(sim.controller());
    Outcome out;
    watch(switcher, out);
    switcher.start(4);
    QVERIFY(QTest::qWaitFor([&] { return out.ends > 0; }, 20000));
    QCOMPARE(out.ends, 1);
    QCOMPARE(out.reached, false);
    QCOMPARE(out.failure, Failure::NoAnswer);
    QCOMPARE(switcher.restarts(), FrModeSwitcher::maxRestarts);
    // Every attempt sends the mode command once and polls the state until its guard runs out.
    QCOMPARE(sim.commands().count(0x56), 1 + FrModeSwitcher::maxRestarts);
    QVERIFY(sim.commands().count(0x3F) > 2 * (1 + FrModeSwitcher::maxRestarts));
    const int sent = sim.commands().size();
    QTest::qWait(Intervals::ms(Intervals::modeChangeGuard) * 2);
    QCOMPARE(sim.commands().size(), sent);
    QCOMPARE(sim.reg().state().mode, 0);
}

void TestFrModeSwitcher::silentRegisterIsGivenUp()
{
    SimConfig mute;
    mute.faults.dropProbability = 1.0;
    SimLinkFixture sim(SimState::defaults(), mute);
    QVERIFY(sim.ready());
    FrModeSwitcher switcher(sim.controller());
    Outcome out;
    watch(switcher, out);
    switcher.start(4);
    QVERIFY(QTest::qWaitFor([&] { return out.ends > 0; }, 10000));
    QCOMPARE(out.ends, 1);
    QCOMPARE(out.reached, false);
    QCOMPARE(out.failure, Failure::NoAnswer);
    QCOMPARE(out.code, quint8(0xFF));
    QCOMPARE(switcher.restarts(), FrModeSwitcher::maxRestarts);
    // One buffer clear for the first attempt and one for each restart, then nothing more.
    QCOMPARE(sim.aborts(), 1 + FrModeSwitcher::maxRestarts);
    QTest::qWait(Intervals::ms(Intervals::modeChangeGuard) * 3);
    QCOMPARE(sim.aborts(), 1 + FrModeSwitcher::maxRestarts);
    QCOMPARE(out.ends, 1);
}

void TestFrModeSwitcher::forceStopEndsTheRun()
{
    SimConfig mute;
    mute.faults.dropProbability = 1.0;
    SimLinkFixture sim(SimState::defaults(), mute);
    QVERIFY(sim.ready());
    FrModeSwitcher switcher(sim.controller());
    Outcome out;
    watch(switcher, out);
    switcher.start(1);
    sim.controller()->forceStopAll();
    QCOMPARE(out.ends, 1);
    QCOMPARE(out.failure, Failure::Stopped);
    QCOMPARE(out.code, quint8(255));
    QVERIFY(!switcher.isRunning());

    // stop() on an idle switcher reports nothing.
    switcher.stop();
    sim.controller()->forceStopAll();
    QCOMPARE(out.ends, 1);
}

void TestFrModeSwitcher::linkDownEndsTheRun()
{
    FrCommandsController never; // no link worker at all
    FrModeSwitcher switcher(&never);
    Outcome out;
    watch(switcher, out);
    switcher.start(4);
    QVERIFY(QTest::qWaitFor([&] { return out.ends > 0; }, 5000));
    QCOMPARE(out.failure, Failure::LinkDown);
    QCOMPARE(switcher.restarts(), 0);
}

void TestFrModeSwitcher::lateAnswersOfAnEndedRunChangeNothing()
{
    SimLinkFixture sim;
    QVERIFY(sim.ready());
    FrModeSwitcher switcher(sim.controller());
    Outcome out;
    watch(switcher, out);
    switcher.start(4);
    // Stopped while its steps are on their way: their answers must not end anything again.
    QVERIFY(QTest::qWaitFor([&] { return !sim.commands().isEmpty(); }, 5000));
    switcher.stop();
    QTest::qWait(Intervals::ms(Intervals::modeChangeGuard) * 2);
    QCOMPARE(out.ends, 1);
    QCOMPARE(out.failure, Failure::Stopped);
    QCOMPARE(sim.commands(), QList<quint8>{0x3F});
}

QTEST_GUILESS_MAIN(TestFrModeSwitcher)
#include "tst_frmodeswitcher.moc"
