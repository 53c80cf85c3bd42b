// Frames of the register protocol transport: byte-exact encoding, decoding over real links (loopback TCP and
// a pseudo-terminal opened with QSerialPort), and what happens to every kind of broken input.

#include "src/protocol/ptransport31.h"
#include "tests/support/logcapture.h"
#include "tests/support/loopbacktcppair.h"
#include "tests/support/ptypair.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSerialPort>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// The seed of a random test: a fresh one every run, or TESSARO_TEST_SEED to repeat a run. When the test fails,
// the seed it ran with is printed, so that the failure can be reproduced.
class TestSeed
{
public:
    TestSeed()
    {
        bool given = false;
        // toUInt sets given only when the variable parses as a number; an unset or non-numeric
        // value falls back to a fresh random seed, while a set value of 0 is still used.
        const uint seed = qEnvironmentVariable("TESSARO_TEST_SEED").toUInt(&given);
        m_value = given ? seed : QRandomGenerator::global()->generate();
    }
    // Runs when the test's local goes out of scope, also after a failed check returns early, so
    // the seed is printed for any failure in that test.
    ~TestSeed()
    {
        if (QTest::currentTestFailed())
            qWarning("%s failed with seed %u; TESSARO_TEST_SEED=%u repeats it", QTest::currentTestFunction(), m_value,
                     m_value);
    }
    quint32 value() const { return m_value; }

private:
    quint32 m_value = 0;
};

// One end of a link for the transport, the other end played by the test.
class Link
{
public:
    virtual ~Link() = default;
    // open must succeed before device is used; feed plays the register's side into the link, and
    // drain returns what the transport sent, as seen on the far end within timeoutMs.
    virtual bool open() = 0;
    virtual QIODevice *device() = 0;
    virtual bool feed(const QByteArray &bytes) = 0;
    virtual QByteArray drain(int count, int timeoutMs) = 0;
};

class TcpLink : public Link
{
public:
    bool open() override { return m_pair.open(); }
    QIODevice *device() override { return m_pair.client(); }
    bool feed(const QByteArray &bytes) override
    {
        // A failed write on the peer fails the feed.
        if (!m_pair.writePeer(bytes))
            return false;
        // Let the bytes reach the client's socket, so that the test does not race the kernel.
        return bytes.isEmpty() || m_pair.client()->bytesAvailable() > 0 || m_pair.client()->waitForReadyRead(1000);
    }
    QByteArray drain(int count, int timeoutMs) override { return m_pair.readPeer(count, timeoutMs); }
    // Exposed so that a test can reach the peer socket and disconnect it.
    LoopbackTcpPair &pair() { return m_pair; }

private:
    LoopbackTcpPair m_pair;
};

class PtyLink : public Link
{
public:
    bool open() override
    {
        // Without a usable pseudo-terminal pair, open fails and so does the test that needs it.
        if (!m_pty.isValid())
            return false;
        // The serial port opens on the path the pair gives, while the test writes and reads on the
        // master side; reset replaces a port from an earlier open.
        m_port.reset(new QSerialPort(m_pty.portPath()));
        return m_port->open(QIODevice::ReadWrite);
    }
    QIODevice *device() override { return m_port.get(); }
    bool feed(const QByteArray &bytes) override { return m_pty.writeMaster(bytes); }
    QByteArray drain(int count, int timeoutMs) override { return m_pty.readMaster(count, timeoutMs); }
    // Exposed so that a test can close the port from a timer.
    QSerialPort *port() { return m_port.get(); }
    // Deletes the port, as a worker stopping in the middle of a read would.
    void dropPort() { m_port.reset(); }

private:
    PtyPair m_pty;
    std::unique_ptr<QSerialPort> m_port;
};

std::unique_ptr<Link> makeLink(const QString &kind)
{
    // Any kind other than "tcp", including an unknown name, gives a pseudo-terminal link.
    if (kind == QLatin1String("tcp"))
        return std::make_unique<TcpLink>();
    return std::make_unique<PtyLink>();
}

const QStringList linkKinds{QStringLiteral("tcp"), QStringLiteral("pty")};

QByteArray hex(const char *text)
{
    // fromHex skips characters that are not hex digits, so a literal may contain spaces, as in
    // traceObserverHearsEveryFrame.
    return QByteArray::fromHex(text);
}

// Plain bit-by-bit CRC-8 (poly 0x31, init 0xFF, MSB first), independent of the table the transport uses.
quint8 referenceCrc(const QByteArray &bytes)
{
    quint8 crc = 0xFF;
    for (const char c : bytes) {
        crc ^= static_cast<quint8>(c);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x80) ? static_cast<quint8>((crc << 1) ^ 0x31) : static_cast<quint8>(crc << 1);
    }
    return crc;
}

// Reads frames until readData returns false, whether at the end of the buffer or at a frame it
// rejects, and joins their data; ids, when given, gets one id per frame read.
QByteArray decodeAll(const QByteArray &wire, QList<quint8> *ids = nullptr)
{
    QBuffer buffer;
    buffer.setData(wire);
    buffer.open(QIODevice::ReadOnly);
    PTransport31 transport(&buffer);
    QByteArray all;
    quint8 id = 0;
    QByteArray data;
    while (transport.readData(id, data)) {
        all += data;
        if (ids)
            ids->append(id);
    }
    return all;
}

} // namespace

class TestPTransport31 : public QObject
{
    Q_OBJECT

private slots:
    void crc();
    void examples_data();
    void examples();
    void escapeLookalikesAndStuffedCrc();
    void randomRoundTrips();
    void hexDump();
    void failures_data();
    void failures();
    void deviceClosedDuringBody_data();
    void deviceClosedDuringBody();
    void vanishedSerialPort();
    void nothingSentToClosedDevice_data();
    void nothingSentToClosedDevice();
    void traceObserverHearsEveryFrame();
};

void TestPTransport31::crc()
{
    // A fixed check string first, then 500 random inputs of 0 to 63 bytes from the fixed seed 7,
    // so any mismatch with the reference repeats on every run.
    QCOMPARE(int(PTransport31::crc8("123456789")), 0xF7);
    QRandomGenerator random(7);
    for (int n = 0; n < 500; ++n) {
        QByteArray bytes(int(random.bounded(64)), Qt::Uninitialized);
        for (char &c : bytes)
            c = char(random.bounded(256));
        QCOMPARE(int(PTransport31::crc8(bytes)), int(referenceCrc(bytes)));
    }
}

void TestPTransport31::examples_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("wire");

    struct Example
    {
        const char *name;
        int id;
        const char *data;
        const char *wire;
    };
    // Each example runs on three carriers, a QBuffer, loopback TCP and a pseudo-terminal, giving
    // twelve rows.
    const Example examples[] = {
        {"command", 0x02, "c102020000a5", "fe060002c102020000a5d7"},
        {"one byte", 0x04, "c4", "fe010004c481"},
        {"stuffed data", 0x05, "fefd", "fe020005fdeefdedf3"},
        {"stuffed crc", 0x01, "c3a9", "fe020001c3a9fdee"},
    };
    for (const QString &link : {QStringLiteral("buffer"), QStringLiteral("tcp"), QStringLiteral("pty")}) {
        for (const Example &e : examples) {
            QTest::addRow("%s: %s", qPrintable(link), e.name) << link << e.id << hex(e.data) << hex(e.wire);
        }
    }
}

void TestPTransport31::examples()
{
    QFETCH(QString, link);
    QFETCH(int, id);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, wire);

    // The pure encoder is checked first, independently of any device.
    QCOMPARE(PTransport31::encodeFrame(quint8(id), data).toHex(' '), wire.toHex(' '));

    // Seeded with values that no example holds, so a read that leaves them unchanged is caught.
    quint8 gotId = 0xAA;
    QByteArray gotData("junk");
    if (link == QLatin1String("buffer")) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        PTransport31(&out).sendCommand(quint8(id), data);
        QCOMPARE(out.data().toHex(' '), wire.toHex(' '));

        QBuffer in;
        in.setData(wire);
        in.open(QIODevice::ReadOnly);
        QVERIFY(PTransport31(&in).readData(gotId, gotData));
    } else {
        auto l = makeLink(link);
        QVERIFY(l->open());
        PTransport31(l->device()).sendCommand(quint8(id), data);
        // The socket writes from the event loop or a wait, so the frame is flushed before the far
        // end is drained.
        if (auto *socket = qobject_cast<QTcpSocket *>(l->device()))
            socket->waitForBytesWritten(1000);
        // Asks for one byte more than the frame within 300 ms, so any extra byte the transport
        // sent would show in the comparison.
        QCOMPARE(l->drain(wire.size() + 1, 300).toHex(' '), wire.toHex(' '));

        QVERIFY(l->feed(wire));
        // A new transport on the same device reads the frame fed back, so decoding is checked on
        // the real link as well.
        QVERIFY(PTransport31(l->device()).readData(gotId, gotData));
    }
    QCOMPARE(int(gotId), id);
    QCOMPARE(gotData.toHex(' '), data.toHex(' '));
}

void TestPTransport31::escapeLookalikesAndStuffedCrc()
{
    // Plain data that looks like escape pairs is stuffed itself and comes back unchanged.
    for (const QByteArray &data : {hex("fded"), hex("fdee")}) {
        const QByteArray frame = PTransport31::encodeFrame(0x03, data);
        // Seven bytes cover the start of the frame and the stuffed data; the CRC after them is
        // left to the round trip below.
        QCOMPARE(frame.mid(0, 7).toHex(' '), (hex("fe020003fded") + data.mid(1)).toHex(' '));
        QList<quint8> ids;
        QCOMPARE(decodeAll(frame, &ids).toHex(' '), data.toHex(' '));
        QCOMPARE(ids, QList<quint8>{0x03});
    }

    // A CRC of FD or FE travels as two bytes that the length does not count.
    for (const quint8 wanted : {quint8(0xFD), quint8(0xFE)}) {
        QByteArray data(2, '\0');
        bool found = false;
        // Tries all 65536 two-byte values for data with both bytes below FD whose CRC, taken over
        // id 0x07 and the data, equals the wanted byte.
        for (int v = 0; v < 0x10000 && !found; ++v) {
            data[0] = char(v >> 8);
            data[1] = char(v & 0xFF);
            if (quint8(data[0]) < 0xFD && quint8(data[1]) < 0xFD && referenceCrc(QByteArray(1, 0x07) + data) == wanted)
                found = true;
        }
        QVERIFY(found);
        const QByteArray frame = PTransport31::encodeFrame(0x07, data);
        // 3 + 1 + 2 + 2 counts two bytes for the CRC where one would do, while the byte at index 1
        // still reads 2, the data length alone.
        QCOMPARE(frame.size(), 3 + 1 + 2 + 2);
        QCOMPARE(int(quint8(frame.at(1))), 2);
        QCOMPARE(frame.right(2).toHex(), hex(wanted == 0xFD ? "fded" : "fdee").toHex());
        QCOMPARE(decodeAll(frame).toHex(), data.toHex());
    }
}

void TestPTransport31::randomRoundTrips()
{
    const TestSeed seed;
    QRandomGenerator random(seed.value());
    // Lengths at the edges first, empty, one byte, both sides of 128 and both ends of
    // maxDataLength, then 60 random lengths up to maxDataLength inclusive.
    QList<int> lengths{0, 1, 127, 128, 129, PTransport31::maxDataLength - 1, PTransport31::maxDataLength};
    for (int n = 0; n < 60; ++n)
        lengths.append(int(random.bounded(PTransport31::maxDataLength + 1)));

    QByteArray wire;
    QList<quint8> sentIds;
    QByteArray sentData;
    QList<QByteArray> frames;
    for (const int length : lengths) {
        // IDs over the whole accepted range; data rich in the bytes that need stuffing.
        const quint8 id = random.bounded(8) == 0 ? PTransport31::asyncFrameId : quint8(random.bounded(0xE0));
        QByteArray data(length, Qt::Uninitialized);
        for (char &c : data) {
            const quint32 r = random.bounded(8);
            // r 0 to 3 gives FB to FE, r 4 gives ED or EE, and r 5 to 7 any byte, so at least half
            // of all bytes fall in FB to FE.
            c = r < 4 ? char(0xFB + r) : r == 4 ? char(0xED + random.bounded(2)) : char(random.bounded(256));
        }
        sentIds.append(id);
        sentData += data;
        frames.append(PTransport31::encodeFrame(id, data));
        wire += frames.last();
    }

    // Every frame alone, and all of them back to back in one stream.
    for (int i = 0; i < frames.size(); ++i) {
        QList<quint8> ids;
        const QByteArray decoded = decodeAll(frames.at(i), &ids);
        // Each frame decoded alone must yield exactly one id, its own, and data of the length it
        // was built with.
        QVERIFY2(ids == QList<quint8>{sentIds.at(i)}, qPrintable(QStringLiteral("frame %1").arg(i)));
        QCOMPARE(decoded.size(), lengths.at(i));
    }
    QList<quint8> ids;
    // The same frames back to back in one stream must decode to the same ids in order and the same
    // data joined.
    const QByteArray decoded = decodeAll(wire, &ids);
    QCOMPARE(ids, sentIds);
    QVERIFY(decoded == sentData);
}

void TestPTransport31::hexDump()
{
    // The empty case returns a fixed message, not an empty dump.
    QCOMPARE(PTransport31::hexDump(QByteArray()), QStringLiteral("Byte array is empty"));
    // Rows hold sixteen bytes in two groups of eight; the three bytes given leave thirteen
    // missing, padded as 5 * 3 spaces, one for the group gap and 8 * 3, so the text column lines
    // up.
    QCOMPARE(PTransport31::hexDump(hex("fe0100")), QStringLiteral("Bytearrray size = 3 FE 01 00 ") +
                                                       QString(5 * 3 + 1 + 8 * 3, ' ') + QStringLiteral(" ..."));
    const QByteArray text = QByteArray("ABCDEFGHIJKLMNOPQ") + '\x01';
    // Eighteen bytes make two rows; the second is indented by 15 spaces and padded for its
    // fourteen missing bytes, and the unprintable 0x01 shows as a dot.
    QCOMPARE(
        PTransport31::hexDump(text),
        QStringLiteral("Bytearrray size = 18 41 42 43 44 45 46 47 48  49 4A 4B 4C 4D 4E 4F 50  ABCDEFGHIJKLMNOP\n") +
            QString(15, ' ') + QStringLiteral("51 01 ") + QString(6 * 3 + 1 + 8 * 3, ' ') + QStringLiteral(" Q."));
}

void TestPTransport31::failures_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<int>("minMs");

    // good and goodData are the first example's frame and its data; many rows append good after
    // broken input to show the read recovers on it.
    const QByteArray good = hex("fe060002c102020000a5d7");
    const QByteArray goodData = hex("c102020000a5");
    const QStringList none;
    // The line the transport logs for a rejected frame, with the length and the id in decimal.
    const auto lenError = [](int len, int id) {
        return QStringLiteral("ERROR: LEN= %1 ID= %2").arg(len).arg(id);
    };

    // Each row gives the input, whether readData succeeds, the id and data it leaves, the exact
    // log lines, and minMs, the least time the read must take; only the two cut rows wait, 190 ms,
    // for bytes that never come.
    for (const QString &link : linkKinds) {
        // Returns the new row's stream, so each row below can stream its seven values.
        const auto row = [&](const char *name) {
            return &QTest::addRow("%s: %s", qPrintable(link), name);
        };
        *row("silence") << link << QByteArray() << false << 0 << QByteArray() << none << 0;
        *row("garbage only") << link << hex("0011fdee7f") << false << 0 << QByteArray() << none << 0;
        *row("garbage before frame") << link << hex("0011fdee7f") + good << true << 2 << goodData << none << 0;
        *row("async frame id") << link << PTransport31::encodeFrame(0xF0, "\x01") << true << 0xF0 << QByteArray("\x01")
                               << none << 0;
        *row("zero length") << link << hex("fe000009") + char(referenceCrc(hex("09"))) << true << 9 << QByteArray()
                            << none << 0;
        *row("cut in header") << link << hex("fe06") << false << 0 << QByteArray() << none << 190;
        *row("cut in body") << link << good.left(7) << false << 2 << QByteArray() << none << 190;
        *row("unknown frame id") << link << hex("fe0100e5c481") << false << 0xE5 << QByteArray()
                                 << QStringList{lenError(1, 0xE5)} << 0;
        *row("LEN0 over 0x7F") << link << hex("fe800002c1") << false << 2 << QByteArray()
                               << QStringList{lenError(128, 2)} << 0;
        *row("LEN1 over 0x7E") << link << hex("fe007f02c1") << false << 2 << QByteArray() << QStringList{lenError(0, 2)}
                               << 0;
        *row("stray escape") << link << hex("fe020005fd41c4") << false << 5 << QByteArray()
                             << QStringList{PTransport31::hexDump(hex("fd2a")), lenError(2, 5)} << 0;
        *row("endless escapes") << link << hex("fe010002") + QByteArray(100, '\xfd') << false << 2 << QByteArray()
                                << QStringList{PTransport31::hexDump(hex("fd2a2a")), lenError(1, 2)} << 0;
        *row("crc mismatch") << link << good.left(good.size() - 1) + '\xd8' << false << 2 << QByteArray()
                             << QStringList{PTransport31::hexDump(hex("02c12a2a2a2a2a"))} << 0;
        // Nothing tells which request a broken answer answers: whatever follows its header is masked in the dump,
        // as a secret cell's value would be.
        const QByteArray secretAnswer = PTransport31::encodeFrame(0xF0, hex("a60555008642fd"));
        *row("broken answer: crc mismatch")
            << link << secretAnswer.left(secretAnswer.size() - 1) + '\x01' << false << 0xF0 << QByteArray()
            << QStringList{PTransport31::hexDump(hex("f0a60555002a2a2a2a"))} << 0;
        *row("broken answer: start byte in the value")
            << link << hex("fe0600f0a355008642") + good << true << 2 << goodData
            << QStringList{PTransport31::hexDump(hex("a355002a2a")), lenError(6, 0xF0)} << 0;
        *row("broken answer: bad escape in the value")
            << link << hex("fe0500f0a35500fd41c4") << false << 0xF0 << QByteArray()
            << QStringList{PTransport31::hexDump(hex("a355002a2a")), lenError(5, 0xF0)} << 0;
        // A frame broken off by the next start byte costs only itself.
        *row("next frame inside body") << link << good.left(7) + good << true << 2 << goodData
                                       << QStringList{PTransport31::hexDump(hex("c12a2a")), lenError(6, 2)} << 0;
        *row("next frame inside header") << link << hex("fe06") + good << true << 2 << goodData
                                         << QStringList{lenError(6, 0)} << 0;
        *row("two broken frames then a good one")
            << link << hex("fe0300") + good.left(5) + good << true << 2 << goodData
            << QStringList{lenError(3, 0xFE), PTransport31::hexDump(hex("c1")), lenError(6, 2)} << 0;
    }
}

void TestPTransport31::failures()
{
    QFETCH(QString, link);
    QFETCH(QByteArray, input);
    QFETCH(bool, ok);
    QFETCH(int, id);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, log);
    QFETCH(int, minMs);

    auto l = makeLink(link);
    QVERIFY(l->open());
    // The whole input is fed before the read starts, so the transport finds it all waiting.
    QVERIFY(l->feed(input));

    quint8 gotId = 0xAA;
    QByteArray gotData("junk");
    QElapsedTimer clock;
    bool result = false;
    QStringList lines;
    {
        // Lines are collected while the capture is active; the elapsed time is taken only after it
        // ends.
        LogCapture capture;
        clock.start();
        result = PTransport31(l->device()).readData(gotId, gotData);
        lines = LogCapture::lines();
    }
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(result, ok);
    QCOMPARE(int(gotId), id);
    // A failing read still empties data and leaves the id of the last header it reached, which is
    // what the rows expect.
    QCOMPARE(gotData.toHex(' '), data.toHex(' '));
    QCOMPARE(lines, log);
    // Silence ends the read after the protocol's waits, never much later.
    QVERIFY2(elapsed >= minMs, qPrintable(QString::number(elapsed)));
    QVERIFY2(elapsed < minMs + 2000, qPrintable(QString::number(elapsed)));

    // Whatever the broken input left behind, the next frame is read normally.
    QVERIFY(l->feed(hex("fe010004c481")));
    QVERIFY(PTransport31(l->device()).readData(gotId, gotData));
    QCOMPARE(int(gotId), 4);
    QCOMPARE(gotData.toHex(), QByteArray("c4"));
}

void TestPTransport31::deviceClosedDuringBody_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("log");
    // The serial wait lets the worker's queued calls run, so a stop can close the port mid-frame.
    QTest::newRow("pty: port closed by a queued call") << QStringLiteral("pty") << QStringList{"ERROR: LEN= 6 ID= 2"};
    // A socket whose peer went away stays open for what is left in it: the read simply finds no more bytes.
    QTest::newRow("tcp: peer disconnected") << QStringLiteral("tcp") << QStringList();
}

void TestPTransport31::deviceClosedDuringBody()
{
    QFETCH(QString, link);
    QFETCH(QStringList, log);

    auto l = makeLink(link);
    QVERIFY(l->open());
    // Only the start of a frame is fed, so the read is still waiting inside the body when the
    // device goes away.
    QVERIFY(l->feed(hex("fe060002c102")));
    if (link == QLatin1String("pty")) {
        QSerialPort *port = static_cast<PtyLink *>(l.get())->port();
        // The close is queued 50 ms ahead on the port's own thread, so it can only run while the
        // transport's wait processes events.
        QTimer::singleShot(50, port, [port] { port->close(); });
    } else {
        static_cast<TcpLink *>(l.get())->pair().peer()->disconnectFromHost();
    }

    quint8 id = 0;
    QByteArray data;
    QElapsedTimer clock;
    LogCapture capture;
    clock.start();
    QVERIFY(!PTransport31(l->device()).readData(id, data));
    // The read must give up within a second of starting, whichever way the device went away.
    QVERIFY(clock.elapsed() < 1000);
    QCOMPARE(LogCapture::lines(), log);
    // The port closed by the timer is still closed after the read.
    if (link == QLatin1String("pty"))
        QVERIFY(!l->device()->isOpen());
}

void TestPTransport31::vanishedSerialPort()
{
    PtyLink link;
    QVERIFY(link.open());
    QVERIFY(link.feed(hex("fe060002c102")));
    // The QPointer turns null once dropPort deletes the port, which lets the test see that the
    // deletion happened during the read.
    QPointer<QSerialPort> port = link.port();
    QTimer::singleShot(50, [&link] { link.dropPort(); });

    // Every call after the first read runs with the port gone: readData and waitForData are
    // expected false, and sendCommand only has to return.
    PTransport31 transport(port);
    quint8 id = 0;
    QByteArray data;
    QVERIFY(!transport.readData(id, data));
    QVERIFY(port.isNull());
    QVERIFY(!transport.readData(id, data));
    QVERIFY(!transport.waitForData(10));
    transport.sendCommand(1, "x");
}

void TestPTransport31::nothingSentToClosedDevice_data()
{
    QTest::addColumn<QString>("link");
    for (const QString &link : linkKinds)
        QTest::newRow(qPrintable(link)) << link;
}

void TestPTransport31::nothingSentToClosedDevice()
{
    QFETCH(QString, link);
    auto l = makeLink(link);
    QVERIFY(l->open());

    // Too long for the length fields: refused as a whole rather than sent with wrong lengths.
    {
        LogCapture capture;
        // One byte over maxDataLength is refused whole and logged with length 16256 and id 1.
        PTransport31(l->device()).sendCommand(1, QByteArray(PTransport31::maxDataLength + 1, 'x'));
        QCOMPARE(LogCapture::lines(), QStringList{"ERROR: LEN= 16256 ID= 1"});
    }
    // Gives a socket time to flush anything it was handed, so the empty drain below proves nothing
    // was written.
    if (auto *socket = qobject_cast<QAbstractSocket *>(l->device()))
        socket->waitForBytesWritten(200);
    QCOMPARE(l->drain(1, 200), QByteArray());

    l->device()->close();
    // A closed device gets nothing: the far end still reads no byte within 300 ms.
    PTransport31(l->device()).sendCommand(1, "abc");
    QCOMPARE(l->drain(1, 300), QByteArray());

    // With no device at all, sendCommand returns quietly and readData returns false.
    PTransport31 noDevice(nullptr);
    noDevice.sendCommand(1, "abc");
    quint8 id = 0;
    QByteArray data;
    QVERIFY(!noDevice.readData(id, data));
}

void TestPTransport31::traceObserverHearsEveryFrame()
{
    // The trace hears the frames as they are, secrets included (it masks them itself), and the broken ones as
    // the bytes read.
    QList<FrTraceFrame> frames;
    const FrTraceObserver observe = [&frames](const FrTraceFrame &frame) {
        frames.append(frame);
    };
    // fromHex skips the space in the literal, so the data is eleven bytes.
    const QByteArray modeEntry = hex("c10205000056040000 0058");
    QBuffer sent;
    QVERIFY(sent.open(QIODevice::WriteOnly));
    PTransport31(&sent, observe).sendCommand(7, modeEntry);
    // The observer does not change what is written to the device.
    QCOMPARE(sent.data().toHex(' '), PTransport31::encodeFrame(7, modeEntry).toHex(' '));

    QBuffer received;
    // A good frame, the stray-escape frame from the failures rows, and an async frame, in that
    // order.
    received.setData(PTransport31::encodeFrame(2, hex("a1")) + hex("fe020005fd41c4") +
                     PTransport31::encodeFrame(0xF0, hex("a60555008642")));
    QVERIFY(received.open(QIODevice::ReadOnly));
    PTransport31 transport(&received, observe);
    quint8 id = 0;
    QByteArray data;
    // Loops on what the buffer holds rather than on readData's result, since the broken frame in
    // the middle returns false without being the end.
    while (received.bytesAvailable() > 0)
        transport.readData(id, data);

    QStringList seen;
    for (const FrTraceFrame &frame : qAsConst(frames)) {
        // Every frame heard carries a positive timestamp.
        QVERIFY(frame.usecs > 0);
        seen << QStringLiteral("%1 %2 %3 %4")
                    .arg(frame.direction == FrTraceFrame::ToRegister ? ">" : "<")
                    .arg(frame.id)
                    .arg(frame.broken ? "broken" : "frame", QString::fromLatin1(frame.data.toHex(' ')));
    }
    // The broken frame is heard with the id 5 and the two bytes read before it broke; the async
    // frame's data is heard in full, not masked.
    QCOMPARE(seen, QStringList({"> 7 frame c1 02 05 00 00 56 04 00 00 00 58", "< 2 frame a1", "< 5 broken fd 41",
                                "< 240 frame a6 05 55 00 86 42"}));
}

// No widgets are built, but sockets, the serial port and timers need an event loop, which the core
// application provides.
QTEST_GUILESS_MAIN(TestPTransport31)
#include "tst_ptransport31.moc"
