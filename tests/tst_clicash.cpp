/*
 * Runs the tessaro-cli binary as a child process against a RegisterSimulator started from the
 * shift-open preset, and checks receipts, cash, reports and shift commands through the exit
 * status, the JSON on stdout, the printed tape and the simulator's trace of received frames. Each
 * test starts its own simulator and writes the receipt JSON into one shared temporary directory.
 * Tape, trace and state files there are named after a per-row tag, so rows never read each other's
 * files. initTestCase must run first: it sets the Russian locale that the checked texts depend on
 * and verifies the directory. The exit statuses asserted are 0 on success, 2 for input refused
 * before anything is sent, and 4 for a refusal or failed step at the register.
 */
#include "src/core/tessarosettings.h"
#include "tests/support/childprocess.h"
#include "tests/support/registersimulator.h"
#include "tests/support/simtrace.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The cash commands of tessaro-cli against the simulated register with an open shift.
class TestCliCash : public QObject
{
    Q_OBJECT

    struct Result
    {
        // Stays -1 when the client does not finish within cli's wait, so every exit-status
        // comparison then fails.
        int exitCode = -1;
        // Parsed from stdout alone; an empty object when stdout is not a JSON object, so value()
        // lookups return undefined and toBool() gives false.
        QJsonObject json;
        // Stdout followed by stderr, searched with contains() for expected texts and printed on
        // failure.
        QString out;
    };

    // Lives for the whole test object, so files written by one slot stay until the object is
    // destroyed.
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // An unreadable or missing file yields an empty string, so a trace that was never written
    // compares equal to an empty one.
    static QString readFile(const QString &name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The tag keeps each row's tape and trace apart; extra options are appended after the preset,
    // tape and trace options.
    QStringList simArguments(const QString &tag, const QStringList &extra = {}) const
    {
        return QStringList{QStringLiteral("--preset"), QStringLiteral("shift-open"),
                           QStringLiteral("--tape"),   path(tag + QStringLiteral(".tape")),
                           QStringLiteral("--trace"),  path(tag + QStringLiteral(".trace"))} +
               extra;
    }

    // Connects over TCP to the simulator's loopback port and always asks for --json, so stdout can
    // be parsed as one object.
    static Result cli(const RegisterSimulator &sim, const QStringList &command)
    {
        ChildProcess process;
        // The binary path is fixed at build time by string-literal concatenation with
        // TESSARO_BINARY_DIR.
        process.start(QStringLiteral(TESSARO_BINARY_DIR "/cli/tessaro-cli"),
                      QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:%1").arg(sim.port()),
                                  QStringLiteral("--json")} +
                          command);
        Result r;
        // Sixty seconds, after which a Result with exitCode -1 and empty output is returned.
        if (!process.waitForFinished(60000))
            return r;
        r.exitCode = process.exitCode();
        // The JSON object is stdout alone; a failure's message follows on stderr.
        const QByteArray json = process.readAllStandardOutput();
        // Kept together so an expected message matches whether the client wrote it to stdout or
        // stderr.
        r.out = QString::fromUtf8(json + process.readAllStandardError());
        r.json = QJsonDocument::fromJson(json).object();
        return r;
    }

    // Returns the full path to hand to the receipt command; the bytes are written unchanged, so
    // malformed JSON reaches the client as it is.
    QString writeReceipt(const QString &name, const QByteArray &json) const
    {
        QFile file(path(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(json);
        return file.fileName();
    }

private slots:
    // The setting is written through a temporary TessaroSettings before any client runs, because
    // each client reads it at start.
    void initTestCase()
    {
        // The texts checked here are the Russian ones: the client reads the configurator's language.
        TessaroSettings().setLocale(QStringLiteral("ru_RU"));
        // Every tape, trace and receipt path below is built inside this directory.
        QVERIFY(m_dir.isValid());
    }

    // A file the receipt cannot be built from is refused before the first frame, naming the field.
    void invalidReceiptSendsNothing_data()
    {
        // Raw file bytes, and the text the client's message must contain to name the refused
        // field.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("field");
        QTest::newRow("money with three decimals")
            << QByteArray(R"({"kind": 1, "positions": [{"name": "A", "price": "1.005"}]})") << "positions[0].price";
        QTest::newRow("bad supplier INN") << QByteArray(R"({"kind": 1, "positions": [{"price": "1", "agentKind": 16,
                             "supplier": {"inn": "1234567890"}}]})")
                                          << "positions[0]: ИНН поставщика (1226)";
        // Supplier data without an agent kind would never reach the register: the file is refused.
        QTest::newRow("supplier without agentKind")
            << QByteArray(
                   R"({"kind": 1, "positions": [{"price": "1", "supplier": {"name": "S", "inn": "7707083894"}}]})")
            << "positions[0].supplier";
        // The phone has 20 characters counting its plus sign, one over the limit of 19 named in
        // the expected message.
        QTest::newRow("agent phone over 19") << QByteArray(R"({"kind": 1, "positions": [{"price": "1", "agentKind": 16,
                             "agent": {"payAgentPhone": "+7900111223344556677"}, "supplier": {"inn": "7707083893"}}]})")
                                             << "positions[0]: Телефон платежного агента (1073): не более 19";
        // A zero byte used to cut the printed name at "A"; a line break would land on the receipt.
        QTest::newRow("zero byte in a name")
            << QByteArray(R"({"kind": 1, "positions": [{"name": "A\u0000B", "price": "1"}]})")
            << "positions[0]: Наименование: Управляющий символ (код 0x00)";
        // Blanks around a requisite are trimmed; a line break inside one stays and is refused.
        QTest::newRow("line break in a receipt requisite")
            << QByteArray(
                   R"({"kind": 1, "requisites": {"1192": "A\nB"}, "positions": [{"name": "A", "price": "1"}]})")
            << "Дополнительный реквизит чека (БСО) (1192): Управляющий символ (код 0x0A)";
        // An unquoted key and an unclosed object, so the file fails to parse before any field is
        // checked.
        QTest::newRow("not JSON") << QByteArray("{kind: 1") << "не JSON";
        // Payments alone: a sale needs at least one position, and the message names the positions
        // array.
        QTest::newRow("sale without a position")
            << QByteArray(R"({"kind": 1, "payments": [{"type": 1, "amount": "10"}]})") << "positions";
    }

    // Each row starts a fresh simulator, so its trace holds only what this client sent.
    void invalidReceiptSendsNothing()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, field);
        // For example, the row "money with three decimals" gets the tag
        // "invalid-money-with-three-decimals".
        const QString tag = QStringLiteral("invalid-%1").arg(QTest::currentDataTag()).replace(' ', '-');
        RegisterSimulator sim(simArguments(tag));
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        const Result r = cli(sim, {QStringLiteral("receipt"), writeReceipt(tag + QStringLiteral(".json"), json)});
        // Exit status 2 is the client's refusal of its input.
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.out.contains(field), qPrintable(r.out));
        QTest::qWait(300); // the trace reaches the disk within 100 ms
        // An empty trace, or none at all, means not a single frame reached the simulator.
        QCOMPARE(readFile(path(tag + QStringLiteral(".trace"))), QString());
    }

    // The register was registered for the general and the simplified tax system and as a bank payment agent
    // (1062 = 3, 1057 = 1): a receipt outside that is refused once they are read, before it is opened.
    void receiptOutsideTheRegistrationSendsNothing_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("field");
        // The expected text names the requisite by its tag 1055 rather than by the JSON key.
        QTest::newRow("tax system not registered")
            << QByteArray(R"({"kind": 1, "taxSystem": 4, "positions": [{"name": "Хлеб", "price": "1"}]})")
            << "Применяемая система налогообложения (1055)";
        // The same supplier INN passed in the payment-agent phone row above, where only the phone
        // was refused, so here the refusal can come only from the registration.
        QTest::newRow("agent kind not registered")
            << QByteArray(R"({"kind": 1, "positions": [{"price": "1", "agentKind": 16,
                             "supplier": {"inn": "7707083893"}}]})")
            << "Признак агента по предмету расчета (1222)";
    }

    // Unlike invalidReceiptSendsNothing the trace is not empty: the client reads the registration
    // first and only then refuses.
    void receiptOutsideTheRegistrationSendsNothing()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, field);
        const QString tag = QStringLiteral("outside-%1").arg(QTest::currentDataTag()).replace(' ', '-');
        RegisterSimulator sim(simArguments(tag));
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        const Result r = cli(sim, {QStringLiteral("receipt"), writeReceipt(tag + QStringLiteral(".json"), json)});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.out.contains(field), qPrintable(r.out));
        // Stopping the simulator first makes the trace complete before it is read.
        sim.stop();
        // The registration was read (0xDC, 0xE9); nothing of the receipt went out.
        const QList<quint8> received = simCommandsReceived(path(tag + QStringLiteral(".trace")));
        // Proves the registration was actually read, so the refusal rests on it and not on the
        // file alone.
        QVERIFY2(received.contains(0xE9), qPrintable(r.out));
        // None of the listed command codes may appear; a failure prints the offending code in
        // hexadecimal.
        for (quint8 code : {0x92, 0xE6, 0xE8, 0x99, 0x4A})
            QVERIFY2(!received.contains(code), qPrintable(QString::number(code, 16)));
    }

    // A refusal mid-way cancels the open receipt and exits 4 naming the step.
    void refusalCancelsTheReceipt()
    {
        // The --refuse option makes the simulator refuse a step part way through the receipt.
        RegisterSimulator sim(
            simArguments(QStringLiteral("refused"), {QStringLiteral("--refuse"), QStringLiteral("99=0x7E")}));
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        const QString file = writeReceipt(QStringLiteral("refused.json"),
                                          R"({"kind": 1, "positions": [{"name": "Хлеб", "price": "45.50"}],
                                              "payments": [{"type": 1, "amount": "50"}]})");
        const Result r = cli(sim, {QStringLiteral("receipt"), file});
        // Exit status 4 is a refusal by the register, unlike the 2 of refused input.
        QCOMPARE(r.exitCode, 4);
        // The message names the step that failed, here the payment.
        QVERIFY2(r.out.contains(QStringLiteral("оплата")), qPrintable(r.out));
        QVERIFY2(r.json.value(QStringLiteral("cancelled")).toBool(), qPrintable(r.out));
        // The cancellation is confirmed on the printed tape, not only in the client's JSON.
        QVERIFY(readFile(path(QStringLiteral("refused.tape"))).contains(QStringLiteral("ЧЕК АННУЛИРОВАН")));
    }

    // Receipt, reprint, cash in and out, totals, shift close and open in one working day.
    void workingDay()
    {
        // One simulator serves every step, so the cash in the drawer carries over from each
        // command to the next.
        RegisterSimulator sim(simArguments(QStringLiteral("day")));
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        Result r = cli(sim, {QStringLiteral("cash"), QStringLiteral("totals")});
        QCOMPARE(r.exitCode, 0);
        // The drawer cash arrives as a decimal string and is kept in kopecks; qRound64 avoids
        // truncating, for example, 12.34 × 100 computed as 1233.9999.
        const qint64 before = qRound64(r.json.value(QStringLiteral("cash")).toString().toDouble() * 100);

        // Two loaves at 45.50 come to 91.00, paid in full in cash, which adds 9100 kopecks to the
        // drawer.
        const QString file = writeReceipt(QStringLiteral("day.json"),
                                          R"({"kind": 1, "requisites": {"1008": "a@b.ru"},
                                              "positions": [{"name": "Хлеб", "price": "45.50", "quantity": "2"}],
                                              "payments": [{"type": 1, "amount": "91.00"}]})");
        r = cli(sim, {QStringLiteral("receipt"), file});
        QVERIFY2(r.exitCode == 0, qPrintable(r.out));
        // Reprints the last document; the tape check below looks for its КОПИЯ mark.
        QCOMPARE(cli(sim, {QStringLiteral("reprint")}).exitCode, 0);
        QCOMPARE(cli(sim, {QStringLiteral("cash"), QStringLiteral("in"), QStringLiteral("500")}).exitCode, 0);
        QCOMPARE(cli(sim, {QStringLiteral("cash"), QStringLiteral("out"), QStringLiteral("200.25")}).exitCode, 0);
        // Three decimals are refused with exit 2 before sending, so 1.234 does not enter the
        // expected total.
        QCOMPARE(cli(sim, {QStringLiteral("cash"), QStringLiteral("out"), QStringLiteral("1.234")}).exitCode, 2);

        r = cli(sim, {QStringLiteral("cash"), QStringLiteral("totals")});
        QCOMPARE(r.exitCode, 0);
        // For example, with 1000.00 before: 100000 + 9100 + 50000 − 20025 = 139075 kopecks,
        // formatted as "1390.75".
        QCOMPARE(r.json.value(QStringLiteral("cash")).toString(),
                 QString::number(double(before + 9100 + 50000 - 20025) / 100, 'f', 2));
        // Only checks that the shift's sales grew past zero, because the shift-open preset sets
        // the starting figure.
        QVERIFY2(r.json.value(QStringLiteral("shiftSales")).toString() != QStringLiteral("0.00"), qPrintable(r.out));

        // Closing and then reopening within the same simulator proves a new shift can start after
        // the close.
        QCOMPARE(cli(sim, {QStringLiteral("shift"), QStringLiteral("close")}).exitCode, 0);
        QCOMPARE(cli(sim, {QStringLiteral("shift"), QStringLiteral("open"), QStringLiteral("--text"),
                           QStringLiteral("Утренняя смена")})
                     .exitCode,
                 0);
        // The texts are searched across the whole tape, so the order in which they were printed is
        // not checked.
        const QString tape = readFile(path(QStringLiteral("day.tape")));
        for (const QString &line : {QStringLiteral("ИТОГ =91.00"), QStringLiteral("1008: a@b.ru"),
                                    QStringLiteral("КОПИЯ"), QStringLiteral("ВНЕСЕНИЕ"), QStringLiteral("ВЫПЛАТА"),
                                    QStringLiteral("ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ"), QStringLiteral("Утренняя смена")})
            QVERIFY2(tape.contains(line), qPrintable(line + QStringLiteral(" not on the tape:\n") + tape));
    }

    // Without paper the close fails and so does the cancel: the output says the receipt is still open, state
    // reports it without the mode change the open receipt forbids, and receipt cancel ends it once paper is back.
    // With a payment the state's sub-state shows the receipt; without one the refused mode change does.
    void receiptLeftOpen_data()
    {
        QTest::addColumn<QByteArray>("json");
        // Payments are sent, so the receipt is left open during payment.
        QTest::newRow("taking payments") << QByteArray(R"({"kind": 1, "positions": [{"name": "Хлеб", "price": "45.50"}],
                                              "payments": [{"type": 1, "amount": "50"}]})");
        // Only closeSum, with no payments array: the receipt is left open before any payment was
        // registered.
        QTest::newRow("no payment yet") << QByteArray(R"({"kind": 1, "positions": [{"name": "Хлеб", "price": "45.50"}],
                                             "closeSum": "50"})");
    }

    // Two simulators share one --state file: the first has no paper, and the second starts from
    // the state it left behind.
    void receiptLeftOpen()
    {
        QFETCH(QByteArray, json);
        const QString tag = QStringLiteral("open-%1").arg(QTest::currentDataTag()).replace(' ', '-');
        const QStringList state{QStringLiteral("--state"), path(tag + QStringLiteral(".state"))};
        const QString file = writeReceipt(tag + QStringLiteral(".json"), json);
        {
            // The inner scope destroys this simulator before the second one starts on the same
            // state file.
            RegisterSimulator sim(simArguments(tag, state + QStringList{QStringLiteral("--paper-out")}));
            QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
            Result r = cli(sim, {QStringLiteral("receipt"), file});
            // The close fails and the cancel that follows fails too, so the client reports a
            // register error with exit 4, not a cancelled receipt.
            QCOMPARE(r.exitCode, 4);
            QVERIFY2(r.json.value(QStringLiteral("receiptOpen")).toBool(), qPrintable(r.out));
            QVERIFY2(!r.json.value(QStringLiteral("cancelled")).toBool(), qPrintable(r.out));
            // The error text points the user to the receipt cancel command.
            QVERIFY2(r.json.value(QStringLiteral("error")).toString().contains(QStringLiteral("receipt cancel")),
                     qPrintable(r.out));

            r = cli(sim, {QStringLiteral("state")});
            QCOMPARE(r.exitCode, 0);
            QVERIFY2(r.json.value(QStringLiteral("receiptOpen")).toBool(), qPrintable(r.out));
            // Mode 1 is the value state reports here, without the mode change an open receipt
            // forbids.
            QCOMPARE(r.json.value(QStringLiteral("mode")).toInt(), 1);
            // No fnNumber while the receipt is open, and one after the cancel below, which shows
            // whether that extra query ran.
            QVERIFY2(!r.json.contains(QStringLiteral("fnNumber")), qPrintable(r.out));

            r = cli(sim, {QStringLiteral("receipt"), QStringLiteral("cancel")});
            QCOMPARE(r.exitCode, 4);
            // Lower-cased so the check does not depend on the case of the hexadecimal code the
            // client prints.
            QCOMPARE(r.json.value(QStringLiteral("code")).toString().toLower(), QStringLiteral("0x67"));
        }
        // The "-paper" suffix gives this simulator its own tape and trace, while the state file is
        // the same.
        RegisterSimulator sim(simArguments(tag + QStringLiteral("-paper"), state));
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        // Succeeds only because the receipt is still open in the shared state, now with paper.
        Result r = cli(sim, {QStringLiteral("receipt"), QStringLiteral("cancel")});
        QVERIFY2(r.exitCode == 0, qPrintable(r.out));
        QVERIFY(readFile(path(tag + QStringLiteral("-paper.tape"))).contains(QStringLiteral("ЧЕК АННУЛИРОВАН")));
        r = cli(sim, {QStringLiteral("state")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(!r.json.value(QStringLiteral("receiptOpen")).toBool(), qPrintable(r.out));
        // With the receipt closed, state goes on to report the fiscal storage number.
        QVERIFY2(!r.json.value(QStringLiteral("fnNumber")).toString().isEmpty(), qPrintable(r.out));
        // A second cancel finds no open receipt and the register refuses it.
        QCOMPARE(cli(sim, {QStringLiteral("receipt"), QStringLiteral("cancel")}).exitCode, 4); // nothing to cancel
    }

    // Runs offline: help needs no simulator and no link options.
    void helpNamesTheKeys()
    {
        ChildProcess process;
        process.start(QStringLiteral(TESSARO_BINARY_DIR "/cli/tessaro-cli"),
                      {QStringLiteral("help"), QStringLiteral("receipt")});
        // Ten seconds, and the test fails if the client has not exited by then.
        QVERIFY(process.waitForFinished(10000));
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        // Every receipt key that the help text must list.
        for (const char *key : {"taxSystem", "paymentMethod", "paymentSubject", "discountForm", "commissionKind",
                                "agentKind", "supplier", "correction", "reasonDocNumber"})
            QVERIFY2(out.contains(QLatin1String(key)), key);
    }
};

QTEST_MAIN(TestCliCash)
#include "tst_clicash.moc"
