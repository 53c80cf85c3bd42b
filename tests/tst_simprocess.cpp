// The tessaro-sim program: its ready lines, the link over TCP and over a pseudo-terminal (framed by the
// program's own transport), the firmware image over HTTP with ranges, the mode password option, the state
// file kept between runs, malformed options, registration numbers, the OFD stand-in with the address list,
// the frame trace and the paced line.
#include "simulator/simframing.h"
#include "simulator/simhttp.h"
#include "simulator/simrnm.h"
#include "src/protocol/ptransport31.h"
#include "tests/support/childprocess.h"

#include <QBuffer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// Path to the simulator binary, formed at compile time by joining the TESSARO_BINARY_DIR macro
// with the literal that follows it.
const QString SimProgram = QStringLiteral(TESSARO_BINARY_DIR "/simulator/tessaro-sim");

// A running simulator and the endpoints it announced.
struct SimProcess
{
    ChildProcess process;
    // Keyed by the first word of each ready line and holding the rest of that line. For the
    // pseudo-terminal the value is the link's path, not an address.
    QMap<QString, QString> endpoints; // "tcp" -> "127.0.0.1:PORT", ...

    // Starts the program and reads stdout lines for up to 10 s, until `expectedLines` distinct
    // kinds are known. Returns false if the process does not start within 5 s or the count is not
    // reached. A repeated kind overwrites its entry and does not raise the count, so only exactly
    // `expectedLines` different kinds pass.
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
            // A 200 ms wait with nothing read just loops again, so the 10 s clock is what ends a
            // silent child.
            if (!process.canReadLine() && !process.waitForReadyRead(200))
                continue;
            while (process.canReadLine()) {
                const QString line = QString::fromUtf8(process.readLine()).trimmed();
                // A line without a space gives -1 here, so both the key and the value become the
                // whole line.
                const int space = line.indexOf(' ');
                endpoints.insert(line.left(space), line.mid(space + 1));
            }
        }
        return endpoints.size() == expectedLines;
    }

    quint16 port(const QString &kind) const { return quint16(endpoints.value(kind).section(':', -1).toUInt()); }

    // Asks the child to terminate and waits for it. The tests read its stderr summary and the
    // state file only after this returns.
    void stop()
    {
        process.terminate();
        process.waitForFinished(5000);
    }

    // Kills a child still running when a test returns early, so no simulator outlives its test.
    ~SimProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(2000);
        }
    }
};

// Builds an Add message as the bytes C1 02, the task id, 00 00, the command code, then the
// parameters. For example, add(0x02, 0x3F) gives C1 02 02 00 00 3F.
QByteArray add(quint8 tid, quint8 code, const QByteArray &params = {})
{
    return QByteArray::fromHex("C102") + char(tid) + QByteArray::fromHex("0000") + char(code) + params;
}

// Sends one Add and collects frames until the asynchronous result of its task arrives.
bool roundTrip(QIODevice &device, quint8 frameId, const QByteArray &message, QByteArray &direct, QByteArray &async)
{
    // The transport wraps the given socket or serial port, so one routine serves both links.
    PTransport31 transport(&device);
    transport.sendCommand(frameId, message);
    direct.clear();
    async.clear();
    QElapsedTimer clock;
    clock.start();
    // Stops at the first asynchronous frame or after 5 s. It does not check which task that frame
    // belongs to, so it suits one outstanding task at a time.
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
    // Succeeds only when both the direct answer under `frameId` and an asynchronous answer
    // arrived.
    return !direct.isEmpty() && !async.isEmpty();
}

// A host on the register link that keeps every byte it writes and reads.
struct WireClient
{
    QTcpSocket socket;
    // Every encoded frame sent, in order. The trace test compares it byte for byte with the
    // trace's "in" records.
    QByteArray written;
    // Every raw byte read from the socket, before parsing. It must equal the re-encoded "out"
    // records.
    QByteArray received;
    SimFrameParser parser;
    // Frames parsed so far, in arrival order. `waitFor` and `command` refer to them by index.
    QList<SimFrame> frames;
    // Last frame id used; 0 before the first send.
    quint8 frameId = 0;
    // Last task id used; 0 before the first command.
    quint8 tid = 0;

    // Frame IDs run 1..222, like the program's.
    quint8 nextFrameId()
    {
        // 0 becomes 1, 221 becomes 222, and 222 wraps back to 1, so 0 is never produced.
        frameId = quint8(frameId % 222 + 1);
        return frameId;
    }

    bool connectTo(quint16 port)
    {
        socket.connectToHost(QHostAddress::LocalHost, port);
        // Turns off delayed sending on the socket, so each small frame leaves at once. This keeps
        // the paced-line timing from including batching delays.
        socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        return socket.waitForConnected(5000);
    }

    void send(quint8 id, const QByteArray &message)
    {
        const QByteArray frame = PTransport31::encodeFrame(id, message);
        // Recorded before writing, so `written` holds exactly what went onto the socket.
        written += frame;
        socket.write(frame);
        socket.flush();
    }

    // Waits until a frame received from index `from` on passes `wanted`; returns its index or -1.
    int waitFor(int from, const std::function<bool(const SimFrame &)> &wanted, int timeoutMs = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            // Frames already parsed are checked first, so a frame that arrived while waiting for
            // an earlier one is not missed.
            for (int i = from; i < frames.size(); ++i)
                if (wanted(frames[i]))
                    return i;
            // After the first pass only newly parsed frames are scanned.
            from = frames.size();
            // The time left is recomputed on each pass, so the whole wait never exceeds
            // `timeoutMs`.
            const int left = int(timeoutMs - clock.elapsed());
            if (left <= 0 || !socket.waitForReadyRead(left))
                return -1;
            const QByteArray bytes = socket.readAll();
            received += bytes;
            parser.feed(bytes, frames);
        }
    }

    // One task from start to end, one frame on the line at a time: Add, its direct and asynchronous answers,
    // Ack and its answer. The asynchronous answer's data, or empty.
    QByteArray command(quint8 code, const QByteArray &params = {})
    {
        // Remembers where this task's answers start, so frames from earlier tasks cannot satisfy
        // the waits below.
        const int from = frames.size();
        // Task ids cycle 1..200: 200 becomes 1.
        tid = quint8(tid % 200 + 1);
        const quint8 addId = nextFrameId();
        send(addId, QByteArray::fromHex("C102") + char(tid) + QByteArray::fromHex("0000") + char(code) + params);
        const quint8 t = tid;
        if (waitFor(from, [addId](const SimFrame &f) { return f.id == addId; }) < 0)
            return {};
        const int async = waitFor(from, [t](const SimFrame &f) {
            // The asynchronous answer belongs to this task when its second data byte equals the
            // task id.
            return f.id == SimFraming::AsyncFrameId && f.data.size() > 1 && quint8(f.data[1]) == t;
        });
        if (async < 0)
            return {};
        // Kept before the Ack, because the Ack's answer extends `frames` and the caller wants the
        // asynchronous data. Callers drop its first two bytes with mid(2).
        const QByteArray result = frames[async].data;
        const quint8 ackId = nextFrameId();
        // The Ack is the bytes C2 and the task id. Its answer is searched only after the
        // asynchronous frame, so it cannot be confused with earlier frames.
        send(ackId, QByteArray::fromHex("C2") + char(t));
        if (waitFor(async + 1, [ackId](const SimFrame &f) { return f.id == ackId; }) < 0)
            return {};
        return result;
    }
};

// Decodes a byte stream with the program's own transport.
QList<QPair<quint8, QByteArray>> decodeWithTransport(const QByteArray &stream)
{
    // The buffer is read-only over the given bytes, so decoding stops at their end when `readData`
    // reports no more.
    QBuffer buffer;
    buffer.setData(stream);
    buffer.open(QIODevice::ReadOnly);
    PTransport31 transport(&buffer);
    QList<QPair<quint8, QByteArray>> out;
    quint8 id = 0;
    QByteArray data;
    while (transport.readData(id, data))
        out.append({id, data});
    return out;
}

} // namespace

class TstSimProcess : public QObject
{
    Q_OBJECT
private slots:
    void helpAndBadArguments();
    void linksAndFirmware();
    void stateKeptBetweenRuns();
    void malformedValues_data();
    void malformedValues();
    void brokenStateFileIsRefusedAndKept();
    void printsARegistrationNumber();
    void ofdStandInAndAddressList();
    void traceRoundTripsThroughTheTransport();
    void pacedLineTakesTheWireTime_data();
    void pacedLineTakesTheWireTime();
};

// The help lists every option and exits 0. Each bad command line exits non-zero without a ready
// line, and a plain file passed as the pty link keeps its content.
void TstSimProcess::helpAndBadArguments()
{
    ChildProcess help;
    help.start(SimProgram, {"--help"});
    QVERIFY(help.waitForFinished(5000));
    QCOMPARE(help.exitCode(), 0);
    const QString text = QString::fromUtf8(help.readAllStandardOutput());
    for (const char *option : {"--tcp",           "--pty",
                               "--http",          "--state",
                               "--tape",          "--password",
                               "--drop",          "--corrupt",
                               "--duplicate",     "--delay",
                               "--close-every",   "--no-async",
                               "--in-progress",   "--errors-as-results",
                               "--preset",        "--refuse",
                               "--stall",         "--paper-out",
                               "--printer-fault", "--error-data",
                               "--ip-list",       "--ofd",
                               "--baud",          "--trace",
                               "--print-rnm"})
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
        ChildProcess bad;
        bad.start(SimProgram, args);
        QVERIFY(bad.waitForFinished(5000));
        QVERIFY2(bad.exitCode() != 0, qPrintable(args.join(' ')));
        // No stdout output means no ready line, so nothing was announced as open.
        QVERIFY(bad.readAllStandardOutput().isEmpty());
    }
    QVERIFY(notes.open(QIODevice::ReadOnly));
    QCOMPARE(notes.readAll(), QByteArray("keep me"));
}

// Three endpoints give three ready lines. TCP and the serial link both speak the same framed
// protocol, and HTTP serves the built-in image.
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
    // Answers here start with A3 for the direct reply and with A6 then the task id for the
    // asynchronous one. For example, task 02 gives A6 02.
    QCOMPARE(quint8(direct[0]), quint8(0xA3));
    QCOMPARE(async.left(3), QByteArray::fromHex("A60244"));
    QVERIFY(roundTrip(socket, 0x03, add(0x03, 0x91, QByteArray::fromHex("31")), direct, async));
    // The answer is A6 03 55 00, then the HTTP endpoint exactly as announced on its ready line,
    // then one NUL byte.
    QCOMPARE(async, QByteArray::fromHex("A6035500") + sim.endpoints.value("http").toLatin1() + QByteArray(1, '\0'));

    // Serial line: the mode password given on the command line.
    QSerialPort port(link);
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    // With --password 1234, the mode request ending in 00 58 gets an A7 answer with other bytes.
    // The same request ending in 12 34 gets A6 05 55 00 00.
    QVERIFY(roundTrip(port, 0x04, add(0x04, 0x56, QByteArray::fromHex("0400000058")), direct, async));
    QCOMPARE(async, QByteArray::fromHex("A704558C00"));
    QVERIFY(roundTrip(port, 0x05, add(0x05, 0x56, QByteArray::fromHex("0400001234")), direct, async));
    QCOMPARE(async, QByteArray::fromHex("A605550000"));
    port.close();

    // HTTP: ranges of the firmware image.
    const QByteArray image = SimHttpServer::builtInImage();
    QNetworkAccessManager net;
    // Waits up to 10 s for the reply to finish. It uses deleteLater rather than delete, so the
    // caller can still read the status, headers and body.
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
    // The program is stopped through `stop`, so the link is expected to be removed by its own
    // shutdown.
    QVERIFY(!QFileInfo::exists(link)); // the link goes with the simulator
}

// A state file written by one run is read back by the next: the mode and a table cell written over
// TCP must both survive.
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
        // The parameters are 0E 00 05, the field byte 01, then the UTF-8 bytes of the literal.
        // Reading the same cell later must return those bytes unchanged.
        QVERIFY(roundTrip(socket, 0x03,
                          add(0x03, 0x50, cell.left(1) + char(0) + cell.mid(2) + char(1) + QByteArray("Праздник")),
                          direct, async));
        QCOMPARE(async, QByteArray::fromHex("A603550000"));
        sim.stop();
        QCOMPARE(sim.process.exitStatus(), QProcess::NormalExit);
        // The summary on stderr counts both commands sent in this run.
        QVERIFY(sim.process.readAllStandardError().contains("2 commands executed"));
    }
    QFile file(state);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    // Mode 4 here is the 04 that opened the mode-change parameters above.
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

// Each row gives a name, the options that follow a valid --tcp, and the option the single error
// line must begin with.
void TstSimProcess::malformedValues_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("option");
    const struct
    {
        const char *name;
        QStringList arguments;
        const char *option;
    } rows[] = {
        {"refusal without a code", {"--refuse", "0x49"}, "--refuse"},
        {"refusal of a command that is no hex", {"--refuse", "0x4G=0x66"}, "--refuse"},
        {"refusal with code 0", {"--refuse", "0x49=0"}, "--refuse"},
        {"refusal of a cell without its field", {"--refuse", "0x46:3.1=0x93"}, "--refuse"},
        {"refusal with a selector the command has not", {"--refuse", "0x49:5=0x66"}, "--refuse"},
        {"stall of a tag that is no number", {"--stall", "0xE8:abc"}, "--stall"},
        {"stall of a tag beyond 16 bits", {"--stall", "0xE9:70000"}, "--stall"},
        {"printer fault 0x67", {"--printer-fault", "0x67"}, "--printer-fault"},
        {"paper out and a printer fault", {"--paper-out", "--printer-fault", "0x68"}, "--printer-fault"},
        {"error data of 4 bytes", {"--error-data", "4"}, "--error-data"},
        {"address list with a broken address", {"--ip-list", "127.0.0.1,1.2.3"}, "--ip-list"},
        {"address list with port 0", {"--ip-list", "127.0.0.1:0"}, "--ip-list"},
        {"OFD on a host name", {"--ofd", "localhost:0"}, "--ofd"},
        {"OFD without a port", {"--ofd", "127.0.0.1"}, "--ofd"},
        {"baud 0", {"--baud", "0"}, "--baud"},
        {"baud with a unit", {"--baud", "9600bps"}, "--baud"},
        {"unknown preset", {"--preset", "demo"}, "--preset"},
        {"trace without a file name", {"--trace", ""}, "--trace"},
        {"registration number for a bad INN", {"--print-rnm", "7704211202"}, "--print-rnm"},
        {"link on a host name", {"--http", "localhost:0"}, "--http"},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << row.arguments << QString::fromLatin1(row.option);
}

void TstSimProcess::malformedValues()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, option);
    ChildProcess sim;
    // A valid --tcp is always given first, so the row's option is the only fault.
    sim.start(SimProgram, QStringList{"--tcp", "127.0.0.1:0"} + arguments);
    QVERIFY(sim.waitForFinished(5000));
    // Exit code 2 is required, not just any failure, for every malformed value.
    QCOMPARE(sim.exitCode(), 2);
    QVERIFY(sim.readAllStandardOutput().isEmpty()); // no ready line: nothing was opened
    const QString error = QString::fromUtf8(sim.readAllStandardError());
    // Exactly one line on stderr: one message and no usage text after it.
    QCOMPARE(error.count('\n'), 1);
    QVERIFY2(error.startsWith("tessaro-sim: " + option), qPrintable(error));
}

// Three bad state files (truncated JSON, an array, and format 7) each stop the program with exit
// code 2. The file's bytes and modification time must be unchanged afterwards.
void TstSimProcess::brokenStateFileIsRefusedAndKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("state.json");
    for (const QByteArray &content : {QByteArray("{ \"format\": 1, \"mode\": "), QByteArray("[1, 2]"),
                                      QByteArray("{\"format\": 7, \"mode\": 4}")}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        // Taken before the run so that any rewrite, even with the same bytes, would show up.
        const QDateTime written = QFileInfo(path).lastModified();
        ChildProcess sim;
        sim.start(SimProgram, {"--tcp", "127.0.0.1:0", "--state", path});
        QVERIFY(sim.waitForFinished(5000));
        QCOMPARE(sim.exitCode(), 2);
        QVERIFY(sim.readAllStandardOutput().isEmpty());
        const QString error = QString::fromUtf8(sim.readAllStandardError());
        // The message must name the file's path.
        QVERIFY2(error.contains(path), qPrintable(error));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
        QCOMPARE(QFileInfo(path).lastModified(), written);
    }
}

// The printed number must equal what SimRnm::make gives for "1", the INN and the factory number.
// With no state file the factory number expected is 10020030; with one, it is taken from the file.
void TstSimProcess::printsARegistrationNumber()
{
    QTemporaryDir dir;
    const QString state = dir.filePath("state.json");
    QFile file(state);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"format": 1, "factoryNumber": 12345678})");
    file.close();
    const struct
    {
        QStringList arguments;
        QByteArray inn;
        quint32 factoryNumber;
    } cases[] = {
        {{"--print-rnm", "500100732259"}, "500100732259", 10020030},
        {{"--print-rnm", "7704211201"}, "7704211201", 10020030},
        {{"--state", state, "--print-rnm", "7704211201"}, "7704211201", 12345678},
    };
    for (const auto &c : cases) {
        ChildProcess sim;
        sim.start(SimProgram, c.arguments);
        QVERIFY(sim.waitForFinished(5000));
        QCOMPARE(sim.exitCode(), 0);
        const QByteArray number = sim.readAllStandardOutput().trimmed();
        QCOMPARE(number, SimRnm::make("1", c.inn, c.factoryNumber));
        QVERIFY(SimRnm::valid(number, c.inn, c.factoryNumber));
    }
    // The literal written above is 40 bytes long, so any rewrite that changes its length fails
    // here.
    QCOMPARE(file.size(), qint64(40)); // printing a number changes no state file
}

void TstSimProcess::ofdStandInAndAddressList()
{
    QTemporaryDir dir;
    const QString state = dir.filePath("state.json");
    QFile file(state);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The registered preset, looking for waiting documents every 100 ms.
    file.write(R"({"format": 1, "tables": {"19": {"1": {"5": "0064"}}}})");
    file.close();
    SimProcess sim;
    QVERIFY(sim.start({"--tcp", "127.0.0.1:0", "--http", "127.0.0.1:0", "--ofd", "127.0.0.1:0", "--ip-list",
                       "127.0.0.1:1,127.0.0.2", "--preset", "registered", "--state", state},
                      3));
    WireClient host;
    QVERIFY(host.connectTo(sim.port("tcp")));
    // The list is the HTTP endpoint followed by the --ip-list entries, joined by commas and ended
    // with one NUL.
    QCOMPARE(host.command(0x91, QByteArray::fromHex("31")), QByteArray::fromHex("A6015500") +
                                                                sim.endpoints.value("http").toLatin1() +
                                                                ",127.0.0.1:1,127.0.0.2" + QByteArray(1, '\0'));

    // Table 19 names the stand-in.
    QCOMPARE(host.command(0x56, QByteArray::fromHex("0400000058")).mid(2), QByteArray::fromHex("550000"));
    // Cell bytes are table, 00, row, field: 13 00 01 01 is table 19, row 1, field 1.
    QCOMPARE(host.command(0x46, QByteArray::fromHex("13000101")).mid(2), QByteArray::fromHex("5500") + "127.0.0.1");
    const quint16 ofdPort = sim.port("ofd");
    QCOMPARE(host.command(0x46, QByteArray::fromHex("13000102")).mid(2),
             QByteArray::fromHex("5500") + char(ofdPort >> 8) + char(ofdPort & 0xFF));

    // A connection test is taken; the registration report gets its ticket.
    QTcpSocket test;
    // This connect and disconnect is the first of the two connections the summary counts.
    test.connectToHost(QHostAddress::LocalHost, ofdPort);
    QVERIFY(test.waitForConnected(5000));
    test.disconnectFromHost();
    host.command(0x48);
    host.command(0x56, QByteArray::fromHex("0600000058"));
    QByteArray status;
    QElapsedTimer clock;
    clock.start();
    // Polls every 20 ms for up to 5 s, until bytes 2..5 of the answer (after its first two bytes)
    // are all zero. On timeout the comparison below fails with the last answer.
    for (;;) {
        status = host.command(0xA4, QByteArray::fromHex("34")).mid(2);
        if (status.mid(2, 4) == QByteArray(4, '\0') || clock.elapsed() > 5000)
            break;
        QThread::msleep(20);
    }
    QCOMPARE(status, QByteArray::fromHex("5500") + QByteArray(13, '\0'));

    sim.stop();
    const QString summary = QString::fromUtf8(sim.process.readAllStandardError());
    // Two connections: the test connection above and the one that delivered the document.
    QVERIFY2(summary.contains("OFD: 2 connections accepted, 1 documents confirmed"), qPrintable(summary));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray documents = QJsonDocument::fromJson(file.readAll()).object().value("documents").toArray();
    QCOMPARE(documents.size(), 1);
    // The state file written at stop must hold the one document, marked as having its ticket.
    QVERIFY(documents[0].toObject().value("ticketReceived").toBool());
}

// Each frame in either direction is one JSON line. Re-encoding the lines must rebuild the exact
// wire bytes, and decoding the wire must rebuild the output records.
void TstSimProcess::traceRoundTripsThroughTheTransport()
{
    QTemporaryDir dir;
    const QString trace = dir.filePath("trace.jsonl");
    SimProcess sim;
    QVERIFY(sim.start({"--tcp", "127.0.0.1:0", "--trace", trace, "--preset", "registered"}, 1));
    WireClient host;
    QVERIFY(host.connectTo(sim.port("tcp")));
    QVERIFY(!host.command(0x3F).isEmpty());
    QVERIFY(!host.command(0x56, QByteArray::fromHex("0400000058")).isEmpty());
    QVERIFY(!host.command(0x46, QByteArray::fromHex("03001002")).isEmpty()); // a text with 0xFD-free CP866
    QVERIFY(!host.command(0x46, QByteArray::fromHex("03000101")).isEmpty());
    // Four commands used frame ids 1..8, so this Req goes out as 9. The wait below starts from
    // frame 0 because no earlier frame has that id.
    host.send(host.nextFrameId(), QByteArray::fromHex("C3FE")); // a Req for no task, and a stuffed byte
    // The lambda reads `host.frameId` when it runs, which is the Req's id.
    QVERIFY(host.waitFor(0, [&host](const SimFrame &f) { return f.id == host.frameId; }) >= 0);
    sim.stop();

    QFile file(trace);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray in;
    QByteArray out;
    QList<QPair<quint8, QByteArray>> outFrames;
    double last = 0;
    int lines = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        QVERIFY(line.endsWith('\n'));
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(line, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // QJsonObject lists keys sorted, so this requires exactly these four keys and no others.
        QCOMPARE(o.keys(), (QStringList{"dir", "hex", "id", "t"}));
        // Timestamps never decrease from one line to the next.
        QVERIFY(o.value("t").toDouble() >= last);
        last = o.value("t").toDouble();
        const QString hex = o.value("hex").toString();
        // The hex text must already be lower case.
        QCOMPARE(hex, hex.toLower());
        const quint8 id = quint8(o.value("id").toInt());
        const QByteArray data = QByteArray::fromHex(hex.toLatin1());
        if (o.value("dir").toString() == "in") {
            in += PTransport31::encodeFrame(id, data);
        } else {
            QCOMPARE(o.value("dir").toString(), QStringLiteral("out"));
            out += PTransport31::encodeFrame(id, data);
            outFrames.append({id, data});
        }
        ++lines;
    }
    // Four commands each give five lines, 4 × 5 = 20, plus the Req and its answer, for 22.
    QCOMPARE(lines, 4 * 5 + 2); // Add, Ack in; direct answer, asynchronous answer, Ack answer out; the Req

    // The trace re-encoded is the wire, byte for byte, both ways; the wire decoded is the trace.
    QCOMPARE(in, host.written);
    QCOMPARE(out, host.received);
    // The program's own decoder must read the received bytes as exactly the traced output frames.
    QCOMPARE(decodeWithTransport(host.received), outFrames);
}

// More commands at the faster rate keep each run long enough to measure.
void TstSimProcess::pacedLineTakesTheWireTime_data()
{
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("commands");
    QTest::newRow("9600") << 9600 << 3;
    QTest::newRow("115200") << 115200 << 30;
}

void TstSimProcess::pacedLineTakesTheWireTime()
{
    QFETCH(int, baud);
    QFETCH(int, commands);
    SimProcess sim;
    QVERIFY(sim.start({"--tcp", "127.0.0.1:0", "--baud", QString::number(baud)}, 1));
    WireClient host;
    QVERIFY(host.connectTo(sim.port("tcp")));
    // Switches to mode 6 before the requisite writes; every write is expected to answer 55 00 00.
    QVERIFY(!host.command(0x56, QByteArray::fromHex("0600000058")).isEmpty());
    // Requisites of 255 bytes: about 300 bytes on the line a task, so that the line's time outweighs the
    // turnaround of the host and of a busy machine.
    // Tag 1009 (the address of settlement) takes 255 bytes.
    const QByteArray requisite = QByteArray::fromHex("000100F103FF00") + QByteArray(255, 'x');
    // A busy machine only ever adds time, so the fastest of three runs is the line's own figure.
    double error = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Counts only the bytes of this attempt, since `written` and `received` grow across
        // attempts.
        const qint64 before = host.written.size() + host.received.size();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < commands; ++i)
            QCOMPARE(host.command(0xE8, requisite).mid(2), QByteArray::fromHex("550000"));
        const double elapsed = clock.nsecsElapsed() / 1e9;
        // Ten bits a byte, every byte of the exchange one after the other.
        const qint64 bytes = host.written.size() + host.received.size() - before;
        // For example, 900 bytes at 9600 baud is 900 × 10 / 9600 = 0.9375 s. An elapsed time of
        // 1.05 s then gives an error of +12 %.
        const double wire = bytes * 10.0 / baud;
        const double runError = (elapsed - wire) / wire;
        qInfo("%d baud: %lld bytes, wire time %.3f s, elapsed %.3f s, pacing error %+.1f %%", baud, bytes, wire,
              elapsed, runError * 100);
        // Keeps the lowest signed error of the attempts so far. A run faster than the wire also
        // counts, and fails if it is more than 20 % under.
        if (attempt == 0 || runError < error)
            error = runError;
        // Stops early once an attempt is within 20 %. Otherwise up to three attempts are made.
        if (qAbs(error) <= 0.20)
            break;
    }
    QVERIFY2(qAbs(error) <= 0.20, qPrintable(QString::number(error)));
}

// A core application without a GUI still provides the event loop that the network replies and
// signal spies need.
QTEST_GUILESS_MAIN(TstSimProcess)
#include "tst_simprocess.moc"
