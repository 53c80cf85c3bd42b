// tessaro-cli's service commands as a process against the simulator: network and OFD settings read, written
// and read again; invalid files refused with nothing sent; writes that would not take effect refused; what a
// set reports is what the register holds afterwards; the OFD connection test both ways; the firmware test's
// exit statuses.
#include "simulator/simregister.h"
#include "src/core/tessarosettings.h"
#include "tests/support/childprocess.h"
#include "tests/support/registersimulator.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One client run seen from outside. exitCode stays -1 if the run timed out or crashed, and json is
// empty when stdout is not a JSON object.
struct Run
{
    int exitCode = -1;
    QJsonObject json;
    QString out;
    QString err;
};

// The client against the simulator on `port`, with --json unless `json` is false. The wait runs the event loop,
// so that a simulator inside this process answers meanwhile.
Run runCli(quint16 port, const QStringList &args, bool json = true)
{
    ChildProcess process;
    QStringList options{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:%1").arg(port)};
    if (json)
        options << QStringLiteral("--json");
    // The client path is the build-directory macro joined to a literal at compile time.
    process.start(QStringLiteral(TESSARO_BINARY_DIR "/cli/tessaro-cli"), options + args);
    Run run;
    // A client still running after 60 s is killed and the default Run (exit -1) is returned, so
    // the caller's exit-code check fails instead of the test hanging.
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // A crash also maps to -1, so it never matches an expected exit code.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    // When stdout is the readable form (json false) this parse yields an empty object rather than
    // an error.
    run.json = QJsonDocument::fromJson(run.out.toUtf8()).object();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A register that acknowledges the command and keeps nothing of it.
void acknowledgeWithoutEffect(SimRegister &reg, quint8 command)
{
    // Registers a handler for this command byte that answers done for any payload in the given
    // length range, so the register acknowledges while its state stays as it was.
    reg.addCommand(command, SimLength::between(0, -1), [](const QByteArray &) { return SimRegister::done(); });
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    // The full path is returned so that it can be passed straight to the client as an argument.
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

QString jsonFile(const QTemporaryDir &dir, const QJsonObject &json)
{
    // The static counter gives each call its own name (settings1.json, settings2.json, …) in the
    // one shared directory, so a file is never overwritten before the client reads it.
    static int n = 0;
    return writeFile(dir, QStringLiteral("settings%1.json").arg(++n), QJsonDocument(json).toJson());
}

// Binds an ephemeral localhost port, reads its number and lets the server close on return, so most
// likely nothing listens there; ofdConnectionTest uses it as an OFD port that refuses connections.
quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

} // namespace

class TestServiceCommands : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // The texts checked here are the Russian ones: the client reads the configurator's language.
        TessaroSettings().setLocale(QStringLiteral("ru_RU"));
    }

    // What get prints with --json (its "ok" included), set takes back unchanged; what set reports is what the
    // next get reads.
    void settingsRoundTrip_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QJsonObject>("change");
        QTest::newRow("network, static address") << "network"
                                                 << QJsonObject{{"port", 8080},
                                                                {"dhcp", false},
                                                                {"ip", "10.1.2.3"},
                                                                {"mask", "255.255.0.0"},
                                                                {"gateway", "10.1.0.1"}};
        QTest::newRow("network, modem") << "network"
                                        << QJsonObject{{"interface", "modem"},
                                                       {"accessPoint", "m2m"},
                                                       {"password", "Zq7secretPw"}};
        QTest::newRow("OFD") << "ofd"
                             << QJsonObject{
                                    {"address", "127.0.0.1"}, {"port", 65535}, {"channel", 4}, {"interval", 60000}};
    }

    void settingsRoundTrip()
    {
        QFETCH(QString, command);
        QFETCH(QJsonObject, change);
        RegisterSimulator sim;
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        // The key checked proves which command answered: "address" for OFD, "interface" for the
        // network; the password is never printed.
        const Run get = runCli(sim.port(), {command, "get"});
        QCOMPARE(get.exitCode, 0);
        QVERIFY(get.json.contains(command == QLatin1String("ofd") ? "address" : "interface"));
        QVERIFY(!get.json.contains("password"));
        // Feeding get's own output back to set, "ok" key included, must be accepted and change
        // nothing.
        const Run same = runCli(sim.port(), {command, "set", jsonFile(m_dir, get.json)});
        QVERIFY2(same.exitCode == 0, qPrintable(same.err));
        // What was read back, and no difference from what was there.
        QJsonObject readBack = same.json;
        // take removes the bookkeeping keys, "changed" false and an empty "changes" list, so what
        // remains must equal the earlier get exactly.
        QCOMPARE(readBack.take(QStringLiteral("changed")), QJsonValue(false));
        QCOMPARE(readBack.take(QStringLiteral("changes")), QJsonValue(QJsonArray()));
        QCOMPARE(readBack, get.json);

        // Now a real change is written from the row's object.
        const Run set = runCli(sim.port(), {command, "set", jsonFile(m_dir, change)});
        QVERIFY2(set.exitCode == 0, qPrintable(set.err));
        QVERIFY(!set.json.contains("password"));
        QJsonObject written = set.json;
        QCOMPARE(written.take(QStringLiteral("changed")), QJsonValue(true));
        // The list of changes has no counterpart in get, so only "changed" (true) is checked and
        // the list is dropped.
        written.remove(QStringLiteral("changes"));
        const Run again = runCli(sim.port(), {command, "get"});
        QCOMPARE(again.exitCode, 0);
        // What set printed must equal a fresh get: set reports the register's state as read back,
        // not the request.
        QCOMPARE(written, again.json);
        // Every key given reads back with its value, except the password, which is never returned;
        // the search for its text below checks it is not printed either.
        for (auto it = change.begin(); it != change.end(); ++it) {
            if (it.key() != QLatin1String("password"))
                QCOMPARE(again.json.value(it.key()), it.value());
        }
        QVERIFY(!QJsonDocument(again.json).toJson().contains("Zq7secretPw"));
    }

    // A value that differs from the register's but would not take effect is refused naming its key, and
    // nothing changes; given with what makes it take effect, it is written and read back.
    void networkWritesThatWouldNotTakeEffect_data()
    {
        QTest::addColumn<QJsonObject>("change");
        QTest::addColumn<QString>("refusedKey"); // empty: written
        QTest::newRow("address while DHCP is on") << QJsonObject{{"ip", "10.9.9.9"}} << "ip";
        QTest::newRow("mask while DHCP is on") << QJsonObject{{"mask", "255.0.0.0"}} << "mask";
        QTest::newRow("modem password on Ethernet") << QJsonObject{{"password", "Zq7secretPw"}} << "password";
        QTest::newRow("access point on Ethernet") << QJsonObject{{"accessPoint", "m2m"}} << "accessPoint";
        QTest::newRow("gateway on the modem")
            << QJsonObject{{"interface", "modem"}, {"gateway", "10.0.0.1"}} << "gateway";
        QTest::newRow("static address on the modem") << QJsonObject{{"interface", "modem"}, {"dhcp", false}} << "dhcp";
        QTest::newRow("address with DHCP off")
            << QJsonObject{{"dhcp", false}, {"ip", "10.9.9.9"}, {"gateway", "10.9.9.1"}} << "";
        QTest::newRow("password with the modem") << QJsonObject{{"interface", "modem"}, {"password", "Zq7"}} << "";
        QTest::newRow("address the register already holds") << QJsonObject{{"ip", "192.168.1.100"}} << "";
    }

    void networkWritesThatWouldNotTakeEffect()
    {
        QFETCH(QJsonObject, change);
        QFETCH(QString, refusedKey);
        // In-process mode gives direct access to the register's tables through instance();
        // runCli's waiting loop lets this simulator answer meanwhile.
        RegisterSimulator sim({}, {}, RegisterSimulator::Mode::InProcess);
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        // Snapshot of the tables, which a refused write must leave equal.
        const auto tablesBefore = sim.instance()->reg().state().tables;
        const Run set = runCli(sim.port(), {"network", "set", jsonFile(m_dir, change)});
        if (!refusedKey.isEmpty()) {
            // A refusal exits 2 and its error starts with the key in «» quotes, naming "dhcp" or
            // "interface" as what decides whether the value could take effect.
            QCOMPARE(set.exitCode, 2);
            const QString error = set.json.value("error").toString();
            QVERIFY2(error.startsWith(QStringLiteral("«%1»").arg(refusedKey)), qPrintable(error));
            QVERIFY2(error.contains(QStringLiteral("\"dhcp\"")) || error.contains(QStringLiteral("\"interface\"")),
                     qPrintable(error));
            QVERIFY(sim.instance()->reg().state().tables == tablesBefore);
            return;
        }
        // For rows that are written, every key except the password appears in set's output with
        // the value given.
        QVERIFY2(set.exitCode == 0, qPrintable(set.err + set.out));
        for (auto it = change.begin(); it != change.end(); ++it)
            if (it.key() != QLatin1String("password"))
                QCOMPARE(set.json.value(it.key()), it.value());
        QVERIFY(!set.out.contains("Zq7"));
    }

    // A register that holds another value than was written after acknowledging the write: the set fails
    // (exit 4) naming what differs, and prints the value the register holds, not the one asked for.
    void writeNotTakenReported_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QJsonObject>("file"); // written to a file that ends args, when not empty
        QTest::addColumn<int>("ignored");      // command acknowledged without effect; 0 none
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("held");
        QTest::addColumn<QString>("named");
        QTest::newRow("network port") << QStringList{"network", "set"} << QJsonObject{{"port", 8080}} << 0x50 << "port"
                                      << QJsonValue(5555) << "port (записано 8080, в ККТ 5555)";
        // The interface write is dropped, so the register keeps "eth0"; the password is reported
        // only as not matching, without its value.
        QTest::newRow("modem password") << QStringList{"network", "set"}
                                        << QJsonObject{{"interface", "modem"}, {"password", "Zq7secretPw"}} << 0x50
                                        << "interface" << QJsonValue("eth0") << "password (не совпадает)";
        QTest::newRow("OFD interval") << QStringList{"ofd", "set"} << QJsonObject{{"interval", 5000}} << 0x50
                                      << "interval" << QJsonValue(1000) << "interval (записано 5000, в ККТ 1000)";
        QTest::newRow("table text") << QStringList{"table", "set", "3", "1", "2", "Петров", "--text"} << QJsonObject()
                                    << 0x50 << "value" << QJsonValue("Кассир 1")
                                    << "записано Петров, ККТ хранит Кассир 1";
        // A BCD cell two bytes wide keeps one byte written as two.
        QTest::newRow("table hex in a wider cell")
            << QStringList{"table", "set", "2", "1", "91", "12"} << QJsonObject() << 0 << "value" << QJsonValue("0012")
            << "записано 12, ККТ хранит 0012";
        QTest::newRow("time zone") << QStringList{"timezone", "set", "7"} << QJsonObject() << 0xD1 << "offset"
                                   << QJsonValue(3) << "записано UTC+7, ККТ хранит UTC+3";
        QTest::newRow("date") << QStringList{"datetime", "set", "2031-05-06 07:08:09"} << QJsonObject() << 0x64
                              << "written" << QJsonValue("2031-05-06T07:08:09") << "ККТ показывает 2020-01-01T07:08";
    }

    void writeNotTakenReported()
    {
        QFETCH(QStringList, args);
        QFETCH(QJsonObject, file);
        QFETCH(int, ignored);
        QFETCH(QString, key);
        QFETCH(QJsonValue, held);
        QFETCH(QString, named);
        RegisterSimulator sim({}, {}, RegisterSimulator::Mode::InProcess);
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        SimRegister &reg = sim.instance()->reg();
        // The register's own clock, so that what it shows does not depend on this computer's.
        reg.setNow(QDateTime(QDate(2020, 1, 1), QTime(7, 8, 9)));
        // Zero leaves every command working; otherwise that command is acknowledged and dropped,
        // so for example a port written as 8080 reads back as 5555.
        if (ignored)
            acknowledgeWithoutEffect(reg, quint8(ignored));
        if (!file.isEmpty())
            args << jsonFile(m_dir, file);
        const Run run = runCli(sim.port(), args);
        // Exit 4 means the write was not taken; "ok" defaults to true here, so a missing key fails
        // the check as well.
        QCOMPARE(run.exitCode, 4);
        QCOMPARE(run.json.value("ok").toBool(true), false);
        // The row's key carries the value the register holds, not the one asked for.
        QCOMPARE(run.json.value(key), held);
        QVERIFY2(run.json.value("error").toString().contains(named), qPrintable(run.json.value("error").toString()));
        QVERIFY(!run.out.contains("Zq7secretPw"));
        // The readable form says the same.
        const Run text = runCli(sim.port(), args, false);
        QCOMPARE(text.exitCode, 4);
        QVERIFY2(text.err.contains(named), qPrintable(text.err));
    }

    void invalidFilesSendNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("network port of five digits") << "network" << QByteArray(R"({"port": 10000})");
        QTest::newRow("network short address") << "network" << QByteArray(R"({"ip": "10.1"})");
        QTest::newRow("network unknown interface") << "network" << QByteArray(R"({"interface": "wlan0"})");
        QTest::newRow("network unknown key") << "network" << QByteArray(R"({"gatway": "10.0.0.1"})");
        QTest::newRow("OFD port 99999") << "ofd" << QByteArray(R"({"port": 99999})");
        QTest::newRow("OFD port as text") << "ofd" << QByteArray(R"({"port": "7777"})");
        // An address of 65 characters, built from a repeated byte.
        QTest::newRow("OFD long address") << "ofd" << QByteArray(R"({"address": ")") + QByteArray(65, 'a') + "\"}";
        QTest::newRow("not JSON") << "ofd" << QByteArray("port=1");
    }

    void invalidFilesSendNothing()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, file);
        // One trace file per data row, named after its tag, so rows never share a trace.
        const QString trace = m_dir.filePath(QStringLiteral("trace-%1.jsonl").arg(QTest::currentDataTag()));
        // An out-of-process simulator that records its traffic, from which framesFromHost counts
        // the frames the client sent.
        RegisterSimulator sim({"--trace", trace});
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        const Run run = runCli(sim.port(), {command, "set", writeFile(m_dir, QStringLiteral("bad.json"), file)});
        QCOMPARE(run.exitCode, 2);
        // The refusal has to say something, either on stderr or in the JSON output.
        QVERIFY(!run.err.isEmpty() || !run.json.isEmpty());
        // The simulator is stopped first, so the trace is read only once it has ended.
        sim.stop();
        QVERIFY(QFileInfo::exists(trace));
        // Zero frames from the host: the file was rejected before any command was sent.
        QCOMPARE(RegisterSimulator::framesFromHost(trace), 0);
    }

    void ofdConnectionTest_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::newRow("OFD listening") << true;
        QTest::newRow("nothing listening") << false;
    }

    void ofdConnectionTest()
    {
        QFETCH(bool, listening);
        // The simulator also runs an OFD endpoint on a port the system picks; the row without a
        // listener first points the register's OFD port at closedPort.
        RegisterSimulator sim({"--ofd", "127.0.0.1:0"});
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        if (!listening) {
            const Run set = runCli(sim.port(), {"ofd", "set", jsonFile(m_dir, {{"port", closedPort()}})});
            QCOMPARE(set.exitCode, 0);
        }
        QElapsedTimer clock;
        clock.start();
        const Run run = runCli(sim.port(), {"ofd", "test"});
        // Exit 0 when the OFD answers and 3 when it does not, within 10 s either way; the address
        // is reported in both cases, and a reason when it fails.
        QCOMPARE(run.exitCode, listening ? 0 : 3);
        QVERIFY(clock.elapsed() < 10000);
        QCOMPARE(run.json.value("address").toString(), QStringLiteral("127.0.0.1"));
        if (!listening)
            QVERIFY(!run.json.value("reason").toString().isEmpty());
    }

    void firmwareTest_data()
    {
        QTest::addColumn<QByteArray>("reference");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("reason");
        // 12 bytes repeated 30000 times gives 360000 bytes; "changed" differs only at offset 1000,
        // so its size matches and only the checksum can differ, while left(1000) differs in size.
        const QByteArray image = QByteArray("image bytes ").repeated(30000);
        QByteArray changed = image;
        changed[1000] = '#';
        QTest::newRow("identical") << image << 0 << "Эталонная и скачанная прошивки идентичны";
        QTest::newRow("different size") << image.left(1000) << 5 << "Размеры прошивок не совпадают";
        QTest::newRow("different content") << changed << 5 << "Контрольные суммы прошивок не совпадают";
    }

    void firmwareTest()
    {
        QFETCH(QByteArray, reference);
        // The simulator serves exactly the bytes of the "identical" row's reference.
        const QString image = writeFile(m_dir, QStringLiteral("image.bin"), QByteArray("image bytes ").repeated(30000));
        RegisterSimulator sim({"--http", "127.0.0.1:0", "--firmware", image});
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        const QStringList args{"firmware-test", "--reference",
                               writeFile(m_dir, QStringLiteral("reference.bin"), reference)};
        const Run run = runCli(sim.port(), args);
        // QTEST compares against the row's exitCode column: 0 when identical, 5 for either
        // mismatch.
        QTEST(run.exitCode, "exitCode");
        QFETCH(QString, reason);
        // The reason may be in the JSON "result" field or on stderr, so both are searched
        // together.
        QVERIFY2((run.json.value("result").toString() + run.err).contains(reason), qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(TestServiceCommands)
#include "tst_servicecommands.moc"
