// Device-side framing: the reference frames in both directions, stuffing, and every way a frame is refused.
#include "simulator/simframing.h"

#include <QtTest>

class TstSimFraming : public QObject
{
    Q_OBJECT
private slots:
    void referenceFrames_data();
    void referenceFrames();
    void crcCheckValue();
    void frameSplitAcrossReads();
    void rejectedFrames_data();
    void rejectedFrames();
    void startByteInsideFrameBeginsANewOne();
    void largestLength();
};

// Wire layout, traced from the add row: start byte FE, length 06 00, frame ID 02, six data bytes,
// CRC D7. Inside a frame FE travels as FD EE and FD as FD ED; the stuffed crc row shows that the
// CRC byte is stuffed the same way.
void TstSimFraming::referenceFrames_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("add") << 0x02 << QByteArray::fromHex("C10202 0000A5")
                         << QByteArray::fromHex("FE060002C102020000A5D7");
    QTest::newRow("abort") << 0x04 << QByteArray::fromHex("C4") << QByteArray::fromHex("FE010004C481");
    QTest::newRow("stuffed data") << 0x05 << QByteArray::fromHex("FEFD") << QByteArray::fromHex("FE020005FDEEFDEDF3");
    QTest::newRow("stuffed crc") << 0x01 << QByteArray::fromHex("C3A9") << QByteArray::fromHex("FE020001C3A9FDEE");
    QTest::newRow("escape pairs as data")
        << 0x07 << QByteArray::fromHex("FDEDFDEE") << QByteArray::fromHex("FE040007FDEDEDFDEDEEE6");
    QTest::newRow("empty") << 0x09 << QByteArray() << QByteArray::fromHex("FE00000924");
    QTest::newRow("async id") << 0xF0 << QByteArray::fromHex("A60344") << QByteArray::fromHex("FE0300F0A6034453");
}

void TstSimFraming::referenceFrames()
{
    QFETCH(int, id);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, wire);
    QCOMPARE(SimFraming::encode(quint8(id), data), wire);
    // Only the start byte may be 0xFE on the wire.
    QCOMPARE(wire.count(char(0xFE)), 1);

    SimFrameParser parser;
    QList<SimFrame> frames;
    parser.feed(QByteArray::fromHex("0011FF") + wire, frames); // leading garbage is skipped
    QCOMPARE(frames.size(), 1);
    QCOMPARE(int(frames[0].id), id);
    QCOMPARE(frames[0].data, data);
    QCOMPARE(parser.rejectedFrames(), quint64(0));
}

void TstSimFraming::crcCheckValue()
{
    // 0xF7 is the CRC of the usual nine-digit check string.
    QCOMPARE(SimFraming::crc8("123456789"), quint8(0xF7));
}

void TstSimFraming::frameSplitAcrossReads()
{
    const QByteArray a = SimFraming::encode(0x11, QByteArray::fromHex("C1020300003FFEFD"));
    const QByteArray b = SimFraming::encode(0x12, QByteArray::fromHex("C203"));
    const QByteArray stream = a + b;
    SimFrameParser parser;
    QList<SimFrame> frames;
    // Feeding one byte at a time shows that the parser keeps a partial frame across feed calls,
    // including an escape pair split between two calls.
    for (char c : stream)
        parser.feed(QByteArray(1, c), frames);
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames[0].data, QByteArray::fromHex("C1020300003FFEFD"));
    QCOMPARE(int(frames[1].id), 0x12);
}

void TstSimFraming::rejectedFrames_data()
{
    QTest::addColumn<QByteArray>("wire");
    // Both bad frames start from the valid add frame: changing the last byte breaks the CRC, and
    // changing data byte 6 leaves the stored CRC no longer matching.
    const QByteArray good = QByteArray::fromHex("FE060002C102020000A5D7");
    QByteArray badCrc = good;
    badCrc[badCrc.size() - 1] = char(0xD8);
    QByteArray badData = good;
    badData[6] = char(0x03);
    QTest::newRow("crc") << badCrc;
    QTest::newRow("changed data byte") << badData;
    // Each length byte has its own limit, 0x7F for the first and 0x7E for the second.
    QTest::newRow("len0 over 0x7F") << QByteArray::fromHex("FE800002C4AA");
    QTest::newRow("len1 over 0x7E") << QByteArray::fromHex("FE017F02C4AA");
    QTest::newRow("id 0xE5") << QByteArray::fromHex("FE0100E5C4AA");
    QTest::newRow("bad escape") << QByteArray::fromHex("FE020005FD01FDEDF3");
}

void TstSimFraming::rejectedFrames()
{
    QFETCH(QByteArray, wire);
    SimFrameParser parser;
    QList<SimFrame> frames;
    // A good frame right after the bad one is still read.
    parser.feed(wire + QByteArray::fromHex("FE010004C481"), frames);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].data, QByteArray::fromHex("C4"));
    // Each refused frame adds one to rejectedFrames.
    QCOMPARE(parser.rejectedFrames(), quint64(1));
}

void TstSimFraming::startByteInsideFrameBeginsANewOne()
{
    // A frame cut off in the middle is lost, and the start byte that interrupts it opens the next frame.
    const QByteArray cut = QByteArray::fromHex("FE060002C10202");
    SimFrameParser parser;
    QList<SimFrame> frames;
    parser.feed(cut + QByteArray::fromHex("FE010004C481"), frames);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(int(frames[0].id), 4);
    // The cut-off frame counts as one rejected frame.
    QCOMPARE(parser.rejectedFrames(), quint64(1));
}

void TstSimFraming::largestLength()
{
    // MaxLength is 16255, which the header stores as 7F 7E: 0x7F + 0x7E × 128 = 127 + 16128 =
    // 16255.
    QByteArray data(SimFraming::MaxLength, char(0xFE));
    const QByteArray wire = SimFraming::encode(0x20, data);
    // Every data byte travels as a pair; the CRC of this frame is 0xFC.
    QCOMPARE(wire.size(), 4 + 2 * 16255 + 1);
    QCOMPARE(wire.left(6).toHex(' '), QByteArray("fe 7f 7e 20 fd ee"));
    QCOMPARE(wire.right(3).toHex(' '), QByteArray("fd ee fc"));
    SimFrameParser parser;
    QList<SimFrame> frames;
    parser.feed(wire, frames);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].data, data);
}

QTEST_GUILESS_MAIN(TstSimFraming)
#include "tst_simframing.moc"
