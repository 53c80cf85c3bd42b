// The tessaro-sim program: its ready lines, the link over TCP and over a pseudo-terminal (framed by the
// program's own transport), the firmware image over HTTP with ranges, the mode password option, and the
// state file kept between runs.
#include "simulator/simhttp.h"
#include "src/protocol/ptransport31.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString SimProgram = QStringLiteral(TESSARO_BINARY_DIR "/simulator/tessaro-sim");

// A running simulator and the endpoints it announced.
struct SimProcess
{
    QProcess process;
    QMap<QString, QString> endpoints; // "tcp" -> "127.0.0.1:PORT", ...

    bool start(const QStringList &args, int expectedLines)
    {
        process.setProgram(SimProgram);
        process.setArguments(args);
        process.start();
        if (!process.waitForStarted(5000))
            return false;
        QElapsedTimer clock;
        clock.start();
        while (endpoints.size() < expectedLines && clock.elapsed() < 10000) {
            if (!process.canReadLine() && !process.waitForReadyRead(200))
                continue;
            while (process.canReadLine()) {
                const QString line = QString::fromUtf8(process.readLine()).trimmed();
                const int space = line.indexOf(' ');
                endpoints.insert(line.left(space), line.mid(space + 1));
            }
        }
        return endpoints.size() == expectedLines;
    }

    quint16 port(const QString &kind) const { return quint16(endpoints.value(kind).section(':', -1).toUInt()); }

    void stop()
    {
        process.terminate();
        process.waitForFinished(5000);
    }

    ~SimProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(2000);
        }
    }
};

QByteArray add(quint8 tid, quint8 code, const QByteArray &params = {})
{
    return QByteArray::fromHex("C102") + char(tid) + QByteArray::fromHex("0000") + char(code) + params;
}

// Sends one Add and collects frames until the asynchronous result of its task arrives.
bool roundTrip(QIODevice &device, quint8 frameId, const QByteArray &message, QByteArray &direct, QByteArray &async)
{
    PTransport31 transport(&device);
    transport.sendCommand(frameId, message);
    direct.clear();
    async.clear();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000 && async.isEmpty()) {
        quint8 id = 0;
        QByteArray data;
        if (!transport.readData(id, data))
            continue;
        if (id == frameId)
            direct = data;
        else if (id == PTransport31::asyncFrameId)
            async = data;
    }
    return !direct.isEmpty() && !async.isEmpty();
}

} // namespace

class TstSimProcess : public QObject
{
    Q_OBJECT
private slots:
    void helpAndBadArguments();
    void linksAndFirmware();
    void stateKeptBetweenRuns();
};

void TstSimProcess::helpAndBadArguments()
{
    QProcess help;
    help.start(SimProgram, {"--help"});
    QVERIFY(help.waitForFinished(5000));
    QCOMPARE(help.exitCode(), 0);
    const QString text = QString::fromUtf8(help.readAllStandardOutput());
    for (const char *option :
         {"--tcp", "--pty", "--http", "--state", "--tape", "--password", "--drop", "--corrupt", "--duplicate",
          "--delay", "--close-every", "--no-async", "--in-progress", "--errors-as-results"})
        QVERIFY2(text.contains(QLatin1String(option)), option);

    // A file that is not a link is never replaced by the pseudo-terminal's link.
    QTemporaryDir dir;
    const QString plain = dir.filePath("notes.txt");
    QFile notes(plain);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("keep me");
    notes.close();
    for (const QStringList &args :
         {QStringList{}, QStringList{"--tcp", "nonsense"}, QStringList{"--tcp", "127.0.0.1:0", "--drop", "2"},
          QStringList{"--tcp", "127.0.0.1:0", "--password", "123456789"}, QStringList{"--pty", plain}}) {
        QProcess bad;
        bad.start(SimProgram, args);
        QVERIFY(bad.waitForFinished(5000));
        QVERIFY2(bad.exitCode() != 0, qPrintable(args.join(' ')));
        QVERIFY(bad.readAllStandardOutput().isEmpty());
    }
    QVERIFY(notes.open(QIODevice::ReadOnly));
    QCOMPARE(notes.readAll(), QByteArray("keep me"));
}

void TstSimProcess::linksAndFirmware()
{
    QTemporaryDir dir;
    const QString link = dir.filePath("varko-tty");
    SimProcess sim;
    QVERIFY(sim.start({"--tcp", "127.0.0.1:0", "--pty", link, "--http", "127.0.0.1:0", "--password", "1234"}, 3));
    QCOMPARE(sim.endpoints.value("pty"), link);
    QVERIFY(sim.port("tcp") > 0);
    QVERIFY(sim.port("http") > 0);

    // TCP: the state, and the register's address list naming its web server.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, sim.port("tcp"));
    QVERIFY(socket.waitForConnected(5000));
    QByteArray direct;
    QByteArray async;
    QVERIFY(roundTrip(socket, 0x02, add(0x02, 0x3F), direct, async));
    QCOMPARE(quint8(direct[0]), quint8(0xA3));
    QCOMPARE(async.left(3), QByteArray::fromHex("A60244"));
    QVERIFY(roundTrip(socket, 0x03, add(0x03, 0x91, QByteArray::fromHex("31")), direct, async));
    QCOMPARE(async, QByteArray::fromHex("A6035500") + sim.endpoints.value("http").toLatin1() + QByteArray(1, '\0'));

    // Serial line: the mode password given on the command line.
    QSerialPort port(link);
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    QVERIFY(roundTrip(port, 0x04, add(0x04, 0x56, QByteArray::fromHex("0400000058")), direct, async));
    QCOMPARE(async, QByteArray::fromHex("A704558C00"));
    QVERIFY(roundTrip(port, 0x05, add(0x05, 0x56, QByteArray::fromHex("0400001234")), direct, async));
    QCOMPARE(async, QByteArray::fromHex("A605550000"));
    port.close();

    // HTTP: ranges of the firmware image.
    const QByteArray image = SimHttpServer::builtInImage();
    QNetworkAccessManager net;
    auto get = [&](const QString &path, const QByteArray &range) {
        QNetworkRequest request(QUrl(QStringLiteral("http://%1%2").arg(sim.endpoints.value("http"), path)));
        if (!range.isEmpty())
            request.setRawHeader("Range", range);
        QNetworkReply *reply = net.get(request);
        QSignalSpy done(reply, &QNetworkReply::finished);
        done.wait(10000);
        reply->deleteLater();
        return reply;
    };
    struct RangeCase
    {
        QByteArray range;
        int status;
        QByteArray contentRange;
        QByteArray body;
    };
    const int size = image.size();
    const RangeCase cases[] = {
        {"bytes=100-199", 206, "bytes 100-199/" + QByteArray::number(size), image.mid(100, 100)},
        {"bytes=1048000-", 206, "bytes 1048000-" + QByteArray::number(size - 1) + '/' + QByteArray::number(size),
         image.mid(1048000)},
        {"bytes=-10", 206,
         "bytes " + QByteArray::number(size - 10) + '-' + QByteArray::number(size - 1) + '/' + QByteArray::number(size),
         image.right(10)},
        {"bytes=1048500-2000000", 206, "bytes 1048500-" + QByteArray::number(size - 1) + '/' + QByteArray::number(size),
         image.mid(1048500)},
        {"", 200, "", image},
        {"bytes=2000000-", 416, "bytes */" + QByteArray::number(size), ""},
    };
    for (const RangeCase &c : cases) {
        QNetworkReply *reply = get("/frcore", c.range);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), c.status);
        QCOMPARE(reply->rawHeader("Content-Range"), c.contentRange);
        QCOMPARE(reply->readAll(), c.body);
    }
    QCOMPARE(get("/other", "")->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    sim.stop();
    QVERIFY(!QFileInfo::exists(link)); // the link goes with the simulator
}

void TstSimProcess::stateKeptBetweenRuns()
{
    QTemporaryDir dir;
    const QString state = dir.filePath("state.json");
    const QByteArray cell = QByteArray::fromHex("0E0005"); // discounts, row 5
    {
        SimProcess sim;
        QVERIFY(sim.start({"--tcp", "127.0.0.1:0", "--state", state}, 1));
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, sim.port("tcp"));
        QVERIFY(socket.waitForConnected(5000));
        QByteArray direct;
        QByteArray async;
        QVERIFY(roundTrip(socket, 0x02, add(0x02, 0x56, QByteArray::fromHex("0400000058")), direct, async));
        QVERIFY(roundTrip(socket, 0x03,
                          add(0x03, 0x50, cell.left(1) + char(0) + cell.mid(2) + char(1) + QByteArray("Праздник")),
                          direct, async));
        QCOMPARE(async, QByteArray::fromHex("A603550000"));
        sim.stop();
        QCOMPARE(sim.process.exitStatus(), QProcess::NormalExit);
        QVERIFY(sim.process.readAllStandardError().contains("2 commands executed"));
    }
    QFile file(state);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(json.value("mode").toInt(), 4);

    SimProcess again;
    QVERIFY(again.start({"--tcp", "127.0.0.1:0", "--state", state}, 1));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, again.port("tcp"));
    QVERIFY(socket.waitForConnected(5000));
    QByteArray direct;
    QByteArray async;
    // Still in programming mode, with the name written in the first run.
    QVERIFY(roundTrip(socket, 0x02, add(0x02, 0x46, cell.left(1) + char(0) + cell.mid(2) + char(1)), direct, async));
    QCOMPARE(async, QByteArray::fromHex("A6025500") + QByteArray("Праздник"));
}

QTEST_GUILESS_MAIN(TstSimProcess)
#include "tst_simprocess.moc"
