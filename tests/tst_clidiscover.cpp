// tessaro-cli discover against tessaro-sim processes on loopback addresses and a pseudo-terminal: a JSON line
// per register and per port passed over, then the summary; the plain output read back as a hosts file; the
// arguments it refuses before searching. Every search here stays on 127.0.0.0/8.
#include "cli/clihostsfile.h"
#include "src/core/tessarosettings.h"
#include "tests/support/clirun.h"
#include "tests/support/registersimulator.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

class TestCliDiscover : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Owns the simulators until cleanupTestCase clears it; the two TCP ones are pushed first, then
    // the serial one.
    std::vector<std::unique_ptr<RegisterSimulator>> m_sims;
    // The port the first simulator was given, starting from 0 as a request for any free port; the
    // second simulator is started on the same port.
    quint16 m_port = 0;
    QString m_pty;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TessaroSettings().setLocale(QStringLiteral("ru_RU"));
        // Set before any simulator or command run starts, so all of them see a lock directory
        // inside the temporary dir.
        qputenv("TESSARO_LOCK_DIR", m_dir.filePath(QStringLiteral("locks")).toLocal8Bit());
        // Two registers on one port of two loopback addresses, and one on a pseudo-terminal at 19200 baud.
        for (int attempt = 0; attempt < 5 && m_sims.size() < 2; ++attempt) {
            // Drops a half-started pair from the previous try, and resets the port so the first
            // simulator gets a fresh one.
            m_sims.clear();
            m_port = 0;
            for (const char *host : {"127.0.0.51", "127.0.0.52"}) {
                auto sim = std::make_unique<RegisterSimulator>(
                    QStringList{QStringLiteral("--tcp"), QStringLiteral("%1:%2").arg(QLatin1String(host)).arg(m_port)},
                    QByteArray(R"({"factoryNumber": )") + QByteArray::number(8000001 + int(m_sims.size())) + '}');
                if (!sim->isRunning())
                    break;
                m_port = sim->port();
                m_sims.push_back(std::move(sim));
            }
        }
        // Fails the whole test case when all five tries left fewer than two simulators running.
        QCOMPARE(m_sims.size(), size_t(2));
        m_pty = m_dir.filePath(QStringLiteral("tty-register"));
        auto serial = std::make_unique<RegisterSimulator>(
            QStringList{QStringLiteral("--pty"), m_pty, QStringLiteral("--baud"), QStringLiteral("19200")},
            QByteArray(R"({"factoryNumber": 8000009})"));
        QVERIFY2(serial->isRunning(), qPrintable(serial->errorText()));
        m_sims.push_back(std::move(serial));
    }

    void cleanupTestCase() { m_sims.clear(); }

    void jsonLines()
    {
        // Four addresses, .50 to .53, of which only .51 and .52 have a register; the summary's
        // addresses count is checked against this 4.
        const QString network = QStringLiteral("127.0.0.50-53:%1").arg(m_port);
        const QString missing = m_dir.filePath(QStringLiteral("no-such-port"));
        const CliRun run =
            CliRun::run({QStringLiteral("discover"), QStringLiteral("--network"), network, QStringLiteral("--port"),
                         m_pty, QStringLiteral("--port"), missing, QStringLiteral("--json")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        QCOMPARE(run.lines.size(), 5); // three registers, one port passed over, the summary
        QSet<QString> factoryNumbers;
        // The four lines before the summary may come in any order; the one for the missing
        // terminal is told apart by its skipped key.
        for (const QJsonObject &line : run.lines.mid(0, 4)) {
            if (line.contains(QStringLiteral("skipped"))) {
                QCOMPARE(line.value(QStringLiteral("skipped")).toString(), missing);
                QVERIFY(!line.value(QStringLiteral("reason")).toString().isEmpty());
                continue;
            }
            QCOMPARE(line.value(QStringLiteral("busy")).toBool(), false);
            QCOMPARE(line.value(QStringLiteral("deviceName")).toString(), QStringLiteral("ВАРКО-Ф (симулятор)"));
            QVERIFY(!line.value(QStringLiteral("firmware")).toString().isEmpty());
            QVERIFY(line.contains(QStringLiteral("modeName")));
            factoryNumbers << line.value(QStringLiteral("factoryNumber")).toString();
            if (line.value(QStringLiteral("link")).toString() == QLatin1String("serial")) {
                QCOMPARE(line.value(QStringLiteral("device")).toString(), m_pty);
                QCOMPARE(line.value(QStringLiteral("baud")).toInt(), 19200);
            } else {
                QVERIFY(line.value(QStringLiteral("host")).toString().startsWith(QStringLiteral("127.0.0.5")));
                QCOMPARE(line.value(QStringLiteral("port")).toInt(), int(m_port));
            }
        }
        // Compared as a set, so the order in which registers answered does not matter.
        QCOMPARE(factoryNumbers, (QSet<QString>{"8000001", "8000002", "8000009"}));
        const QJsonObject summary = run.json.value(QStringLiteral("summary")).toObject();
        QCOMPARE(summary.value(QStringLiteral("found")).toInt(), 3);
        QCOMPARE(summary.value(QStringLiteral("skipped")).toInt(), 1);
        QCOMPARE(summary.value(QStringLiteral("addresses")).toInt(), 4);
        QCOMPARE(run.json.value(QStringLiteral("ok")).toBool(), true);
    }

    // The plain output is a hosts file: the network registers are its lines; the serial one is a comment.
    void plainOutputIsAHostsFile()
    {
        const CliRun run =
            CliRun::run({QStringLiteral("discover"), QStringLiteral("--network"),
                         QStringLiteral("127.0.0.48/28:%1").arg(m_port), QStringLiteral("--port"), m_pty});
        QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        // The serial register is written as a comment line, so the hosts file loaded below holds
        // only the two network entries.
        QVERIFY2(
            run.out.contains(QStringLiteral("# --serial %1 --baud 19200  ВАРКО-Ф (симулятор), ЗН 8000009").arg(m_pty)),
            qPrintable(run.out));
        const QString path = m_dir.filePath(QStringLiteral("found.txt"));
        QVERIFY(CliRun::writeFile(path, run.out.toUtf8()));
        CliHostsFile hosts;
        QString error;
        QVERIFY2(hosts.load(path, &error), qPrintable(error));
        QStringList found;
        for (const CliHostsFile::Entry &entry : hosts.entries())
            found << QStringLiteral("%1:%2").arg(entry.host).arg(entry.port);
        // Sorted because the order of the hosts-file lines is not fixed by the search.
        found.sort();
        QCOMPARE(found, (QStringList{QStringLiteral("127.0.0.51:%1").arg(m_port),
                                     QStringLiteral("127.0.0.52:%1").arg(m_port)}));
    }

    void nothingFound()
    {
        // Listening on port 0 and closing again yields a loopback port with no listener, so the
        // search reaches nothing.
        QTcpServer unused;
        QVERIFY(unused.listen(QHostAddress::LocalHost, 0));
        const QString address = QStringLiteral("127.0.0.1:%1").arg(unused.serverPort());
        unused.close();
        const CliRun run =
            CliRun::run({QStringLiteral("discover"), QStringLiteral("--network"), address, QStringLiteral("--json")});
        // Exit 3 for a search that ran and found nothing, unlike the 2 of refused arguments below.
        QCOMPARE(run.exitCode, 3);
        QCOMPARE(run.json.value(QStringLiteral("summary")).toObject().value(QStringLiteral("found")).toInt(), 0);
        QCOMPARE(run.json.value(QStringLiteral("ok")).toBool(), false);
    }

    void refusedBeforeSearching_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        // A /8 holds 16,777,216 addresses, above the limit of 4096 named in the message.
        QTest::newRow("network too large") << QStringList{"--network", "127.0.0.0/8:5555"} << "больше 4096 адресов";
        QTest::newRow("port 0") << QStringList{"--network", "127.0.0.1:0"} << "не номер порта";
        QTest::newRow("no port and none saved") << QStringList{"--network", "127.0.0.1"} << "не задан порт";
        QTest::newRow("a name") << QStringList{"--network", "localhost:5555"} << "не сеть";
        QTest::newRow("no value") << QStringList{"--port"} << "не задано значение";
        QTest::newRow("extra argument") << QStringList{"127.0.0.1"} << "лишний аргумент";
    }

    void refusedBeforeSearching()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        const CliRun run = CliRun::run(QStringList{QStringLiteral("discover")} + args + QStringList{"--json"});
        // Exit 2 is expected for every row, with the message matched in part, since the full text
        // depends on the ru_RU locale set in initTestCase.
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.json.value(QStringLiteral("error")).toString().contains(error), qPrintable(run.out));
    }
};

QTEST_GUILESS_MAIN(TestCliDiscover)
#include "tst_clidiscover.moc"
