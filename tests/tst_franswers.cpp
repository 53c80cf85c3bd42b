/*
 * Qt Test suite for the decoders of cash register answers. Each test builds a decoder from a byte
 * array and compares its accessors with expected field values, error codes and display texts. Most
 * inputs pass through ExactBytes, so each decode reads a heap block with nothing behind it. Many
 * tests also walk every prefix of a valid payload, plus a few spare bytes, to pin down the length
 * at which each field appears. Data-driven slots read columns filled by their _data twin, and a
 * last test replays a stored fuzzer corpus through one decoding entry point.
 */
#include "src/protocol/franswers.h"
#include "src/protocol/frrefusal.h"
#include "tests/fuzz/answersfuzzinput.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QPair>
#include <QTest>
#include <QVector>

#include <cstring>
#include <memory>

namespace {

// The bytes in a heap block of exactly their size, with no terminator behind them, so that the sanitizer
// build catches a decoder reading one byte too far.
class ExactBytes
{
public:
    // Copies the source into an owned block of exactly source.size() bytes, then wraps that block
    // with fromRawData, so m_bytes points at it without copying and has no terminator after it.
    explicit ExactBytes(const QByteArray &source)
        : m_storage(new char[size_t(source.size())])
    {
        // For an empty source the block has zero length and there is nothing to copy, so memcpy is
        // skipped and the view below is simply empty.
        if (!source.isEmpty())
            std::memcpy(m_storage.get(), source.constData(), size_t(source.size()));
        // fromRawData does not take ownership, so the view is only valid while m_storage holds the
        // block.
        m_bytes = QByteArray::fromRawData(m_storage.get(), source.size());
    }
    // The reference points into this object and dangles once the ExactBytes is destroyed, so
    // decoders must be built while it is alive.
    const QByteArray &bytes() const { return m_bytes; }

private:
    // Declared before m_bytes, so it is destroyed after it: the non-owning view goes away before
    // the block it points at is freed.
    std::unique_ptr<char[]> m_storage;
    QByteArray m_bytes;
};

// Builds a byte array from integer literals so that values from 0x80 to 0xFF can be written
// without casts; for example {0x55, 0x00} gives the two bytes 55 00.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

// 0x44, state values 12 and 34, 5 March 2024 10:20:30, every flag but the unused bits 2 and 4,
// factory number 12345678, three unread bytes, mode byte 0x23.
const QByteArray statePayload =
    bytes({0x44, 0x12, 0x34, 0x24, 0x03, 0x05, 0x10, 0x20, 0x30, 0xEB, 0x12, 0x34, 0x56, 0x78, 0x99, 0x99, 0x99, 0x23});

// 0x55, success, phase 3, open receipt, data received, unread byte, warnings 0x81, 5 March 2024 10:20,
// FN number "99990789" padded with zero bytes, last document number 0x12345678 little-endian.
QByteArray fnStatePayload()
{
    // The first two bytes are the answer byte and the error code; the tests count data offsets
    // from index 2. Date parts here are plain binary, so 24, 3 and 5 are read as 2024, March and
    // day 5, unlike the hex-written digits of statePayload.
    QByteArray payload = bytes({0x55, 0x00, 0x03, 0x04, 0x01, 0xAA, 0x81, 24, 3, 5, 10, 20});
    // The FN number field takes 16 bytes at indices 12 to 27: eight digits followed by eight zero
    // bytes.
    QByteArray number("99990789");
    number.append(QByteArray(8, '\0'));
    payload.append(number);
    // The last document number takes indices 28 to 31, giving 12 + 16 + 4 = 32 bytes in all, the
    // size fnStateEveryLength checks.
    payload.append(bytes({0x78, 0x56, 0x34, 0x12}));
    return payload;
}

// No 0x55 marker here: byte 0 is the error code, then protocol version 3, device type 1, model 7,
// two mode bytes at indices 4 and 5, five version bytes at 6 to 10, and the device name from index
// 11, 16 bytes in all.
const QByteArray typePayload = bytes({0x00, 0x03, 0x01, 0x07, 0x0A, 0x0B, 0x01, 0x02, 0x03, 0x04, 0x05}) + "VARKO";

} // namespace

// One private slot per test. QTest runs them in declaration order, and each slot whose name ends
// in _data fills the columns for the slot of the same name without that suffix.
class TstFrAnswers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void packedBcd_data();
    void packedBcd();

    void stateInfoFullPayload();
    void stateInfoEveryLength();
    void stateInfoIgnoresOtherAnswers_data();
    void stateInfoIgnoresOtherAnswers();
    void stateInfoInvalidDateKeepsOtherFields();
    void stateInfoUnusedFlagBits();

    void stateCommandAnswerFrames_data();
    void stateCommandAnswerFrames();
    void stateCommandAnswerDefault();

    void tableCellAnswer_data();
    void tableCellAnswer();
    void tableCellAnswerEveryLength();
    void tableReadCommandAnswer_data();
    void tableReadCommandAnswer();

    void resultCode_data();
    void resultCode();

    void frTypeEveryLength();

    void fnStateEveryLength();
    void fnStateErrorAndForeignAnswers_data();
    void fnStateErrorAndForeignAnswers();
    void fnStateNumberWithoutTerminator();
    void fnStateInvalidDate();
    void fnStateTexts_data();
    void fnStateTexts();

    void fnValidityEveryLength();
    void fnValidityInvalidDateAndErrors();

    void cashTotalsAnswer_data();
    void cashTotalsAnswer();
    void shiftTotalsAnswer_data();
    void shiftTotalsAnswer();
    void storageNetworkTimezoneAnswers_data();
    void storageNetworkTimezoneAnswers();
    void registrationSummaryEveryLength();

    void errorCodeTexts_data();
    void errorCodeTexts();
    void errorCodeTableIsComplete();
    void modeNames_data();
    void modeNames();
    void modeStateNames_data();
    void modeStateNames();

    void versionAnswer_data();
    void versionAnswer();

    void timezoneAnswer_data();
    void timezoneAnswer();
    void fnWarningNames_data();
    void fnWarningNames();
    void receiptTakingPayments_data();
    void receiptTakingPayments();
    void replayFuzzCorpus();
    void logsRawPayload();
};

// QTest calls this once before the first test; the filter stays in force for every later slot
// until logsRawPayload changes it.
void TstFrAnswers::initTestCase()
{
    // The decoders log every payload; only the test of that log line wants to see them.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

// Each byte holds two decimal digits, high nibble first: 12 34 56 78 reads as 12345678, and 01 23
// 45 gives 012345, that is 12345. Empty input yields 0, and nine bytes give 18 digits, which still
// fit in quint64.
void TstFrAnswers::packedBcd_data()
{
    QTest::addColumn<QByteArray>("bcd");
    QTest::addColumn<quint64>("value");

    QTest::newRow("empty") << QByteArray() << quint64(0);
    QTest::newRow("one byte") << bytes({0x99}) << quint64(99);
    QTest::newRow("factory number") << bytes({0x12, 0x34, 0x56, 0x78}) << quint64(12345678);
    QTest::newRow("odd digit count") << bytes({0x01, 0x23, 0x45}) << quint64(12345);
    QTest::newRow("leading zero bytes") << bytes({0x00, 0x00, 0x00, 0x42}) << quint64(42);
    QTest::newRow("long") << bytes({0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x56, 0x78})
                          << quint64(123456789012345678ULL);
}

void TstFrAnswers::packedBcd()
{
    QFETCH(QByteArray, bcd);
    QFETCH(quint64, value);
    // The last BCD byte sits at the very end of the allocation, so a decoder that read one more
    // byte would leave the block.
    QCOMPARE(decodePackedBcd(ExactBytes(bcd).bytes()), value);
}

// Decodes the whole statePayload. Bytes 3 to 8 hold the date parts written as hex digits (24 03 05
// 10 20 30), giving 5 March 2024 10:20:30. Flags 0xEB set all six tested flags, bytes 10 to 13
// give factory number 12345678, and the last byte 0x23 is the mode byte.
void TstFrAnswers::stateInfoFullPayload()
{
    const FrStateInfo state(statePayload);
    QCOMPARE(state.firstStateValue(), quint8(12));
    QCOMPARE(state.secondStateValue(), quint8(34));
    QCOMPARE(state.dateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    QVERIFY(state.isFiscalised());
    QVERIFY(state.isShiftOpen());
    QVERIFY(state.hasPaper());
    QVERIFY(state.isCoverOpen());
    QVERIFY(state.isFnActivated());
    QVERIFY(state.hasBattery());
    QCOMPARE(state.factoryNumber(), 12345678u);
    QCOMPARE(state.modeByte(), quint8(0x23));
    // The expected 3 matches the low nibble of the mode byte 0x23, while modeStateName below takes
    // the whole byte.
    QCOMPARE(state.mode(), quint8(3));
    QCOMPARE(modeName(state.mode()), QStringLiteral("Режим закрытия смены"));
    QCOMPARE(modeStateName(state.modeByte()),
             QStringLiteral("Идет печать отчета о закрытии смены или контрольной ленты"));
}

// Field thresholds, traced from the layout: state values sit at indices 1 and 2, the date needs
// indices 3 to 8, the flags index 9, the factory number 10 to 13, and the mode byte index 17.
// Indices 14 to 16 are the unread bytes.
void TstFrAnswers::stateInfoEveryLength()
{
    // Every prefix of a valid payload, and the payload with bytes to spare.
    for (int size = 0; size <= statePayload.size() + 3; ++size) {
        // left() clips at the payload end, so the sizes beyond 18 need the 0x77 padding appended
        // below, and that padding must change no field.
        QByteArray source = statePayload.left(size);
        if (size > statePayload.size())
            source.append(QByteArray(size - statePayload.size(), '\x77'));
        // A fresh exact block is made for each size, so the decoder of an n-byte prefix has
        // nothing readable past byte n-1.
        const ExactBytes payload(source);
        const FrStateInfo state(payload.bytes());

        const QByteArray context = "payload size " + QByteArray::number(size);
        // Size 2 covers index 1 only, which yields 12; size 3 reaches index 2 and adds 34.
        QVERIFY2(state.firstStateValue() == (size >= 2 ? 12 : 0), context);
        QVERIFY2(state.secondStateValue() == (size > 2 ? 34 : 0), context);
        // All six date bytes are needed, so only sizes of 9 or more give a valid date; a partial
        // date stays invalid rather than defaulting its missing parts.
        QVERIFY2(state.dateTime().isValid() == (size > 8), context);
        QVERIFY2(state.flags() == (size > 9 ? 0xEB : 0), context);
        QVERIFY2(state.isFiscalised() == (size > 9), context);
        // The four BCD bytes at 10 to 13 are all needed; at size 13 the number is 0, not a partial
        // value.
        QVERIFY2(state.factoryNumber() == (size > 13 ? 12345678u : 0u), context);
        QVERIFY2(state.modeByte() == (size > 17 ? 0x23 : 0), context);
    }
    // Nine bytes reach the date and time but not the flags.
    const FrStateInfo nine(statePayload.left(9));
    // The date is already complete at nine bytes while the flags at index 9 are still absent,
    // which checks each field's length gate on its own.
    QCOMPARE(nine.dateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    QCOMPARE(nine.flags(), quint8(0));
}

// A state answer must start with 0x44. These rows expect every field to be zero when the first
// byte differs or when nothing follows it.
void TstFrAnswers::stateInfoIgnoresOtherAnswers_data()
{
    QTest::addColumn<QByteArray>("payload");

    QByteArray dataAnswer = statePayload;
    // Only the leading byte changes, so a decoder that checked the length alone would still fill
    // its fields and fail this row.
    dataAnswer[0] = char(0x55);
    QTest::newRow("data answer byte") << dataAnswer;
    QTest::newRow("answer byte alone") << bytes({0x44});
    QTest::newRow("empty") << QByteArray();
}

void TstFrAnswers::stateInfoIgnoresOtherAnswers()
{
    QFETCH(QByteArray, payload);
    const FrStateInfo state(ExactBytes(payload).bytes());
    QCOMPARE(state.firstStateValue(), quint8(0));
    QVERIFY(!state.dateTime().isValid());
    QCOMPARE(state.flags(), quint8(0));
    QCOMPARE(state.factoryNumber(), 0u);
    QCOMPARE(state.modeByte(), quint8(0));
}

// Each case rewrites one or two date bytes of a copy of statePayload. The decoder must reject the
// date but still fill the flags, factory number and mode byte, which sit at later offsets.
void TstFrAnswers::stateInfoInvalidDateKeepsOtherFields()
{
    const struct
    {
        const char *name;
        QVector<QPair<int, int>> changes; // payload index, new byte
    } cases[] = {
        {"31 February", {{4, 0x02}, {5, 0x31}}},
        {"month 13", {{4, 0x13}}},
        {"day 0", {{5, 0x00}}},
        {"hour 24", {{6, 0x24}}},
        {"minute 60", {{7, 0x60}}},
    };
    for (const auto &c : cases) {
        // A fresh copy for each case, so the changes of one case never leak into the next.
        QByteArray payload = statePayload;
        for (const auto &change : c.changes)
            payload[change.first] = char(change.second);
        const FrStateInfo state(payload);
        QVERIFY2(!state.dateTime().isValid(), c.name);
        QVERIFY2(state.flags() == 0xEB, c.name);
        QVERIFY2(state.factoryNumber() == 12345678u, c.name);
        QVERIFY2(state.modeByte() == 0x23, c.name);
    }
}

// 0xEB sets bits 0, 1, 3, 5, 6 and 7, six bits for six accessors. 0x14 sets only bits 2 and 4,
// which no accessor reads, so every flag is false. 0x22 sets bits 1 and 5, which the expectations
// map to shift open and cover open.
void TstFrAnswers::stateInfoUnusedFlagBits()
{
    QByteArray payload = statePayload;
    payload[9] = char(0x14); // bits 2 and 4 only
    const FrStateInfo state(payload);
    QVERIFY(!state.isFiscalised());
    QVERIFY(!state.isShiftOpen());
    QVERIFY(!state.hasPaper());
    QVERIFY(!state.isCoverOpen());
    QVERIFY(!state.isFnActivated());
    QVERIFY(!state.hasBattery());

    payload[9] = char(0x22); // shift open, cover open
    const FrStateInfo some(payload);
    QVERIFY(!some.isFiscalised());
    QVERIFY(some.isShiftOpen());
    QVERIFY(!some.hasPaper());
    QVERIFY(some.isCoverOpen());
    QVERIFY(!some.isFnActivated());
    QVERIFY(!some.hasBattery());
}

// Frames for id 0xF0 carry a status byte and a TID byte before the payload, while the other id
// used here (0x12) carries only a status byte. Missing header bytes read as zero, and data is
// whatever follows the header.
void TstFrAnswers::stateCommandAnswerFrames_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("tid");
    QTest::addColumn<QByteArray>("data");

    const QByteArray async = bytes({0xA6, 0x07}) + statePayload;
    QTest::newRow("asynchronous") << 0xF0 << async << 0xA6 << 7 << statePayload;
    QTest::newRow("poll answer") << 0x12 << bytes({0xA3}) + statePayload << 0xA3 << 0 << statePayload;
    QTest::newRow("asynchronous, empty") << 0xF0 << QByteArray() << 0 << 0 << QByteArray();
    QTest::newRow("asynchronous, status only") << 0xF0 << bytes({0xA6}) << 0xA6 << 0 << QByteArray();
    QTest::newRow("asynchronous, no payload") << 0xF0 << bytes({0xA6, 0x07}) << 0xA6 << 7 << QByteArray();
    QTest::newRow("asynchronous, one byte") << 0xF0 << bytes({0xA6, 0x07, 0x44}) << 0xA6 << 7 << bytes({0x44});
    QTest::newRow("poll, empty") << 0x12 << QByteArray() << 0 << 0 << QByteArray();
    QTest::newRow("poll, status only") << 0x12 << bytes({0xA3}) << 0xA3 << 0 << QByteArray();
}

void TstFrAnswers::stateCommandAnswerFrames()
{
    QFETCH(int, id);
    QFETCH(QByteArray, frame);
    QFETCH(int, status);
    QFETCH(int, tid);
    QFETCH(QByteArray, data);

    // The answer decodes its data as a state payload. The expected fields are filled only when the
    // data equals statePayload; every shorter row expects zeros.
    const FrStateCommandAnswer answer(quint8(id), ExactBytes(frame).bytes());
    QCOMPARE(answer.id(), quint8(id));
    QCOMPARE(answer.status(), quint8(status));
    QCOMPARE(answer.tid(), quint8(tid));
    QCOMPARE(answer.data(), data);
    // Only the full-state rows carry the 18 bytes a complete state needs; the one-byte 0x44 row is
    // a valid marker with nothing decodable after it.
    const bool fullState = data == statePayload;
    QCOMPARE(answer.modeByte(), quint8(fullState ? 0x23 : 0));
    QCOMPARE(answer.mode(), quint8(fullState ? 3 : 0));
    QCOMPARE(answer.factoryNumber(), fullState ? 12345678u : 0u);
    QCOMPARE(answer.dateTime().isValid(), fullState);
    QCOMPARE(answer.state().isFnActivated(), fullState);
}

// A default-built answer must report zeros and an invalid date, so a queued signal carrying an
// empty answer shows no stale values.
void TstFrAnswers::stateCommandAnswerDefault()
{
    const FrStateCommandAnswer answer;
    QCOMPARE(answer.id(), quint8(0));
    QCOMPARE(answer.status(), quint8(0));
    QCOMPARE(answer.tid(), quint8(0));
    QVERIFY(answer.data().isEmpty());
    QCOMPARE(answer.modeByte(), quint8(0));
    QVERIFY(!answer.dateTime().isValid());

    // It travels through queued signals.
    QVERIFY(QMetaType::type("FrStateCommandAnswer") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("TableReadCommandAnswer") != QMetaType::UnknownType);
    // The round trip copies the answer through QVariant; the factory number coming back as
    // 12345678 shows that the decoded fields travel with the copy.
    const QVariant variant = QVariant::fromValue(FrStateCommandAnswer(0xF0, bytes({0xA6, 0x07}) + statePayload));
    QCOMPARE(variant.value<FrStateCommandAnswer>().factoryNumber(), 12345678u);
}

// Layout: 0x55, then the error code. On code 0 the value is every byte after index 1, zero bytes
// included. A nonzero code yields that code and no value, even when bytes follow. 0xFF is the
// expected code for unusable input: a success code with no value, a leading byte other than 0x55,
// or empty input.
void TstFrAnswers::tableCellAnswer_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QByteArray>("value");

    // The explicit length 3 keeps the trailing zero byte in the expected value; without it the
    // literal would stop at 'ab'.
    QTest::newRow("value") << bytes({0x55, 0x00, 'a', 'b', 0x00}) << 0 << QByteArray("ab\0", 3);
    QTest::newRow("one byte value") << bytes({0x55, 0x00, 0x07}) << 0 << bytes({0x07});
    QTest::newRow("error") << bytes({0x55, 0x91, 0x00}) << 0x91 << QByteArray();
    QTest::newRow("error with data") << bytes({0x55, 0x92, 'x', 'y'}) << 0x92 << QByteArray();
    QTest::newRow("no value") << bytes({0x55, 0x00}) << 0xFF << QByteArray();
    QTest::newRow("other answer byte") << bytes({0x44, 0x00, 'a'}) << 0xFF << QByteArray();
    QTest::newRow("empty") << QByteArray() << 0xFF << QByteArray();
}

void TstFrAnswers::tableCellAnswer()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, errorCode);
    QFETCH(QByteArray, value);

    const TableCellAnswer answer(ExactBytes(payload).bytes());
    QCOMPARE(answer.errorCode(), quint8(errorCode));
    QCOMPARE(answer.value(), value);
}

// For example, size 4 yields error code 0 and value "ca". Sizes up to 2 give 0xFF and an empty
// value, because a success code needs at least one value byte.
void TstFrAnswers::tableCellAnswerEveryLength()
{
    const QByteArray full = bytes({0x55, 0x00, 'c', 'a', 's', 'h'});
    for (int size = 0; size <= full.size(); ++size) {
        const TableCellAnswer answer(ExactBytes(full.left(size)).bytes());
        const QByteArray context = "payload size " + QByteArray::number(size);
        QVERIFY2(answer.errorCode() == (size > 2 ? 0 : 0xFF), context);
        QVERIFY2(answer.value() == full.mid(2, size > 2 ? size - 2 : 0), context);
    }
}

// Same frame header as the state command answers: a status byte, plus a TID byte for id 0xF0,
// followed by a table cell payload. In the "short" row the cell payload is just 55 00, so it has
// no value and gives 0xFF.
void TstFrAnswers::tableReadCommandAnswer_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("tid");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QByteArray>("value");

    QTest::newRow("asynchronous") << 0xF0 << bytes({0xA6, 0x05, 0x55, 0x00, 'a', 'b'}) << 5 << 0 << QByteArray("ab");
    QTest::newRow("poll answer") << 0x21 << bytes({0xA3, 0x55, 0x00, 'x'}) << 0 << 0 << QByteArray("x");
    QTest::newRow("error") << 0x21 << bytes({0xA3, 0x55, 0x93, 0x00}) << 0 << 0x93 << QByteArray();
    QTest::newRow("short") << 0xF0 << bytes({0xA6, 0x05, 0x55, 0x00}) << 5 << 0xFF << QByteArray();
    QTest::newRow("status only") << 0xF0 << bytes({0xA6}) << 0 << 0xFF << QByteArray();
    QTest::newRow("empty") << 0x21 << QByteArray() << 0 << 0xFF << QByteArray();
}

void TstFrAnswers::tableReadCommandAnswer()
{
    QFETCH(int, id);
    QFETCH(QByteArray, frame);
    QFETCH(int, tid);
    QFETCH(int, errorCode);
    QFETCH(QByteArray, value);

    const TableReadCommandAnswer answer(quint8(id), ExactBytes(frame).bytes());
    QCOMPARE(answer.id(), quint8(id));
    // The status is the first frame byte, or 0 when the frame is empty.
    QCOMPARE(answer.status(), quint8(frame.isEmpty() ? 0 : quint8(frame.at(0))));
    QCOMPARE(answer.tid(), quint8(tid));
    QCOMPARE(answer.errorCode(), quint8(errorCode));
    QCOMPARE(answer.value(), value);
}

// expectedLength sets how strict the check is. With 3 the payload must be exactly 55, code, 00.
// With 2 it must be exactly 55, code. With the other lengths used here (5, 0 and -1) neither the
// marker nor the size is checked, and the second byte is taken if present. Any mismatch yields
// 0xFF.
void TstFrAnswers::resultCode_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("expectedLength");
    QTest::addColumn<int>("code");

    QTest::newRow("success") << bytes({0x55, 0x00, 0x00}) << 3 << 0x00;
    QTest::newRow("error") << bytes({0x55, 0x8C, 0x00}) << 3 << 0x8C;
    QTest::newRow("two bytes for three") << bytes({0x55, 0x00}) << 3 << 0xFF;
    QTest::newRow("four bytes for three") << bytes({0x55, 0x00, 0x00, 0x00}) << 3 << 0xFF;
    QTest::newRow("third byte not zero") << bytes({0x55, 0x00, 0x01}) << 3 << 0xFF;
    QTest::newRow("other answer byte") << bytes({0x44, 0x00, 0x00}) << 3 << 0xFF;
    QTest::newRow("one byte") << bytes({0x55}) << 3 << 0xFF;
    QTest::newRow("empty") << QByteArray() << 3 << 0xFF;
    QTest::newRow("two bytes") << bytes({0x55, 0x7E}) << 2 << 0x7E;
    QTest::newRow("three bytes for two") << bytes({0x55, 0x7E, 0x00}) << 2 << 0xFF;
    QTest::newRow("other answer byte for two") << bytes({0xAA, 0x7E}) << 2 << 0xFF;
    QTest::newRow("one byte for two") << bytes({0x55}) << 2 << 0xFF;
    QTest::newRow("any length takes the second byte") << bytes({0xAA, 0x7E, 0x01, 0x02}) << 5 << 0x7E;
    QTest::newRow("any length, one byte") << bytes({0xAA}) << 0 << 0xFF;
    QTest::newRow("any length, empty") << QByteArray() << -1 << 0xFF;
}

void TstFrAnswers::resultCode()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, expectedLength);
    QFETCH(int, code);

    // The one-argument constructor must behave as expectedLength 3, so rows with 3 are checked
    // both ways; a default-built answer must carry 0xFF.
    QCOMPARE(ResultCodeAnswer(ExactBytes(payload).bytes(), expectedLength).code, quint8(code));
    if (expectedLength == 3)
        QCOMPARE(ResultCodeAnswer(ExactBytes(payload).bytes()).code, quint8(code));
    QCOMPARE(ResultCodeAnswer().code, quint8(0xFF));
}

// Each field appears once all its bytes are present. The name is everything from index 11 onward,
// so the '!' appended past the end shows up in deviceName. With no marker byte, even empty input
// reports error code 0.
void TstFrAnswers::frTypeEveryLength()
{
    for (int size = 0; size <= typePayload.size() + 1; ++size) {
        QByteArray source = typePayload.left(size);
        if (size > typePayload.size())
            source.append('!');
        const FrTypeAnswer answer(ExactBytes(source).bytes());
        const QByteArray context = "payload size " + QByteArray::number(size);
        QVERIFY2(answer.errorCode() == 0, context);
        QVERIFY2(answer.protocolVersion() == (size >= 2 ? 3 : 0), context);
        QVERIFY2(answer.deviceType() == (size >= 3 ? 1 : 0), context);
        QVERIFY2(answer.model() == (size >= 4 ? 7 : 0), context);
        QVERIFY2(answer.mode() == (size > 5 ? bytes({0x0A, 0x0B}) : QByteArray()), context);
        QVERIFY2(answer.deviceVersion() == (size > 10 ? bytes({1, 2, 3, 4, 5}) : QByteArray()), context);
        QVERIFY2(answer.deviceName() == (size > 11 ? source.mid(11) : QByteArray()), context);
    }
    // A single byte is taken as the error code itself, here 0x46.
    QCOMPARE(FrTypeAnswer(bytes({0x46})).errorCode(), quint8(0x46));
}

// Data offsets: phase at 0, current document at 1, document data at 2, one unread byte at 3,
// warnings at 4, five date bytes at 5 to 9, the 16-byte FN number at 10 to 25, and the last
// document number at 26 to 29.
void TstFrAnswers::fnStateEveryLength()
{
    const QByteArray full = fnStatePayload();
    QCOMPARE(full.size(), 32);
    for (int size = 0; size <= full.size() + 2; ++size) {
        QByteArray source = full.left(size);
        if (size > full.size())
            source.append(QByteArray(size - full.size(), '\x01'));
        const FnStateAnswer answer(ExactBytes(source).bytes());
        // d counts the data bytes after the 55 marker and the error code; it is negative for sizes
        // below 2.
        const int d = size - 2;
        const QByteArray context = "payload size " + QByteArray::number(size);
        // Even a success code needs at least one data byte; 55 00 alone gives 0xFF.
        QVERIFY2(answer.errorCode() == (size > 2 ? 0 : 0xFF), context);
        QVERIFY2(answer.phase() == (d >= 1 ? 3 : 0), context);
        QVERIFY2(answer.currentDocument() == (d >= 2 ? 4 : 0), context);
        QVERIFY2(answer.documentData() == (d >= 3 ? 1 : 0), context);
        QVERIFY2(answer.warningFlags() == (d >= 5 ? 0x81 : 0), context);
        QVERIFY2(answer.dateTime() == (d >= 10 ? QDateTime(QDate(2024, 3, 5), QTime(10, 20)) : QDateTime()), context);
        // The number needs all 16 bytes. A cut inside the zero padding still gives an empty
        // string, even though every digit is already present.
        QVERIFY2(answer.fnNumber() == (d > 25 ? QStringLiteral("99990789") : QString()), context);
        QVERIFY2(answer.lastDocumentNumber() == (d >= 30 ? 0x12345678u : 0u), context);
    }
    // Five data bytes reach the warnings but not the date.
    const FnStateAnswer five(full.left(7));
    QCOMPARE(five.warningFlags(), quint8(0x81));
    QVERIFY(!five.dateTime().isValid());
}

// A register error keeps its code but clears every field. A foreign leading byte gives 0xFF. An
// error code with no data behind it also gives 0xFF, matching the one-data-byte rule of
// fnStateEveryLength.
void TstFrAnswers::fnStateErrorAndForeignAnswers_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("errorCode");

    QByteArray error = fnStatePayload();
    error[1] = char(0xD4);
    QTest::newRow("register error") << error << 0xD4;
    QByteArray foreign = fnStatePayload();
    foreign[0] = char(0x44);
    QTest::newRow("other answer byte") << foreign << 0xFF;
    QTest::newRow("error without data") << bytes({0x55, 0xD4}) << 0xFF;
}

void TstFrAnswers::fnStateErrorAndForeignAnswers()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, errorCode);

    const FnStateAnswer answer(payload);
    QCOMPARE(answer.errorCode(), quint8(errorCode));
    QCOMPARE(answer.phase(), quint8(0));
    QCOMPARE(answer.warningFlags(), quint8(0));
    QVERIFY(!answer.dateTime().isValid());
    QVERIFY(answer.fnNumber().isEmpty());
    QCOMPARE(answer.lastDocumentNumber(), 0u);
}

void TstFrAnswers::fnStateNumberWithoutTerminator()
{
    QByteArray payload = fnStatePayload();
    // Replaces the 16 bytes at index 12 with 16 digits, so the size stays 32 and no zero byte ends
    // the number. The decoder must stop at the field width, leaving the last document number
    // intact.
    payload.replace(12, 16, "9999078900001234");
    const FnStateAnswer answer(ExactBytes(payload).bytes());
    QCOMPARE(answer.fnNumber(), QStringLiteral("9999078900001234"));
    QCOMPARE(answer.lastDocumentNumber(), 0x12345678u);
}

void TstFrAnswers::fnStateInvalidDate()
{
    QByteArray payload = fnStatePayload();
    // Index 8 is the month and index 9 the day; 30 February is rejected while the FN number is
    // still read.
    payload[8] = char(2);
    payload[9] = char(30); // 30 February
    const FnStateAnswer badDate(payload);
    QVERIFY(!badDate.dateTime().isValid());
    QCOMPARE(badDate.fnNumber(), QStringLiteral("99990789"));

    payload = fnStatePayload();
    // Index 10 is the hour, so 24 must make the date invalid.
    payload[10] = char(24); // hour 24
    QVERIFY(!FnStateAnswer(payload).dateTime().isValid());
}

// Each row gives phase, current document, document data and warning bytes. Values with no name
// give empty texts. warningsText joins the names of the set bits with ". " and gives a fixed
// "none" text when no named bit is set, as 0x70 shows.
void TstFrAnswers::fnStateTexts_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("document");
    QTest::addColumn<int>("documentData");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<QString>("phaseText");
    QTest::addColumn<QString>("documentText");
    QTest::addColumn<QString>("documentDataText");
    QTest::addColumn<QString>("warningsText");

    QTest::newRow("setup, nothing open") << 0 << 0x00 << 0 << 0x00 << "Настройка"
                                         << "Нет открытого документа"
                                         << "нет данных"
                                         << "нет";
    QTest::newRow("ready") << 1 << 0x01 << 1 << 0x81 << "Готовность фискализации"
                           << "Отчет о регистрации ККТ"
                           << "получены"
                           << "Критическая ошибка ФН. Срочная замена КС";
    QTest::newRow("fiscal") << 3 << 0x12 << 2 << 0x0E << "Фискальный режим"
                            << "Отчет об изменении параметров регистрации ККТ в связи с заменой ФН"
                            << ""
                            << "Исчерпание ресурса КС. Переполнение памяти ФН. "
                               "Превышено время ожидания ответа ОФД";
    QTest::newRow("post-fiscal") << 7 << 0x17 << 0 << 0xFF << "Постфискальный режим, идет передача ФД в ОФД"
                                 << "Отчет о текущем состоянии расчетов"
                                 << "нет данных"
                                 << "Критическая ошибка ФН. Срочная замена КС. Исчерпание ресурса КС. "
                                    "Переполнение памяти ФН. Превышено время ожидания ответа ОФД";
    QTest::newRow("archive") << 15 << 0x15 << 1 << 0x70 << "Чтение данных из архива ФН"
                             << "БСО коррекции"
                             << "получены"
                             << "нет";
    QTest::newRow("unknown") << 2 << 0x16 << 0xFF << 0x04 << ""
                             << ""
                             << ""
                             << "Переполнение памяти ФН";
}

void TstFrAnswers::fnStateTexts()
{
    QFETCH(int, phase);
    QFETCH(int, document);
    QFETCH(int, documentData);
    QFETCH(int, warnings);

    // Seven bytes: the marker, the success code, three data bytes, an unread zero, and the
    // warnings at index 6, which is just enough for every text.
    const FnStateAnswer answer(bytes({0x55, 0x00, phase, document, documentData, 0x00, warnings}));
    QTEST(answer.phaseText(), "phaseText");
    QTEST(answer.documentText(), "documentText");
    QTEST(answer.documentDataText(), "documentDataText");
    QTEST(answer.warningsText(), "warningsText");
}

// Data bytes: year 26 (2026), month 12, day 31, then 5 registrations left and 2 done. The date
// needs three data bytes and carries midnight; the 0x09 padding past the end must change nothing.
void TstFrAnswers::fnValidityEveryLength()
{
    const QByteArray full = bytes({0x55, 0x00, 26, 12, 31, 5, 2});
    for (int size = 0; size <= full.size() + 2; ++size) {
        QByteArray source = full.left(size);
        if (size > full.size())
            source.append(QByteArray(size - full.size(), '\x09'));
        const FnValidityAnswer answer(ExactBytes(source).bytes());
        const int d = size - 2;
        const QByteArray context = "payload size " + QByteArray::number(size);
        QVERIFY2(answer.errorCode() == (size > 2 ? 0 : 0xFF), context);
        QVERIFY2(answer.expiryDateTime() == (d > 2 ? QDateTime(QDate(2026, 12, 31), QTime(0, 0)) : QDateTime()),
                 context);
        QVERIFY2(answer.registrationsLeft() == (d > 3 ? 5 : 0), context);
        QVERIFY2(answer.registrationsDone() == (d > 4 ? 2 : 0), context);
    }
}

void TstFrAnswers::fnValidityInvalidDateAndErrors()
{
    // Month 13 makes only the date invalid; the two counts after it are still read.
    const FnValidityAnswer badDate(bytes({0x55, 0x00, 26, 13, 1, 5, 2}));
    QCOMPARE(badDate.errorCode(), quint8(0));
    QVERIFY(!badDate.expiryDateTime().isValid());
    QCOMPARE(badDate.registrationsLeft(), quint8(5));
    QCOMPARE(badDate.registrationsDone(), quint8(2));

    // A nonzero code clears every field, even though the data bytes are complete.
    const FnValidityAnswer error(bytes({0x55, 0xD7, 26, 12, 31, 5, 2}));
    QCOMPARE(error.errorCode(), quint8(0xD7));
    QVERIFY(!error.expiryDateTime().isValid());
    QCOMPARE(error.registrationsLeft(), quint8(0));

    const FnValidityAnswer foreign(bytes({0x44, 0x00, 26, 12, 31, 5, 2}));
    QCOMPARE(foreign.errorCode(), quint8(0xFF));
    QCOMPARE(foreign.registrationsDone(), quint8(0));
}

// A cash figure answer starts with 'M' and is followed by exactly seven BCD bytes, 14 digits in
// hundredths. A 0x55 answer carries only a refusal code. Any other shape, a nibble above 9, or a
// length off by one gives 0xFF and cash 0.
void TstFrAnswers::cashTotalsAnswer_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<qint64>("cash");

    // 00 00 00 12 01 71 05 reads as the digits 00000012017105, that is 12017105 hundredths.
    const QByteArray amount = bytes({0x00, 0x00, 0x00, 0x12, 0x01, 0x71, 0x05}); // 120171.05
    QTest::newRow("amount") << QByteArray("M") + amount << 0 << qint64(12017105);
    QTest::newRow("zero") << QByteArray("M") + QByteArray(7, '\0') << 0 << qint64(0);
    // Fourteen nines is the largest figure seven BCD bytes can hold, and it fits in qint64.
    QTest::newRow("largest") << QByteArray("M") + QByteArray(7, char(0x99)) << 0 << qint64(99999999999999);
    QTest::newRow("refused") << bytes({0x55, 0x66, 0x00}) << 0x66 << qint64(0);
    // Unlike FnStateAnswer, a refusal here needs no byte after the code.
    QTest::newRow("refused, code only") << bytes({0x55, 0x66}) << 0x66 << qint64(0);
    QTest::newRow("digit above 9") << QByteArray("M") + bytes({0x00, 0x00, 0x00, 0x00, 0x01, 0x7A, 0x05}) << 0xFF
                                   << qint64(0);
    QTest::newRow("one byte short") << QByteArray("M") + amount.left(6) << 0xFF << qint64(0);
    QTest::newRow("one byte over") << QByteArray("M") + amount + bytes({0x00}) << 0xFF << qint64(0);
    // A success after 0x55 is not how the figure arrives, so this shape is rejected even with a
    // valid amount behind it.
    QTest::newRow("success without the figure") << bytes({0x55, 0x00}) + amount << 0xFF << qint64(0);
    QTest::newRow("other answer byte") << bytes({0x44}) + amount << 0xFF << qint64(0);
    QTest::newRow("marker only") << QByteArray("M") << 0xFF << qint64(0);
    QTest::newRow("empty") << QByteArray() << 0xFF << qint64(0);
}

void TstFrAnswers::cashTotalsAnswer()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, errorCode);
    QFETCH(qint64, cash);

    const CashTotalsAnswer answer(ExactBytes(payload).bytes());
    QCOMPARE(answer.errorCode(), quint8(errorCode));
    QCOMPARE(answer.cash(), cash);
}

// Layout: 55 00, then two seven-byte BCD figures, sales first and purchases second, 16 bytes in
// all. A bad digit in either figure clears both figures, not just the one that holds it.
void TstFrAnswers::shiftTotalsAnswer_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<qint64>("sales");
    QTest::addColumn<qint64>("purchases");

    const QByteArray sales = bytes({0x00, 0x00, 0x00, 0x00, 0x01, 0x71, 0x00});     // 171.00
    const QByteArray purchases = bytes({0x00, 0x00, 0x00, 0x12, 0x34, 0x56, 0x78}); // 123456.78
    const QByteArray ok = bytes({0x55, 0x00});
    QTest::newRow("totals") << ok + sales + purchases << 0 << qint64(17100) << qint64(12345678);
    QTest::newRow("largest") << ok + QByteArray(14, char(0x99)) << 0 << qint64(99999999999999)
                             << qint64(99999999999999);
    QTest::newRow("refused") << bytes({0x55, 0x66, 0x00}) << 0x66 << qint64(0) << qint64(0);
    QTest::newRow("refused, code only") << bytes({0x55, 0x66}) << 0x66 << qint64(0) << qint64(0);
    QTest::newRow("sales not BCD") << ok + bytes({0x00, 0x00, 0x00, 0x00, 0x01, 0xF1, 0x00}) + purchases << 0xFF
                                   << qint64(0) << qint64(0);
    QTest::newRow("purchases not BCD") << ok + sales + bytes({0x00, 0x00, 0x00, 0x12, 0x34, 0x56, 0x7F}) << 0xFF
                                       << qint64(0) << qint64(0);
    QTest::newRow("one byte short") << ok + sales + purchases.left(6) << 0xFF << qint64(0) << qint64(0);
    QTest::newRow("one byte over") << ok + sales + purchases + bytes({0x00}) << 0xFF << qint64(0) << qint64(0);
    // 'M' with one figure is the cash answer's shape and is rejected here.
    QTest::newRow("cash figure answer") << QByteArray("M") + sales << 0xFF << qint64(0) << qint64(0);
    QTest::newRow("other answer byte") << bytes({0x44, 0x00}) + sales + purchases << 0xFF << qint64(0) << qint64(0);
    QTest::newRow("marker only") << bytes({0x55}) << 0xFF << qint64(0) << qint64(0);
    QTest::newRow("empty") << QByteArray() << 0xFF << qint64(0) << qint64(0);
}

void TstFrAnswers::shiftTotalsAnswer()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, errorCode);
    QFETCH(qint64, sales);
    QFETCH(qint64, purchases);

    const ShiftTotalsAnswer answer(ExactBytes(payload).bytes());
    QCOMPARE(answer.errorCode(), quint8(errorCode));
    QCOMPARE(answer.sales(), sales);
    QCOMPARE(answer.purchases(), purchases);
}

namespace {

// 0x55, success, 39 bytes the decoder skips, the document number 0x12345678 little-endian: a decoder reading
// the wrong bytes or the wrong order gives another number.
QByteArray registrationSummary()
{
    // 2 + 39 + 4 = 45 bytes, with the number at indices 41 to 44; 0xEE filler makes any misplaced
    // read produce a different value.
    return bytes({0x55, 0x00}) + QByteArray(39, char(0xEE)) + bytes({0x78, 0x56, 0x34, 0x12});
}

// Version "FN-1.1" in 16 bytes padded with zeros and garbage after the first zero, then the software type.
QByteArray fnVersionPayload(quint8 type)
{
    // "FN-1.1", a zero, "XYZ", then six zeros make 16 bytes. The type byte lands at index 18,
    // making the payload 19 bytes long. The version text ends at the first zero, so "XYZ" never
    // shows.
    QByteArray text("FN-1.1");
    text.append('\0');
    text.append("XYZ");
    text.append(QByteArray(16 - text.size(), '\0'));
    return bytes({0x55, 0x00}) + text + bytes({type});
}

} // namespace

// One decoder per kind; value renders what the screens show of the answer.
void TstFrAnswers::storageNetworkTimezoneAnswers_data()
{
    // kind picks the decoder in the test slot; any kind not named there falls through to
    // TimezoneAnswer.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("value");

    // "№001" in CP866 with two zero bytes behind it.
    const QByteArray cp866Number = bytes({0xFC}) + "001" + bytes({0x00, 0x00});
    QTest::newRow("fn number") << "number" << bytes({0x55, 0x00}) + "9999078902004521" << 0 << "9999078902004521";
    QTest::newRow("fn number in cp866, zeros dropped")
        << "number" << bytes({0x55, 0x00}) + cp866Number << 0 << QString::fromUtf8("№001");
    QTest::newRow("fn number refused") << "number" << bytes({0x55, 0x23}) << 0x23 << "";
    QTest::newRow("fn number, other answer") << "number" << bytes({0x44, 0x00, 0x31}) << 0xFF << "";
    QTest::newRow("fn number, empty") << "number" << QByteArray() << 0xFF << "";

    // 305419896 is 0x12345678 in decimal, read little-endian from the last four bytes.
    QTest::newRow("registration") << "registration" << registrationSummary() << 0 << "305419896";
    QTest::newRow("registration with more data")
        << "registration" << registrationSummary() + bytes({0x01, 0x02}) << 0 << "305419896";
    QTest::newRow("registration refused") << "registration" << bytes({0x55, 0x11, 0x00}) << 0x11 << "0";
    // The length is right but the marker is wrong, so the answer gives 0xFF and number 0.
    QTest::newRow("registration, other answer") << "registration" << QByteArray(45, char(0x44)) << 0xFF << "0";

    // Type byte 1 alone means serial; 0 and 2 both mean debug. The payload must be exactly 19
    // bytes long, and a length off by one gives 0xFF with an empty version, printed as " debug".
    QTest::newRow("fn version, serial") << "version" << fnVersionPayload(1) << 0 << "FN-1.1 serial";
    QTest::newRow("fn version, debug") << "version" << fnVersionPayload(0) << 0 << "FN-1.1 debug";
    QTest::newRow("fn version, type 2 is no serial") << "version" << fnVersionPayload(2) << 0 << "FN-1.1 debug";
    QTest::newRow("fn version one byte short") << "version" << fnVersionPayload(1).left(18) << 0xFF << " debug";
    QTest::newRow("fn version one byte long") << "version" << fnVersionPayload(1) + bytes({0x00}) << 0xFF << " debug";
    QTest::newRow("fn version refused") << "version" << bytes({0x55, 0x02}) << 0x02 << " debug";

    // The text ends at the first zero byte, so the 0x41 after it is dropped. Without a zero, every
    // remaining byte is taken.
    QTest::newRow("addresses") << "addresses" << bytes({0x55, 0x00}) + "127.0.0.1,10.0.0.5" + bytes({0x00, 0x41}) << 0
                               << "127.0.0.1,10.0.0.5";
    QTest::newRow("addresses without terminator") << "addresses" << bytes({0x55, 0x00}) + "10.1.2.3" << 0 << "10.1.2.3";
    QTest::newRow("addresses refused") << "addresses" << bytes({0x55, 0x33, 0x00}) << 0x33 << "";
    QTest::newRow("addresses, one byte") << "addresses" << bytes({0x55}) << 0xFF << "";

    // Exactly four bytes: the marker, the code, one ignored byte, and the offset in hours.
    QTest::newRow("time zone") << "timezone" << bytes({0x55, 0x00, 0x07, 0x03}) << 0 << "3";
    QTest::newRow("time zone twelve") << "timezone" << bytes({0x55, 0x00, 0x00, 0x0C}) << 0 << "12";
    QTest::newRow("time zone short") << "timezone" << bytes({0x55, 0x00, 0x03}) << 0xFF << "0";
    QTest::newRow("time zone long") << "timezone" << bytes({0x55, 0x00, 0x00, 0x03, 0x00}) << 0xFF << "0";
    QTest::newRow("time zone refused") << "timezone" << bytes({0x55, 0x7E, 0x00, 0x00}) << 0x7E << "0";
    QTest::newRow("time zone, other answer") << "timezone" << bytes({0xAA, 0x00, 0x00, 0x03}) << 0xFF << "0";
}

void TstFrAnswers::storageNetworkTimezoneAnswers()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, payload);
    QFETCH(int, code);
    QFETCH(QString, value);

    // Kept in a named object, so the view stays valid for every accessor call of whichever decoder
    // is chosen.
    const ExactBytes exact(payload);
    const QByteArray &in = exact.bytes();
    quint8 gotCode = 0;
    QString got;
    if (kind == QLatin1String("number")) {
        const FnNumberAnswer answer(in);
        gotCode = answer.errorCode();
        got = answer.number();
    } else if (kind == QLatin1String("registration")) {
        const FnRegistrationAnswer answer(in);
        gotCode = answer.errorCode();
        got = QString::number(answer.documentNumber());
    } else if (kind == QLatin1String("version")) {
        const FnVersionAnswer answer(in);
        gotCode = answer.errorCode();
        // Joins two fields into one string, so a single expected value checks both the version and
        // the serial flag.
        got = answer.version() + (answer.isSerial() ? QStringLiteral(" serial") : QStringLiteral(" debug"));
    } else if (kind == QLatin1String("addresses")) {
        const NetworkAddressesAnswer answer(in);
        gotCode = answer.errorCode();
        got = answer.text();
    } else {
        const TimezoneAnswer answer(in);
        gotCode = answer.errorCode();
        got = QString::number(answer.offsetHours());
    }
    QCOMPARE(gotCode, quint8(code));
    QCOMPARE(got, value);
}

// Every summary cut short of the document number is no usable answer, never a number read past the end.
void TstFrAnswers::registrationSummaryEveryLength()
{
    // whole is 45 bytes long, so the loop covers the sizes 0 to 44, and only the full size may
    // give a number.
    const QByteArray whole = registrationSummary();
    for (int size = 0; size < whole.size(); ++size) {
        const FnRegistrationAnswer answer(ExactBytes(whole.left(size)).bytes());
        const QByteArray context = "size " + QByteArray::number(size);
        QVERIFY2(answer.errorCode() == 0xFF, context);
        QVERIFY2(answer.documentNumber() == 0, context);
    }
    QCOMPARE(FnRegistrationAnswer(ExactBytes(whole).bytes()).documentNumber(), quint32(0x12345678));
}

void TstFrAnswers::errorCodeTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    // Unknown codes are written as 0x plus two uppercase hex digits, so 2 appears as 0x02 and 250
    // as 0xFA.
    QTest::newRow("no error") << 0x00 << "Ошибок нет";
    QTest::newRow("password") << 0x8C << "Неверный пароль";
    // A code missing from the table says so and names the code in hexadecimal, never as a bare "2".
    QTest::newRow("unknown, one digit") << 0x02 << "Неизвестная ошибка ККТ (код 0x02)";
    QTest::newRow("unknown, hex letters") << 0xFA << "Неизвестная ошибка ККТ (код 0xFA)";
    QTest::newRow("unknown, last") << 0xFF << "Неизвестная ошибка ККТ (код 0xFF)";
    // These rows keep the table's exact characters (a dash, an embedded tab, a split "I 2C", a
    // trailing point), so any edit to the text table must keep them.
    QTest::newRow("dash") << 0x82 << "Открыт чек аннулирования – операция невозможна";
    QTest::newRow("tab") << 0xE4 << "Сумма сторно налога больше суммы зарегистрированного налога данного\tтипа";
    QTest::newRow("I2C") << 0xD2 << "Ошибка обмена с ФН на уровне интерфейса I 2C";
    QTest::newRow("trailing point") << 0x1B
                                    << "Отключение контроля наличности невозможно (не настроены необходимые "
                                       "типы оплаты).";
    QTest::newRow("no paper") << 0x67 << "Нет бумаги";
    QTest::newRow("last known") << 0xF2 << "Не хватает реквизитов";
}

void TstFrAnswers::errorCodeTexts()
{
    QFETCH(int, code);
    QTEST(errorCodeText(quint8(code)), "text");
}

void TstFrAnswers::errorCodeTableIsComplete()
{
    // The register documents 142 error codes; losing one would show a bare code to the user. The program's own
    // codes (a task that never reached the register, one whose outcome the register did not confirm, a TID
    // held by another session) have texts of their own.
    QCOMPARE(errorCodeText(FrAnswer::LinkLost), QStringLiteral("Нет связи с ККТ"));
    QCOMPARE(errorCodeText(FrAnswer::OutcomeUnknown),
             QStringLiteral("ККТ не подтвердила выполнение команды: проверьте, выполнена ли она"));
    QCOMPARE(errorCodeText(FrAnswer::RegisterBusy), QStringLiteral("ККТ занята задачами другого сеанса"));
    // Known texts never begin with this prefix, so it alone tells known codes from unknown ones.
    const QString unknownPrefix = QStringLiteral("Неизвестная ошибка ККТ (код 0x");
    int known = 0;
    // Walks every byte value except the three program codes, whose texts are checked above and
    // which the loop compares with byte values.
    for (int code = 0; code < 256; ++code) {
        if (code == FrAnswer::LinkLost || code == FrAnswer::OutcomeUnknown || code == FrAnswer::RegisterBusy)
            continue;
        const QString text = errorCodeText(quint8(code));
        QVERIFY(!text.isEmpty());
        // isKnownErrorCode must agree with the text table for each code; a code with a text but no
        // known flag, or the other way round, fails here.
        QCOMPARE(isKnownErrorCode(quint8(code)), !text.startsWith(unknownPrefix));
        if (isKnownErrorCode(quint8(code)))
            ++known;
        // A refusal is named with its code once: the text of an unknown one holds it already.
        QCOMPARE(FrRefusal(quint8(code)).describe().count(QStringLiteral("0x"), Qt::CaseInsensitive), 1);
    }
    // Exactly 142 codes must be known, matching the count in the comment above.
    QCOMPARE(known, 142);
}

void TstFrAnswers::modeNames_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");

    // modeName takes only the low nibble: 0 to 7 have names, while 8 to 15 and a whole mode byte
    // such as 0x23 give an empty string.
    QTest::newRow("0") << 0 << "Выбор";
    QTest::newRow("1") << 1 << "Регистрация";
    QTest::newRow("2") << 2 << "Режим статистики";
    QTest::newRow("3") << 3 << "Режим закрытия смены";
    QTest::newRow("4") << 4 << "Программирование";
    QTest::newRow("5") << 5 << "Ввод ЗН";
    QTest::newRow("6") << 6 << "Доступ к ФН";
    QTest::newRow("7") << 7 << "Дополнительный";
    QTest::newRow("8") << 8 << "";
    QTest::newRow("15") << 15 << "";
    QTest::newRow("whole byte is no mode") << 0x23 << "";
}

void TstFrAnswers::modeNames()
{
    QFETCH(int, mode);
    QTEST(modeName(quint8(mode)), "name");
}

void TstFrAnswers::modeStateNames_data()
{
    QTest::addColumn<int>("modeByte");
    QTest::addColumn<QString>("name");

    // modeStateName takes the whole byte, high nibble the sub-state, low nibble the mode. The rows
    // test both ends of ranges that share one text (0x01 to 0x06, 0x11 to 0x16, 0x26 and 0x35),
    // plus nearby bytes that have no name.
    QTest::newRow("0x00") << 0x00 << "Выбор";
    QTest::newRow("0x01") << 0x01 << "Ожидание команды";
    QTest::newRow("0x06") << 0x06 << "Ожидание команды";
    QTest::newRow("0x07") << 0x07 << "";
    QTest::newRow("0x10") << 0x10 << "";
    QTest::newRow("0x11") << 0x11 << "Ввод пароля";
    QTest::newRow("0x16") << 0x16 << "Ввод пароля";
    QTest::newRow("0x17") << 0x17 << "Идет обнуление таблиц и гашение операционных регистров";
    QTest::newRow("0x23") << 0x23 << "Идет печать отчета о закрытии смены или контрольной ленты";
    QTest::newRow("0x26") << 0x26 << "Ввод данных";
    QTest::newRow("0x35") << 0x35 << "Ввод данных";
    QTest::newRow("0x47") << 0x47 << "Режим тестов (для технологической ККТ)";
    QTest::newRow("0xB7") << 0xB7 << "ККТ заблокирована при вводе даты, меньшей даты последней записи ФН";
    QTest::newRow("0xD7") << 0xD7 << "Оповещение о переводе часов на летнее/зимнее время";
    QTest::newRow("0xF7") << 0xF7 << "Блокировка при аппаратных ошибках";
    QTest::newRow("0x24") << 0x24 << "";
    QTest::newRow("0xFF") << 0xFF << "";
}

void TstFrAnswers::modeStateNames()
{
    QFETCH(int, modeByte);
    QTEST(modeStateName(quint8(modeByte)), "name");
}

void TstFrAnswers::versionAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("numbers");
    // Each byte holds two hex-written digits: 03 05 00 give 3.5.0, and the two build bytes 10 42
    // give 1042. One build byte alone gives build 0. An error code leaves every number at 0, a
    // foreign marker gives error 0, and a lone 0x55 gives 255.
    QTest::newRow("full") << QByteArray("\x55\x00\x03\x05\x00\x10\x42", 7) << 0 << "3.5.0.1042";
    QTest::newRow("build cut off") << QByteArray("\x55\x00\x12\x34\x56\x10", 6) << 0 << "12.34.56.0";
    QTest::newRow("error") << QByteArray("\x55\x07\x03\x05", 4) << 7 << "0.0.0.0";
    QTest::newRow("not an answer") << QByteArray("\x44\x00\x03", 3) << 0 << "0.0.0.0";
    QTest::newRow("one byte") << QByteArray("\x55", 1) << 255 << "0.0.0.0";
}

void TstFrAnswers::versionAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, error);
    QFETCH(QString, numbers);
    // Built from the raw array rather than ExactBytes; the fields are read as public members.
    const VersionAnswer v(answer);
    QCOMPARE(int(v.error), error);
    QCOMPARE(QStringLiteral("%1.%2.%3.%4").arg(v.major).arg(v.minor).arg(v.extra).arg(v.build), numbers);
}

void TstFrAnswers::timezoneAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("offset");
    // The middle byte is ignored (0x7E here); the answer must be exactly four bytes with the 0x55
    // marker.
    QTest::newRow("UTC+3") << bytes({0x55, 0, 0x7E, 3}) << 0 << 3;
    QTest::newRow("UTC+12") << bytes({0x55, 0, 0, 12}) << 0 << 12;
    QTest::newRow("refused") << bytes({0x55, 0x37, 0, 3}) << 0x37 << 0;
    QTest::newRow("offset missing") << bytes({0x55, 0, 0}) << 255 << 0;
    QTest::newRow("one byte more") << bytes({0x55, 0, 0, 3, 0}) << 255 << 0;
    QTest::newRow("not an answer") << bytes({0x44, 0, 0, 3}) << 255 << 0;
    QTest::newRow("empty") << QByteArray() << 255 << 0;
}

void TstFrAnswers::timezoneAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, error);
    QFETCH(int, offset);
    const TimezoneAnswer zone(ExactBytes(answer).bytes());
    QCOMPARE(int(zone.errorCode()), error);
    QCOMPARE(zone.offsetHours(), offset);
}

void TstFrAnswers::fnWarningNames_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("names");
    // Bits 4 to 6 have no name, as 0x70 shows. Names come in a fixed order, not in the order the
    // bits are listed.
    QTest::newRow("none") << 0 << QStringList();
    QTest::newRow("unused bits") << 0x70 << QStringList();
    QTest::newRow("critical and urgent") << 0x81
                                         << QStringList{QStringLiteral("urgentReplacement"),
                                                        QStringLiteral("criticalError")};
    QTest::newRow("all") << 0xFF
                         << QStringList{QStringLiteral("urgentReplacement"), QStringLiteral("resourceExhausted"),
                                        QStringLiteral("memoryFull"), QStringLiteral("ofdTimeout"),
                                        QStringLiteral("criticalError")};
}

void TstFrAnswers::fnWarningNames()
{
    QFETCH(int, flags);
    QFETCH(QStringList, names);
    // The global qualifier is needed because the slot of the same name hides the free function
    // inside the class.
    QCOMPARE(::fnWarningNames(quint8(flags)), names);
}

void TstFrAnswers::receiptTakingPayments_data()
{
    QTest::addColumn<int>("modeByte");
    QTest::addColumn<bool>("taking");
    // Only high nibble 4 together with mode 1 counts: 0x42 has sub-state 4 but mode 2, and 0x31
    // has mode 1 but sub-state 3.
    QTest::newRow("taking payments") << 0x41 << true;
    QTest::newRow("registration, waiting") << 0x01 << false;
    QTest::newRow("sub-state 4 of another mode") << 0x42 << false;
    QTest::newRow("another sub-state") << 0x31 << false;
}

void TstFrAnswers::receiptTakingPayments()
{
    QFETCH(int, modeByte);
    QFETCH(bool, taking);
    QByteArray payload = statePayload;
    // The mode byte is the last byte of statePayload, at index 17.
    payload[payload.size() - 1] = char(modeByte);
    QCOMPARE(FrStateInfo(payload).isTakingPayments(), taking);
    // A default-built state has mode byte 0, which is not taking payments.
    QVERIFY(!FrStateInfo().isTakingPayments());
}

// The results are discarded, so this only checks that no prefix of any kept input makes a decoder
// read outside its exact block.
void TstFrAnswers::replayFuzzCorpus()
{
    // Every kept fuzzer input, with every prefix of it, through every decoder.
    const QDir corpus(QStringLiteral(TESSARO_SOURCE_DIR "/tests/fuzz/answers-corpus"));
    const QStringList files = corpus.entryList(QDir::Files);
    // An empty or missing corpus directory fails the test instead of passing with nothing
    // replayed.
    QVERIFY(!files.isEmpty());
    for (const QString &name : files) {
        QFile file(corpus.filePath(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        const QByteArray input = file.readAll();
        for (int size = 0; size <= input.size(); ++size)
            decodeAnswerBytes(ExactBytes(input.left(size)).bytes());
    }
}

void TstFrAnswers::logsRawPayload()
{
    // Turns debug output on just for this test and turns it off again below, so the other slots
    // stay quiet.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=true"));
    // ignoreMessage both swallows the line and requires it: the test fails if this exact text, the
    // answer name plus space-separated hex bytes, is not logged.
    QTest::ignoreMessage(QtDebugMsg, "FR_TYPE_ANSWER \"00 03 01 07\"");
    // Temporaries built only for their log line; nothing else from the decode is checked.
    FrTypeAnswer(bytes({0x00, 0x03, 0x01, 0x07}));
    QTest::ignoreMessage(QtDebugMsg, "FN_STATE_ANSWER \"55 00 03\"");
    FnStateAnswer(bytes({0x55, 0x00, 0x03}));
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

// Builds main with a GUI-less application. The moc include is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_GUILESS_MAIN(TstFrAnswers)
#include "tst_franswers.moc"
