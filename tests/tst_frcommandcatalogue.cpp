/*
 * Checks the exact frame each FrCommandsController builder emits, and how each builder refuses bad
 * input, all without a link to a register. builderBytes calls one builder on a fresh controller
 * and catches the frame through the needSendCommand signal. It compares that frame with a fixed
 * head, the command code and the expected parameters. refusedBuildsSendNothing expects no frame,
 * one commandRefused signal and a lastRefusal text instead. Other slots test the packed BCD
 * encoder and FrRequisite build and parse on their own. The password stored in FrPortSettings
 * feeds the set-mode parameters, so initTestCase sets it and modePassword puts it back.
 */
#include "src/core/frportsettings.h"
#include "src/protocol/fixnumber.h"
#include "src/protocol/frcommandencoding.h"
#include "src/protocol/frcommandscontroller.h"
#include "src/protocol/frrequisite.h"
#include "tests/support/registerframes.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using Builder = std::function<CommandSendInfo(FrCommandsController &)>;
// Registers the builder function type with Qt's meta-type system so it can be a QTest data column
// and be fetched with QFETCH.
Q_DECLARE_METATYPE(Builder)

namespace {

// Turns spaced hex text into bytes through the shared test helper, so rows can state frames as
// they appear on the wire.
QByteArray hexBytes(const char *spaced)
{
    return RegisterFrames::fromHex(spaced);
}

// A TID-returning builder reported with the command code it is known to send.
CommandSendInfo tidOnly(quint8 tid)
{
    // Gives the bare TID with command code 0; rows built with it set returnsInfo false, so
    // builderBytes never compares that code.
    return CommandSendInfo{tid, 0};
}

} // namespace

// Each slot builds its own controller or calls static encoders, so the rows share nothing but the
// password setting.
class TestFrCommandCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void builderBytes_data();
    void builderBytes();
    void modePassword_data();
    void modePassword();
    void packedBcd_data();
    void packedBcd();
    void requisiteBuild_data();
    void requisiteBuild();
    void requisiteParse_data();
    void requisiteParse();
    void requisiteParseEveryTruncation();
    void buildersReturnAtOnceWithFreshTids();
    void refusedBuildsSendNothing_data();
    void refusedBuildsSendNothing();
};

void TestFrCommandCatalogue::initTestCase()
{
    // The set-mode rows expect this password: "58" ends their parameters as the BCD byte 58 after
    // three zero bytes.
    FrPortSettings().setConnectionPassword(QStringLiteral("58"));
}

// Each row names a builder, the parameter bytes after the command code, the code itself and
// whether the builder returns a CommandSendInfo whose code can be checked.
void TestFrCommandCatalogue::builderBytes_data()
{
    QTest::addColumn<Builder>("build");
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("returnsInfo");

    // 123456 hundredths, so the BCD digits 12 34 56 end every money field built from it below.
    const FixNumber money(100, qint64(123456)); // 1234.56
    const FixNumber quantity(1000, qint64(2500));

    // Wraps QTest::newRow so each row fits one call with its parameters written as spaced hex.
    auto row = [](const char *name, Builder b, const char *params, int code, bool info) {
        QTest::newRow(name) << b << hexBytes(params) << code << info;
    };
    // The state query carries no parameters, so only the code follows the head.
    row(
        "state", [](FrCommandsController &c) { return tidOnly(c.sendGetFrStateCommand()); }, "", 0x3F, false);
    row(
        "state, no auto answer", [](FrCommandsController &c) { return tidOnly(c.sendGetFrStateCommand(false)); }, "",
        0x3F, false);
    row(
        "free command", [](FrCommandsController &c) { return c.sendFrCommand(0x7A, hexBytes("01 02 FD FE")); },
        "01 02 FD FE", 0x7A, true);
    row(
        "free command, no data", [](FrCommandsController &c) { return c.sendFrCommand(0x10, QByteArray()); }, "", 0x10,
        true);
    row(
        "money", [](FrCommandsController &c) { return c.sendGetFrMoneyCommand(); }, "", 0x4D, true);
    row(
        "cycle money", [](FrCommandsController &c) { return c.sendGetFrCycleMoneyCommand(); }, "", 0x58, true);
    // The version query sends one parameter byte, 01, although its builder takes no argument.
    row(
        "version", [](FrCommandsController &c) { return c.sendGetFrVersionCommand(); }, "01", 0x9D, true);
    row(
        "device type", [](FrCommandsController &c) { return c.sendGetFrDeviceTypeCommand(); }, "", 0xA5, true);
    row(
        "print last check", [](FrCommandsController &c) { return c.sendPrintLastCheckCommand(); }, "", 0x95, true);
    // Mode 4 becomes the first byte; the four bytes after it are the stored password, 58, in BCD
    // padded to four bytes.
    row(
        "set mode", [](FrCommandsController &c) { return tidOnly(c.sendSetModeCommand(4)); }, "04 00 00 00 58", 0x56,
        false);
    row(
        "mode exit", [](FrCommandsController &c) { return tidOnly(c.sendModeExitCommand()); }, "", 0x48, false);
    // Table 3 goes out as two bytes, low byte first (03 00); row 17 goes out as the single binary
    // byte 11 and field 2 as 02, so the row is not BCD.
    row(
        "read cell", [](FrCommandsController &c) { return tidOnly(c.sendFrReadTableCell(3, 17, 2)); }, "03 00 11 02",
        0x46, false);
    row(
        "save cell", [](FrCommandsController &c) { return tidOnly(c.sendFrSaveTableCell(7, 2, 1, "ab")); },
        "07 00 02 01 61 62", 0x50, false);
    // An empty value adds nothing after the cell address, unlike the next row, where the flag asks
    // for one zero byte in its place.
    row(
        "save cell, empty", [](FrCommandsController &c) { return tidOnly(c.sendFrSaveTableCell(7, 2, 1, {})); },
        "07 00 02 01", 0x50, false);
    row(
        "save cell, empty as zero byte",
        [](FrCommandsController &c) { return tidOnly(c.sendFrSaveTableCell(7, 2, 1, {}, true)); }, "07 00 02 01 00",
        0x50, false);
    // When data is present the zero-byte flag has no effect: only 78 follows.
    row(
        "save cell, data with zero byte flag",
        [](FrCommandsController &c) { return tidOnly(c.sendFrSaveTableCell(7, 2, 1, "x", true)); }, "07 00 02 01 78",
        0x50, false);
    // The date goes out as day, month and year within the century, each in BCD: 5 March 2024 gives
    // 05 03 24.
    row(
        "set date", [](FrCommandsController &c) { return c.sendFrSetDateCommand(QDate(2024, 3, 5)); }, "05 03 24", 0x64,
        true);
    row(
        "set date, december", [](FrCommandsController &c) { return c.sendFrSetDateCommand(QDate(2031, 12, 31)); },
        "31 12 31", 0x64, true);
    // 2099 is the last year the two-digit field takes; 2100 and 1999 are refused in
    // refusedBuildsSendNothing_data.
    row(
        "set date, last year the field holds",
        [](FrCommandsController &c) { return c.sendFrSetDateCommand(QDate(2099, 12, 31)); }, "31 12 99", 0x64, true);
    // Hours, minutes and seconds each become one BCD byte.
    row(
        "set time", [](FrCommandsController &c) { return c.sendFrSetTimeCommand(QTime(10, 0, 0)); }, "10 00 00", 0x4B,
        true);
    row(
        "set time, 23:59:58", [](FrCommandsController &c) { return c.sendFrSetTimeCommand(QTime(23, 59, 58)); },
        "23 59 58", 0x4B, true);
    // Offset 11 is written as a zero byte and then the BCD byte 11; 100 and negative offsets are
    // refused below.
    row(
        "timezone", [](FrCommandsController &c) { return c.sendFrTimezoneOffset(11); }, "00 11", 0xD1, true);
    row(
        "timezone zero", [](FrCommandsController &c) { return c.sendFrTimezoneOffset(0); }, "00 00", 0xD1, true);
    row(
        "get timezone", [](FrCommandsController &c) { return c.sendFrGetTimezoneOffset(); }, "", 0xD2, true);
    // FrRequisite::build gives a top-level record: the prefix 00 01 00, tag 1008 as F0 03 low byte
    // first, length 3 as 03 00, then the bytes of a@b.
    row(
        "requisite",
        [](FrCommandsController &c) { return tidOnly(c.sendFrSetRekvCommand(FrRequisite::build(1008, "a@b"))); },
        "00 01 00 F0 03 03 00 61 40 62", 0xE8, false);
    row(
        "activation", [](FrCommandsController &c) { return tidOnly(c.sendFrActivationCommand(1)); }, "01", 0xA6, false);
    row(
        "check open", [](FrCommandsController &c) { return tidOnly(c.sendCheckOpenCommand(2)); }, "00 02", 0x92, false);
    // Payment type 1 is written as 00 01, and the sum 123456 as five BCD bytes, 00 00 12 34 56.
    row(
        "check close", [money](FrCommandsController &c) { return tidOnly(c.sendCheckCloseCommand(money)); },
        "00 01 00 00 12 34 56", 0x4A, false);
    // Payment type 12 appears as the BCD byte 12, not 0C.
    row(
        "check close, pay type 12",
        [money](FrCommandsController &c) { return tidOnly(c.sendCheckCloseCommand(money, 12)); },
        "00 12 00 00 12 34 56", 0x4A, false);
    // Every amount goes out at its field's decimals, whatever multiplier it was built with.
    row(
        "check close, sum built in thousandths",
        [](FrCommandsController &c) { return tidOnly(c.sendCheckCloseCommand(FixNumber(1000, qint64(1234560)), 2)); },
        "00 02 00 00 12 34 56", 0x4A, false);
    // A default FixNumber encodes as zeros and is accepted, while a negative sum is refused below.
    row(
        "check close, zero sum", [](FrCommandsController &c) { return tidOnly(c.sendCheckCloseCommand(FixNumber())); },
        "00 01 00 00 00 00 00", 0x4A, false);
    row(
        "check cancel", [](FrCommandsController &c) { return tidOnly(c.sendCheckCancelCommand()); }, "", 0x59, false);
    // The name bytes follow a single zero byte unchanged.
    row(
        "open cycle", [](FrCommandsController &c) { return tidOnly(c.sendOpenCycleCommand("\x8F\xE0")); }, "00 8F E0",
        0x9A, false);
    row(
        "close cycle", [](FrCommandsController &c) { return tidOnly(c.sendCloseCycleCommand()); }, "", 0x5A, false);
    row(
        "common gash", [](FrCommandsController &c) { return c.sendCommonGashCommand(); }, "", 0x77, true);
    row(
        "registration report", [](FrCommandsController &c) { return c.sendRegistrationReportCommand(); }, "", 0xA8,
        true);
    // This number goes out as four binary bytes, high byte first, not as BCD.
    row(
        "build reg report", [](FrCommandsController &c) { return c.sendBuildRegReportCommand(0x01020304); },
        "01 02 03 04", 0xDC, true);
    // Tag 1187 is 0x04A3, written low byte first as A3 04 and followed by a zero byte.
    row(
        "read tag 1187", [](FrCommandsController &c) { return c.sendReadTagCommand(1187); }, "A3 04 00", 0xE9, true);
    row(
        "report without gash", [](FrCommandsController &c) { return tidOnly(c.sendReportWithoutGashCommand(2)); }, "02",
        0x67, false);
    row(
        "payment", [money](FrCommandsController &c) { return tidOnly(c.sendCheckPaymentCommand(money, 3)); },
        "00 03 00 00 12 34 56", 0x99, false);
    // The sum takes six bytes here: three zero bytes, then 12 34 56.
    row(
        "introduction", [money](FrCommandsController &c) { return tidOnly(c.sendIntroductionCommand(money)); },
        "00 00 00 12 34 56", 0x49, false);
    // 0.05 becomes the BCD count of hundredths, 05, at the end of six bytes.
    row(
        "encashment",
        [](FrCommandsController &c) { return tidOnly(c.sendEncashmentCommand(FixNumber(100, qint64(5)))); },
        "00 00 00 00 00 05", 0x4F, false);
    row(
        "close archive", [](FrCommandsController &c) { return c.sendFnCloseArchiveCommand(); }, "", 0xA7, true);
    // Document numbers are BCD of at least two bytes: 12345 grows to three bytes, 01 23 45, while
    // 7 is padded to 00 07.
    row(
        "fd report 12345", [](FrCommandsController &c) { return c.sendFdByNumberReportCommand(12345); }, "01 23 45",
        0xAB, true);
    row(
        "fd report 7", [](FrCommandsController &c) { return c.sendFdByNumberReportCommand(7); }, "00 07", 0xAB, true);
    // The TLV report writes 4321 as 43 21 in BCD.
    row(
        "fd tlv report", [](FrCommandsController &c) { return c.sendFdByNumberTLVReportCommand(4321); }, "43 21", 0xB6,
        true);
    row(
        "fn read", [](FrCommandsController &c) { return c.sendFnReadCommand(0x30); }, "30", 0xA4, true);
    // Extra data bytes follow the sub-code unchanged.
    row(
        "fn read with data", [](FrCommandsController &c) { return c.sendFnReadCommand(0x33, hexBytes("01 02")); },
        "33 01 02", 0xA4, true);
    row(
        "register read", [](FrCommandsController &c) { return c.sendRegisterReadCommand(0x11); }, "11", 0x91, true);
    row(
        "register read with data",
        [](FrCommandsController &c) { return c.sendRegisterReadCommand(0x11, hexBytes("AA")); }, "11 AA", 0x91, true);
    // Digits are packed two to a byte: 7 pads to 00 07 and eight digits fill four bytes. Letters,
    // signs and empty text are refused below.
    row(
        "factory number", [](FrCommandsController &c) { return tidOnly(c.sendSetFactoryNumberCommand("1234")); },
        "12 34", 0x61, false);
    row(
        "factory number, short", [](FrCommandsController &c) { return tidOnly(c.sendSetFactoryNumberCommand("7")); },
        "00 07", 0x61, false);
    row(
        "factory number, long",
        [](FrCommandsController &c) { return tidOnly(c.sendSetFactoryNumberCommand("12345678")); }, "12 34 56 78", 0x61,
        false);

    // Seventy characters, six more than the name field holds, so the cut shows.
    const QByteArray name70(70, 'N');
    // These are the shared parameters after the name for the first three position rows. In order:
    // price 1234567 hundredths, quantity 2500 thousandths, the two discount types, discount 150
    // hundredths, fiscal number and section. Then come the barcode padded with zeros to 16 bytes
    // and a closing zero byte.
    const QByteArray positionTail = hexBytes("00 00 01 23 45 67" // summ, 6 bytes
                                             "00 00 00 25 00"    // count, 5 bytes
                                             "01 02"             // discountSummType, discountType
                                             "00 00 00 00 01 50" // discountSumm, 6 bytes
                                             "05 09")            // fiscalNumber, section
                                    + QByteArray("4600000000000").leftJustified(16, '\0') + QByteArray(1, '\0');
    // The expected bytes are the leading zero byte, then the first 64 of the 70 N characters.
    QTest::newRow("position, long name cut to 64") << Builder([name70](FrCommandsController &c) {
        return c.sendRegPostionCommand(name70, FixNumber(100, qint64(1234567)), FixNumber(1000, qint64(2500)), 2,
                                       FixNumber(100, qint64(150)), 1, 5, 9, "4600000000000", false);
    }) << (QByteArray(1, '\0') + QByteArray(64, 'N') + positionTail)
                                                   << 0xE6 << true;
    // Cancelling a position sends code E7 instead of E6 with the same parameters, and a short name
    // is padded with zero bytes to 64.
    QTest::newRow("position cancel, short name padded") << Builder([](FrCommandsController &c) {
        return c.sendRegPostionCommand("Tea", FixNumber(100, qint64(1234567)), FixNumber(1000, qint64(2500)), 2,
                                       FixNumber(100, qint64(150)), 1, 5, 9, "4600000000000", true);
    }) << (QByteArray(1, '\0') + QByteArray("Tea").leftJustified(64, '\0') + positionTail)
                                                        << 0xE7 << true;
    // 250 hundredths equals 2500 thousandths, and the bytes match the rows above: the quantity is
    // rescaled to its field's three decimals.
    QTest::newRow("position, quantity built in hundredths") << Builder([](FrCommandsController &c) {
        return c.sendRegPostionCommand("Tea", FixNumber(100, qint64(1234567)), FixNumber(100, qint64(250)), 2,
                                       FixNumber(100, qint64(150)), 1, 5, 9, "4600000000000", false);
    }) << (QByteArray(1, '\0') + QByteArray("Tea").leftJustified(64, '\0') + positionTail)
                                                            << 0xE6 << true;
    // Twenty characters, four more than the barcode field holds.
    const QByteArray longBarcode(20, '7');
    QTest::newRow("position, barcode cut to 16")
        << Builder([longBarcode](FrCommandsController &c) {
               // With zero price and discount and an empty name, only quantity, section and
               // barcode are non-zero; 1000 thousandths encodes as 00 00 00 10 00.
               return c.sendRegPostionCommand("", FixNumber(100, qint64(0)), FixNumber(1000, qint64(1000)), 0,
                                              FixNumber(100, qint64(0)), 0, 0, 1, longBarcode, false);
           })
        << (QByteArray(65, '\0') + hexBytes("00 00 00 00 00 00 00 00 00 10 00 00 00 00 00 00 00 00 00 00 01") +
            QByteArray(16, '7') + QByteArray(1, '\0'))
        << 0xE6 << true;
}

// Runs one builderBytes row on its own controller, so every row starts from identifier 2.
void TestFrCommandCatalogue::builderBytes()
{
    QFETCH(Builder, build);
    QFETCH(QByteArray, params);
    QFETCH(int, code);
    QFETCH(bool, returnsInfo);

    FrCommandsController controller;
    controller.setBufferProbe(false); // the identifiers are the counters' own, not moved by a buffer probe
    // The spy must exist before the builder runs, since the frame may be emitted during the call.
    QSignalSpy sent(&controller, &FrCommandsController::needSendCommand);
    const CommandSendInfo info = build(controller);

    // The first command of a fresh controller: frame ID 2 and TID 2, sent at once (a mode entry as soon as the
    // mode password has been read).
    QTRY_COMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).value<quint8>(), quint8(2));
    // The fixed head C1 02 02 00 00 carries TID 2 in its third byte; then come the command code
    // and the row's parameters. Comparing hex text shows any mismatch as readable bytes.
    const QByteArray expected = hexBytes("C1 02 02 00 00") + QByteArray(1, static_cast<char>(code)) + params;
    QCOMPARE(sent.at(0).at(1).toByteArray().toHex(' '), expected.toHex(' '));
    QCOMPARE(info.tid, quint8(2));
    // Only builders that return a CommandSendInfo of their own fill cmdCode; for tidOnly rows it
    // stays 0.
    if (returnsInfo)
        QCOMPARE(info.cmdCode, quint8(code));
}

// The stored password goes out as BCD after the mode byte 01, filling four bytes unless it is
// longer; text that is not a number, or is empty, gives four zero bytes.
void TestFrCommandCatalogue::modePassword_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("params");
    QTest::newRow("two digits") << "58" << hexBytes("01 00 00 00 58");
    QTest::newRow("eight digits") << "12345678" << hexBytes("01 12 34 56 78");
    QTest::newRow("not a number") << "5x8" << hexBytes("01 00 00 00 00");
    QTest::newRow("empty") << "" << hexBytes("01 00 00 00 00");
    // Ten digits need five bytes, so the field grows past four rather than being cut.
    QTest::newRow("ten digits need five bytes") << "1234567890" << hexBytes("01 12 34 56 78 90");
}

void TestFrCommandCatalogue::modePassword()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, params);
    // Changes the shared setting for this row; the last line of the slot puts 58 back for the
    // other slots.
    FrPortSettings().setConnectionPassword(password);
    FrCommandsController controller;
    controller.setBufferProbe(false);
    QSignalSpy sent(&controller, &FrCommandsController::needSendCommand);
    // No link was started, so the password is read now, off this thread: the entry waits for it.
    controller.sendSetModeCommand(1);
    QTRY_COMPARE(sent.count(), 1);
    // mid(6) skips the five head bytes and the command code, leaving only the parameters.
    QCOMPARE(sent.at(0).at(1).toByteArray().mid(6).toHex(' '), params.toHex(' '));
    FrPortSettings().setConnectionPassword(QStringLiteral("58"));
}

// Each row gives a value, the least number of bytes and the expected digits, two per byte, high
// digit first.
void TestFrCommandCatalogue::packedBcd_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("minBytes");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("zero, one byte") << qint64(0) << 1 << hexBytes("00");
    // A minimum of 0 still yields one byte for zero.
    QTest::newRow("zero, no minimum") << qint64(0) << 0 << hexBytes("00");
    QTest::newRow("99") << qint64(99) << 1 << hexBytes("99");
    // 100 has three digits and needs two bytes even when one is asked for; the odd digit count
    // gets a leading zero nibble, as 12345 becomes 01 23 45.
    QTest::newRow("100 grows") << qint64(100) << 1 << hexBytes("01 00");
    QTest::newRow("padded") << qint64(1234) << 5 << hexBytes("00 00 00 12 34");
    QTest::newRow("odd digits") << qint64(12345) << 2 << hexBytes("01 23 45");
    QTest::newRow("ten digits fill five bytes") << qint64(9999999999) << 5 << hexBytes("99 99 99 99 99");
}

void TestFrCommandCatalogue::packedBcd()
{
    QFETCH(qint64, value);
    QFETCH(int, minBytes);
    QFETCH(QByteArray, bytes);
    QCOMPARE(FrCommandEncoding::packedBcd(quint64(value), minBytes).toHex(' '), bytes.toHex(' '));
}

// Top-level records start with 00 01 00 before tag and length. Nested ones begin directly with the
// tag, low byte first, then a two-byte length.
void TestFrCommandCatalogue::requisiteBuild_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("nested");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("top level") << 1021 << QByteArray("ab") << false << hexBytes("00 01 00 FD 03 02 00 61 62");
    QTest::newRow("nested") << 1085 << QByteArray("n") << true << hexBytes("3D 04 01 00 6E");
    QTest::newRow("empty value") << 1192 << QByteArray() << false << hexBytes("00 01 00 A8 04 00 00");
    // A structured value is nested records joined together: 1084 holds 1085 and 1086, five bytes
    // each, so its length is 0A.
    QTest::newRow("structured") << 1084 << (FrRequisite::build(1085, "n", true) + FrRequisite::build(1086, "v", true))
                                << false << hexBytes("00 01 00 3C 04 0A 00 3D 04 01 00 6E 3E 04 01 00 76");
    // The length field still takes two bytes, FF 00.
    QTest::newRow("255 bytes, the most") << 1227 << QByteArray(255, 'x') << true
                                         << (hexBytes("CB 04 FF 00") + QByteArray(255, 'x'));
    // The register reads only the low length byte: a longer value gives no record at all.
    QTest::newRow("256 bytes refused") << 1227 << QByteArray(256, 'x') << true << QByteArray();
    QTest::newRow("300 bytes refused, top level") << 1227 << QByteArray(300, 'x') << false << QByteArray();
}

void TestFrCommandCatalogue::requisiteBuild()
{
    QFETCH(int, tag);
    QFETCH(QByteArray, value);
    QFETCH(bool, nested);
    QFETCH(QByteArray, bytes);
    const QByteArray built = FrRequisite::build(static_cast<quint16>(tag), value, nested);
    QCOMPARE(built.toHex(' '), bytes.toHex(' '));
    // parse reads the nested form, so the three-byte top-level prefix is dropped before parsing
    // back.
    const FrRequisite back = FrRequisite::parse(nested ? built : built.mid(3));
    // Refused builds give no bytes and empty values leave nothing to compare, so the round trip is
    // checked only where both are present.
    if (!value.isEmpty() && !bytes.isEmpty()) {
        QCOMPARE(back.tag(), quint16(tag));
        QCOMPARE(back.value(), value);
    }
}

// parse accepts a record only when the length field matches the bytes that follow exactly;
// otherwise it keeps the tag but gives an empty value.
void TestFrCommandCatalogue::requisiteParse_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("whole") << hexBytes("A3 04 03 00 31 32 33") << 1187 << QByteArray("123");
    QTest::newRow("length too long") << hexBytes("A3 04 09 00 31 32 33") << 1187 << QByteArray();
    QTest::newRow("length too short") << hexBytes("A3 04 01 00 31 32 33") << 1187 << QByteArray();
    // A record of only tag and length reads as tag 0, not as an empty value under 1187.
    QTest::newRow("four bytes is no record") << hexBytes("A3 04 00 00") << 0 << QByteArray();
    QTest::newRow("empty") << QByteArray() << 0 << QByteArray();
}

void TestFrCommandCatalogue::requisiteParse()
{
    QFETCH(QByteArray, record);
    QFETCH(int, tag);
    QFETCH(QByteArray, value);
    const FrRequisite parsed = FrRequisite::parse(record);
    QCOMPARE(parsed.tag(), quint16(tag));
    QCOMPARE(parsed.value(), value);
}

void TestFrCommandCatalogue::requisiteParseEveryTruncation()
{
    // The structured record from requisiteBuild_data in nested form: tag 1084, length 10, two
    // inner records.
    const QByteArray record = hexBytes("3C 04 0A 00 3D 04 01 00 6E 3E 04 01 00 76");
    // Each prefix from 0 to 13 bytes is short of its length field, so none may give a value.
    for (int n = 0; n < record.size(); ++n) {
        // A detached copy, so that reading one byte too far would touch memory outside it.
        const QByteArray cut(record.constData(), n);
        const FrRequisite parsed = FrRequisite::parse(cut);
        QVERIFY2(parsed.value().isEmpty(), qPrintable(QString::number(n)));
        // Up to four bytes nothing is read; from five bytes on, tag 1084 is kept although the
        // value is refused.
        QCOMPARE(parsed.tag(), quint16(n > 4 ? 1084 : 0));
    }
    // The whole record parses to its ten value bytes, everything after tag and length.
    QCOMPARE(FrRequisite::parse(record).value(), record.mid(4));
}

void TestFrCommandCatalogue::buildersReturnAtOnceWithFreshTids()
{
    // No link at all: every builder still returns a TID at once, and TIDs run 2, 3, ... with the frame IDs.
    FrCommandsController controller;
    // Without the buffer probe the counters start at their own first value, so the TIDs below can
    // be predicted.
    controller.setBufferProbe(false);
    QSignalSpy sent(&controller, &FrCommandsController::needSendCommand);
    QCOMPARE(controller.sendModeExitCommand(), quint8(2));
    QCOMPARE(controller.sendGetFrMoneyCommand().tid, quint8(3));
    QCOMPARE(controller.sendGetFrStateCommand(), quint8(4));
    // Only the head is in flight; the rest wait in the controller.
    QCOMPARE(sent.count(), 1);
}

// Each row names a builder that must refuse its input and the command code its refusal reports.
void TestFrCommandCatalogue::refusedBuildsSendNothing_data()
{
    QTest::addColumn<Builder>("build");
    QTest::addColumn<int>("code");

    // One unit in hundredths: a valid sum for rows where only another argument is wrong.
    const FixNumber ok(100, qint64(100));
    const FixNumber negative(100, qint64(-1));
    auto row = [](const char *name, Builder b, int code) {
        QTest::newRow(name) << b << code;
    };
    row(
        "date in 2100", [](FrCommandsController &c) { return c.sendFrSetDateCommand(QDate(2100, 1, 1)); }, 0x64);
    row(
        "date in 1999", [](FrCommandsController &c) { return c.sendFrSetDateCommand(QDate(1999, 12, 31)); }, 0x64);
    row(
        "invalid date", [](FrCommandsController &c) { return c.sendFrSetDateCommand(QDate(2024, 2, 30)); }, 0x64);
    row(
        "invalid time", [](FrCommandsController &c) { return c.sendFrSetTimeCommand(QTime(24, 0)); }, 0x4B);
    row(
        "zone offset negative", [](FrCommandsController &c) { return c.sendFrTimezoneOffset(-3); }, 0xD1);
    row(
        "zone offset 100", [](FrCommandsController &c) { return c.sendFrTimezoneOffset(100); }, 0xD1);
    row(
        "close, negative sum",
        [negative](FrCommandsController &c) { return tidOnly(c.sendCheckCloseCommand(negative)); }, 0x4A);
    row(
        "close, payment type 100", [ok](FrCommandsController &c) { return tidOnly(c.sendCheckCloseCommand(ok, 100)); },
        0x4A);
    // 1005 thousandths is 1.005, which has no exact value in two decimals; the 1234560 thousandths
    // in builderBytes_data divides by ten and is accepted.
    row(
        "close, sum with a third decimal",
        [](FrCommandsController &c) { return tidOnly(c.sendCheckCloseCommand(FixNumber(1000, qint64(1005)))); }, 0x4A);
    row(
        "payment, negative sum",
        [negative](FrCommandsController &c) { return tidOnly(c.sendCheckPaymentCommand(negative, 1)); }, 0x99);
    row(
        "payment, type -1", [ok](FrCommandsController &c) { return tidOnly(c.sendCheckPaymentCommand(ok, -1)); }, 0x99);
    row(
        "cash in, negative",
        [negative](FrCommandsController &c) { return tidOnly(c.sendIntroductionCommand(negative)); }, 0x49);
    // 10000000000 hundredths has eleven digits and does not fit five BCD bytes, whose largest
    // value is 9999999999.
    row(
        "cash out, past five bytes",
        [](FrCommandsController &c) { return tidOnly(c.sendEncashmentCommand(FixNumber(100, qint64(10000000000)))); },
        0x4F);
    row(
        "position, negative price",
        [negative, ok](FrCommandsController &c) {
            return c.sendRegPostionCommand("x", negative, FixNumber(1000, qint64(1000)), 0, ok, 0, 0, 1, {}, false);
        },
        0xE6);
    row(
        "position, quantity with four decimals",
        [ok](FrCommandsController &c) {
            // 12345 ten-thousandths cannot be written with the quantity field's three decimals.
            return c.sendRegPostionCommand("x", ok, FixNumber(10000, qint64(12345)), 0, ok, 0, 0, 1, {}, false);
        },
        0xE6);
    row(
        "position cancel, negative discount",
        [ok, negative](FrCommandsController &c) {
            return c.sendRegPostionCommand("x", ok, FixNumber(1000, qint64(1000)), 0, negative, 0, 0, 1, {}, true);
        },
        0xE7);
    row(
        "report type 100", [](FrCommandsController &c) { return tidOnly(c.sendReportWithoutGashCommand(100)); }, 0x67);
    row(
        "document number negative", [](FrCommandsController &c) { return c.sendFdByNumberReportCommand(-1); }, 0xAB);
    row(
        "factory number with a letter",
        [](FrCommandsController &c) { return tidOnly(c.sendSetFactoryNumberCommand("12a")); }, 0x61);
    row(
        "factory number with a sign",
        [](FrCommandsController &c) { return tidOnly(c.sendSetFactoryNumberCommand("+1234567")); }, 0x61);
    row(
        "factory number empty", [](FrCommandsController &c) { return tidOnly(c.sendSetFactoryNumberCommand("")); },
        0x61);
    // build refuses 256 bytes and returns an empty record, which the controller then refuses.
    row(
        "requisite over 255 bytes",
        [](FrCommandsController &c) {
            return tidOnly(c.sendFrSetRekvCommand(FrRequisite::build(1008, QByteArray(256, 'x'))));
        },
        0xE8);
}

// Checks that the refusal happens inside the builder call: no frame, and one commandRefused
// carrying the code and the same text lastRefusal holds.
void TestFrCommandCatalogue::refusedBuildsSendNothing()
{
    QFETCH(Builder, build);
    QFETCH(int, code);

    FrCommandsController controller;
    controller.setBufferProbe(false);
    QSignalSpy sent(&controller, &FrCommandsController::needSendCommand);
    QSignalSpy refused(&controller, &FrCommandsController::commandRefused);
    const CommandSendInfo info = build(controller);
    // A refused build returns TID 0, which makes the info invalid.
    QCOMPARE(info.tid, quint8(0));
    QVERIFY(!info.isValid());
    QCOMPARE(sent.count(), 0);
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.at(0).at(0).value<quint8>(), quint8(code));
    QVERIFY(!controller.lastRefusal().isEmpty());
    QCOMPARE(refused.at(0).at(1).toString(), controller.lastRefusal());

    // The refusal took no TID, and the next command goes out as usual.
    QCOMPARE(controller.sendModeExitCommand(), quint8(2));
    QCOMPARE(sent.count(), 1);
    // Sending a command clears the previous refusal text.
    QVERIFY(controller.lastRefusal().isEmpty());
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestFrCommandCatalogue)
#include "tst_frcommandcatalogue.moc"
