// The difference the writing commands of tessaro-cli report, against tessaro-sim: under --dry-run what they
// would change, with nothing written; after a write what the register confirmed; and --dry-run refused by the
// commands that cannot be tried.
#include "src/core/tessarosettings.h"
#include "tests/support/clirun.h"
#include "tests/support/registersimulator.h"

#include <QJsonArray>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QJsonObject changeOf(const QJsonObject &result, const QString &key)
{
    for (const QJsonValue &change : result.value(QStringLiteral("changes")).toArray())
        if (change.toObject().value(QStringLiteral("key")).toString() == key)
            return change.toObject();
    return QJsonObject();
}

} // namespace

class TestCliDiff : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QStringList tcp(const RegisterSimulator &sim) const
    {
        return {QStringLiteral("--tcp"), sim.endpoint(QStringLiteral("tcp")), QStringLiteral("--json")};
    }

    // The command's words, with its settings file when it takes one.
    QStringList command(const QStringList &words, const QByteArray &file, const QString &name)
    {
        if (file.isEmpty())
            return words;
        const QString path = m_dir.filePath(name + QStringLiteral(".json"));
        return CliRun::writeFile(path, file) ? words + QStringList{path} : QStringList();
    }

private slots:
    void initTestCase() { TessaroSettings().setLocale(QStringLiteral("ru_RU")); }

    // Each writing command under --dry-run names the key with the register's value and the one it would write,
    // and the register still holds its own value afterwards.
    void dryRunWritesNothing_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("read");   // the command that shows the value
        QTest::addColumn<QString>("readKey");    // the value in its output
        QTest::addColumn<QString>("key");        // the key of the change
        QTest::addColumn<QJsonValue>("written"); // what the command would write
        QTest::addColumn<QByteArray>("state");   // the register before, when not the preset's
        QTest::newRow("table set") << QStringList{"table", "set", "3", "1", "2", "Новое Имя", "--text"} << QByteArray()
                                   << QStringList{"table", "get", "3", "1", "2", "--text"} << "value"
                                   << "(3,1,2)" << QJsonValue(QStringLiteral("Новое Имя")) << QByteArray();
        QTest::newRow("network set") << QStringList{"network", "set"} << QByteArray(R"({"port": 4321})")
                                     << QStringList{"network", "get"} << "port"
                                     << "port" << QJsonValue(4321) << QByteArray();
        QTest::newRow("ofd set") << QStringList{"ofd", "set"}
                                 << QByteArray(R"({"address": "ofd.dry.test", "port": 7791})")
                                 << QStringList{"ofd", "get"} << "address"
                                 << "address" << QJsonValue(QStringLiteral("ofd.dry.test")) << QByteArray();
        QTest::newRow("timezone set") << QStringList{"timezone", "set", "11"} << QByteArray()
                                      << QStringList{"timezone", "get"} << "offset"
                                      << "offset" << QJsonValue(11) << QByteArray();
        // A factory number is set once: the register starts without one.
        QTest::newRow("factory-number set") << QStringList{"factory-number", "set", "12345678"} << QByteArray()
                                            << QStringList{"state"} << "factoryNumber"
                                            << "factoryNumber" << QJsonValue(QStringLiteral("12345678")) << QByteArray(R"({"factoryNumber": 0})");
        // The clock runs on: only the year shows whether it was set.
        QTest::newRow("datetime set") << QStringList{"datetime", "set", "2031-01-02 03:04:05"} << QByteArray()
                                      << QStringList{"datetime", "get"} << QString() << "dateTime"
                                      << QJsonValue(QStringLiteral("2031-01-02T03:04:05")) << QByteArray();
    }
    void dryRunWritesNothing()
    {
        QFETCH(QStringList, words);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, read);
        QFETCH(QString, readKey);
        QFETCH(QString, key);
        QFETCH(QJsonValue, written);
        QFETCH(QByteArray, state);
        RegisterSimulator sim({}, state);
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        const CliRun before = CliRun::run(tcp(sim) + read);
        QCOMPARE(before.exitCode, 0);

        const CliRun dry = CliRun::run(tcp(sim) + QStringList{QStringLiteral("--dry-run")} +
                                       command(words, file, QTest::currentDataTag()));
        QVERIFY2(dry.exitCode == 0, qPrintable(dry.out + dry.err));
        QCOMPARE(dry.json.value(QStringLiteral("dryRun")).toBool(), true);
        QCOMPARE(dry.json.value(QStringLiteral("changed")).toBool(), true);
        const QJsonObject change = changeOf(dry.json, key);
        QVERIFY2(!change.isEmpty(), qPrintable(dry.out));
        QCOMPARE(change.value(QStringLiteral("new")), written);
        // A register without a factory number shows "0" in its state; the change says there was none (null).
        const QJsonValue shown = before.json.value(readKey);
        const QJsonValue old = key == QLatin1String("factoryNumber") && shown == QJsonValue(QStringLiteral("0"))
                                   ? QJsonValue(QJsonValue::Null)
                                   : shown;
        if (!readKey.isEmpty())
            QVERIFY2(change.value(QStringLiteral("old")) == old,
                     qPrintable(QJsonDocument(change).toJson(QJsonDocument::Compact) + " / " + before.out));

        const CliRun after = CliRun::run(tcp(sim) + read);
        QCOMPARE(after.exitCode, 0);
        if (readKey.isEmpty())
            QVERIFY2(!after.json.value(key).toString().startsWith(QLatin1String("2031-")), qPrintable(after.out));
        else
            QCOMPARE(after.json.value(readKey), before.json.value(readKey));
    }

    // A write reports the difference between what the register held and what it holds after the write; the same
    // write again changes nothing. A dry run of it after the write finds nothing either.
    void writeReportsWhatChanged_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("held");
        QTest::newRow("table set, a number in two bytes")
            << QStringList{"table", "set", "7", "3", "2", "42", "--number", "--width", "2"} << QByteArray() << "(7,3,2)"
            << QJsonValue(42);
        QTest::newRow("ofd set") << QStringList{"ofd", "set"} << QByteArray(R"({"port": 7792, "interval": 500})")
                                 << "interval" << QJsonValue(500);
        QTest::newRow("timezone set") << QStringList{"timezone", "set", "10"} << QByteArray() << "offset"
                                      << QJsonValue(10);
    }
    void writeReportsWhatChanged()
    {
        QFETCH(QStringList, words);
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        QFETCH(QJsonValue, held);
        RegisterSimulator sim;
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        const QStringList full = command(words, file, QTest::currentDataTag());
        const CliRun first = CliRun::run(tcp(sim) + full);
        QVERIFY2(first.exitCode == 0, qPrintable(first.out + first.err));
        QCOMPARE(first.json.value(QStringLiteral("changed")).toBool(), true);
        const QJsonObject change = changeOf(first.json, key);
        QCOMPARE(change.value(QStringLiteral("new")), held);
        QVERIFY(change.value(QStringLiteral("old")) != held);

        for (const QStringList &again : {full, QStringList{QStringLiteral("--dry-run")} + full}) {
            const CliRun run = CliRun::run(tcp(sim) + again);
            QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
            QCOMPARE(run.json.value(QStringLiteral("changed")).toBool(), false);
            QCOMPARE(run.json.value(QStringLiteral("changes")).toArray(), QJsonArray());
        }
    }

    // A password is compared like any value, but only whether it changes is shown, as text or JSON, under
    // --dry-run and after the write alike: the modem password of the network settings, a cashier's password
    // written as a table cell (also under --hex), and the modem password's cell.
    void secretChangesWithoutItsValue_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("secret"); // what must not be printed
        QTest::newRow("modem password") << QStringList{"network", "set"}
                                        << QByteArray(R"({"interface": "modem", "password": "Sekret-77"})")
                                        << "password"
                                        << "Sekret-77";
        QTest::newRow("cashier password")
            << QStringList{"table", "set", "3", "2", "1", "4711", "--number"} << QByteArray() << "(3,2,1)"
            << "4711";
        QTest::newRow("cashier password as bytes")
            << QStringList{"table", "set", "3", "4", "1", "00004711"} << QByteArray() << "(3,4,1)"
            << "4711";
        QTest::newRow("modem password cell")
            << QStringList{"table", "set", "17", "3", "1", "Sekret-77", "--text"} << QByteArray() << "(17,3,1)"
            << "Sekret";
    }
    void secretChangesWithoutItsValue()
    {
        QFETCH(QStringList, words);
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        QFETCH(QString, secret);
        RegisterSimulator sim;
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        const QStringList set = command(words, file, QTest::currentDataTag());
        for (const bool dryRun : {true, false}) {
            for (const bool json : {true, false}) {
                QStringList args{QStringLiteral("--tcp"), sim.endpoint(QStringLiteral("tcp"))};
                if (dryRun)
                    args << QStringLiteral("--dry-run");
                if (json)
                    args << QStringLiteral("--json");
                const CliRun run = CliRun::run(args + set);
                QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
                QVERIFY2(!run.out.contains(secret) && !run.err.contains(secret), qPrintable(run.out + run.err));
                // Both dry runs and the first write (the JSON one) find the password changing; the write after
                // it finds nothing to change.
                if (json)
                    QCOMPARE(changeOf(run.json, key),
                             (QJsonObject{{QStringLiteral("key"), key}, {QStringLiteral("secret"), true}}));
                else if (dryRun)
                    QVERIFY2(run.out.contains(key + QStringLiteral(": ")), qPrintable(run.out));
            }
        }
    }

    // Fiscal operations cannot be tried, and a read has nothing to try: --dry-run is refused before anything is sent
    // (there is no register at the address: reaching for one would end with 3), naming the commands that take it.
    void commandsWithoutDryRunRefuseIt_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::newRow("cash in") << QStringList{"cash", "in", "10"};
        QTest::newRow("shift open") << QStringList{"shift", "open"};
        QTest::newRow("report x") << QStringList{"report", "x"};
        QTest::newRow("register") << QStringList{"register", "registration.json"};
        QTest::newRow("a read") << QStringList{"state"};
    }
    void commandsWithoutDryRunRefuseIt()
    {
        QFETCH(QStringList, words);
        QTcpServer nobody;
        QVERIFY(nobody.listen(QHostAddress::LocalHost, 0));
        const QString address = QStringLiteral("127.0.0.1:%1").arg(nobody.serverPort());
        nobody.close();
        const CliRun run = CliRun::run(
            QStringList{QStringLiteral("--tcp"), address, QStringLiteral("--json"), QStringLiteral("--dry-run")} +
            words);
        QCOMPARE(run.exitCode, 2);
        const QString error = run.json.value(QStringLiteral("error")).toString();
        QVERIFY2(error.contains(QStringLiteral("ofd set")) && error.contains(QStringLiteral("table set")),
                 qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestCliDiff)
#include "tst_clidiff.moc"
