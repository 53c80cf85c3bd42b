/*
 * Checks the trace model that turns frames exchanged with the register into table rows. It covers
 * decoding each row's kind, TID, command and result, masking password bytes in rows and exports,
 * filtering by TID and command, batching rows into the view under a row cap, pausing and clearing,
 * and JSON-lines export. Frames are written in a short text form and turned into FrTraceFrame
 * values by the helpers below, then fed through addFrame. Rows reach the view only when the trace
 * refresh interval fires, so the tests wait with QTRY_COMPARE. The last test covers the batcher
 * that gathers frames on the link worker's side and emits them in batches.
 */
#include "src/core/intervals.h"
#include "src/protocol/frtracebatcher.h"
#include "src/protocol/frtracefiltermodel.h"
#include "src/protocol/frtracemodel.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A frame written as "> ID HEX" (the program sends it), "< ID HEX" (the register's) or "! ID HEX" (a broken one
// from the register), IDs in decimal.
FrTraceFrame frame(const QString &text, qint64 usecs = 0)
{
    // Empty parts are skipped, so extra spaces between bytes do no harm. Part 0 is the direction
    // mark, part 1 the decimal ID, and every later part is hex.
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    FrTraceFrame f;
    f.usecs = usecs;
    // Any mark other than ">" counts as from the register, so a "!" frame is FromRegister as well
    // as broken.
    f.direction = parts.at(0) == QLatin1String(">") ? FrTraceFrame::ToRegister : FrTraceFrame::FromRegister;
    f.broken = parts.at(0) == QLatin1String("!");
    // The ID is cut to eight bits; 240, used for asynchronous answers, fits.
    f.id = quint8(parts.at(1).toInt());
    // The hex parts are joined with no separator before decoding, so "c1 02" and "c102" give the
    // same two bytes. "< 2" gives empty data.
    f.data = QByteArray::fromHex(parts.mid(2).join(QString()).toLatin1());
    return f;
}

void feed(FrTraceModel &model, const QStringList &frames)
{
    // Each frame is stamped 1000 µs after the previous one, starting at 1 001 000 µs, so every
    // frame gets a distinct, increasing, nonzero time.
    qint64 usecs = 1000000;
    for (const QString &text : frames)
        model.addFrame(frame(text, usecs += 1000));
}

QString column(const FrTraceModel &model, int row, int column)
{
    // Reads the display role as text; a cell with no value gives an empty string, which is why
    // some expected summaries have blank fields such as "Abort|||".
    return model.index(row, column).data().toString();
}

// Kind, TID, command and result of a row.
QString summary(const FrTraceModel &model, int row)
{
    return QStringList{column(model, row, FrTraceModel::KindColumn), column(model, row, FrTraceModel::TidColumn),
                       column(model, row, FrTraceModel::CommandColumn), column(model, row, FrTraceModel::ResultColumn)}
        .join(QLatin1Char('|'));
}

// The Add and the Req for TID 5 that many rows build on; their answers are expected to be named
// "Запрос наличности".
const QString cashAdd = QStringLiteral("> 2 c1 02 05 00 00 4d");
const QString cashReq = QStringLiteral("> 3 c3 05");

} // namespace

class TestFrTraceModel : public QObject
{
    Q_OBJECT

private slots:
    // init() and cleanup() run around every test function, so a longer interval set inside one
    // test does not carry over to the next.
    void init()
    {
        // Rows reach the view at once unless a test says otherwise.
        Intervals::setOverride(Intervals::traceRefresh, 1);
    }
    void cleanup() { Intervals::clearOverrides(); }

    void decode_data();
    void decode();
    void masking_data();
    void masking();
    void filter_data();
    void filter();
    void batchesAndCap();
    void pauseHoldsAndClearKeepsTasks();
    void exportFormat();
    void batcherHandsFramesOnTogether();
};

void TestFrTraceModel::decode_data()
{
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<QString>("last"); // the last row: kind|TID|command|result

    // The text expected for result 0x66, both when a Req answer reports failure and when an
    // asynchronous error does.
    const QString noMode = QStringLiteral("Команда не реализуется в данном режиме ККТ");
    QTest::newRow("Add") << QStringList{cashAdd} << "Add|5|Запрос наличности|";
    // The direct answer on frame ID 2 takes its TID and command from the Add sent on that ID.
    QTest::newRow("direct answer to the Add")
        << QStringList{cashAdd, "< 2 a1"} << "ответ|5|Запрос наличности|0xA1 задание ожидает";
    QTest::newRow("Req") << QStringList{cashAdd, cashReq} << "Req|5|Запрос наличности|";
    QTest::newRow("Req answered: in progress")
        << QStringList{cashAdd, cashReq, "< 3 a2"} << "ответ|5|Запрос наличности|0xA2 задание выполняется";
    QTest::newRow("Req answered: result") << QStringList{cashAdd, cashReq, "< 3 a3 55 00 4d 00 00 01 00 00"}
                                          << "ответ|5|Запрос наличности|0x00 Ошибок нет";
    QTest::newRow("Req answered: failed")
        << QStringList{cashAdd, cashReq, "< 3 a4 55 66 00"} << "ответ|5|Запрос наличности|0x66 " + noMode;
    QTest::newRow("Req answered: no such task")
        << QStringList{cashAdd, cashReq, "< 3 b3"} << "ответ|5|Запрос наличности|0xB3 нет задания с таким TID";
    // An asynchronous result on ID 240 finds its task through the byte after a6 (5 here), not
    // through a frame ID.
    QTest::newRow("asynchronous result") << QStringList{cashAdd, "< 240 a6 05 55 00 4d 00 00 01 00 00"}
                                         << "ответ|5|Запрос наличности|0x00 Ошибок нет";
    QTest::newRow("asynchronous error") << QStringList{cashAdd, "< 240 a7 05 55 66 00"}
                                        << "ответ|5|Запрос наличности|0x66 " + noMode;
    // A result whose payload starts with 0x44 instead of 0x55 still decodes as success, under the
    // command of its own Add.
    QTest::newRow("state answer (0x44, not 0x55)")
        << QStringList{"> 2 c1 02 07 00 00 3f", "> 3 c3 07", "< 3 a3 44 04 00 00"}
        << "ответ|7|Запрос состояния|0x00 Ошибок нет";
    QTest::newRow("Ack") << QStringList{cashAdd, "> 4 c2 05"} << "Ack|5|Запрос наличности|";
    // An Abort carries no TID, so the TID, command and result cells all stay empty.
    QTest::newRow("Abort") << QStringList{"> 6 c4"} << "Abort|||";
    QTest::newRow("answer to the Abort") << QStringList{"> 6 c4", "< 6 a5"} << "ответ|||0xA5 задание подтверждено";
    // With no sent frame on ID 9, the result code is still decoded, but there is no TID or command
    // to show.
    QTest::newRow("answer to a frame never sent") << QStringList{"< 9 b1"} << "ответ|||0xB1 буфер заполнен";
    // Both Adds use TID 5 with different commands; the later answer must be named after the second
    // Add (0x4D), not the first (0x3F).
    QTest::newRow("a TID used again names its newest command")
        << QStringList{"> 2 c1 02 05 00 00 3f", "> 9 c1 02 05 00 00 4d", "< 240 a6 05 55 00"}
        << "ответ|5|Запрос наличности|0x00 Ошибок нет";
    // A command byte the model does not know is shown as "Команда" plus the byte in hex.
    QTest::newRow("unknown command") << QStringList{"> 2 c1 02 05 00 00 f5"} << "Add|5|Команда 0xF5|";
    // A broken frame shows no TID or command, only that it failed the check, even when its bytes
    // look like a result.
    QTest::newRow("broken frame") << QStringList{cashAdd, "! 240 a6 05 55"} << "битый кадр|||кадр не прошёл проверку";
    // An answer with no data keeps the TID and command of its Add but has no result text.
    QTest::newRow("empty answer") << QStringList{cashAdd, "< 2"} << "ответ|5|Запрос наличности|";
}

void TestFrTraceModel::decode()
{
    QFETCH(QStringList, frames);
    QFETCH(QString, last);
    FrTraceModel model;
    feed(model, frames);
    // Polls until the refresh timer has moved the rows into view; each frame gives exactly one
    // row.
    QTRY_COMPARE(model.rowCount(), frames.size());
    QCOMPARE(summary(model, frames.size() - 1), last);
    // Both "<" and "!" frames are expected to show as from the register.
    const FrTraceFrame::Direction direction =
        frames.last().startsWith('>') ? FrTraceFrame::ToRegister : FrTraceFrame::FromRegister;
    QCOMPARE(column(model, frames.size() - 1, FrTraceModel::DirectionColumn),
             direction == FrTraceFrame::ToRegister ? QStringLiteral("в ККТ") : QStringLiteral("из ККТ"));
}

void TestFrTraceModel::masking_data()
{
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<QByteArray>("shown"); // the last row's data
    QTest::addColumn<QByteArray>("secret");

    // A read whose answer must be masked; the "another cell read back" row differs only in its
    // last byte, and its answer stays readable.
    const QString cashierRead = QStringLiteral("> 2 c1 02 05 00 00 46 03 00 02 01");
    // Each secret byte is replaced one for one by 0x2A ('*'), so the data keeps its length.
    QTest::newRow("mode password") << QStringList{"> 2 c1 02 05 00 00 56 04 19 28 37 46"}
                                   << QByteArray("c1 02 05 00 00 56 04 2a 2a 2a 2a") << QByteArray("19 28 37 46");
    QTest::newRow("cashier password written")
        << QStringList{"> 2 c1 02 05 00 00 50 03 00 02 01 86 42 09"}
        << QByteArray("c1 02 05 00 00 50 03 00 02 01 2a 2a 2a") << QByteArray("86 42 09");
    QTest::newRow("modem password written")
        << QStringList{"> 2 c1 02 05 00 00 50 11 00 03 01 5a 71 37"}
        << QByteArray("c1 02 05 00 00 50 11 00 03 01 2a 2a 2a") << QByteArray("5a 71 37");
    // An answer is masked because of the request that asked for it: here the asynchronous result
    // is matched through its TID.
    QTest::newRow("cashier password read back, asynchronously")
        << QStringList{cashierRead, "< 240 a6 05 55 00 86 42 09"} << QByteArray("a6 05 55 00 2a 2a 2a")
        << QByteArray("86 42 09");
    // The same answer fetched by a Req is matched through the Req's frame ID and is masked the
    // same way.
    QTest::newRow("cashier password read back by Req") << QStringList{cashierRead, "> 3 c3 05", "< 3 a3 55 00 86 42 09"}
                                                       << QByteArray("a3 55 00 2a 2a 2a") << QByteArray("86 42 09");
    // Broken frames have no request to match, so they are masked from their own bytes.
    QTest::newRow("broken asynchronous answer")
        << QStringList{"! 240 a6 05 55 00 86 42 09"} << QByteArray("a6 05 55 00 2a 2a 2a") << QByteArray("86 42 09");
    QTest::newRow("broken Req answer, stuffed value")
        << QStringList{"! 3 a3 55 00 86 fd ed"} << QByteArray("a3 55 00 2a 2a 2a") << QByteArray("86 fd");
    // With no marker byte, both bytes after the command byte are masked.
    QTest::newRow("broken answer without a marker")
        << QStringList{"! 3 a3 86 42"} << QByteArray("a3 2a 2a") << QByteArray("86 42");
    // What is no secret stays readable.
    QTest::newRow("another cell written") << QStringList{"> 2 c1 02 05 00 00 50 11 00 01 01 61 70 6e"}
                                          << QByteArray("c1 02 05 00 00 50 11 00 01 01 61 70 6e") << QByteArray();
    QTest::newRow("another cell read back")
        << QStringList{"> 2 c1 02 05 00 00 46 03 00 02 02", "< 240 a6 05 55 00 49 76 61 6e"}
        << QByteArray("a6 05 55 00 49 76 61 6e") << QByteArray();
}

void TestFrTraceModel::masking()
{
    QFETCH(QStringList, frames);
    QFETCH(QByteArray, shown);
    QFETCH(QByteArray, secret);
    FrTraceModel model;
    feed(model, frames);
    QTRY_COMPARE(model.rowCount(), frames.size());
    const int last = frames.size() - 1;
    // The stored row data holds the masked bytes themselves, not only the text shown in the cell.
    QCOMPARE(model.row(last).data.toHex(' '), shown);
    // The data column shows those bytes as uppercase hex separated by spaces.
    QCOMPARE(column(model, last, FrTraceModel::DataColumn), QString::fromLatin1(shown.toUpper()));
    // Nor does the export hold the secret, in any of its rows.
    if (!secret.isEmpty()) {
        const QByteArray exported = model.exportJsonLines();
        // The secret is passed through fromHex().toHex() to drop its spaces, giving the lowercase,
        // unseparated form of the export's "hex" field. On failure the message prints the whole
        // export.
        QVERIFY2(!exported.contains(QByteArray::fromHex(secret).toHex()), exported.constData());
    }
}

void TestFrTraceModel::filter_data()
{
    QTest::addColumn<int>("tid");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("rows"); // kinds and TIDs of the rows shown

    // A TID of 0 and a command of -1 switch the filters off; rows keep the source order.
    QTest::newRow("everything") << 0 << -1 << "Add5 ответ5 Add6 ответ5 Ack5 ответ6 Ack6 Abort";
    QTest::newRow("one TID") << 5 << -1 << "Add5 ответ5 ответ5 Ack5";
    // The command filter keeps every row of the task whose Add carried 0x4D (TID 6): its Add, its
    // asynchronous result and its Ack.
    QTest::newRow("one command") << 0 << 0x4D << "Add6 ответ6 Ack6";
    // The two filters combine: TID 5 never carried 0x4D, so no row passes.
    QTest::newRow("TID and command of different tasks") << 5 << 0x4D << "";
}

void TestFrTraceModel::filter()
{
    QFETCH(int, tid);
    QFETCH(int, command);
    QFETCH(QString, rows);
    FrTraceModel model;
    feed(model, {"> 2 c1 02 05 00 00 3f", "< 2 a1", "> 3 c1 02 06 00 00 4d", "< 240 a6 05 44 04", "> 4 c2 05",
                 "< 240 a6 06 55 00", "> 5 c2 06", "> 6 c4"});
    QTRY_COMPARE(model.rowCount(), 8);
    // commands() lists each command carried by an Add once: 0x3F for TID 5 and 0x4D for TID 6.
    QCOMPARE(model.commands(), QList<quint8>({0x3F, 0x4D}));
    FrTraceFilterModel filter;
    filter.setSourceModel(&model);
    filter.setTid(tid);
    filter.setCommand(command);
    QStringList shown;
    for (int row = 0; row < filter.rowCount(); ++row)
        shown << filter.index(row, FrTraceModel::KindColumn).data().toString() +
                     filter.index(row, FrTraceModel::TidColumn).data().toString();
    QCOMPARE(shown.join(QLatin1Char(' ')), rows);
}

void TestFrTraceModel::batchesAndCap()
{
    // A 20 ms refresh lets all 250 frames arrive before the first batch reaches the view.
    Intervals::setOverride(Intervals::traceRefresh, 20);
    FrTraceModel model;
    model.setMaxRows(100);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // A flood: far more frames than rows kept, all before the view hears of any.
    for (int i = 0; i < 250; ++i)
        model.addFrame(frame(QStringLiteral("> 2 c2 05"), i));
    // Nothing is in view yet, but the held frames are already capped at 100, so the 150 oldest are
    // dropped before the view ever sees them.
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.heldCount(), 100);
    QTRY_COMPARE(model.rowCount(), 100);
    // One insertion for the whole batch, holding the newest frames.
    QCOMPARE(inserted.count(), 1);
    // The usecs equal the loop index, so the rows hold frames 150 to 249.
    QCOMPARE(model.row(0).usecs, qint64(150));
    QCOMPARE(model.row(99).usecs, qint64(249));

    // The next batch pushes the oldest rows out in one removal.
    for (int i = 250; i < 280; ++i)
        model.addFrame(frame(QStringLiteral("> 2 c2 05"), i));
    QTRY_COMPARE(inserted.count(), 2);
    QCOMPARE(removed.count(), 1);
    // rowsRemoved carries parent, first and last; last − first + 1 must be 30, one row for each
    // new frame, which leaves frames 180 to 279.
    QCOMPARE(removed.at(0).at(2).toInt() - removed.at(0).at(1).toInt() + 1, 30);
    QCOMPARE(model.rowCount(), 100);
    QCOMPARE(model.row(0).usecs, qint64(180));
    QCOMPARE(model.row(99).usecs, qint64(279));
}

void TestFrTraceModel::pauseHoldsAndClearKeepsTasks()
{
    FrTraceModel model;
    feed(model, {cashAdd});
    QTRY_COMPARE(model.rowCount(), 1);

    model.setPaused(true);
    feed(model, {cashReq, "< 3 a3 55 00"});
    // 50 ms is far longer than the 1 ms refresh set in init(), so the rows would have shown had
    // the pause not held them.
    QTest::qWait(50);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.heldCount(), 2);
    // An export while paused has the held frames too.
    QCOMPARE(model.exportJsonLines().count('\n'), 3);
    model.setPaused(false);
    // Unpausing moves the held frames into view at once, without waiting for the timer.
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.heldCount(), 0);

    // Cleared, the view still knows which command a TID carries.
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    feed(model, {"< 240 a6 05 55 00"});
    QTRY_COMPARE(model.rowCount(), 1);
    QCOMPARE(summary(model, 0), QStringLiteral("ответ|5|Запрос наличности|0x00 Ошибок нет"));
}

void TestFrTraceModel::exportFormat()
{
    FrTraceModel model;
    // The export time is the offset from the first frame in seconds, with six decimals: 5 012 345
    // − 5 000 000 = 12 345 µs gives 0.012345, and 7 500 000 gives 2.500000.
    model.addFrame(frame(QStringLiteral("> 2 c1 02 05 00 00 56 04 00 00 00 58"), 5000000));
    model.addFrame(frame(QStringLiteral("! 2 a1 fd"), 5001000));
    model.addFrame(frame(QStringLiteral("< 2 a1"), 5012345));
    model.addFrame(frame(QStringLiteral("< 240 a6 05 55 00"), 7500000));
    // The simulator's trace lines: "in" is towards the register; the time counts from the first frame; the mode
    // password is masked; the broken frame is left out.
    const QByteArray expected = "{\"t\": 0.000000, \"dir\": \"in\", \"id\": 2, \"hex\": \"c10205000056042a2a2a2a\"}\n"
                                "{\"t\": 0.012345, \"dir\": \"out\", \"id\": 2, \"hex\": \"a1\"}\n"
                                "{\"t\": 2.500000, \"dir\": \"out\", \"id\": 240, \"hex\": \"a6055500\"}\n";
    // No wait for the refresh is needed: the export also covers held frames that are not yet in
    // view.
    QCOMPARE(model.exportJsonLines(), expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString error;
    // exportTo writes the same bytes as exportJsonLines to the named file.
    QVERIFY(model.exportTo(dir.filePath(QStringLiteral("trace.jsonl")), &error));
    QFile file(dir.filePath(QStringLiteral("trace.jsonl")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), expected);
    // A path inside a directory that does not exist makes exportTo fail and fill in the error
    // text.
    QVERIFY(!model.exportTo(dir.filePath(QStringLiteral("missing/trace.jsonl")), &error));
    QVERIFY(!error.isEmpty());
}

// The link worker's side: frames go on in one batch per interval, in order, and at once when flushed.
void TestFrTraceModel::batcherHandsFramesOnTogether()
{
    // A 20 ms interval keeps the three frames pending together, so they come out as one batch.
    Intervals::setOverride(Intervals::traceRefresh, 20);
    FrTraceBatcher batcher;
    QSignalSpy batches(&batcher, &FrTraceBatcher::framesReady);
    // observer() gives the callable the link worker calls for each frame; the frames it receives
    // come out through framesReady.
    const FrTraceObserver observe = batcher.observer();
    for (int i = 1; i <= 3; ++i)
        observe(frame(QStringLiteral("> 2 c4"), i));
    // Observing a frame emits nothing by itself; the batch goes out only when the interval ends.
    QCOMPARE(batches.count(), 0);
    QTRY_COMPARE(batches.count(), 1);
    // The signal's one argument is the vector of pending frames, kept in the order they were
    // observed.
    const auto frames = batches.at(0).at(0).value<QVector<FrTraceFrame>>();
    QCOMPARE(frames.size(), 3);
    QCOMPARE(frames.at(0).usecs, qint64(1));
    QCOMPARE(frames.at(2).usecs, qint64(3));

    observe(frame(QStringLiteral("< 2 a5"), 4));
    // flush() emits what is pending at once, without waiting for the interval.
    batcher.flush();
    QCOMPARE(batches.count(), 2);
    QCOMPARE(batches.at(1).at(0).value<QVector<FrTraceFrame>>().size(), 1);
    batcher.flush();
    QCOMPARE(batches.count(), 2); // nothing pending, nothing sent
}

QTEST_GUILESS_MAIN(TestFrTraceModel)
#include "tst_frtracemodel.moc"
