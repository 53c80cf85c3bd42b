// Operations against the register simulator: the mode, then the commands, then the result, with every
// answer's result code checked, the wait message always taken down first, and the runner idle again after
// success, failure and a stop alike.
#include "src/core/frportsettings.h"
#include "src/core/intervals.h"
#include "src/protocol/frcommandparams.h"
#include "src/protocol/froperationrunner.h"
#include "src/protocol/frprotocol.h"
#include "tests/support/simlinkfixture.h"

#include <QTest>

using Failure = FrOperationRunner::Failure;

namespace {

// Everything a runner tells the screen, in order.
struct Record
{
    // Entries arrive in signal order, so tests can read the last two entries to prove the wait
    // message came down just before the result.
    QStringList events; // "wait:<text>", "done", "step:<n>", "ok", "failed"
    QList<QByteArray> answers;
    // -2 is the value run_data uses for success; the failed handler overwrites it with -1 for a
    // failure in the mode change, or with the failing step's index counted from 0.
    int step = -2;
    Failure failure = Failure::Stopped;
    quint8 code = 0;
    QString text;
    // Counts succeeded and failed together; every test expects exactly 1, so a second result after
    // the first shows up here.
    int ends = 0;
};

// The lambdas capture r and runner by reference, so both must stay alive for as long as the runner
// can still emit.
void watch(FrOperationRunner &runner, Record &r)
{
    QObject::connect(&runner, &FrOperationRunner::waitMessageRequested,
                     [&r](QString text) { r.events << QStringLiteral("wait:") + text; });
    QObject::connect(&runner, &FrOperationRunner::waitMessageDone, [&r] { r.events << QStringLiteral("done"); });
    QObject::connect(&runner, &FrOperationRunner::stepFinished,
                     [&r](int, int step, QByteArray) { r.events << QStringLiteral("step:%1").arg(step); });
    // The QVERIFY in each result handler checks that isRunning is already false when the result is
    // announced, for success and failure alike.
    QObject::connect(&runner, &FrOperationRunner::succeeded, [&r, &runner](int, QList<QByteArray> answers) {
        QVERIFY(!runner.isRunning());
        r.events << QStringLiteral("ok");
        r.answers = answers;
        ++r.ends;
    });
    QObject::connect(&runner, &FrOperationRunner::failed,
                     [&r, &runner](int, int step, Failure failure, quint8 code, QString text) {
                         QVERIFY(!runner.isRunning());
                         r.events << QStringLiteral("failed");
                         r.step = step;
                         r.failure = failure;
                         r.code = code;
                         r.text = text;
                         ++r.ends;
                     });
}

// Money at multiplier 100, so the argument is in kopecks: rub(10050) is 100.50.
FixNumber rub(qint64 kopecks)
{
    return FixNumber(100, kopecks);
}

// The third argument is the step's label; a refused start's error begins with it, as
// invalidValuesAreRefusedBeforeAnyFrame checks for cashOut.
FrCommandStep cashIn(qint64 kopecks)
{
    return FrCommandStep::make(FrProtocol::Command::cashIn, FrCommandParams::cashAmount(rub(kopecks)),
                               QStringLiteral("внесение"));
}

FrCommandStep cashOut(qint64 kopecks)
{
    return FrCommandStep::make(FrProtocol::Command::cashOut, FrCommandParams::cashAmount(rub(kopecks)),
                               QStringLiteral("выплата"));
}

// The only step here with a fourth argument; run expects that text as a wait message while the
// step runs. It sends no parameters.
FrCommandStep cashFigure()
{
    return FrCommandStep::make(FrProtocol::Command::cashTotals, QByteArray(), QStringLiteral("наличные"),
                               QStringLiteral("Запрос информации о наличных"));
}

// A fiscalised register with an open shift, in the selection mode.
SimState shiftOpen(qint64 cash = 0, int mode = 0)
{
    // Starts from the simulator's defaults and changes only the fields a cash operation depends
    // on; mode 1 puts the register already in the target mode, which the keepMode rows and the
    // stop test use.
    SimState state = SimState::defaults();
    state.fnPhase = 3;
    state.shiftOpen = true;
    state.shiftNumber = 1;
    state.cash = cash;
    state.mode = mode;
    return state;
}

// The first wait message of every start with an explicit mode; run compares the first event with
// it.
const QString modeText = QStringLiteral("Перевод ККТ в кассовый режим(регистрации)");

} // namespace

using Steps = QList<FrCommandStep>;
// QTest columns and QFETCH need these types registered with the meta-type system, or the data rows
// would not compile.
Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(SimConfig)
Q_DECLARE_METATYPE(SimState)

class TestFrOperationRunner : public QObject
{
    Q_OBJECT

private slots:
    // Scales the timings read through Intervals for the whole run; stopEndsTheOperation waits
    // Intervals::ms of a guard, so it follows the same scale.
    void initTestCase() { Intervals::setScale(0.1); }
    // The password the program sends; rows set the register's own password to 58 to match it or to
    // 12 to get a refusal.
    void init() { FrPortSettings().setConnectionPassword(QStringLiteral("58")); }

    void run_data();
    void run();
    void invalidValuesAreRefusedBeforeAnyFrame();
    void stopEndsTheOperation_data();
    void stopEndsTheOperation();
    void declinedLinkSendsNothing();
};

void TestFrOperationRunner::run_data()
{
    QTest::addColumn<SimState>("state");
    QTest::addColumn<SimConfig>("options");
    QTest::addColumn<quint32>("password"); // the register's; the program sends 58
    QTest::addColumn<int>("mode");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("failedStep"); // -2: succeeded
    QTest::addColumn<int>("failure");
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<quint8>>("commands");
    QTest::addColumn<qint64>("cash"); // in the drawer afterwards

    // The untouched configuration; polled below differs from it only by turning asyncMessages off.
    const SimConfig async;
    SimConfig asResults;
    // Refusals come back as the result of a finished task rather than as an error answer, which
    // the rows marked "in the answer" need.
    asResults.buffer.errorsAsResults = true;
    SimConfig polled;
    polled.buffer.asyncMessages = false;
    SimConfig noPaper;
    // The no paper row expects this same value as its failure code.
    noPaper.printerFault = 0x67;
    // The refused cash-in of a register that is not fiscalised: 55 A8 00 as a finished task's answer.
    SimConfig notFiscalised = asResults;
    notFiscalised.refusals << SimRefusal{SimCommandRule::any(0x49), 0xA8};
    // -2 marks success in the failedStep column; -1 is a failure during the mode change, 0 and up
    // the index of the failed step.
    const int ok = -2;

    // Commands in order: 0x3F, the mode change 0x56, 0x3F again, then the cash-in 0x49; the drawer
    // goes from 0 to 100.50.
    QTest::newRow("cash in") << shiftOpen() << async << 58u << 1 << Steps{cashIn(10050)} << ok << 0 << 0
                             << QList<quint8>{0x3F, 0x56, 0x3F, 0x49} << qint64(10050);
    // Polls instead of taking asynchronous messages and adds the cash-totals request 0x4D; 5.00
    // plus 100.50 leaves 105.50 in the drawer.
    QTest::newRow("cash in, then the figure")
        << shiftOpen(500) << polled << 58u << 1 << Steps{cashIn(10050), cashFigure()} << ok << 0 << 0
        << QList<quint8>{0x3F, 0x56, 0x3F, 0x49, 0x4D} << qint64(10550);
    // A change in the mode an earlier session left the register in: that mode is entered again with this
    // session's password first.
    QTest::newRow("already in the mode") << shiftOpen(0, 1) << async << 58u << int(FrOperationRunner::keepMode)
                                         << Steps{cashIn(100)} << ok << 0 << 0
                                         << QList<quint8>{0x3F, 0x48, 0x3F, 0x56, 0x3F, 0x49} << qint64(100);
    // The same re-entry with the register expecting 12: the 0x56 sent with 58 is refused as
    // PasswordError at step -1, and no cash-in goes out.
    QTest::newRow("already in the mode, wrong password")
        << shiftOpen(0, 1) << async << 12u << int(FrOperationRunner::keepMode) << Steps{cashIn(100)} << -1
        << int(Failure::PasswordError) << 0x8C << QList<quint8>{0x3F, 0x48, 0x3F, 0x56} << qint64(0);
    // A reading step with keepMode sends only 0x4D: no mode command goes out, so the wrong
    // password 12 never matters.
    QTest::newRow("already in the mode, reading")
        << shiftOpen(300, 1) << async << 12u << int(FrOperationRunner::keepMode) << Steps{cashFigure()} << ok << 0 << 0
        << QList<quint8>{0x4D} << qint64(300);
    // Paying out 5.00 from a drawer of 1.00 is refused at step 0, and the drawer keeps 1.00.
    QTest::newRow("refused") << shiftOpen(100) << async << 58u << 1 << Steps{cashOut(500)} << 0 << int(Failure::Refused)
                             << 0x98 << QList<quint8>{0x3F, 0x56, 0x3F, 0x4F} << qint64(100);
    // A finished task whose answer carries a refusal is a failure, not a success.
    QTest::newRow("refused, in the answer")
        << shiftOpen(100) << asResults << 58u << 1 << Steps{cashOut(500)} << 0 << int(Failure::Refused) << 0x98
        << QList<quint8>{0x3F, 0x56, 0x3F, 0x4F} << qint64(100);
    // The rule matches every 0x49, so the cash-in fails with the 0xA8 set in notFiscalised and the
    // drawer stays empty.
    QTest::newRow("refused cash-in, in the answer")
        << shiftOpen() << notFiscalised << 58u << 1 << Steps{cashIn(100)} << 0 << int(Failure::Refused) << 0xA8
        << QList<quint8>{0x3F, 0x56, 0x3F, 0x49} << qint64(0);
    // The simulator's printer fault ends the cash-in as a Refused failure carrying that same code.
    QTest::newRow("no paper") << shiftOpen() << noPaper << 58u << 1 << Steps{cashIn(100)} << 0 << int(Failure::Refused)
                              << 0x67 << QList<quint8>{0x3F, 0x56, 0x3F, 0x49} << qint64(0);
    // The first step's 1.00 stays in the drawer after the second step fails at index 1: earlier
    // steps are not undone.
    QTest::newRow("second step refused") << shiftOpen() << async << 58u << 1 << Steps{cashIn(100), cashOut(500)} << 1
                                         << int(Failure::Refused) << 0x98 << QList<quint8>{0x3F, 0x56, 0x3F, 0x49, 0x4F}
                                         << qint64(100);
    // Only 0x3F and 0x56 go out: the refused mode change ends the operation before any step.
    QTest::newRow("mode password refused")
        << shiftOpen(100) << async << 12u << 1 << Steps{cashIn(100)} << -1 << int(Failure::PasswordError) << 0x8C
        << QList<quint8>{0x3F, 0x56} << qint64(100);
    // Mode 9 passes start's checks, unlike 16 in invalidValuesAreRefusedBeforeAnyFrame, and is
    // then refused by the register as ModeChange.
    QTest::newRow("no such mode") << shiftOpen(100) << async << 58u << 9 << Steps{cashIn(100)} << -1
                                  << int(Failure::ModeChange) << 0x66 << QList<quint8>{0x3F, 0x56} << qint64(100);
}

void TestFrOperationRunner::run()
{
    QFETCH(SimState, state);
    QFETCH(SimConfig, options);
    QFETCH(quint32, password);
    QFETCH(int, mode);
    QFETCH(Steps, steps);
    QFETCH(int, failedStep);
    QFETCH(int, failure);
    QFETCH(int, code);
    QFETCH(QList<quint8>, commands);
    QFETCH(qint64, cash);

    // The fixture builds the simulated register from the row's state and options, and it must be
    // ready before the runner is made.
    SimLinkFixture sim(state, options);
    QVERIFY(sim.ready());
    sim.reg().setModePassword(password);
    FrOperationRunner runner(sim.controller());
    Record r;
    watch(runner, r);
    // start returns false with a reason in error() when it refuses; 7 is the operation number,
    // read back through operation().
    QVERIFY2(runner.start(7, mode, steps, modeText), qPrintable(runner.error()));
    QVERIFY(runner.isRunning());
    QCOMPARE(runner.operation(), 7);
    // Waits up to 15 s for the first result, then 200 ms more so that a late second result would
    // raise ends above 1.
    QVERIFY(QTest::qWaitFor([&] { return r.ends > 0; }, 15000));
    QTest::qWait(200);

    QCOMPARE(r.ends, 1);
    QVERIFY(!runner.isRunning());
    // The whole command sequence is compared, which also proves that no frame went out after a
    // failure.
    QCOMPARE(sim.commands(), commands);
    QCOMPARE(sim.reg().state().cash, cash);
    // The wait message is down before the result is told, exactly once.
    QCOMPARE(r.events.count(QStringLiteral("done")), 1);
    // With "ok" or "failed" last, this puts the single "done" directly before the result.
    QCOMPARE(r.events.at(r.events.size() - 2), QStringLiteral("done"));
    // keepMode starts without the mode wait message, so the first event is checked only for an
    // explicit mode.
    if (mode != FrOperationRunner::keepMode)
        QCOMPARE(r.events.first(), QStringLiteral("wait:") + modeText);
    // Once the mode is reached the wait message names the command.
    if (commands.contains(0x56) && failedStep != -1)
        QVERIFY2(r.events.contains(QStringLiteral("wait:") + commandName(steps.first().cmdCode) +
                                   QStringLiteral(": ожидание ответа ККТ")),
                 qPrintable(r.events.join(QLatin1Char('|'))));
    if (failedStep == -2) {
        QCOMPARE(r.events.last(), QStringLiteral("ok"));
        // On success there is one answer per step, in step order.
        QCOMPARE(r.answers.size(), steps.size());
        if (steps.size() == 2) {
            QVERIFY(r.events.contains(QStringLiteral("wait:Запрос информации о наличных")));
            QCOMPARE(r.answers.at(1).toHex(' '), QByteArray("4d 00 00 00 00 01 05 50"));
        }
        return;
    }
    // A failure reports the row's step, kind and code, with the text errorCodeText gives for that
    // code.
    QCOMPARE(r.events.last(), QStringLiteral("failed"));
    QCOMPARE(r.step, failedStep);
    QCOMPARE(int(r.failure), failure);
    QCOMPARE(r.code, quint8(code));
    QCOMPARE(r.text, errorCodeText(quint8(code)));
}

void TestFrOperationRunner::invalidValuesAreRefusedBeforeAnyFrame()
{
    SimLinkFixture sim(shiftOpen(1000));
    QVERIFY(sim.ready());
    FrOperationRunner runner(sim.controller());
    Record r;
    watch(runner, r);
    // The bad value is in the last step: the mode change and the first step must not go out either.
    QVERIFY(!runner.start(1, 1, {cashIn(100), cashOut(-100)}, modeText));
    // The error names the offending step by its label.
    QVERIFY(runner.error().startsWith(QStringLiteral("выплата: ")));
    // An empty step list is refused.
    QVERIFY(!runner.start(1, 1, {}, modeText));
    // Mode 16 is refused at start, before anything reaches the register.
    QVERIFY(!runner.start(1, 16, {cashIn(100)}, modeText));
    // A date in 2100 is refused by the parameter check; this call also shows that the wait text
    // may be left out.
    QVERIFY(!runner.start(1, 1,
                          {FrCommandStep::make(FrProtocol::Command::setDate,
                                               FrCommandParams::setDate(QDate(2100, 1, 1)), QStringLiteral("дата"))}));
    // Gives any stray frame or signal time to show up before the checks below.
    QTest::qWait(200);
    QVERIFY(!runner.isRunning());
    QVERIFY(r.events.isEmpty());
    QVERIFY(sim.commands().isEmpty());
    // No abort either: a refused start has nothing running to cancel.
    QCOMPARE(sim.aborts(), 0);

    // Refused starts leave the runner free for the next operation.
    QVERIFY(runner.start(2, 1, {cashOut(100)}));
    QVERIFY(QTest::qWaitFor([&] { return r.ends > 0; }, 10000));
    QCOMPARE(r.events.last(), QStringLiteral("ok"));
    // 10.00 less the 1.00 paid out leaves 9.00, 900 kopecks.
    QCOMPARE(sim.reg().state().cash, qint64(900));
}

void TestFrOperationRunner::stopEndsTheOperation_data()
{
    QTest::addColumn<bool>("duringModeChange"); // else while the step's task is stalled on the register
    QTest::addColumn<bool>("forced");           // the controller's forceStopAll, else stop()
    QTest::addColumn<int>("failure");
    QTest::addColumn<int>("code");
    QTest::newRow("mode change, stop()") << true << false << int(Failure::Stopped) << 255;
    QTest::newRow("mode change, force stop") << true << true << int(Failure::Stopped) << 255;
    QTest::newRow("stalled step, stop()") << false << false << int(Failure::Stopped) << 255;
    // Everything stopped (the wait message's Cancel) while the register had the cash-in: it may have run it.
    QTest::newRow("stalled step, force stop")
        << false << true << int(Failure::Refused) << int(FrAnswer::OutcomeUnknown);
}

void TestFrOperationRunner::stopEndsTheOperation()
{
    QFETCH(bool, duringModeChange);
    QFETCH(bool, forced);
    QFETCH(int, failure);
    QFETCH(int, code);
    // The state request of the mode change, or the cash-in itself, never finishes on the register.
    SimConfig stall;
    // 0x3F is the first command of the mode change, 0x49 the cash-in itself.
    stall.buffer.stalls << SimCommandRule::any(duringModeChange ? 0x3F : 0x49);
    SimLinkFixture sim(shiftOpen(0, 1), stall);
    QVERIFY(sim.ready());
    FrOperationRunner runner(sim.controller());
    Record r;
    watch(runner, r);
    // The stalled-step rows pass keepMode, since the register already starts in mode 1.
    QVERIFY(runner.start(3, duringModeChange ? 1 : int(FrOperationRunner::keepMode), {cashIn(100)}, modeText));
    // The stop comes only once the stalled command has reached the simulator.
    QVERIFY(QTest::qWaitFor([&] { return sim.commands().contains(duringModeChange ? 0x3F : 0x49); }, 5000));
    if (forced)
        sim.controller()->forceStopAll();
    else
        runner.stop();
    // Checked with no wait: the failure is emitted during stop() or forceStopAll itself.
    QCOMPARE(r.ends, 1);
    QCOMPARE(r.events.last(), QStringLiteral("failed"));
    QCOMPARE(r.events.at(r.events.size() - 2), QStringLiteral("done"));
    QCOMPARE(int(r.failure), failure);
    QCOMPARE(r.code, quint8(code));
    // -1 when stopped in the mode change, 0 when stopped in the first step.
    QCOMPARE(r.step, duringModeChange ? -1 : 0);
    QVERIFY(!runner.isRunning());
    runner.stop(); // idle: nothing more
    // Waits past the mode-change guard, so a delayed result from the abandoned operation would be
    // counted.
    QTest::qWait(Intervals::ms(Intervals::modeChangeGuard) + 100);
    QCOMPARE(r.ends, 1);
}

void TestFrOperationRunner::declinedLinkSendsNothing()
{
    SimLinkFixture sim(shiftOpen());
    QVERIFY(sim.ready());
    FrOperationRunner runner(sim.controller());
    Record r;
    watch(runner, r);
    int asked = 0;
    // The check is asked once per start; returning false declines the start.
    runner.setLinkCheck([&asked] {
        ++asked;
        return false;
    });
    QVERIFY(!runner.start(1, 1, {cashIn(100)}, modeText));
    QCOMPARE(asked, 1);
    // An empty error tells a declined link apart from refused values, which fill error().
    QVERIFY(runner.error().isEmpty());
    // Whatever wait message the screen put up before asking comes down.
    QCOMPARE(r.events, QStringList{QStringLiteral("done")});
    // Nothing goes out afterwards either.
    QTest::qWait(100);
    QVERIFY(sim.commands().isEmpty());
    QCOMPARE(sim.aborts(), 0);
}

QTEST_GUILESS_MAIN(TestFrOperationRunner)
#include "tst_froperationrunner.moc"
