// Reading and writing sets of table cells against the register simulator: answers matched by TID, the quiet
// period from the sending, lost cells sent again, silent and stalled registers given up after three rounds,
// refusals named with the register's code.
#include "src/core/frportsettings.h"
#include "src/core/intervals.h"
#include "src/protocol/frcellbatch.h"
#include "src/protocol/frfieldcodec.h"
#include "tests/support/simlinkfixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

namespace {

struct Finished
{
    int count = 0;
    FrCellValues done;
    QList<FrTableCell> missing;
    FrCellRefusals refused;
    QList<int> rounds;
    int stopped = 0;
};

void watch(FrCellBatch &batch, Finished &out)
{
    QObject::connect(&batch, &FrCellBatch::finished,
                     [&out](FrCellValues done, QList<FrTableCell> missing, FrCellRefusals refused) {
                         ++out.count;
                         out.done = done;
                         out.missing = missing;
                         out.refused = refused;
                     });
    QObject::connect(&batch, &FrCellBatch::repeating, [&out](int round) { out.rounds << round; });
    QObject::connect(&batch, &FrCellBatch::stopped, [&out] { ++out.stopped; });
}

FrTableCell cell(int table, int row, int field)
{
    return FrTableCell{quint8(table), quint8(row), quint8(field)};
}

// Cashier rows 1..rows, fields 1 and 2, as the cashier editor reads them.
QList<FrTableCell> cashierCells(int rows)
{
    QList<FrTableCell> cells;
    for (int row = 1; row <= rows; ++row)
        cells << cell(3, row, 1) << cell(3, row, 2);
    return cells;
}

SimState programmingMode()
{
    SimState state = SimState::defaults();
    state.mode = 4;
    return state;
}

QByteArray storedValue(SimLinkFixture &sim, const FrTableCell &c)
{
    return sim.reg().state().tables.value(c.table).value(c.row).value(c.field);
}

const int quietMs = 150;

} // namespace

using CellCodes = QMap<FrTableCell, int>;
Q_DECLARE_METATYPE(SimConfig)
Q_DECLARE_METATYPE(CellCodes)

class TestFrCellBatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Intervals::setScale(0.1); // poll 300 ms, resend 200 ms
        Intervals::setOverride(Intervals::tableReadQuiet, quietMs);
    }

    void read_data();
    void read();
    void writeThenReadBack();
    void refusedWritesAreNotDone();
    void lostCellsAreSentAgain();
    void silentOrStalledRegisterIsGivenUp_data();
    void silentOrStalledRegisterIsGivenUp();
    void passwordErrorEndsTheBatchAtOnce();
    void twoBatchesKeepTheirOwnAnswers();
    void forceStopEndsTheBatch();
};

void TestFrCellBatch::read_data()
{
    QTest::addColumn<SimConfig>("options");
    QTest::addColumn<QList<FrTableCell>>("cells");
    QTest::addColumn<CellCodes>("refusals"); // cell -> code

    const SimConfig async;
    SimConfig polled;
    polled.buffer.asyncMessages = false;
    SimConfig asResults;
    asResults.buffer.errorsAsResults = true;
    // One cell of a good table refused on demand, with two bytes of error data.
    SimConfig onDemand;
    onDemand.refusals << SimRefusal{SimCommandRule::cell(0x46, 3, 2, 1), 0x80};
    onDemand.errorDataLength = 2;
    const QList<FrTableCell> bad{cell(3, 1, 1), cell(3, 31, 1), cell(3, 2, 9), cell(99, 1, 1), cell(3, 2, 2)};
    const CellCodes badCodes{{cell(3, 31, 1), 0x92}, {cell(3, 2, 9), 0x93}, {cell(99, 1, 1), 0x91}};

    QTest::newRow("cashier table") << async << cashierCells(17) << CellCodes();
    // A poll period for each cell, longer than the quiet period: the register is working, nothing is missing.
    QTest::newRow("answers only by polling") << polled << cashierCells(3) << CellCodes();
    QTest::newRow("refused cells") << async << bad << badCodes;
    QTest::newRow("refused cells, in the answers") << asResults << bad << badCodes;
    QTest::newRow("one cell refused on demand") << onDemand << cashierCells(3) << CellCodes{{cell(3, 2, 1), 0x80}};
}

void TestFrCellBatch::read()
{
    QFETCH(SimConfig, options);
    QFETCH(QList<FrTableCell>, cells);
    QFETCH(CellCodes, refusals);

    SimLinkFixture sim(programmingMode(), options);
    QVERIFY(sim.ready());
    FrCellBatch batch(sim.controller(), Intervals::tableReadQuiet);
    Finished out;
    watch(batch, out);
    QVERIFY(batch.read(cells));
    QVERIFY(batch.isRunning());
    QVERIFY(!batch.read(cells)); // one batch at a time
    QVERIFY(QTest::qWaitFor([&] { return out.count > 0; }, 20000));

    QVERIFY(!batch.isRunning());
    QCOMPARE(out.count, 1);
    QVERIFY(out.missing.isEmpty());
    QVERIFY(out.rounds.isEmpty());
    QCOMPARE(sim.commands(), QVector<quint8>(cells.size(), 0x46).toList());
    QCOMPARE(out.refused.keys(), refusals.keys());
    for (auto it = refusals.cbegin(); it != refusals.cend(); ++it) {
        QCOMPARE(out.refused.value(it.key()).code(), quint8(it.value()));
        QCOMPARE(out.refused.value(it.key()).text(), errorCodeText(quint8(it.value())));
    }
    QCOMPARE(out.done.size(), cells.size() - refusals.size());
    for (auto it = out.done.cbegin(); it != out.done.cend(); ++it)
        QCOMPARE(it.value(), storedValue(sim, it.key()));
    if (refusals.isEmpty() || refusals.contains(cell(3, 2, 1)))
        QCOMPARE(FrFieldCodec::fromCp866(out.done.value(cell(3, 2, 2))), QStringLiteral("Кассир 2"));
}

void TestFrCellBatch::writeThenReadBack()
{
    SimLinkFixture sim(programmingMode());
    QVERIFY(sim.ready());
    FrCellBatch writer(sim.controller(), Intervals::tableWriteQuiet);
    Finished written;
    watch(writer, written);
    const QByteArray name = FrFieldCodec::cp866(QStringLiteral("Бакалея"), 40).data();
    const QByteArray number = FrFieldCodec::bcdDigits(1234, 2).data();
    QVERIFY(writer.write({{cell(7, 5, 1), name}, {cell(7, 5, 2), number}, {cell(14, 3, 1), QByteArray(), true}}));
    QVERIFY(writer.isWriting());
    QVERIFY(QTest::qWaitFor([&] { return written.count > 0; }, 10000));
    QVERIFY(written.missing.isEmpty() && written.refused.isEmpty());
    QCOMPARE(written.done.value(cell(7, 5, 1)), name);
    QCOMPARE(storedValue(sim, cell(7, 5, 1)), name);
    QCOMPARE(storedValue(sim, cell(7, 5, 2)), QByteArray::fromHex("1234"));
    QCOMPARE(storedValue(sim, cell(14, 3, 1)), QByteArray());

    // The same batch object reads them back once it is idle again.
    FrCellBatch reader(sim.controller(), Intervals::tableReadQuiet);
    Finished read;
    watch(reader, read);
    QVERIFY(reader.read({cell(7, 5, 1), cell(7, 5, 2)}));
    QVERIFY(QTest::qWaitFor([&] { return read.count > 0; }, 10000));
    QCOMPARE(FrFieldCodec::fromCp866(read.done.value(cell(7, 5, 1))), QStringLiteral("Бакалея"));
    QCOMPARE(FrFieldCodec::fromBcd(read.done.value(cell(7, 5, 2))), qint64(1234));
}

void TestFrCellBatch::refusedWritesAreNotDone()
{
    SimConfig config;
    config.refusals << SimRefusal{SimCommandRule::cell(0x50, 7, 2, 1), 0x80};
    SimLinkFixture sim(programmingMode(), config);
    QVERIFY(sim.ready());
    FrCellBatch batch(sim.controller(), Intervals::tableWriteQuiet);
    Finished out;
    watch(batch, out);
    const QByteArray before = storedValue(sim, cell(2, 1, 87));
    const QByteArray section2 = storedValue(sim, cell(7, 2, 1));
    // A read-only cell, a text longer than its cell, and one good write between them.
    QVERIFY(batch.write({{cell(2, 1, 87), QByteArray::fromHex("010203040506")},
                         {cell(7, 1, 1), QByteArray("Ok")},
                         {cell(7, 2, 1), QByteArray("No")},
                         {cell(17, 1, 1), QByteArray(65, 'a')}}));
    QVERIFY(QTest::qWaitFor([&] { return out.count > 0; }, 10000));
    QCOMPARE(out.done.keys(), QList<FrTableCell>{cell(7, 1, 1)});
    QCOMPARE(out.refused.value(cell(2, 1, 87)).code(), quint8(0x93));
    QCOMPARE(out.refused.value(cell(17, 1, 1)).code(), quint8(0x14));
    QCOMPARE(out.refused.value(cell(17, 1, 1)).describe(), QStringLiteral("Неверная длина (0x14)"));
    QCOMPARE(out.refused.value(cell(7, 2, 1)).text(), QStringLiteral("Операция запрещена в таблице настроек"));
    QVERIFY(out.missing.isEmpty());
    QCOMPARE(storedValue(sim, cell(2, 1, 87)), before);
    QCOMPARE(storedValue(sim, cell(7, 2, 1)), section2);
    QCOMPARE(storedValue(sim, cell(7, 1, 1)), QByteArray("Ok"));
}

void TestFrCellBatch::lostCellsAreSentAgain()
{
    SimLinkFixture sim(programmingMode());
    QVERIFY(sim.ready());
    FrCellBatch batch(sim.controller(), Intervals::tableReadQuiet);
    Finished out;
    watch(batch, out);
    const QList<FrTableCell> cells = cashierCells(6);
    // Someone else empties the buffer after the first answer: the cells still queued are lost.
    int answers = 0;
    QMetaObject::Connection clear = connect(sim.controller(), &FrCommandsController::assyncAnswer, this, [&] {
        if (++answers == 1)
            sim.controller()->sendClearBufferCommand();
    });
    QVERIFY(batch.read(cells));
    QVERIFY(QTest::qWaitFor([&] { return out.count > 0; }, 10000));
    disconnect(clear);

    // The register was not silent: the lost cells went again in the next round without an attempt counted.
    QVERIFY(out.rounds.isEmpty());
    QVERIFY(out.missing.isEmpty());
    QVERIFY(out.refused.isEmpty());
    QCOMPARE(out.done.keys(), cells);
    // The lost cells had not left the controller's queue: each cell went out on the wire exactly once.
    QCOMPARE(sim.commands().size(), cells.size());
}

void TestFrCellBatch::silentOrStalledRegisterIsGivenUp_data()
{
    QTest::addColumn<bool>("stalled"); // the second cell accepted and in progress for ever, else no answer at all
    QTest::newRow("silent") << false;
    QTest::newRow("one cell stalled") << true;
}

void TestFrCellBatch::silentOrStalledRegisterIsGivenUp()
{
    QFETCH(bool, stalled);
    SimConfig config;
    if (stalled)
        config.buffer.stalls << SimCommandRule::cell(0x46, 3, 1, 2);
    else
        config.faults.dropProbability = 1.0;
    // Without the buffer probe: against a register that never answers, the probe's own waiting would come
    // before the batch's first frame, and the batch would give up before any Add went out.
    SimLinkFixture sim(programmingMode(), config, false);
    QVERIFY(sim.ready());
    FrCellBatch batch(sim.controller(), Intervals::tableReadQuiet);
    Finished out;
    watch(batch, out);
    const QList<FrTableCell> cells = cashierCells(2);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(batch.read(cells));
    QVERIFY(QTest::qWaitFor([&] { return out.count > 0; }, 10000));

    // No answer for one quiet period and three more rounds.
    QVERIFY2(clock.elapsed() >= 4 * quietMs * 9 / 10, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(out.rounds, QList<int>({1, 2, 3}));
    QVERIFY(out.refused.isEmpty());
    QCOMPARE(out.missing, stalled ? cells.mid(1) : cells);
    QCOMPARE(out.done.keys(), stalled ? cells.mid(0, 1) : QList<FrTableCell>());
    // The controller still holds the task on the register, so nothing went twice; what had not gone out is
    // withdrawn and never runs.
    QCOMPARE(sim.commands().size(), stalled ? 2 : 1);
    QTest::qWait(quietMs);
    QCOMPARE(sim.commands().size(), stalled ? 2 : 1);
}

void TestFrCellBatch::passwordErrorEndsTheBatchAtOnce()
{
    SimState state = SimState::defaults(); // mode 0: the mode entry comes first
    SimLinkFixture sim(state);
    QVERIFY(sim.ready());
    sim.reg().setModePassword(12);
    FrPortSettings().setConnectionPassword(QStringLiteral("58"));
    FrCellBatch batch(sim.controller(), Intervals::tableReadQuiet);
    Finished out;
    watch(batch, out);
    sim.controller()->sendSetModeCommand(4);
    const QList<FrTableCell> cells = cashierCells(2);
    QVERIFY(batch.read(cells));
    QVERIFY(QTest::qWaitFor([&] { return out.count > 0; }, 5000));
    QVERIFY(out.rounds.isEmpty());
    QCOMPARE(out.refused.keys(), cells);
    for (const FrRefusal &refusal : out.refused)
        QCOMPARE(refusal.code(), quint8(0x8C));
    QCOMPARE(sim.commands(), QList<quint8>{0x56});
}

void TestFrCellBatch::twoBatchesKeepTheirOwnAnswers()
{
    SimLinkFixture sim(programmingMode());
    QVERIFY(sim.ready());
    FrCellBatch cashiers(sim.controller(), Intervals::tableReadQuiet);
    FrCellBatch sections(sim.controller(), Intervals::tableReadQuiet);
    Finished a, b;
    watch(cashiers, a);
    watch(sections, b);
    const QList<FrTableCell> sectionCells{cell(7, 1, 1), cell(7, 2, 1), cell(7, 3, 1)};
    QVERIFY(cashiers.read(cashierCells(3)));
    QVERIFY(sections.read(sectionCells));
    QVERIFY(QTest::qWaitFor([&] { return a.count > 0 && b.count > 0; }, 10000));
    QCOMPARE(a.done.keys(), cashierCells(3));
    QCOMPARE(b.done.keys(), sectionCells);
    QCOMPARE(FrFieldCodec::fromCp866(b.done.value(cell(7, 3, 1))), QStringLiteral("Отдел 3"));
}

void TestFrCellBatch::forceStopEndsTheBatch()
{
    SimConfig mute;
    mute.faults.dropProbability = 1.0;
    SimLinkFixture sim(programmingMode(), mute);
    QVERIFY(sim.ready());
    FrCellBatch batch(sim.controller(), Intervals::tableReadQuiet);
    Finished out;
    watch(batch, out);
    QVERIFY(batch.read(cashierCells(2)));
    sim.controller()->forceStopAll();
    QCOMPARE(out.stopped, 1);
    QVERIFY(!batch.isRunning());
    QTest::qWait(quietMs * 3);
    QCOMPARE(out.count, 0);
    QVERIFY(out.rounds.isEmpty());
}

QTEST_GUILESS_MAIN(TestFrCellBatch)
#include "tst_frcellbatch.moc"
