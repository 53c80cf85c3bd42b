// tessaro-cli's service commands as a process against the simulator: network and OFD settings read, written
// and read again; invalid files refused with nothing sent; the OFD connection test both ways; the firmware
// test's exit statuses.
#include "src/tessarosettings.h"
#include "tests/support/childprocess.h"
#include "tests/support/registersimulator.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run
{
    int exitCode = -1;
    QJsonObject json;
    QString err;
};

Run runCli(quint16 port, const QStringList &args)
{
    ChildProcess process;
    process.start(
        QStringLiteral(TESSARO_BINARY_DIR "/cli/tessaro-cli"),
        QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("--json")} +
            args);
    Run run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.json = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

QString jsonFile(const QTemporaryDir &dir, const QJsonObject &json)
{
    static int n = 0;
    return writeFile(dir, QStringLiteral("settings%1.json").arg(++n), QJsonDocument(json).toJson());
}

quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// Frames the host sent, from the simulator's trace.
int framesIn(const QString &trace)
{
    QFile file(trace);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    int count = 0;
    for (const QByteArray &line : file.readAll().split('\n'))
        count += QJsonDocument::fromJson(line).object().value(QStringLiteral("dir")).toString() == QLatin1String("in");
    return count;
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

    // What get prints, set takes back unchanged; a change set writes is what the next get reads.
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
        const Run get = runCli(sim.port(), {command, "get"});
        QCOMPARE(get.exitCode, 0);
        QVERIFY(get.json.contains(command == QLatin1String("ofd") ? "address" : "interface"));
        QVERIFY(!get.json.contains("password"));
        QJsonObject printed = get.json;
        printed.remove(QStringLiteral("ok"));
        const Run same = runCli(sim.port(), {command, "set", jsonFile(m_dir, printed)});
        QVERIFY2(same.exitCode == 0, qPrintable(same.err));

        const Run set = runCli(sim.port(), {command, "set", jsonFile(m_dir, change)});
        QVERIFY2(set.exitCode == 0, qPrintable(set.err));
        QVERIFY(!set.json.contains("password"));
        const Run again = runCli(sim.port(), {command, "get"});
        QCOMPARE(again.exitCode, 0);
        for (auto it = change.begin(); it != change.end(); ++it) {
            if (it.key() != QLatin1String("password"))
                QCOMPARE(again.json.value(it.key()), it.value());
        }
        QVERIFY(!QJsonDocument(again.json).toJson().contains("Zq7secretPw"));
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
        QTest::newRow("OFD long address") << "ofd" << QByteArray(R"({"address": ")") + QByteArray(65, 'a') + "\"}";
        QTest::newRow("not JSON") << "ofd" << QByteArray("port=1");
    }

    void invalidFilesSendNothing()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, file);
        const QString trace = m_dir.filePath(QStringLiteral("trace-%1.jsonl").arg(QTest::currentDataTag()));
        RegisterSimulator sim({"--trace", trace});
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        const Run run = runCli(sim.port(), {command, "set", writeFile(m_dir, QStringLiteral("bad.json"), file)});
        QCOMPARE(run.exitCode, 2);
        QVERIFY(!run.err.isEmpty() || !run.json.isEmpty());
        sim.stop();
        QVERIFY(QFileInfo::exists(trace));
        QCOMPARE(framesIn(trace), 0);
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
        RegisterSimulator sim({"--ofd", "127.0.0.1:0"});
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        if (!listening) {
            const Run set = runCli(sim.port(), {"ofd", "set", jsonFile(m_dir, {{"port", closedPort()}})});
            QCOMPARE(set.exitCode, 0);
        }
        QElapsedTimer clock;
        clock.start();
        const Run run = runCli(sim.port(), {"ofd", "test"});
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
        const QString image = writeFile(m_dir, QStringLiteral("image.bin"), QByteArray("image bytes ").repeated(30000));
        RegisterSimulator sim({"--http", "127.0.0.1:0", "--firmware", image});
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        const QStringList args{"firmware-test", "--reference",
                               writeFile(m_dir, QStringLiteral("reference.bin"), reference)};
        const Run run = runCli(sim.port(), args);
        QTEST(run.exitCode, "exitCode");
        QFETCH(QString, reason);
        QVERIFY2((run.json.value("result").toString() + run.err).contains(reason), qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(TestServiceCommands)
#include "tst_servicecommands.moc"
