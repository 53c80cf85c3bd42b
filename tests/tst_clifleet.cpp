// Fleet runs of tessaro-cli (--hosts) against tessaro-sim processes: a JSON line per register as it finishes,
// --fail-fast, per-register values from a CSV hosts file (in the arguments and in JSON files), refusals of a bad
// file before any register is reached, and the exchange log of --verbose register by register.
#include "src/core/tessarosettings.h"
#include "tests/support/clirun.h"
#include "tests/support/registersimulator.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A loopback port that nobody listens on.
QString deadAddress()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
}

QString tcpOf(const RegisterSimulator &sim)
{
    return sim.endpoint(QStringLiteral("tcp"));
}

// What a register holds, read by a single run.
QJsonObject read(const RegisterSimulator &sim, const QStringList &words)
{
    return CliRun::run(QStringList{QStringLiteral("--tcp"), tcpOf(sim), QStringLiteral("--json")} + words).json;
}

} // namespace

class TestCliFleet : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString file(const QString &name, const QString &content) const
    {
        const QString path = m_dir.filePath(name);
        return CliRun::writeFile(path, content.toUtf8()) ? path : QString();
    }

private slots:
    void initTestCase() { TessaroSettings().setLocale(QStringLiteral("ru_RU")); }

    // Every register's outcome is a JSON line of its own, then one line sums the run up.
    void jsonLinePerRegister()
    {
        RegisterSimulator first;
        RegisterSimulator second;
        QVERIFY(first.isRunning() && second.isRunning());
        const QString dead = deadAddress();
        const QString hosts =
            file(QStringLiteral("three.txt"), tcpOf(first) + "\n" + dead + "\n" + tcpOf(second) + "\n");
        const CliRun run =
            CliRun::run({QStringLiteral("--hosts"), hosts, QStringLiteral("--parallel"), QStringLiteral("3"),
                         QStringLiteral("--json"), QStringLiteral("timezone"), QStringLiteral("get")});
        QCOMPARE(run.exitCode, 3);
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(run.lines.size(), 4); // every line parses alone
        QSet<QString> seen;
        for (int i = 0; i < 3; ++i) {
            const QJsonObject line = run.lines.at(i);
            const QString host = line.value(QStringLiteral("host")).toString();
            seen.insert(host);
            const int exit = line.value(QStringLiteral("exit")).toInt(-1);
            QCOMPARE(exit, host == dead ? 3 : 0);
            const QJsonObject output = line.value(QStringLiteral("output")).toObject();
            QCOMPARE(output.value(QStringLiteral("ok")).toBool(), exit == 0);
            if (exit == 0)
                QVERIFY(output.contains(QStringLiteral("offset")));
        }
        QCOMPARE(seen, (QSet<QString>{tcpOf(first), dead, tcpOf(second)}));
        const QJsonObject summary = run.json.value(QStringLiteral("summary")).toObject();
        QCOMPARE(summary.value(QStringLiteral("registers")).toInt(), 3);
        QCOMPARE(summary.value(QStringLiteral("succeeded")).toInt(), 2);
        QCOMPARE(summary.value(QStringLiteral("failed")).toInt(), 1);
        QCOMPARE(run.json.value(QStringLiteral("ok")).toBool(), false);
        QCOMPARE(run.json.value(QStringLiteral("exit")).toInt(), 3);
    }

    // After the first failure no further register is started: one at a time, the dead register comes first and
    // the two behind it keep their values; the summary and the table name them as not run.
    void failFastStopsAfterTheFirstFailure()
    {
        RegisterSimulator first;
        RegisterSimulator second;
        QVERIFY(first.isRunning() && second.isRunning());
        const QString hosts =
            file(QStringLiteral("failfast.txt"), deadAddress() + "\n" + tcpOf(first) + "\n" + tcpOf(second) + "\n");
        const QJsonObject zoneBefore = read(first, {QStringLiteral("timezone"), QStringLiteral("get")});
        const QStringList set{QStringLiteral("timezone"), QStringLiteral("set"), QStringLiteral("12")};
        const CliRun json =
            CliRun::run(QStringList{QStringLiteral("--hosts"), hosts, QStringLiteral("--parallel"), QStringLiteral("1"),
                                    QStringLiteral("--fail-fast"), QStringLiteral("--json")} +
                        set);
        QCOMPARE(json.exitCode, 3);
        QCOMPARE(json.lines.size(), 2);
        QCOMPARE(json.json.value(QStringLiteral("summary")).toObject().value(QStringLiteral("notRun")).toArray(),
                 (QJsonArray{tcpOf(first), tcpOf(second)}));
        for (const RegisterSimulator *sim : {&first, &second})
            QCOMPARE(read(*sim, {QStringLiteral("timezone"), QStringLiteral("get")}).value(QStringLiteral("offset")),
                     zoneBefore.value(QStringLiteral("offset")));

        const CliRun text = CliRun::run(QStringList{QStringLiteral("--hosts"), hosts, QStringLiteral("--parallel"),
                                                    QStringLiteral("1"), QStringLiteral("--fail-fast")} +
                                        set);
        QCOMPARE(text.exitCode, 3);
        const QRegularExpression notRunRow(QRegularExpression::escape(tcpOf(second)) + QStringLiteral(" +- "));
        QVERIFY2(notRunRow.match(text.out).hasMatch(), qPrintable(text.out));

        // Quiet: nothing on stdout; on stderr only the registers that failed or did not run.
        const CliRun quiet =
            CliRun::run(QStringList{QStringLiteral("--hosts"), hosts, QStringLiteral("--parallel"), QStringLiteral("1"),
                                    QStringLiteral("--fail-fast"), QStringLiteral("--quiet")} +
                        set);
        QCOMPARE(quiet.exitCode, 3);
        QCOMPARE(quiet.out, QString());
        const QStringList failures = quiet.err.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(failures.size(), 3);
        QVERIFY2(failures.at(1).startsWith(tcpOf(first) + QStringLiteral(": ")), qPrintable(quiet.err));
    }

    // Quiet and all well: nothing at all.
    void quietFleetSaysNothingOnSuccess()
    {
        RegisterSimulator sim;
        QVERIFY(sim.isRunning());
        const QString hosts = file(QStringLiteral("quiet.txt"), tcpOf(sim) + "\n");
        const CliRun run = CliRun::run({QStringLiteral("--hosts"), hosts, QStringLiteral("--quiet"),
                                        QStringLiteral("timezone"), QStringLiteral("set"), QStringLiteral("4")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out + run.err, QString());
        QCOMPARE(read(sim, {QStringLiteral("timezone"), QStringLiteral("get")}).value(QStringLiteral("offset")).toInt(),
                 4);
    }

    // A CSV hosts file gives each register its own values, in the arguments and in a JSON file. A value is only
    // ever a value: quotes in it neither end the JSON string nor add keys. A dry run shows each register's own
    // change and writes nothing; the run then writes them.
    // Lines that name one register by different names run it once, and the warning names the lines.
    void oneRegisterUnderSeveralNamesRunsOnce()
    {
        RegisterSimulator sim({QStringLiteral("--preset"), QStringLiteral("shift-open")});
        RegisterSimulator other({QStringLiteral("--preset"), QStringLiteral("shift-open")});
        QVERIFY(sim.isRunning() && other.isRunning());
        const QString port = QString::number(sim.port());
        const QString hosts =
            file(QStringLiteral("aliases.txt"),
                 QStringLiteral("127.0.0.1:%1\nlocalhost:%1\n%2\n127.1:%1\n").arg(port, tcpOf(other)));
        const QString before =
            read(sim, {QStringLiteral("cash"), QStringLiteral("totals")}).value(QStringLiteral("cash")).toString();
        const CliRun run = CliRun::run({QStringLiteral("--hosts"), hosts, QStringLiteral("--json"),
                                        QStringLiteral("cash"), QStringLiteral("in"), QStringLiteral("10.00")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.lines.size(), 3); // two registers and the summary
        QCOMPARE(run.json.value(QStringLiteral("summary")).toObject().value(QStringLiteral("registers")).toInt(), 2);
        const double grown = read(sim, {QStringLiteral("cash"), QStringLiteral("totals")})
                                 .value(QStringLiteral("cash"))
                                 .toString()
                                 .toDouble() -
                             before.toDouble();
        QCOMPARE(grown, 10.0);
        QVERIFY2(run.err.contains(QStringLiteral("строки 1, 2, 4")), qPrintable(run.err));
    }

    void csvFillsEachRegistersValues()
    {
        RegisterSimulator first;
        RegisterSimulator second;
        QVERIFY(first.isRunning() && second.isRunning());
        const QString hosts =
            file(QStringLiteral("shops.csv"), QStringLiteral("# shops of the north\n"
                                                             "host,cashier_name,ofd_host,ofd_port\n"
                                                             "%1,\"Иванова, А.П.\",ofd-1.test,7701\n"
                                                             "%2 , Петров \"Пётр\" ,\"x\"\", \"\"port\"\": 1\",7702\n")
                                                  .arg(tcpOf(first), tcpOf(second)));
        const QString ofdTemplate =
            file(QStringLiteral("ofd.json"), QStringLiteral(R"({"address": "{ofd_host}", "port": {ofd_port}})"));
        const QStringList names{QStringLiteral("Иванова, А.П."), QStringLiteral("Петров \"Пётр\"")};
        const QStringList ofdHosts{QStringLiteral("ofd-1.test"), QStringLiteral("x\", \"port\": 1")};
        const QList<int> ofdPorts{7701, 7702};
        const QList<const RegisterSimulator *> sims{&first, &second};
        const QStringList cashier{QStringLiteral("table"), QStringLiteral("set"), QStringLiteral("3"),
                                  QStringLiteral("1"),     QStringLiteral("2"),   QStringLiteral("{cashier_name}"),
                                  QStringLiteral("--text")};
        const QStringList ofd{QStringLiteral("ofd"), QStringLiteral("set"), ofdTemplate};

        const QJsonObject cellBefore = read(first, {"table", "get", "3", "1", "2", "--text"});
        const CliRun dry = CliRun::run(
            QStringList{QStringLiteral("--hosts"), hosts, QStringLiteral("--json"), QStringLiteral("--dry-run")} +
            cashier);
        QVERIFY2(dry.exitCode == 0, qPrintable(dry.out + dry.err));
        QCOMPARE(dry.lines.size(), 3);
        for (int i = 0; i < 2; ++i) {
            const QJsonObject line = dry.lines.at(i);
            const int index = line.value(QStringLiteral("host")).toString() == tcpOf(first) ? 0 : 1;
            const QJsonArray changes =
                line.value(QStringLiteral("output")).toObject().value(QStringLiteral("changes")).toArray();
            QCOMPARE(changes.size(), 1);
            QCOMPARE(changes.first().toObject().value(QStringLiteral("new")).toString(), names.at(index));
        }
        QCOMPARE(read(first, {"table", "get", "3", "1", "2", "--text"}), cellBefore);

        for (const QStringList &words : {cashier, ofd}) {
            const CliRun run =
                CliRun::run(QStringList{QStringLiteral("--hosts"), hosts, QStringLiteral("--json")} + words);
            QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        }
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(read(*sims.at(i), {"table", "get", "3", "1", "2", "--text"}).value(QStringLiteral("value")),
                     QJsonValue(names.at(i)));
            const QJsonObject held = read(*sims.at(i), {QStringLiteral("ofd"), QStringLiteral("get")});
            QCOMPARE(held.value(QStringLiteral("address")).toString(), ofdHosts.at(i));
            QCOMPARE(held.value(QStringLiteral("port")).toInt(), ofdPorts.at(i));
        }
    }

    // A file or a template that cannot be filled for every register is refused before any register is reached
    // (none listens at the address: reaching for it would end with 3).
    void csvErrorsSendNothing_data()
    {
        QTest::addColumn<QString>("rows"); // after the header "host,name,port"; %1 is the register
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no such column") << "%1,a,1\n"
                                        << "{nmae}" << QString() << "nmae";
        QTest::newRow("a brace left open") << "%1,a,1\n"
                                           << "{name" << QString() << "{{";
        QTest::newRow("fields short of the header") << "%1,a\n"
                                                    << "{name}" << QString() << "строка 2";
        QTest::newRow("a quote left open") << "%1,\"a,1\n"
                                           << "{name}" << QString() << "кавычка";
        QTest::newRow("a text where JSON takes a number") << "%1,a,7790\n"
                                                          << QString() << R"({"address": "x", "port": {name}})"
                                                          << "числом";
        QTest::newRow("a value the command refuses") << "%1,a,99999\n"
                                                     << QString() << R"({"port": {port}})"
                                                     << "строка 2";
        // A quoted CSV value may hold a line break; neither an argument nor a JSON string takes it to the register.
        QTest::newRow("a line break in an argument") << "%1,\"Иванов\nИ.И.\",1\n"
                                                     << "{name}" << QString() << "код 0x0A";
        QTest::newRow("a line break in a JSON string") << "%1,\"ofd\nx\",7790\n"
                                                       << QString() << R"({"address": "{name}"})"
                                                       << "Управляющий символ (код 0x0A)";
        // The command names the file as it was given ("%dir"), not the copy filled for the register.
        QTest::newRow("a file that is no JSON object once filled") << "%1,a,7790\n"
                                                                   << QString() << R"({"port": {port})"
                                                                   << "%dir";
    }
    void csvErrorsSendNothing()
    {
        QFETCH(QString, rows);
        QFETCH(QString, argument);
        QFETCH(QString, json);
        QFETCH(QString, reason);
        const QString hosts =
            file(QStringLiteral("bad.csv"), QStringLiteral("host,name,port\n") + rows.arg(deadAddress()));
        QStringList words;
        if (json.isEmpty())
            words = QStringList{QStringLiteral("table"), QStringLiteral("set"), QStringLiteral("3"),
                                QStringLiteral("1"),     QStringLiteral("2"),   argument,
                                QStringLiteral("--text")};
        else
            words = QStringList{QStringLiteral("ofd"), QStringLiteral("set"), file(QStringLiteral("bad.json"), json)};
        const CliRun run = CliRun::run(QStringList{QStringLiteral("--hosts"), hosts, QStringLiteral("--json")} + words);
        QCOMPARE(run.exitCode, 2);
        reason.replace(QStringLiteral("%dir"), m_dir.filePath(QStringLiteral("bad.json")));
        QVERIFY2(run.json.value(QStringLiteral("error")).toString().contains(reason), qPrintable(run.out));
    }

    // --verbose runs the registers one at a time, each one's exchange log under a line naming it.
    void verboseLogsRegisterByRegister()
    {
        RegisterSimulator first;
        RegisterSimulator second;
        QVERIFY(first.isRunning() && second.isRunning());
        const QString hosts = file(QStringLiteral("verbose.txt"), tcpOf(first) + "\n" + tcpOf(second) + "\n");
        const CliRun run =
            CliRun::run({QStringLiteral("--hosts"), hosts, QStringLiteral("--verbose"), QStringLiteral("state")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const int firstHeading = run.err.indexOf(QStringLiteral("=== ККТ %1 ===").arg(tcpOf(first)));
        const int secondHeading = run.err.indexOf(QStringLiteral("=== ККТ %1 ===").arg(tcpOf(second)));
        QVERIFY2(firstHeading >= 0 && secondHeading > firstHeading, qPrintable(run.err));
        const int firstLog = run.err.indexOf(QStringLiteral("SEND_COMMAND"), firstHeading);
        QVERIFY2(firstLog > firstHeading && firstLog < secondHeading, qPrintable(run.err));
        QVERIFY(run.err.indexOf(QStringLiteral("SEND_COMMAND"), secondHeading) > secondHeading);

        const CliRun together =
            CliRun::run({QStringLiteral("--hosts"), hosts, QStringLiteral("--verbose"), QStringLiteral("--parallel"),
                         QStringLiteral("2"), QStringLiteral("state")});
        QCOMPARE(together.exitCode, 2);
    }
};

QTEST_GUILESS_MAIN(TestCliFleet)
#include "tst_clifleet.moc"
