/*
 * Runs whole receipts through a simulated register and checks both the runner's report and the
 * tape the simulator writes. Each test builds a receipt from JSON and hands it to run(). run()
 * starts a simulator with an open shift and a tape file, connects the shared screen host's
 * commands controller over TCP, starts an FrReceiptRunner and waits for its finished signal. The
 * signal's five arguments, plus the runner's left-open and cancel-failure state, are copied into a
 * Run, and the tape is read once the link is stopped. Extra simulator arguments make the register
 * refuse a command or stop its printer.
 */
#include "src/core/intervals.h"
#include "src/protocol/franswers.h"
#include "src/protocol/frcommandscontroller.h"
#include "src/protocol/frreceiptrunner.h"
#include "tests/support/registersimulator.h"
#include "tests/support/testscreenhost.h"

#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A refused receipt only raises a warning and the default FrReceipt is returned, so the test still
// runs and fails on whatever the runner does with it.
FrReceipt receiptFromJson(const QByteArray &json)
{
    FrReceipt receipt;
    QString error;
    if (!FrReceipt::fromJson(QJsonDocument::fromJson(json).object(), &receipt, &error))
        qWarning() << "receipt refused:" << error;
    return receipt;
}

} // namespace

// Whole receipts put through the simulated register by the receipt runner, as the command-line client does.
class TestFrReceiptRunner : public QObject
{
    Q_OBJECT

    TestScreenHost *m_host = nullptr;

    // Everything one run reports. The defaults (not ok, empty step, empty tape) are what a caller
    // sees when the simulator, the link or the start fails, or when finished never comes.
    struct Run
    {
        bool ok = false;
        QString step;
        quint8 code = 0;
        QString text;
        bool cancelled = false;
        bool leftOpen = false;
        QString cancelFailure;
        QString tape;
    };

    Run run(const FrReceipt &receipt, const QStringList &simArguments = {})
    {
        // The temporary directory lives until run() returns, so the tape file still exists when it
        // is read after the connection is stopped.
        QTemporaryDir dir;
        const QString tapePath = dir.filePath(QStringLiteral("tape.txt"));
        RegisterSimulator sim(
            QStringList{QStringLiteral("--preset"), QStringLiteral("shift-open"), QStringLiteral("--tape"), tapePath} +
            simArguments);
        Run result;
        // A simulator that did not start leaves only its error text in the result.
        if (!sim.isRunning()) {
            result.text = sim.errorText();
            return result;
        }
        sim.configureTcpLink();
        m_host->startConnection();
        FrCommandsController *controller = m_host->commandsController();
        // Waits up to 10 seconds for the link; on a timeout the text is "no link" and no runner is
        // ever created.
        if (!QTest::qWaitFor([&] { return controller->isConnected(); }, 10000)) {
            result.text = QStringLiteral("no link");
            return result;
        }
        FrReceiptRunner runner(controller);
        QSignalSpy finished(&runner, &FrReceiptRunner::finished);
        // If start() refuses the receipt, run() returns at once with the runner's error and
        // finished is not awaited.
        if (!runner.start(receipt)) {
            result.text = runner.error();
            return result;
        }
        // Arguments are taken in signal order: ok, step, code, text, cancelled. If 30 seconds pass
        // without the signal, only the tape gets filled in.
        if (finished.wait(30000)) {
            const QList<QVariant> args = finished.first();
            result.ok = args.at(0).toBool();
            result.step = args.at(1).toString();
            result.code = args.at(2).value<quint8>();
            result.text = args.at(3).toString();
            result.cancelled = args.at(4).toBool();
            result.leftOpen = runner.receiptLeftOpen();
            result.cancelFailure = runner.cancelFailure();
        }
        // The connection is stopped before the tape is read, so the next test starts from a fresh
        // link on the shared host.
        m_host->stopConnection();
        QFile tape(tapePath);
        if (tape.open(QIODevice::ReadOnly))
            result.tape = QString::fromUtf8(tape.readAll());
        return result;
    }

private slots:
    void initTestCase()
    {
        m_host = new TestScreenHost;
        // Set once, before any test, so every run uses the same interval scale.
        Intervals::setScale(0.1);
    }

    void cleanupTestCase() { delete m_host; }

    void receiptWithCommission()
    {
        // Two positions, the second with its own commission kind, settled by one payment. The
        // commission line must follow the last position, tag 1212 with value 11 must come after
        // it, the total must equal the payment, and the 1008 requisite must be printed.
        const Run r = run(receiptFromJson(R"({"kind": 1, "taxSystem": 1, "requisites": {"1008": "a@b.ru"},
            "positions": [{"name": "Платеж 1", "price": "100.00", "quantity": "2", "commission": "10"},
                          {"name": "Платеж 2", "price": "50.00", "commission": "5.00", "commissionKind": 1}],
            "payments": [{"type": 2, "amount": "275.00"}]})"));
        QVERIFY2(r.ok, qPrintable(r.step + ": " + r.text));
        const int commission = r.tape.lastIndexOf(QStringLiteral("Комиссия"));
        QVERIFY2(commission > r.tape.lastIndexOf(QStringLiteral("Платеж 2")), qPrintable(r.tape));
        QVERIFY2(r.tape.indexOf(QStringLiteral("1212: 11"), commission) > 0, qPrintable(r.tape));
        QVERIFY2(r.tape.contains(QStringLiteral("ИТОГ =275.00")), qPrintable(r.tape));
        QVERIFY2(r.tape.contains(QStringLiteral("1008: a@b.ru")), qPrintable(r.tape));
    }

    void correctionReceipt()
    {
        const Run r = run(receiptFromJson(R"({"kind": 9, "taxSystem": 2, "correction": {"type": 0,
            "reasonName": "Акт сверки", "reasonDate": "2026-12-01", "reasonDocNumber": "17/2",
            "sum": "12.34", "section": 1, "payType": 2}})"));
        QVERIFY2(r.ok, qPrintable(r.step + ": " + r.text));
        for (const QString &line :
             {QStringLiteral("Чек коррекции"), QStringLiteral("1173: 0"), QStringLiteral("1055: 2"),
              QStringLiteral("12.34"), QStringLiteral("1177: Акт сверки"), QStringLiteral("1179: 17/2")})
            QVERIFY2(r.tape.contains(line), qPrintable(line + QStringLiteral(" not on the tape:\n") + r.tape));
    }

    // A step the register refuses ends the receipt: the open receipt is cancelled and the step named.
    void refusalCancelsTheReceipt()
    {
        const Run r = run(receiptFromJson(R"({"kind": 1, "positions": [{"name": "Хлеб", "price": "45.50"}],
            "payments": [{"type": 1, "amount": "50.00"}]})"),
                          {QStringLiteral("--refuse"), QStringLiteral("99=0x7E")});
        QVERIFY(!r.ok);
        // The refused command ends the run at the payment step, and the reported code is the one
        // the simulator was told to answer with.
        QCOMPARE(r.step, QStringLiteral("оплата"));
        QCOMPARE(r.code, quint8(0x7E));
        QVERIFY(r.cancelled);
        QVERIFY(!r.leftOpen);
        QCOMPARE(r.cancelFailure, QString());
        QVERIFY2(r.tape.contains(QStringLiteral("ЧЕК АННУЛИРОВАН")), qPrintable(r.tape));
        // The receipt is cancelled before closing, so no total is printed.
        QVERIFY2(!r.tape.contains(QStringLiteral("ИТОГ")), qPrintable(r.tape));
    }

    // A printer that stops the close stops the cancel too: the receipt is reported as still open, with why the
    // cancel failed, and nothing was printed.
    void printerStopsCloseAndCancel_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        // Each row pairs a simulator switch with the code the close is expected to fail with.
        QTest::newRow("no paper") << QStringList{QStringLiteral("--paper-out")} << 0x67;
        QTest::newRow("printer mechanism")
            << QStringList{QStringLiteral("--printer-fault"), QStringLiteral("0x69")} << 0x69;
    }

    void printerStopsCloseAndCancel()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        const Run r = run(receiptFromJson(R"({"kind": 1, "positions": [{"name": "Хлеб", "price": "45.50"}],
            "payments": [{"type": 1, "amount": "50.00"}]})"),
                          arguments);
        QVERIFY(!r.ok);
        QCOMPARE(r.step, QStringLiteral("закрытие чека"));
        QCOMPARE(int(r.code), code);
        QVERIFY(!r.cancelled);
        QVERIFY(r.leftOpen);
        // The cancel failure is the text errorCodeText gives for the same code that stopped the
        // close.
        QCOMPARE(r.cancelFailure, errorCodeText(quint8(code)));
        // An empty tape: not even a cancelled receipt gets printed.
        QCOMPARE(r.tape, QString());
    }

    // A refused requisite names its tag and cancels the receipt as well.
    void refusedRequisite()
    {
        const Run r = run(receiptFromJson(R"({"kind": 1, "positions": [{"name": "Хлеб", "price": "45.50",
            "unit": "шт."}]})"),
                          {QStringLiteral("--refuse"), QStringLiteral("E8:1197=0x7E")});
        QVERIFY(!r.ok);
        QCOMPARE(r.step, QStringLiteral("реквизиты позиции 1"));
        QVERIFY2(r.text.contains(QStringLiteral("1197")), qPrintable(r.text));
        QCOMPARE(r.code, quint8(0x7E));
        QVERIFY(r.cancelled);
    }
};

QTEST_MAIN(TestFrReceiptRunner)
#include "tst_frreceiptrunner.moc"
