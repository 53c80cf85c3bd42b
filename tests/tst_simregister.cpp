// The register model: modes, clock, tables, shift and receipts, cash, reports, fiscal storage, registration,
// the state file, and what a test can ask of it: exact parameter lengths, refusals, printer faults, presets,
// registration numbers and documents waiting for the OFD.
#include "simulator/simbcd.h"
#include "simulator/simconfig.h"
#include "simulator/simpreset.h"
#include "simulator/simregister.h"
#include "simulator/simrnm.h"
#include "simulator/simstatewriter.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Drives a simulated cash register through its command interface and checks the byte-level replies
// and the state each command leaves behind. Each test builds a Register wrapper around
// SimRegister, usually from working() or a preset state. It puts the register in a mode through
// command 0x56, then sends commands whose parameters the helpers below build from hex strings, BCD
// encodings and little-endian tag records. Most replies begin with 0x55 and a result code and are
// checked by that code or compared whole; refusals are also checked against a JSON snapshot of the
// state taken before them. Some tests write the printed tape or the state file into a
// QTemporaryDir and read them back.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Reads the result code from the second byte of a reply; a reply shorter than two bytes gives
// 0xFF, which no row here expects, so such a reply fails the comparison instead of reading out of
// range.
quint8 codeOf(const SimReply &r)
{
    return r.bytes.size() > 1 ? quint8(r.bytes[1]) : 0xFF;
}

// A register with the command set installed, and shortcuts for driving it.
struct Register
{
    // Every command this file sends goes through execute(), so the handlers are installed here
    // once per register, before the first run().
    explicit Register(const SimState &state = SimState::defaults())
        : reg(state)
    {
        installAllCommands(reg);
    }

    SimReply run(quint8 code, const QByteArray &params = {}) { return reg.execute(code, params); }
    // Keeps only the result code, for checks where the data after it does not matter.
    quint8 code(quint8 cmd, const QByteArray &params = {}) { return codeOf(run(cmd, params)); }
    // Forces mode 0 in the state first, because mode entry is refused from any other mode (the
    // "only from mode 0" row gets 0x66). Then it sends the mode byte and the password 58 as four
    // BCD bytes, which for mode 4 are the same bytes as hex("0400000058"). A QCOMPARE inside this
    // helper returns only from the helper, so a refused entry is recorded as a failure while the
    // calling test goes on.
    void mode(int m)
    {
        reg.state().mode = 0;
        QByteArray p(1, char(m));
        p += SimBcd::encode(58, 4);
        QCOMPARE(code(0x56, p), quint8(0));
    }
    // Builds the parameters of requisite write 0xE8: the three-byte prefix always sent here, then
    // the tag and the value's length, both 16-bit little-endian, then the value. For tag 1055 with
    // the one byte 1 that gives 00 01 00 1F 04 01 00 01.
    QByteArray requisite(quint16 tag, const QByteArray &value)
    {
        return hex("000100") + SimLe::le16(tag) + SimLe::le16(quint16(value.size())) + value;
    }
    // Lays out a 103-byte position record: a zero byte, the name in CP866 cut or zero-padded to 64
    // bytes, the price as six BCD bytes and the quantity as five. Then come the discount form, the
    // markup byte, the discount as six BCD bytes, the tax number and the section. A 16-byte field
    // starts at offset 86 (textsWithControlCodesRefused puts a barcode there), and a last zero
    // byte ends the record. Quantity has three decimals: 1000 is one unit, and 2000 prints as
    // 2.000.
    QByteArray position(const QString &name, qint64 price, qint64 quantity, int discountForm = 1, int markup = 0,
                        qint64 discount = 0)
    {
        QByteArray p(1, '\0');
        p += SimText::toCp866(name).leftJustified(64, '\0', true);
        p += SimBcd::encode(quint64(price), 6);
        p += SimBcd::encode(quint64(quantity), 5);
        p += char(discountForm);
        p += char(markup);
        p += SimBcd::encode(quint64(discount), 6);
        p += char(1); // tax number
        p += char(2); // section
        p += QByteArray(16, '\0');
        p += char(0);
        return p;
    }
    // Parameters shared by payment 0x99 and receipt close 0x4A: a zero byte, the pay type passed
    // through SimBcd::byte, and the sum as five BCD bytes in hundredths. amount(1, 20000) is
    // 200.00 by pay type 1, which the tape of wholeReceiptOnTheTape prints as cash; type 2 prints
    // as card.
    QByteArray amount(int payType, qint64 sum)
    {
        return QByteArray(1, '\0') + char(SimBcd::byte(payType)) + SimBcd::encode(quint64(sum), 5);
    }

    // Left public so tests can read and change the state directly and set the lag, refusals,
    // faults and tape path between commands.
    SimRegister reg;
};

// A default state moved to storage phase 3, the phase a completed activation leaves in
// registrationWithReadBack, with tag 1062 registered as the one byte 1. Receipts whose 1055 is 1
// close under it, while 1055 = 2 is refused with 0xE0 in operationsOutOfOrder.
SimState working()
{
    SimState s = SimState::defaults();
    s.fnPhase = 3;
    s.registeredRequisites.insert(1062, QByteArray(1, char(1)));
    return s;
}

// A bare tag-length-value record without requisite()'s prefix. It is used to nest records inside
// composite tags such as 1084, 1174 and 1223, and to build whole 0xE8 parameters by hand.
QByteArray record(quint16 tag, const QByteArray &value)
{
    return SimLe::le16(tag) + SimLe::le16(quint16(value.size())) + value;
}

// The requisites a registration needs, for this INN and registration number.
QMap<quint16, QByteArray> registrationTags(const QByteArray &inn, const QByteArray &number)
{
    // The storage takes an INN as 12 characters (a 10-digit one with two blanks), the registration number as
    // 20 (with four).
    return {{1009, "Addr"},
            {1018, inn.leftJustified(12, ' ')},
            {1048, "User"},
            {1017, "7704211201  "},
            {1046, "OFD"},
            {1062, QByteArray(1, char(1))},
            {1037, number.leftJustified(20, ' ')},
            {1187, "Place"},
            {1001, QByteArray(1, char(0))}};
}

SimConfig configOf(const QStringList &arguments)
{
    const SimCommandLine::Parsed parsed = SimCommandLine::parse(QStringList{"--tcp", "127.0.0.1:0"} + arguments);
    if (!parsed.error.isEmpty())
        qWarning("%s", qPrintable(parsed.error));
    return parsed.config;
}

// The valid 12-digit INN used wherever one is needed; registrationRefusals lowers its last digit
// to 8 to get one that fails the INN checks.
const QByteArray UserInn = "500100732259";
const QByteArray RegNumber = "0000000001041679"; // for UserInn and the default factory number

// The whole tape as UTF-8, or an empty string when the file cannot be opened, so a tape never
// written and an empty tape both read as empty.
QString tapeText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

} // namespace

// Each slot is one QtTest function; a slot with a _data twin runs once per row added there and
// reads the columns with QFETCH. Every test builds its own registers, so no state carries over
// between slots or rows.
class TstSimRegister : public QObject
{
    Q_OBJECT
private slots:
    void modeChanges_data();
    void modeChanges();
    void modeSwitchLag();
    void onlyChangesAreSaved();
    void commandsRefusedInTheWrongMode_data();
    void commandsRefusedInTheWrongMode();
    void stateAnswerAndClock();
    void tableCells_data();
    void tableCells();
    void tableWritesAreReadBack();
    void wholeReceiptOnTheTape();
    void operationsOutOfOrder();
    void paymentsAndCloseRefused_data();
    void paymentsAndCloseRefused();
    void cashInAndOut();
    void registrationWithReadBack();
    void registrationRefusals_data();
    void registrationRefusals();
    void factoryNumberOnlyOnce();
    void archiveCloseEndsFiscalMode();
    void stateFileRoundTrip();
    void stateWriterEndsWithTheLatest();
    void partialStateFileKeepsThePreset();
    void exactParameterLengths_data();
    void exactParameterLengths();
    void variableLengthBounds_data();
    void variableLengthBounds();
    void refusalsAndErrorData_data();
    void refusalsAndErrorData();
    void printerFaults_data();
    void printerFaults();
    void presets_data();
    void presets();
    void registrationNumbers_data();
    void registrationNumbers();
    void requisitesTheFormatForbids_data();
    void requisitesTheFormatForbids();
    void receiptsMissingMandatoryRequisites();
    void receiptTotalIsAVariableLengthNumber_data();
    void receiptTotalIsAVariableLengthNumber();
    void documentsWaitingForTheOfd();
    void textsWithControlCodesRefused();
};

// The parameters are a mode byte followed by the password as four BCD bytes: 58 enters and 57 is
// refused with 0x8C. The four-byte set is one byte short and gets the length refusal 0x14.
void TstSimRegister::modeChanges_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("modeAfter");
    QTest::newRow("enter 4") << 0 << hex("0400000058") << 0x00 << 4;
    QTest::newRow("enter 6") << 0 << hex("0600000058") << 0x00 << 6;
    QTest::newRow("wrong password") << 0 << hex("0400000057") << 0x8C << 0;
    QTest::newRow("only from mode 0") << 1 << hex("0400000058") << 0x66 << 1;
    QTest::newRow("no mode 8") << 0 << hex("0800000058") << 0x66 << 0;
    QTest::newRow("short") << 0 << hex("04000058") << 0x14 << 0;
}

// Every reply is three bytes, success or not, and failed is set exactly when the code is nonzero.
// The closing mode exit 0x48 succeeds from whatever mode the row left, including mode 1 after a
// refused entry, and always lands in mode 0.
void TstSimRegister::modeChanges()
{
    QFETCH(int, from);
    QFETCH(QByteArray, params);
    QFETCH(int, code);
    QFETCH(int, modeAfter);
    Register r;
    r.reg.state().mode = from;
    const SimReply reply = r.run(0x56, params);
    QCOMPARE(int(codeOf(reply)), code);
    QCOMPARE(reply.failed, code != 0);
    QCOMPARE(reply.bytes.size(), 3);
    QCOMPARE(r.reg.state().mode, modeAfter);
    QCOMPARE(r.code(0x48), quint8(0));
    QCOMPARE(r.reg.state().mode, 0);
}

void TstSimRegister::modeSwitchLag()
{
    Register r;
    // The lag counts state reads 0x3F: the entry is confirmed at once, but the state answer shows
    // the old mode until two reads have passed, so the third read is the first to show 4.
    r.reg.setModeSwitchLag(2);
    QCOMPARE(r.code(0x56, hex("0400000058")), quint8(0));
    // The mode byte is the last of the state answer.
    for (int expected : {0, 0, 4, 4})
        QCOMPARE(int(quint8(r.run(0x3F).bytes.back()) & 0x0F), expected);
    // Once those reads have passed, the stored mode itself is 4.
    QCOMPARE(r.reg.state().mode, 4);

    // -1: confirmed, never carried out.
    r.reg.setModeSwitchLag(-1);
    QCOMPARE(r.code(0x48), quint8(0));
    // All five reads show 4 even though the exit was answered with 0.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(int(quint8(r.run(0x3F).bytes.back()) & 0x0F), 4);
}

// The state file is written after a command only when the command changed the state.
void TstSimRegister::onlyChangesAreSaved()
{
    Register r;
    // With lag 1 the entry takes effect at the second state read after it, and that read is the
    // step expected to mark the state as changed.
    r.reg.setModeSwitchLag(1);
    // Clears whatever construction and setModeSwitchLag marked, so the first step starts from a
    // clear flag.
    r.reg.takeDirty();
    const struct
    {
        const char *what;
        quint8 command;
        QByteArray params;
        bool changed;
    } steps[] = {
        {"state read", 0x3F, {}, false},
        {"refused mode entry", 0x56, hex("0400000057"), false},
        {"mode entry not yet carried out", 0x56, hex("0400000058"), false},
        {"state read while it is not", 0x3F, {}, false},
        {"state read that shows the new mode", 0x3F, {}, true},
        {"table read", 0x46, hex("03000101"), false},
        {"table write", 0x50, hex("030005014711"), true},
        {"the same value again", 0x50, hex("030005014711"), false},
        {"refused table write", 0x50, hex("0300050112AB"), false},
    };
    // takeDirty returns the flag and clears it, so each step sees only what its own command did. A
    // refused entry, reads, rewriting the value a cell already holds and a refused write all leave
    // the flag clear.
    for (const auto &step : steps) {
        r.run(step.command, step.params);
        QVERIFY2(r.reg.takeDirty() == step.changed, step.what);
    }
    // The OFD's tickets change the state outside any command.
    r.reg.markDirty();
    QVERIFY(r.reg.takeDirty());
}

// Each row pairs a command with a mode that does not allow it. The parameters have the right
// length, so the length check passes and the mode check is what answers.
void TstSimRegister::commandsRefusedInTheWrongMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("params");
    QTest::newRow("table read outside programming") << 1 << 0x46 << hex("03000101");
    QTest::newRow("table write outside programming") << 6 << 0x50 << hex("0300010158");
    QTest::newRow("date outside programming") << 0 << 0x64 << hex("050324");
    QTest::newRow("shift open outside registration") << 4 << 0x9A << hex("00");
    QTest::newRow("shift close outside Z mode") << 1 << 0x5A << QByteArray();
    QTest::newRow("X report outside report mode") << 1 << 0x67 << hex("01");
    QTest::newRow("FN read outside FN access") << 4 << 0xA4 << hex("30");
    QTest::newRow("factory number outside its mode") << 6 << 0x61 << hex("1234");
    QTest::newRow("activation outside FN access") << 1 << 0xA6 << hex("00");
}

// The working state with a shift open, so a missing registration or a closed shift cannot be the
// cause; every row must get exactly 55 66 00.
void TstSimRegister::commandsRefusedInTheWrongMode()
{
    QFETCH(int, mode);
    QFETCH(int, command);
    QFETCH(QByteArray, params);
    Register r(working());
    r.reg.state().shiftOpen = true;
    r.reg.state().mode = mode;
    const SimReply reply = r.run(quint8(command), params);
    QVERIFY(reply.failed);
    QCOMPARE(reply.bytes, hex("556600"));
}

void TstSimRegister::stateAnswerAndClock()
{
    Register r;
    // Date and time are set in mode 4, since commandsRefusedInTheWrongMode shows the date refused
    // outside programming.
    r.mode(4);
    // Dates are sent as day, month and year in BCD, times as hours, minutes and seconds.
    QCOMPARE(r.code(0x64, hex("010327")), quint8(0));    // 1 March 2027
    QCOMPARE(r.code(0x4B, hex("103000")), quint8(0));    // 10:30:00
    QCOMPARE(r.code(0x64, hex("310227")), quint8(0x94)); // 31 February
    QCOMPARE(r.code(0x4B, hex("250000")), quint8(0x95));
    // The time zone write takes two bytes, and the read returns the same two bytes after the
    // result code.
    QCOMPARE(r.code(0xD1, hex("0007")), quint8(0));
    QCOMPARE(r.run(0xD2).bytes, hex("55000007"));

    // The state answer is 18 bytes and begins with 0x44, not 0x55. Its date comes back year first,
    // so 1 March 2027 is 27 03 01 at bytes 3 to 5, followed by hours and minutes at bytes 6 and 7.
    const QByteArray s = r.run(0x3F).bytes;
    QCOMPARE(s.size(), 18);
    QCOMPARE(quint8(s[0]), quint8(0x44));
    QCOMPARE(s.mid(3, 3), hex("270301"));
    QCOMPARE(s.mid(6, 2), hex("1030"));
    QVERIFY(quint8(s[8]) <= 0x05);        // seconds since the clock was set
    QCOMPARE(quint8(s[9]), quint8(0x88)); // paper present, battery, not fiscalised, shift closed
    // Bytes 10 to 13 hold the factory number in BCD: 10020030 for the default state.
    QCOMPARE(s.mid(10, 4), hex("10020030"));
    // The last byte is the mode, 4 here.
    QCOMPARE(quint8(s[17]), quint8(0x04));

    const QByteArray type = r.run(0xA5).bytes;
    QCOMPARE(type.left(4), hex("0003014D")); // protocol 3, type 1, model 77
    QVERIFY(type.size() > 11);
    // The software version query with 01 has a fixed answer.
    QCOMPARE(r.run(0x9D, hex("01")).bytes, hex("55000305001042"));
    // setIpList feeds register 0x31 of command 0x91, which answers with the listed address as text
    // ended by a zero byte; register 0x32 is refused with 0x6C.
    r.reg.setIpList({"127.0.0.1:8080"});
    QCOMPARE(r.run(0x91, hex("31")).bytes, hex("5500") + QByteArray("127.0.0.1:8080") + QByteArray(1, '\0'));
    QCOMPARE(r.code(0x91, hex("32")), quint8(0x6C));
}

// A read names the table, a row in two bytes and a field: 03 0001 01 is table 3, row 1, field 1,
// the cell the refusal option writes as 3.1.1. Answers are 55 00 followed by the cell: numbers at
// the field's width, text without padding, so an empty text cell answers 55 00 alone. A missing
// table, rows 0 and 31, and field 3 of table 19 get 0x91, 0x92 and 0x93; three bytes get 0x14.
void TstSimRegister::tableCells_data()
{
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("cashier password") << hex("03000101") << hex("550000000001");
    QTest::newRow("administrator") << hex("03001002") << hex("5500") + SimText::toCp866("Администратор");
    QTest::newRow("empty discount name") << hex("0E000301") << hex("5500");
    QTest::newRow("markup kind") << hex("0E000202") << hex("550001");
    QTest::newRow("network interface") << hex("0200016F") << hex("5500") + QByteArray("eth0");
    QTest::newRow("network port") << hex("0200015B") << hex("55005555");
    QTest::newRow("ofd port") << hex("13000102") << hex("55001E61");
    QTest::newRow("modem access point") << hex("11000101") << hex("5500") + QByteArray("internet");
    QTest::newRow("no table 5") << hex("05000101") << hex("559100");
    QTest::newRow("cashier row 31") << hex("03001F01") << hex("559200");
    QTest::newRow("row 0") << hex("03000001") << hex("559200");
    QTest::newRow("ofd field 3") << hex("13000103") << hex("559300");
    QTest::newRow("short") << hex("030001") << hex("551400");
}

void TstSimRegister::tableCells()
{
    QFETCH(QByteArray, read);
    QFETCH(QByteArray, answer);
    Register r;
    r.mode(4);
    // Table reads need mode 4, which mode() sets.
    QCOMPARE(r.run(0x46, read).bytes, answer);
}

// The first four bytes of each write are the cell address, so the loop reads the same cell back
// with write.left(4).
void TstSimRegister::tableWritesAreReadBack()
{
    Register r;
    r.mode(4);
    struct Case
    {
        QByteArray write;
        QByteArray readBack;
    };
    // A short BCD value is widened to the field, so 58 reads back as 00 00 00 58, and a tax number
    // sent without value bytes reads back as zero.
    const Case cases[] = {
        {hex("0300050158"), hex("550000000058")},     // two-digit password: BCD widened to the field
        {hex("03000501123456"), hex("550000123456")}, // six digits
        {hex("0700030200"), hex("55000000")},         // tax number 0 ...
        {hex("07000302"), hex("55000000")},           // ... also when sent without value bytes
        {hex("070003021234"), hex("55001234")},
        {hex("0E00030100"), hex("5500")}, // an empty name sent as one zero byte
        {hex("0E00030201"), hex("550001")},
        {hex("1300010501F4"), hex("550001F4")},         // poll interval 500
        {hex("0200015A0A000001"), hex("55000A000001")}, // gateway 10.0.0.1
    };
    for (const Case &c : cases) {
        QCOMPARE(r.code(0x50, c.write), quint8(0));
        QCOMPARE(r.run(0x46, c.write.left(4)).bytes, c.readBack);
    }
    // Refused writes leave the cell as it was.
    QCOMPARE(r.code(0x50, hex("0E00030202")), quint8(0x13));           // kind is 0 or 1
    QCOMPARE(r.code(0x50, hex("030005010102030405")), quint8(0x14));   // password longer than the field
    QCOMPARE(r.code(0x50, hex("0300050112AB")), quint8(0x13));         // not BCD
    QCOMPARE(r.code(0x50, hex("13000102010203")), quint8(0x14));       // the port is two bytes
    QCOMPARE(r.code(0x50, hex("020001570102030405FF")), quint8(0x93)); // the MAC address is read-only
    // The markup kind written as 1 inside the loop is still 1 after the refused write of 2.
    QCOMPARE(r.run(0x46, hex("0E000302")).bytes, hex("550001"));
}

void TstSimRegister::wholeReceiptOnTheTape()
{
    QTemporaryDir dir;
    Register r(working());
    const QString tape = dir.filePath("tape.txt");
    // The tape is written to a temporary file, so each check reads what was printed up to that
    // point.
    r.reg.tape().setPath(tape);
    r.mode(1);
    // Shift open takes a zero byte followed by a CP866 comment, and the comment is printed.
    QCOMPARE(r.code(0x9A, hex("00") + SimText::toCp866("Утро")), quint8(0));
    QCOMPARE(r.code(0x49, hex("00") + SimBcd::encode(50000, 5)), quint8(0)); // 500.00 in
    // Receipt open takes a zero byte and the receipt kind; kind 1 prints the sale heading checked
    // below.
    QCOMPARE(r.code(0x92, hex("0001")), quint8(0));
    // Requisites written while a receipt is open, before or between positions, are printed with it
    // as "tag: value" lines.
    QCOMPARE(r.code(0xE8, r.requisite(1055, QByteArray(1, char(1)))), quint8(0));
    // Discount form 0 takes the discount in hundredths of a percent, so 1000 is 10 %. Two items at
    // 100.00 make 200.00, less 20.00, giving the 180.00 line checked on the tape.
    QCOMPARE(r.code(0xE6, r.position("Хлеб", 10000, 2000, 0, 0, 1000)), quint8(0)); // 2 x 100.00, 10 % off
    QCOMPARE(r.code(0xE8, r.requisite(1212, QByteArray(1, char(1)))), quint8(0));
    QCOMPARE(r.code(0xE6, r.position("Молоко", 7550, 1000)), quint8(0));
    // Cancelling with the same record removes the 75.50 line and prints it as СТОРНО; cancelling a
    // name never sold gets 0x43.
    QCOMPARE(r.code(0xE7, r.position("Молоко", 7550, 1000)), quint8(0));   // cancelled again
    QCOMPARE(r.code(0xE7, r.position("Кефир", 7550, 1000)), quint8(0x43)); // never sold
    // A payment leaves the receipt open: bit 0x40 is set next to mode 1 in the last state byte
    // while payments are taken.
    QCOMPARE(r.code(0x99, r.amount(2, 5000)), quint8(0));                  // 50.00 by card
    QCOMPARE(quint8(r.run(0x3F).bytes[17]), quint8(0x41));                 // mode 1, taking payments
    // The close pays the rest. 180.00 minus 50.00 by card leaves 130.00, so 200.00 in cash gives
    // 70.00 change, and the drawer keeps 130.00.
    QCOMPARE(r.code(0x4A, r.amount(1, 20000)), quint8(0));                 // 200.00 cash, 70.00 change
    const SimState &s = r.reg.state();
    QVERIFY(!s.receipt.open);
    QCOMPARE(quint8(r.run(0x3F).bytes[17]), quint8(0x01));
    // 500.00 from the cash-in plus the 130.00 kept; the card part does not reach the drawer.
    QCOMPARE(s.cash, qint64(50000 + 13000));
    QCOMPARE(s.shiftSales, qint64(18000));
    // Cash in the drawer answers with "M" instead of 0x55, followed by seven BCD bytes. Shift
    // totals answer with the shift's sales as seven BCD bytes followed by seven zero bytes.
    QCOMPARE(r.run(0x4D).bytes, QByteArray("M") + hex("00000000063000"));
    QCOMPARE(r.run(0x58).bytes, hex("5500") + hex("00000000018000") + hex("00000000000000"));

    const QString text = tapeText(tape);
    QVERIFY(text.contains("ОТЧЕТ ОБ ОТКРЫТИИ СМЕНЫ"));
    QVERIFY(text.contains("Утро"));
    QVERIFY(text.contains("ВНЕСЕНИЕ"));
    QVERIFY(text.contains("КАССОВЫЙ ЧЕК. ПРИХОД"));
    QVERIFY(text.contains("Хлеб\n  2.000 x 100.00 = 180.00"));
    QVERIFY(text.contains("1212: 1"));
    QVERIFY(text.contains("СТОРНО 75.50"));
    QVERIFY(text.contains("ИТОГ =180.00"));
    QVERIFY(text.contains("НАЛИЧНЫМИ =200.00"));
    QVERIFY(text.contains("БЕЗНАЛИЧНЫМИ =50.00"));
    QVERIFY(text.contains("СДАЧА =70.00"));
    QVERIFY(text.contains("1055: 1"));

    // Reprint 0x95 prints the last receipt again, marked as a copy.
    QCOMPARE(r.code(0x95), quint8(0));
    QVERIFY(tapeText(tape).contains("КОПИЯ"));
    // Shift close 0x5A needs mode 3; a second close, with the shift already closed, is refused
    // with 0x8F.
    r.mode(3);
    QCOMPARE(r.code(0x5A), quint8(0));
    QVERIFY(tapeText(tape).contains("ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ"));
    QCOMPARE(r.code(0x5A), quint8(0x8F));
}

void TstSimRegister::operationsOutOfOrder()
{
    Register r(working());
    r.mode(1);
    // Receipt open before any shift gets 0x66, the same code as a wrong mode.
    QCOMPARE(r.code(0x92, hex("0001")), quint8(0x66)); // no shift yet
    QCOMPARE(r.code(0x9A, hex("00")), quint8(0));
    // A second shift open is refused with 0x9C.
    QCOMPARE(r.code(0x9A, hex("00")), quint8(0x9C));
    // Positions and the close need an open receipt: 0x9A.
    QCOMPARE(r.code(0xE6, r.position("A", 100, 1000)), quint8(0x9A)); // no receipt
    QCOMPARE(r.code(0x4A, r.amount(1, 0)), quint8(0x9A));
    // Receipt kind 3 is refused with 0x6A.
    QCOMPARE(r.code(0x92, hex("0003")), quint8(0x6A));
    QCOMPARE(r.code(0x92, hex("0001")), quint8(0));
    // While a receipt is open, opening another, cash in and mode exit all get 0x9B.
    QCOMPARE(r.code(0x92, hex("0001")), quint8(0x9B));
    QCOMPARE(r.code(0x49, hex("00") + SimBcd::encode(100, 5)), quint8(0x9B));
    QCOMPARE(r.code(0x48), quint8(0x9B)); // a receipt keeps the register in its mode
    // Form 1 takes the discount as an amount: 20.00 off a 10.00 price is refused with 0x7B, and
    // quantity 0 with 0x0A.
    QCOMPARE(r.code(0xE6, r.position("A", 1000, 1000, 1, 0, 2000)), quint8(0x7B)); // discount above the price
    QCOMPARE(r.code(0xE6, r.position("A", 1000, 0)), quint8(0x0A));
    // 10.00 is sold, so every payment below is checked against 10.00.
    QCOMPARE(r.code(0xE6, r.position("A", 1000, 1000)), quint8(0));
    // Pay type 6 is refused with 0x7E.
    QCOMPARE(r.code(0x99, r.amount(6, 100)), quint8(0x7E));
    QCOMPARE(r.code(0x4A, r.amount(1, 500)), quint8(0x72));  // 5.00 of 10.00
    QCOMPARE(r.code(0x4A, r.amount(2, 1500)), quint8(0x71)); // card above the total
    // Receipt cancel 0x59 drops the receipt: no cash is kept and the receipt counter stays 0, so a
    // cancelled receipt gets no number.
    QCOMPARE(r.code(0x59), quint8(0));
    QCOMPARE(r.reg.state().cash, qint64(0));
    QCOMPARE(r.reg.state().receiptNumber, 0);

    // A tax system the registration does not cover is refused at the close.
    QCOMPARE(r.code(0x92, hex("0001")), quint8(0));
    QCOMPARE(r.code(0xE8, r.requisite(1055, QByteArray(1, char(2)))), quint8(0));
    QCOMPARE(r.code(0xE6, r.position("A", 1000, 1000)), quint8(0));
    // The close is refused only because 1055 = 2 lies outside the 1062 value of working(); the
    // cancel that follows clears the receipt.
    QCOMPARE(r.code(0x4A, r.amount(1, 0)), quint8(0xE0));
    QCOMPARE(r.code(0x59), quint8(0));

    // The mode is set directly in the state, without mode entry.
    r.reg.state().mode = 3;
    QCOMPARE(r.code(0x77), quint8(0x9C)); // general clearing needs a closed shift
    // A shift opened 25 hours ago is more than a day old, and receipt open then answers 0x88.
    r.reg.state().shiftOpenedAt = r.reg.now().addSecs(-25 * 3600);
    r.mode(1);
    QCOMPARE(r.code(0x92, hex("0001")), quint8(0x88));
}

void TstSimRegister::paymentsAndCloseRefused_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("price");    // of the one position; 0: none
    QTest::addColumn<bool>("cancelled");  // the position was cancelled again
    QTest::addColumn<qint64>("cashPaid"); // a cash payment before the command; 0: none
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("payType");
    QTest::addColumn<qint64>("sum");
    QTest::addColumn<int>("code");
    // Receipts that settle positions need one before any payment or the close.
    QTest::newRow("sale: payment, no position") << 1 << 0LL << false << 0LL << 0x99 << 1 << 1000LL << 0xAF;
    QTest::newRow("sale: close, no position") << 1 << 0LL << false << 0LL << 0x4A << 1 << 1000LL << 0xAF;
    QTest::newRow("sale: close without a sum, no position") << 1 << 0LL << false << 0LL << 0x4A << 1 << 0LL << 0xAF;
    QTest::newRow("sale return: close, no position") << 2 << 0LL << false << 0LL << 0x4A << 2 << 0LL << 0xAF;
    QTest::newRow("purchase: payment, no position") << 4 << 0LL << false << 0LL << 0x99 << 2 << 1000LL << 0xAF;
    QTest::newRow("purchase return: close, no position") << 5 << 0LL << false << 0LL << 0x4A << 1 << 0LL << 0xAF;
    QTest::newRow("sale: its only position cancelled") << 1 << 1000LL << true << 0LL << 0x4A << 1 << 1000LL << 0xAF;
    // Payments other than cash never exceed what remains to pay; cash may, the rest is change.
    QTest::newRow("card above the total") << 1 << 1000LL << false << 0LL << 0x99 << 2 << 1001LL << 0x71;
    QTest::newRow("card above the rest") << 1 << 1000LL << false << 500LL << 0x99 << 2 << 501LL << 0x71;
    QTest::newRow("credit above the total") << 4 << 1000LL << false << 0LL << 0x99 << 4 << 1001LL << 0x71;
    QTest::newRow("card for the rest") << 1 << 1000LL << false << 500LL << 0x99 << 2 << 500LL << 0x00;
    QTest::newRow("cash above the total") << 1 << 1000LL << false << 0LL << 0x99 << 1 << 5000LL << 0x00;
    QTest::newRow("close with cash above the total") << 1 << 1000LL << false << 0LL << 0x4A << 1 << 5000LL << 0x00;
}

void TstSimRegister::paymentsAndCloseRefused()
{
    QFETCH(int, kind);
    QFETCH(qint64, price);
    QFETCH(bool, cancelled);
    QFETCH(qint64, cashPaid);
    QFETCH(int, command);
    QFETCH(int, payType);
    QFETCH(qint64, sum);
    QFETCH(int, code);
    Register r(working());
    r.mode(1);
    QCOMPARE(r.code(0x9A, hex("00")), quint8(0));
    // The drawer holds 1000.00, so kinds that pay money out cannot fail for lack of cash.
    QCOMPARE(r.code(0x49, hex("00") + SimBcd::encode(100000, 5)), quint8(0)); // change for returns and purchases
    // The row's kind goes after the zero byte: 1 sale, 2 sale return, 4 purchase, 5 purchase
    // return, going by the row names.
    QCOMPARE(r.code(0x92, QByteArray(1, '\0') + char(kind)), quint8(0));
    if (price) {
        QCOMPARE(r.code(0xE6, r.position("A", price, 1000)), quint8(0));
        if (cancelled)
            QCOMPARE(r.code(0xE7, r.position("A", price, 1000)), quint8(0));
    }
    if (cashPaid)
        QCOMPARE(r.code(0x99, r.amount(1, cashPaid)), quint8(0));
    // The snapshot covers the whole state, so a refusal must leave the receipt, its payments and
    // the drawer exactly as they were.
    const QJsonObject before = r.reg.state().toJson();
    // The same amount() parameters go to payment 0x99 and to close 0x4A.
    QCOMPARE(int(r.code(quint8(command), r.amount(payType, sum))), code);
    if (code)
        QCOMPARE(r.reg.state().toJson(), before); // a refusal changes nothing
    else if (command == 0x4A)
        QVERIFY(!r.reg.state().receipt.open);
}

void TstSimRegister::cashInAndOut()
{
    Register r(working());
    r.mode(1);
    QCOMPARE(r.code(0x9A, hex("00")), quint8(0));
    // 12345.67 in, as the BCD number 1234567.
    QCOMPARE(r.code(0x49, hex("00") + SimBcd::encode(1234567, 5)), quint8(0));
    QCOMPARE(r.run(0x4D).bytes, QByteArray("M") + hex("00000001234567"));
    // One hundredth more than the drawer holds is refused with 0x98; the exact sum empties it.
    QCOMPARE(r.code(0x4F, hex("00") + SimBcd::encode(1234568, 5)), quint8(0x98)); // no money
    QCOMPARE(r.code(0x4F, hex("00") + SimBcd::encode(1234567, 5)), quint8(0));
    // A cash-in of zero is refused with 0x08.
    QCOMPARE(r.code(0x49, hex("00") + SimBcd::encode(0, 5)), quint8(0x08));
    // A sale return pays out of the drawer, which is empty now.
    QCOMPARE(r.code(0x92, hex("0002")), quint8(0));
    QCOMPARE(r.code(0xE6, r.position("A", 1000, 1000)), quint8(0));
    // A cash close would pay 10.00 out of the empty drawer, which gets 0x98; closing by pay type 2
    // succeeds.
    QCOMPARE(r.code(0x4A, r.amount(1, 0)), quint8(0x98));
    QCOMPARE(r.code(0x4A, r.amount(2, 0)), quint8(0));
    // The X report 0x67 runs in mode 2; its one byte chooses the report, and 01, 04 and 09 succeed
    // while 02 is refused with 0xA3.
    r.mode(2);
    QCOMPARE(r.code(0x67, hex("01")), quint8(0));
    QCOMPARE(r.code(0x67, hex("04")), quint8(0));
    QCOMPARE(r.code(0x67, hex("09")), quint8(0));
    QCOMPARE(r.code(0x67, hex("02")), quint8(0xA3));
}

void TstSimRegister::registrationWithReadBack()
{
    QTemporaryDir dir;
    Register r;
    r.reg.tape().setPath(dir.filePath("tape.txt"));
    // Registration runs in mode 6; before any activation, both the registration query 0xA4 43 and
    // tag reads answer 0xDA.
    r.mode(6);
    QCOMPARE(r.code(0xA4, hex("43")), quint8(0xDA)); // no registration yet
    QCOMPARE(r.code(0xE9, hex("EA0300")), quint8(0xDA));

    const QMap<quint16, QByteArray> tags{
        {1009, SimText::toCp866("г. Москва, ул. Тверская, 1")},
        {1018, UserInn},
        {1048, SimText::toCp866("ООО Ромашка")},
        {1001, QByteArray(1, char(1))},
        {1036, QByteArray("A-17")},
        {1017, QByteArray("7704211201  ")},
        {1046, SimText::toCp866("Общество с ограниченной ответственностью Такском")},
        {1062, QByteArray(1, char(3))},
        {1057, QByteArray(1, char(0))},
        {1002, QByteArray(1, char(0))},
        {1109, QByteArray(1, char(1))},
        {1056, QByteArray(1, char(0))},
        {1037, RegNumber + "    "},
        {1187, SimText::toCp866("Торговый зал")},
        {1060, QByteArray("www.nalog.gov.ru")},
        {1117, QByteArray("kkt@example.org")},
        {1110, QByteArray(1, char(0))},
        {1108, QByteArray(1, char(1))},
        {1193, QByteArray(1, char(0))},
        {1126, QByteArray(1, char(0))},
    };
    for (auto it = tags.cbegin(); it != tags.cend(); ++it)
        QCOMPARE(r.code(0xE8, r.requisite(it.key(), it.value())), quint8(0));

    QCOMPARE(r.code(0xA6, hex("01")), quint8(0)); // preview: printed, nothing registered
    QCOMPARE(r.reg.state().fnPhase, 1);
    QVERIFY(tapeText(dir.filePath("tape.txt")).contains("ПРЕДВАРИТЕЛЬНЫЙ ОТЧЕТ О РЕГИСТРАЦИИ"));

    // Activation with 00 registers: the phase goes from 1 to 3, one registration is counted, and
    // state byte 9 gets bits 0x01 and 0x40.
    QCOMPARE(r.code(0xA6, hex("00")), quint8(0));
    QCOMPARE(r.reg.state().fnPhase, 3);
    QCOMPARE(r.reg.state().registrationsDone, 1);
    QCOMPARE(quint8(r.run(0x3F).bytes[9]) & 0x41, 0x41); // fiscalised, FN active

    // The 0xA4 43 answer carries the registration's document number as a little-endian u32 at
    // offset 41.
    const QByteArray last = r.run(0xA4, hex("43")).bytes;
    QVERIFY(last.size() >= 45);
    QCOMPARE(SimLe::u32(last, 41), r.reg.state().lastRegistrationNumber);
    QVERIFY(r.reg.state().lastRegistrationNumber > 0);
    // After 0xDC with four zero bytes, 0xE9 reads each tag back as 55 00 01, then the tag, the
    // length and the value. Each must match what was written byte for byte, including the INN and
    // the padded registration number.
    QCOMPARE(r.code(0xDC, hex("00000000")), quint8(0));
    for (auto it = tags.cbegin(); it != tags.cend(); ++it) {
        const QByteArray answer = r.run(0xE9, SimLe::le16(it.key()) + hex("00")).bytes;
        QCOMPARE(answer, hex("550001") + SimLe::le16(it.key()) + SimLe::le16(quint16(it.value().size())) + it.value());
    }
    // 0xA4 44 with a tag answers that tag's record after the two-byte header.
    const QByteArray param = r.run(0xA4, hex("44") + SimLe::le16(1187)).bytes;
    QCOMPARE(param.mid(2), SimLe::le16(1187) + SimLe::le16(quint16(tags[1187].size())) + tags[1187]);
    QCOMPARE(r.code(0xA8), quint8(0));
    // 0xAB finds the registration by its document number in two BCD bytes; 0xB6 with 9999 finds
    // nothing and answers 0xDA.
    QCOMPARE(r.code(0xAB, SimBcd::encode(r.reg.state().lastRegistrationNumber, 2)), quint8(0));
    QCOMPARE(r.code(0xB6, hex("9999")), quint8(0xDA));

    // A change of registration needs its reason, and for a change of settings what changed (1205), not nothing.
    for (auto it = tags.cbegin(); it != tags.cend(); ++it)
        QCOMPARE(r.code(0xE8, r.requisite(it.key(), it.value())), quint8(0));
    QCOMPARE(r.code(0xA6, hex("00")), quint8(0xF2));
    QCOMPARE(r.code(0xE8, r.requisite(1101, QByteArray(1, char(4)))), quint8(0));
    // Reason 1101 alone, and 1205 of four zero bytes, are each still refused with 0xF2; a nonzero
    // 1205 lets the second activation through.
    QCOMPARE(r.code(0xA6, hex("00")), quint8(0xF2));
    QCOMPARE(r.code(0xE8, r.requisite(1205, hex("00000000"))), quint8(0));
    QCOMPARE(r.code(0xA6, hex("00")), quint8(0xF2));
    QCOMPARE(r.code(0xE8, r.requisite(1205, hex("80000000"))), quint8(0));
    QCOMPARE(r.code(0xA6, hex("00")), quint8(0));
    QCOMPARE(r.reg.state().registrationsDone, 2);
}

void TstSimRegister::registrationRefusals_data()
{
    QTest::addColumn<quint16>("tag");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("code");
    // An empty value leaves the tag out, because the test writes only non-empty values. 0xF2 marks
    // a missing requisite, 0xA7 an INN that fails its checks, 0xA6 a registration number that does
    // not fit, and 0xE7 a requisite that does not belong with the rest.
    QTest::newRow("missing address") << quint16(1009) << QByteArray() << 0xF2;
    QTest::newRow("bad user INN") << quint16(1018) << QByteArray("500100732258") << 0xA7;
    QTest::newRow("bad OFD INN") << quint16(1017) << QByteArray("7704211202  ") << 0xA7;
    // The last digit is lowered from 9 to 8.
    QTest::newRow("bad registration number") << quint16(1037) << QByteArray("0000000001041678    ") << 0xA6;
    // Seventeen digits before the blanks.
    QTest::newRow("registration number too long") << quint16(1037) << QByteArray("00000000010416791   ") << 0xA6;
    // Exactly 16 digits: the same number without its leading zeros is no registration number.
    QTest::newRow("registration number without its leading zeros")
        << quint16(1037) << QByteArray("1041679").leftJustified(20, ' ') << 0xA6;
    // 41679 + 65536: equal to the check value only modulo 65536.
    QTest::newRow("check part off by 65536") << quint16(1037) << QByteArray("0000000001107215    ") << 0xA6;
    QTest::newRow("user INN of zeros") << quint16(1018) << QByteArray("000000000000") << 0xA7;
    QTest::newRow("OFD INN of zeros") << quint16(1017) << QByteArray("0000000000  ") << 0xA7;
    // Check digits right, but there is no region 00.
    QTest::newRow("user INN of region 00") << quint16(1018) << QByteArray("0012345673  ") << 0xA7;
    // Every report says whether the register is an automat's; only an automat's names the automat.
    QTest::newRow("no automatic mode flag") << quint16(1001) << QByteArray() << 0xF2;
    QTest::newRow("automatic mode without the automat") << quint16(1001) << QByteArray(1, char(1)) << 0xF2;
    QTest::newRow("an automat without automatic mode") << quint16(1036) << QByteArray("A-17") << 0xE7;
    // The reasons of a re-registration belong to the report of a change, not to a first registration.
    QTest::newRow("first registration with a reason") << quint16(1101) << QByteArray(1, char(2)) << 0xE7;
    QTest::newRow("first registration with change reasons") << quint16(1205) << hex("02000000") << 0xE7;
    QTest::newRow("first registration as it should be") << quint16(1187) << QByteArray("Place") << 0x00;
}

// The row's tag replaces or adds one entry of registrationTags. A refused activation leaves phase
// 1; only the last row registers and reaches phase 3.
void TstSimRegister::registrationRefusals()
{
    QFETCH(quint16, tag);
    QFETCH(QByteArray, value);
    QFETCH(int, code);
    Register r;
    r.mode(6);
    QMap<quint16, QByteArray> tags = registrationTags(UserInn, RegNumber);
    tags[tag] = value;
    for (auto it = tags.cbegin(); it != tags.cend(); ++it)
        if (!it.value().isEmpty())
            QCOMPARE(r.code(0xE8, r.requisite(it.key(), it.value())), quint8(0));
    QCOMPARE(int(r.code(0xA6, hex("00"))), code);
    QCOMPARE(r.reg.state().fnPhase, code == 0 ? 3 : 1);
}

void TstSimRegister::factoryNumberOnlyOnce()
{
    Register r;
    // Factory number writes 0x61 run in mode 5.
    r.mode(5);
    QCOMPARE(r.code(0x61, hex("12345678")), quint8(0x9E)); // the default register has one

    SimState blank = SimState::defaults();
    blank.factoryNumber = 0;
    Register fresh(blank);
    fresh.mode(5);
    // Two zero bytes are a factory number of 0 and are refused with 0xA5. The four BCD bytes
    // 12345678 are stored as the number 12345678, after which any further write gets 0x9E.
    QCOMPARE(fresh.code(0x61, hex("0000")), quint8(0xA5));
    QCOMPARE(fresh.code(0x61, hex("12345678")), quint8(0));
    QCOMPARE(fresh.reg.state().factoryNumber, quint32(12345678));
    QCOMPARE(fresh.code(0x61, hex("87654321")), quint8(0x9E));
    // The state answer shows the new number at bytes 10 to 13, in the same BCD form.
    QCOMPARE(fresh.run(0x3F).bytes.mid(10, 4), hex("12345678"));
}

void TstSimRegister::archiveCloseEndsFiscalMode()
{
    Register r(working());
    r.mode(6);
    // Archive close in mode 6 on the working state moves the storage to phase 7.
    QCOMPARE(r.code(0xA7), quint8(0));
    QCOMPARE(r.reg.state().fnPhase, 7);
    // FN status 0xA4 30 is 32 bytes: the phase at byte 2 and the last document number as a
    // little-endian u32 at byte 28.
    const QByteArray status = r.run(0xA4, hex("30")).bytes;
    QCOMPARE(status.size(), 2 + 30);
    QCOMPARE(quint8(status[2]), quint8(7));
    QCOMPARE(SimLe::u32(status, 28), r.reg.state().lastDocumentNumber);
    // A second archive close gets 0x21, and activation after it gets 0xD4.
    QCOMPARE(r.code(0xA7), quint8(0x21));
    QCOMPARE(r.code(0xA6, hex("00")), quint8(0xD4));
}

void TstSimRegister::stateFileRoundTrip()
{
    Register r(working());
    r.mode(1);
    QCOMPARE(r.code(0x9A, hex("00")), quint8(0));
    QCOMPARE(r.code(0x49, hex("00") + SimBcd::encode(4200, 5)), quint8(0));
    QCOMPARE(r.code(0x92, hex("0001")), quint8(0));
    QCOMPARE(r.code(0xE6, r.position("Чай", 1500, 1000)), quint8(0));
    // A requisite is left pending in the open receipt, so the saved file must carry it too.
    QCOMPARE(r.code(0xE8, r.requisite(1197, SimText::toCp866("шт"))), quint8(0));
    // Written straight into table 3, row 4, field 2, so the file must carry table contents as
    // well; the read at the end fetches the same cell.
    r.reg.state().tables[3][4][2] = SimText::toCp866("Иванова");

    QTemporaryDir dir;
    const QString path = dir.filePath("state.json");
    // The saved file may be read by its owner but not by others.
    QVERIFY(r.reg.state().save(path));
    QVERIFY(QFile(path).permissions() & QFile::ReadOwner);
    QVERIFY(!(QFile(path).permissions() & QFile::ReadOther));
    SimState loaded;
    QVERIFY(SimState::load(path, loaded));
    QCOMPARE(loaded.toJson(), r.reg.state().toJson());

    // The reloaded register goes on with the open receipt.
    Register again(loaded);
    // A close with sum 0 takes the rest of the receipt in cash: the 15.00 position joins the 42.00
    // put in, which shows the reloaded register still had its receipt.
    QCOMPARE(again.code(0x4A, again.amount(1, 0)), quint8(0));
    QCOMPARE(again.reg.state().cash, qint64(4200 + 1500));
    // The mode is forced to 4 so the table read is allowed.
    again.reg.state().mode = 4;
    QCOMPARE(again.run(0x46, hex("03000402")).bytes, hex("5500") + SimText::toCp866("Иванова"));

    QFile broken(dir.filePath("broken.json"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("{ not json");
    broken.close();
    SimState junk;
    QString error;
    // Malformed JSON makes load fail and fills the error text.
    QVERIFY(!SimState::load(broken.fileName(), junk, &error));
    QVERIFY(!error.isEmpty());
    SimState missing;
    // A missing file is no error: load succeeds with the defaults, whose factory number is
    // 10020030.
    QVERIFY(SimState::load(dir.filePath("absent.json"), missing));
    QCOMPARE(missing.factoryNumber, quint32(10020030));
}

void TstSimRegister::stateWriterEndsWithTheLatest()
{
    // States handed over faster than the thread writes them: whatever is skipped, the file ends with the last
    // one, after flush() and when the writer is destroyed with a state still waiting.
    QTemporaryDir dir;
    const QString path = dir.filePath("state.json");
    // Each state is told apart by its factory number and carries a 4096-byte table cell.
    auto stateNumbered = [](quint32 number) {
        SimState state = SimState::defaults();
        state.factoryNumber = number;
        state.tables[3][1][1] = QByteArray(4096, char(number));
        return state;
    };
    // Loads the file and returns its factory number, or 0 when the load fails.
    auto savedNumber = [&path] {
        SimState loaded;
        return SimState::load(path, loaded) ? loaded.factoryNumber : quint32(0);
    };
    {
        SimStateWriter writer(path);
        for (quint32 n = 1; n <= 200; ++n)
            writer.write(stateNumbered(n));
        // flush() returns only once the newest state handed over is in the file, so the check
        // right after it must see 200.
        writer.flush();
        QCOMPARE(savedNumber(), quint32(200));
        writer.flush(); // nothing waiting: returns at once
        // States 201 to 300 are handed over and the writer goes out of scope without a flush; its
        // destructor must still leave 300 in the file.
        for (quint32 n = 201; n <= 300; ++n)
            writer.write(stateNumbered(n));
    }
    QCOMPARE(savedNumber(), quint32(300));
}

void TstSimRegister::partialStateFileKeepsThePreset()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("state.json");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file gives only format, mode and cash.
    file.write(R"({"format": 1, "mode": 4, "cash": 500})");
    file.close();
    const SimState registered = SimPresets::state(SimPreset::Registered);
    SimState loaded;
    // Fields the file leaves out keep the values of the base state passed as the fourth argument,
    // here the Registered preset: phase 3, its requisites and its documents.
    QVERIFY(SimState::load(path, loaded, nullptr, registered));
    QCOMPARE(loaded.mode, 4);
    QCOMPARE(loaded.cash, qint64(500));
    QCOMPARE(loaded.fnPhase, 3);
    QCOMPARE(loaded.registeredRequisites, registered.registeredRequisites);
    QCOMPARE(loaded.documents.size(), registered.documents.size());

    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(R"({"format": 1, "mode": })");
    file.close();
    QString error;
    QVERIFY(!SimState::load(path, loaded, &error, registered));
    // A syntax error's text names the offset where parsing stopped.
    QVERIFY2(error.contains("offset"), qPrintable(error));
}

void TstSimRegister::exactParameterLengths_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("params"); // a parameter set of the right length
    // This register exists only for its position() and amount() helpers; its state is never used.
    Register r;
    const QByteArray cash = hex("00") + SimBcd::encode(100, 5);
    const struct
    {
        const char *name;
        int command;
        QByteArray params;
    } rows[] = {
        {"state", 0x3F, {}},
        {"device type", 0xA5, {}},
        {"software version", 0x9D, hex("01")},
        {"mode entry", 0x56, hex("0400000058")},
        {"mode exit", 0x48, {}},
        {"table read", 0x46, hex("03000101")},
        {"date", 0x64, hex("050324")},
        {"time", 0x4B, hex("100000")},
        {"time zone write", 0xD1, hex("0003")},
        {"time zone read", 0xD2, {}},
        {"receipt open", 0x92, hex("0001")},
        {"position", 0xE6, r.position("A", 100, 1000)},
        {"position cancel", 0xE7, r.position("A", 100, 1000)},
        {"payment", 0x99, r.amount(1, 100)},
        {"receipt close", 0x4A, r.amount(1, 100)},
        {"receipt cancel", 0x59, {}},
        {"shift close", 0x5A, {}},
        {"cash in", 0x49, cash},
        {"cash out", 0x4F, cash},
        {"X report", 0x67, hex("01")},
        {"general clearing", 0x77, {}},
        {"reprint", 0x95, {}},
        {"cash in the drawer", 0x4D, {}},
        {"shift totals", 0x58, {}},
        {"activation", 0xA6, hex("01")},
        {"tag read", 0xE9, hex("EA0300")},
        {"registration report build", 0xDC, hex("00000000")},
        {"registration report", 0xA8, {}},
        {"archive close", 0xA7, {}},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << row.command << row.params;
}

void TstSimRegister::exactParameterLengths()
{
    QFETCH(int, command);
    QFETCH(QByteArray, params);
    Register r(working());
    // An open shift stamped now, so neither a closed shift nor an old one stands in the way.
    r.reg.state().shiftOpen = true;
    r.reg.state().shiftOpenedAt = r.reg.now();
    const QJsonObject before = r.reg.state().toJson();
    // A byte more, or a byte less, is refused before the command looks at anything else.
    QList<QByteArray> wrong{params + char(0)};
    if (!params.isEmpty())
        wrong << params.left(params.size() - 1);
    // Modes 0, 1, 4 and 6 alike, so for every command the length check answers before the mode
    // check.
    for (int mode : {0, 1, 4, 6}) {
        r.reg.state().mode = mode;
        for (const QByteArray &p : wrong) {
            const SimReply reply = r.run(quint8(command), p);
            QVERIFY(reply.failed);
            QCOMPARE(reply.bytes, hex("551400"));
        }
    }
    r.reg.state().mode = 0;
    // Neither wrong length changed the state. The right length, sent in mode 0, may still be
    // refused for other reasons, but not with 0x14.
    QCOMPARE(r.reg.state().toJson(), before);
    QVERIFY(codeOf(r.run(quint8(command), params)) != 0x14);
}

void TstSimRegister::variableLengthBounds_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<int>("code");
    const QByteArray a255(255, 'a');
    // A shift comment takes at most 255 bytes.
    QTest::newRow("shift comment of 255 bytes") << 1 << 0x9A << hex("00") + a255 << 0x00;
    QTest::newRow("shift comment of 256 bytes") << 1 << 0x9A << hex("00") + a255 + 'a' << 0x14;
    // Table 7, row 1, field 1 holds 40 bytes; 41 are refused even when the extra bytes are zero
    // padding.
    QTest::newRow("text cell at its size") << 4 << 0x50 << hex("07000101") + QByteArray(40, 'b') << 0x00;
    QTest::newRow("text cell padded beyond its size")
        << 4 << 0x50 << hex("07000101") + QByteArray("abc") + QByteArray(38, '\0') << 0x14;
    // Sub-codes of 0x91 and 0xA4 that take no data refuse any extra byte, and the others refuse
    // any byte too many or too few.
    QTest::newRow("register 0x31 with data") << 0 << 0x91 << hex("3100") << 0x14;
    QTest::newRow("FN status with data") << 6 << 0xA4 << hex("3000") << 0x14;
    QTest::newRow("OFD exchange status with data") << 6 << 0xA4 << hex("3400") << 0x14;
    QTest::newRow("OFD ticket of three bytes") << 6 << 0xA4 << hex("41010000") << 0x14;
    QTest::newRow("registration by a two-byte number") << 6 << 0xA4 << hex("430100") << 0x14;
    QTest::newRow("registration parameter of four bytes") << 6 << 0xA4 << hex("4401A30400") << 0x14;
    QTest::newRow("FN read of six bytes") << 6 << 0xA4 << hex("440102030405") << 0x14;
    QTest::newRow("factory number of one byte") << 5 << 0x61 << hex("12") << 0x14;
    QTest::newRow("factory number of six bytes") << 5 << 0x61 << hex("000012345678") << 0x14;
    QTest::newRow("document number of one byte") << 6 << 0xAB << hex("01") << 0x14;
    // Three bytes pass the length check of 0xAB; the refusal 0xDA comes from the document search.
    QTest::newRow("document number of three bytes") << 6 << 0xAB << hex("012345") << 0xDA;
    QTest::newRow("document number of six bytes") << 6 << 0xB6 << hex("000000012345") << 0x14;
    // A record's length field must match the bytes that follow exactly, and 0x14 is the answer
    // either way. A record that is consistent but 256 bytes long gets 0xE8 instead.
    QTest::newRow("requisite shorter than its length")
        << 6 << 0xE8 << hex("000100") + SimLe::le16(1009) + SimLe::le16(5) + "abcd" << 0x14;
    QTest::newRow("requisite longer than its length")
        << 6 << 0xE8 << hex("000100") + SimLe::le16(1009) + SimLe::le16(3) + "abcd" << 0x14;
    QTest::newRow("requisite of 256 bytes") << 6 << 0xE8 << hex("000100") + record(1009, a255 + 'a') << 0xE8;
    // Records nested in a composite are checked the same way: 1085 claims 10 bytes but holds 3.
    QTest::newRow("composite with a broken nested record")
        << 6 << 0xE8 << hex("000100") + record(1084, SimLe::le16(1085) + SimLe::le16(10) + "abc") << 0x14;
    QTest::newRow("composite of whole records")
        << 6 << 0xE8 << hex("000100") + record(1084, record(1085, "name") + record(1086, "value")) << 0x00;
    // A nibble of A or B is no BCD digit and gets 0x13, in an amount and in the mode password
    // alike.
    QTest::newRow("amount with a nibble that is no digit") << 1 << 0x4F << hex("00000000AB00") << 0x13;
    QTest::newRow("mode password not in BCD") << 0 << 0x56 << hex("04000000AB") << 0x13;
}

void TstSimRegister::variableLengthBounds()
{
    QFETCH(int, mode);
    QFETCH(int, command);
    QFETCH(QByteArray, params);
    QFETCH(int, code);
    Register r(working());
    // Only the cash-out row opens the shift.
    r.reg.state().shiftOpen = command == 0x4F;
    r.reg.state().shiftOpenedAt = r.reg.now();
    r.reg.state().mode = mode;
    QCOMPARE(int(r.code(quint8(command), params)), code);
}

void TstSimRegister::refusalsAndErrorData_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("failed");
    const QByteArray cashIn = hex("00") + SimBcd::encode(100, 5);
    const QByteArray tag1008 = hex("000100") + record(1008, "+79990001122");
    // --refuse command=code refuses every call of that command with that code, as 55 code 00, even
    // where the state would have allowed the call.
    QTest::newRow("cash in refused") << QStringList{"--refuse", "0x49=0xA8"} << 1 << 0x49 << cashIn << hex("55A800")
                                     << true;
    // A command:table.row.field key refuses only that cell; another cell of the same table answers
    // as usual.
    QTest::newRow("the refused table cell")
        << QStringList{"--refuse", "0x46:3.1.2=0x93"} << 4 << 0x46 << hex("03000102") << hex("559300") << true;
    QTest::newRow("another cell of that table")
        << QStringList{"--refuse", "0x46:3.1.2=0x93"} << 4 << 0x46 << hex("03000101") << hex("550000000001") << false;
    QTest::newRow("the refused cell written")
        << QStringList{"--refuse", "0x50:19.1.2=0x13"} << 4 << 0x50 << hex("130001021E61") << hex("551300") << true;
    // For 0xE8 and 0xE9 the key is a tag number, for 0xA4 a sub-code, and for 0x91 a register in
    // decimal (49 is the 0x31 read below). 260400 reads tag 0x0426, which is 1062.
    QTest::newRow("the refused tag written")
        << QStringList{"--refuse", "0xE8:1008=0xF2"} << 1 << 0xE8 << tag1008 << hex("55F200") << true;
    QTest::newRow("another tag written") << QStringList{"--refuse", "0xE8:1055=0xF2"} << 1 << 0xE8 << tag1008
                                         << hex("550000") << false;
    QTest::newRow("the refused tag read")
        << QStringList{"--refuse", "0xE9:1062=0xDA"} << 6 << 0xE9 << hex("260400") << hex("55DA00") << true;
    QTest::newRow("the refused FN sub-code")
        << QStringList{"--refuse", "0xA4:0x30=0xD4"} << 6 << 0xA4 << hex("30") << hex("55D400") << true;
    QTest::newRow("another FN sub-code") << QStringList{"--refuse", "0xA4:0x30=0xD4"} << 6 << 0xA4 << hex("31")
                                         << hex("5500") + "9999078902004521" << false;
    QTest::newRow("the refused register")
        << QStringList{"--refuse", "0x91:49=0x6C"} << 0 << 0x91 << hex("31") << hex("556C00") << true;
    QTest::newRow("a refusal whatever the state")
        << QStringList{"--refuse", "0x56=0x8C"} << 0 << 0x56 << hex("0400000058") << hex("558C00") << true;
    // --error-data 2 cuts a failure reply to two bytes, 55 and the code, for an ordinary mode
    // refusal and a configured one alike; the last row also gives its key without a 0x prefix.
    QTest::newRow("two-byte error data") << QStringList{"--error-data", "2"} << 1 << 0x46 << hex("03000101")
                                         << hex("5566") << true;
    QTest::newRow("two-byte error data of a refusal")
        << QStringList{"--error-data", "2", "--refuse", "3F=01"} << 0 << 0x3F << QByteArray() << hex("5501") << true;
}

void TstSimRegister::refusalsAndErrorData()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, mode);
    QFETCH(int, command);
    QFETCH(QByteArray, params);
    QFETCH(QByteArray, reply);
    QFETCH(bool, failed);
    const SimConfig config = configOf(arguments);
    Register r(working());
    r.reg.state().shiftOpen = true;
    r.reg.state().shiftOpenedAt = r.reg.now();
    // A receipt is open only for the 0xE8 rows, which write tags into it.
    r.reg.state().receipt.open = command == 0xE8;
    r.reg.state().mode = mode;
    r.reg.setRefusals(config.refusals);
    r.reg.setErrorDataLength(config.errorDataLength);
    const QJsonObject before = r.reg.state().toJson();
    const SimReply answer = r.run(quint8(command), params);
    QCOMPARE(answer.bytes, reply);
    QCOMPARE(answer.failed, failed);
    // Any failure, configured or not, must leave the state unchanged.
    if (failed)
        QCOMPARE(r.reg.state().toJson(), before);
}

void TstSimRegister::printerFaults_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    // --printer-fault takes its code with or without 0x; --paper-out answers 0x67.
    QTest::newRow("no paper") << QStringList{"--paper-out"} << 0x67;
    QTest::newRow("no link to the printer") << QStringList{"--printer-fault", "0x68"} << 0x68;
    QTest::newRow("printer mechanism") << QStringList{"--printer-fault", "69"} << 0x69;
}

void TstSimRegister::printerFaults()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QTemporaryDir dir;
    const QString tape = dir.filePath("tape.txt");
    // The ShiftOpen preset, so a receipt can be opened at once in mode 1.
    Register r(SimPresets::state(SimPreset::ShiftOpen));
    r.reg.tape().setPath(tape);
    r.reg.setPrinterFault(configOf(arguments).printerFault);
    // Bit 0x08 of state byte 9 is cleared only in the --paper-out row.
    QCOMPARE(bool(quint8(r.run(0x3F).bytes[9]) & 0x08), code != 0x67); // the paper sensor

    // What does not print works; what prints fails and changes nothing.
    r.mode(2);
    QCOMPARE(int(r.code(0x67, hex("01"))), code);
    r.mode(1);
    QCOMPARE(r.code(0x92, hex("0001")), quint8(0));
    QCOMPARE(r.code(0xE6, r.position("Хлеб", 4500, 1000)), quint8(0));
    const QJsonObject before = r.reg.state().toJson();
    // Close and cancel both answer with the fault code, and the snapshot stays equal, so the
    // receipt is still open.
    QCOMPARE(int(r.code(0x4A, r.amount(1, 5000))), code);
    QCOMPARE(int(r.code(0x59)), code);
    QCOMPARE(r.reg.state().toJson(), before);
    QCOMPARE(r.code(0x49, hex("00") + SimBcd::encode(100, 5)), quint8(0x9B)); // the open receipt comes first
    // Nothing reached the tape.
    QVERIFY(tapeText(tape).isEmpty());

    // The printer back: the same receipt closes and prints once.
    r.reg.setPrinterFault(0);
    // The mode is set directly; the receipt from before the fault is still open.
    r.reg.state().mode = 1;
    // 50.00 paid for 45.00 leaves 4500 in the drawer, so the preset's drawer started at 0, and the
    // position appears once on the tape.
    QCOMPARE(r.code(0x4A, r.amount(1, 5000)), quint8(0));
    QCOMPARE(r.reg.state().cash, qint64(4500));
    QCOMPARE(tapeText(tape).count("Хлеб"), 1);
    QVERIFY(quint8(r.run(0x3F).bytes[9]) & 0x08);
}

void TstSimRegister::presets_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<bool>("shiftOpen");
    QTest::newRow("fresh") << int(SimPreset::Fresh) << false << false;
    QTest::newRow("registered") << int(SimPreset::Registered) << true << false;
    QTest::newRow("shift open") << int(SimPreset::ShiftOpen) << true << true;
}

void TstSimRegister::presets()
{
    QFETCH(int, preset);
    QFETCH(bool, registered);
    QFETCH(bool, shiftOpen);
    Register r(SimPresets::state(SimPreset(preset)));
    const QByteArray state = r.run(0x3F).bytes;
    // In state byte 9, bit 0x01 follows registration and bit 0x02 an open shift; every preset
    // starts in mode 0 with the default factory number.
    QCOMPARE(bool(quint8(state[9]) & 0x01), registered);
    QCOMPARE(bool(quint8(state[9]) & 0x02), shiftOpen);
    QCOMPARE(quint8(state[17]), quint8(0));
    QCOMPARE(state.mid(10, 4), hex("10020030"));

    r.mode(6);
    // An unregistered register has no tags to read (0xDA) and refuses a shift open with 0xA8.
    if (!registered) {
        QCOMPARE(r.code(0xE9, hex("250400")), quint8(0xDA));
        r.mode(1);
        QCOMPARE(r.code(0x9A, hex("00")), quint8(0xA8));
        return;
    }
    // Every tag the registration screen reads back is there, and the registration number is valid.
    QVERIFY(r.run(0xA4, hex("43")).bytes.size() >= 45);
    QCOMPARE(r.code(0xDC, hex("00000000")), quint8(0));
    for (quint16 tag : {1018, 1037, 1048, 1001, 1009, 1187, 1046, 1002, 1109, 1056, 1110, 1108, 1193, 1126, 1057, 1062,
                        1060, 1117, 1017}) {
        const QByteArray answer = r.run(0xE9, SimLe::le16(tag) + hex("00")).bytes;
        QVERIFY2(answer.startsWith(hex("550001") + SimLe::le16(tag)), qPrintable(QString::number(tag)));
        // The u16 at offset 5 is the length after 55 00 01 and the tag, so each tag must hold at
        // least one byte.
        QVERIFY2(SimLe::u16(answer, 5) > 0, qPrintable(QString::number(tag)));
    }
    // 0D0400 reads tag 0x040D, which is 1037; mid(7) skips 55 00 01, the tag and the length,
    // leaving the number padded to 20.
    const QByteArray rnm = r.run(0xE9, hex("0D0400")).bytes.mid(7);
    QCOMPARE(rnm, SimPresets::registrationNumber().leftJustified(20, ' '));
    QVERIFY(SimRnm::valid(rnm, SimPresets::userInn(), 10020030));
    r.mode(1);
    // A shift already open in the ShiftOpen preset is refused with 0x9C.
    QCOMPARE(r.code(0x9A, hex("00")), quint8(shiftOpen ? 0x9C : 0x00));
    QCOMPARE(r.code(0x92, hex("0001")), quint8(0));
}

void TstSimRegister::registrationNumbers_data()
{
    QTest::addColumn<QByteArray>("inn");
    QTest::addColumn<quint32>("factoryNumber");
    QTest::addColumn<QByteArray>("expected"); // empty: not fixed here
    QTest::newRow("12-digit INN, default register") << UserInn << quint32(10020030) << RegNumber;
    QTest::newRow("10-digit INN") << QByteArray("7704211201") << quint32(10020030) << QByteArray();
    QTest::newRow("10-digit INN with its blanks") << QByteArray("7704211201  ") << quint32(10020030) << QByteArray();
    QTest::newRow("another register") << UserInn << quint32(12345678) << QByteArray();
    QTest::newRow("largest factory number") << QByteArray("7728699517") << quint32(99999999) << QByteArray();
}

void TstSimRegister::registrationNumbers()
{
    QFETCH(QByteArray, inn);
    QFETCH(quint32, factoryNumber);
    QFETCH(QByteArray, expected);
    // make() takes an ordinal as text, the INN and the factory number, and gives 16 digits.
    const QByteArray number = SimRnm::make("1", inn, factoryNumber);
    QCOMPARE(number.size(), 16);
    if (!expected.isEmpty())
        QCOMPARE(number, expected);

    // The number made registers; the same number with its last digit changed, or for another register, does not.
    QByteArray changed = number;
    // Raises the last digit by one, 9 wrapping to 0, so the changed number always differs from the
    // made one.
    changed[15] = changed[15] == '9' ? '0' : char(changed[15] + 1);
    const struct
    {
        QByteArray number;
        quint32 factory;
        quint8 code;
    } attempts[] = {{number, factoryNumber, 0x00}, {changed, factoryNumber, 0xA6}, {number, factoryNumber + 1, 0xA6}};
    for (const auto &a : attempts) {
        SimState s = SimState::defaults();
        s.factoryNumber = a.factory;
        Register r(s);
        r.mode(6);
        const QMap<quint16, QByteArray> tags = registrationTags(inn, a.number);
        for (auto it = tags.cbegin(); it != tags.cend(); ++it)
            QCOMPARE(r.code(0xE8, r.requisite(it.key(), it.value())), quint8(0));
        QCOMPARE(r.code(0xA6, hex("00")), a.code);
    }
    QVERIFY(SimRnm::make("1", "500100732258", factoryNumber).isEmpty()); // bad check digit
    QVERIFY(SimRnm::make("1", "50010073225x", factoryNumber).isEmpty());
    // An invalid check digit, a non-digit in the INN, or an ordinal of 11 digits makes make()
    // return an empty array.
    QVERIFY(SimRnm::make("12345678901", inn, factoryNumber).isEmpty()); // ordinal of 11 digits
}

void TstSimRegister::documentsWaitingForTheOfd()
{
    // The Registered preset has exactly one document waiting: its registration.
    Register r(SimPresets::state(SimPreset::Registered));
    SimState &s = r.reg.state();
    QCOMPARE(s.documents.size(), 1);
    const SimDocument registration = s.documents.first();
    // 0xA4 34 answers with the count waiting as a little-endian u32, the oldest one's number as a
    // u32, then its date and time as five bytes.
    auto status = [&r] {
        return r.run(0xA4, hex("34")).bytes;
    };
    // Year minus 2000, month, day, hour and minute, one byte each.
    auto dateBytes = [](const QDateTime &at) {
        QByteArray d;
        for (int v :
             {at.date().year() - 2000, at.date().month(), at.date().day(), at.time().hour(), at.time().minute()})
            d.append(char(v));
        return d;
    };
    r.mode(6);
    QCOMPARE(status(),
             hex("5500") + SimLe::le32(1) + SimLe::le32(registration.number) + dateBytes(registration.dateTime));

    // A new document waits behind the older one.
    r.mode(1);
    // Opening a shift adds a second waiting document, while the registration stays the oldest.
    QCOMPARE(r.code(0x9A, hex("00")), quint8(0));
    r.mode(6);
    QCOMPARE(status().mid(2, 8), SimLe::le32(2) + SimLe::le32(registration.number));
    QCOMPARE(r.run(0xA4, hex("42")).bytes, hex("5500") + SimLe::le32(2));

    // The storage warns once the oldest has waited more than 30 days.
    auto warnings = [&r] {
        // The byte at offset 6 of the FN status 0xA4 30.
        return quint8(r.run(0xA4, hex("30")).bytes[2 + 4]);
    };
    // Age is counted from now(): 29 days leaves bit 0x08 clear, and 31 days sets it.
    s.documents[0].dateTime = r.reg.now().addDays(-29);
    QCOMPARE(warnings() & 0x08, 0);
    s.documents[0].dateTime = r.reg.now().addDays(-31);
    QCOMPARE(warnings() & 0x08, 0x08);
    QCOMPARE(status().mid(10), dateBytes(s.documents[0].dateTime));

    // A received ticket takes the document off the queue: the count drops to 1, the second
    // document becomes the oldest, and as it is recent the warning clears.
    s.documents[0].ticketReceived = true;
    QCOMPARE(status().mid(2, 8), SimLe::le32(1) + SimLe::le32(s.documents[1].number));
    QCOMPARE(warnings() & 0x08, 0);
    s.documents[1].ticketReceived = true;
    // With nothing waiting, the answer is 13 zero bytes after 55 00.
    QCOMPARE(status(), hex("5500") + QByteArray(13, '\0'));
}

// The storage takes no record the format forbids: an empty value, one over its tag's length, an INN not of 12
// characters, a structure that is empty or holds what does not belong in it.
void TstSimRegister::requisitesTheFormatForbids_data()
{
    QTest::addColumn<quint16>("tag");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("code");
    // 59 characters plus "@b.ru" make the 64-byte limit. One byte more is over the tag's length
    // and gets 0xE8, while a value of the wrong form gets 0xE7.
    QTest::newRow("buyer e-mail of 64") << quint16(1008) << QByteArray(59, 'a') + "@b.ru" << 0x00;
    QTest::newRow("buyer e-mail of 65") << quint16(1008) << QByteArray(60, 'a') + "@b.ru" << 0xE8;
    QTest::newRow("buyer phone") << quint16(1008) << QByteArray("+79001234567") << 0x00;
    QTest::newRow("buyer phone without +") << quint16(1008) << QByteArray("89001234567") << 0xE7;
    QTest::newRow("buyer contact in words") << quint16(1008) << SimText::toCp866("кому угодно") << 0xE7;
    QTest::newRow("buyer contact of blanks") << quint16(1008) << QByteArray("   ") << 0xE7;
    QTest::newRow("unit of a blank") << quint16(1197) << QByteArray(" ") << 0xE7;
    // 1224 is a structure; a name of blanks inside it is refused.
    QTest::newRow("supplier name of blanks") << quint16(1224) << record(1225, "  ") << 0xE7;
    QTest::newRow("supplier INN of region 00") << quint16(1226) << QByteArray("0012345673  ") << 0xE7;
    // For 1226, twelve zeros pass, while region 00 fails.
    QTest::newRow("foreign supplier's twelve zeros") << quint16(1226) << QByteArray("000000000000") << 0x00;
    // 1037 must be 20 characters: 16 digits and four blanks.
    QTest::newRow("registration number of 16") << quint16(1037) << RegNumber << 0xE7;
    QTest::newRow("registration number of 20") << quint16(1037) << RegNumber + "    " << 0x00;
    QTest::newRow("change reasons up to bit 21") << quint16(1205) << hex("00002080") << 0x00;
    QTest::newRow("change reason bit 22") << quint16(1205) << hex("00004000") << 0xE7;
    QTest::newRow("unit of 17") << quint16(1197) << QByteArray(17, 'a') << 0xE8;
    QTest::newRow("document number of 33") << quint16(1179) << QByteArray(33, '1') << 0xE8;
    QTest::newRow("empty e-mail") << quint16(1117) << QByteArray() << 0xE7;
    QTest::newRow("supplier INN of 10") << quint16(1226) << QByteArray("7707083893") << 0xE7;
    QTest::newRow("supplier INN padded") << quint16(1226) << QByteArray("7707083893  ") << 0x00;
    QTest::newRow("flag of two bytes") << quint16(1057) << hex("0100") << 0xE7;
    QTest::newRow("change reasons of 4 bytes") << quint16(1205) << hex("02000000") << 0x00;
    QTest::newRow("empty agent data") << quint16(1223) << QByteArray() << 0xE7;
    QTest::newRow("agent data with an empty phone") << quint16(1223) << record(1073, QByteArray()) << 0xE7;
    QTest::newRow("agent data with a supplier's name") << quint16(1223) << record(1225, "S") << 0xE7;
    QTest::newRow("agent data with a phone of 20") << quint16(1223) << record(1073, QByteArray(20, '7')) << 0xE8;
    QTest::newRow("agent data") << quint16(1223) << record(1073, "+79001112233") + record(1074, "+79004445566") << 0x00;
    QTest::newRow("buyer contact with a line break") << quint16(1008) << QByteArray("a@b.ru\n") << 0xE7;
    QTest::newRow("supplier INN with a zero byte") << quint16(1226) << QByteArray("7707083893\0\0", 12) << 0xE7;
    QTest::newRow("agent data with a tab in a phone") << quint16(1223) << record(1073, "+7900\t1112233") << 0xE7;
    // A tag with no checks is stored even when empty.
    QTest::newRow("a tag the storage does not check") << quint16(1999) << QByteArray() << 0x00;
}

void TstSimRegister::requisitesTheFormatForbids()
{
    QFETCH(quint16, tag);
    QFETCH(QByteArray, value);
    QFETCH(int, code);
    Register r;
    r.mode(6);
    // Mode 6 with no receipt open; the tag is pending exactly when the write succeeded.
    QCOMPARE(int(r.code(0xE8, r.requisite(tag, value))), code);
    QCOMPARE(r.reg.state().pendingRequisites.contains(tag), code == 0);
}

// A receipt the format requires more of cannot be closed; given it, it closes.
void TstSimRegister::receiptsMissingMandatoryRequisites()
{
    SimState bankAgent = working();
    // 1057 registered as 1, which the last part of the test relies on.
    bankAgent.registeredRequisites.insert(1057, QByteArray(1, char(1)));
    Register r(bankAgent);
    r.mode(1);
    QCOMPARE(r.code(0x9A, hex("00")), quint8(0));

    // A correction receipt needs its type and its basis, with the document's date and number.
    QCOMPARE(r.code(0x92, hex("0007")), quint8(0));
    QCOMPARE(r.code(0xE8, r.requisite(1055, hex("01"))), quint8(0));
    QCOMPARE(r.code(0xE6, r.position("Чек коррекции", 1000, 1000)), quint8(0));
    QCOMPARE(r.code(0xE8, r.requisite(1173, hex("00"))), quint8(0));
    QCOMPARE(r.code(0x4A, r.amount(1, 0)), quint8(0xF2));
    QCOMPARE(r.code(0xE8, r.requisite(1174, record(1177, "Акт"))), quint8(0));
    // 1174 holding only 1177 is still refused; the close succeeds once 1178 and 1179 are inside it
    // too.
    QCOMPARE(r.code(0x4A, r.amount(1, 0)), quint8(0xF2));
    QCOMPARE(r.code(0xE8, r.requisite(1174, record(1177, "Акт") + record(1178, hex("000e0e6b")) + record(1179, "7"))),
             quint8(0));
    QCOMPARE(r.code(0x4A, r.amount(1, 0)), quint8(0));

    // An agent's position names its supplier by INN.
    QCOMPARE(r.code(0x92, hex("0001")), quint8(0));
    QCOMPARE(r.code(0xE8, r.requisite(1055, hex("01"))), quint8(0));
    QCOMPARE(r.code(0xE6, r.position("Пополнение", 1000, 1000)), quint8(0));
    // 1222 = 1 on the position makes the close ask for the supplier's INN 1226: 0xF2 until it is
    // written.
    QCOMPARE(r.code(0xE8, r.requisite(1222, hex("01"))), quint8(0));
    QCOMPARE(r.code(0x4A, r.amount(1, 0)), quint8(0xF2));
    QCOMPARE(r.code(0xE8, r.requisite(1226, "500100732259")), quint8(0));
    QCOMPARE(r.code(0x4A, r.amount(1, 0)), quint8(0));
    // Both closed receipts are numbered, the correction included.
    QCOMPARE(r.reg.state().receiptNumber, 2);

    // The register was registered as a bank payment agent only (1057 = 1): an attorney's position is refused.
    QCOMPARE(r.code(0x92, hex("0001")), quint8(0));
    QCOMPARE(r.code(0xE8, r.requisite(1055, hex("01"))), quint8(0));
    QCOMPARE(r.code(0xE6, r.position("Пополнение", 1000, 1000)), quint8(0));
    QCOMPARE(r.code(0xE8, r.requisite(1222, hex("10"))), quint8(0));
    QCOMPARE(r.code(0xE8, r.requisite(1226, "500100732259")), quint8(0));
    // 1222 = 0x10 is not covered by 1057 = 1, so the close gets 0xE7.
    QCOMPARE(r.code(0x4A, r.amount(1, 0)), quint8(0xE7));
}

// The total (1020) is the format's variable-length number: nothing above 42,949,672.95 wraps.
void TstSimRegister::receiptTotalIsAVariableLengthNumber_data()
{
    QTest::addColumn<qint64>("price");
    QTest::addColumn<QByteArray>("total");
    // The total is stored low byte first without leading zero bytes. 18000 is 0x4650, stored as 50
    // 46; 100 is the one byte 64; 5000000000 is 0x012A05F200, stored as 00 F2 05 2A 01.
    QTest::newRow("180.00") << qint64(18000) << hex("5046");
    QTest::newRow("1.00") << qint64(100) << hex("64");
    QTest::newRow("42,949,672.95") << qint64(4294967295) << hex("ffffffff");
    QTest::newRow("50,000,000.00") << qint64(5000000000) << hex("00f2052a01");
}

void TstSimRegister::receiptTotalIsAVariableLengthNumber()
{
    QFETCH(qint64, price);
    QFETCH(QByteArray, total);
    Register r(working());
    r.mode(1);
    QCOMPARE(r.code(0x9A, hex("00")), quint8(0));
    QCOMPARE(r.code(0x92, hex("0001")), quint8(0));
    QCOMPARE(r.code(0xE6, r.position("Товар", price, 1000)), quint8(0));
    // The close adds the receipt as the last document of the state.
    QCOMPARE(r.code(0x4A, r.amount(2, 0)), quint8(0));
    // The marker stays when no 1020 record is found, so the comparison fails; when there are
    // several, the last one found is compared.
    QByteArray written = "<absent>";
    for (const SimTlv &tlv : r.reg.state().documents.last().requisites)
        if (tlv.first == 1020)
            written = tlv.second;
    QCOMPARE(written.toHex(), total.toHex());
}

// The register takes no control code into a printed text: not in a position name (a zero byte inside used to cut
// the printed name), a barcode, a shift comment or a text cell. Zero bytes that pad a field are no text.
void TstSimRegister::textsWithControlCodesRefused()
{
    Register r(working());
    r.mode(1);
    // A 0x01 in the comment, or a zero byte followed by more text, gets 0x13 and leaves the shift
    // closed; zero bytes only at the end are padding and pass.
    QCOMPARE(r.code(0x9A, hex("00") + QByteArray("A\x01", 2)), quint8(0x13));
    QCOMPARE(r.code(0x9A, hex("00") + QByteArray("A\0B", 3)), quint8(0x13));
    QVERIFY(!r.reg.state().shiftOpen);
    QCOMPARE(r.code(0x9A, hex("00") + QByteArray("A\0\0", 3)), quint8(0));
    QCOMPARE(r.code(0x92, hex("0001")), quint8(0));
    // A zero byte or a newline inside the name gets 0x13.
    QCOMPARE(r.code(0xE6, r.position(QStringLiteral("A") + QChar(0) + QStringLiteral("B"), 100, 1000)), quint8(0x13));
    QCOMPARE(r.code(0xE6, r.position(QStringLiteral("A\nB"), 100, 1000)), quint8(0x13));
    // The 16-byte field at offset 86 of the position record; "4" followed by 0x1F puts a control
    // code in it.
    QByteArray barcode = r.position(QStringLiteral("A"), 100, 1000);
    barcode.replace(86, 2, "4\x1F");
    QCOMPARE(r.code(0xE6, barcode), quint8(0x13));
    // None of the three refused positions was added; a clean one then succeeds.
    QVERIFY(r.reg.state().receipt.positions.isEmpty());
    QCOMPARE(r.code(0xE6, r.position(QStringLiteral("A"), 100, 1000)), quint8(0));

    // A default register for the table part, in programming mode 4.
    Register p;
    p.mode(4);
    QCOMPARE(p.code(0x50, hex("03000202") + QByteArray("Ivan\x01", 5)), quint8(0x13));
    QCOMPARE(p.code(0x50, hex("13000101") + QByteArray("ofd\0x", 5)), quint8(0x13));
    // The cell keeps its default text after both refused writes.
    QCOMPARE(p.run(0x46, hex("03000202")).bytes, hex("5500") + SimText::toCp866(QStringLiteral("Кассир 2")));
}

// Expands to a main() that runs every slot without creating a GUI application object.
QTEST_GUILESS_MAIN(TstSimRegister)
#include "tst_simregister.moc"
