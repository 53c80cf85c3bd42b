// The register model: modes, clock, tables, shift and receipts, cash, reports, fiscal storage, registration,
// and the state file.
#include "simulator/simbcd.h"
#include "simulator/simregister.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

quint8 codeOf(const SimReply &r)
{
    return r.bytes.size() > 1 ? quint8(r.bytes[1]) : 0xFF;
}

// A register with the command set installed, and shortcuts for driving it.
struct Register
{
    explicit Register(const SimState &state = SimState::defaults())
        : reg(state)
    {
        installAllCommands(reg);
    }

    SimReply run(quint8 code, const QByteArray &params = {}) { return reg.execute(code, params); }
    quint8 code(quint8 cmd, const QByteArray &params = {}) { return codeOf(run(cmd, params)); }
    void mode(int m)
    {
        reg.state().mode = 0;
        QByteArray p(1, char(m));
        p += SimBcd::encode(58, 4);
        QCOMPARE(code(0x56, p), quint8(0));
    }
    QByteArray requisite(quint16 tag, const QByteArray &value)
    {
        return hex("000100") + SimLe::le16(tag) + SimLe::le16(quint16(value.size())) + value;
    }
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
    QByteArray amount(int payType, qint64 sum)
    {
        return QByteArray(1, '\0') + char(SimBcd::byte(payType)) + SimBcd::encode(quint64(sum), 5);
    }

    SimRegister reg;
};

SimState working()
{
    SimState s = SimState::defaults();
    s.fnPhase = 3;
    s.registeredRequisites.insert(1062, QByteArray(1, char(1)));
    return s;
}

const QByteArray UserInn = "500100732259";
const QByteArray RegNumber = "0000000001041679"; // for UserInn and the default factory number

QString tapeText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

} // namespace

class TstSimRegister : public QObject
{
    Q_OBJECT
private slots:
    void modeChanges_data();
    void modeChanges();
    void commandsRefusedInTheWrongMode_data();
    void commandsRefusedInTheWrongMode();
    void stateAnswerAndClock();
    void tableCells_data();
    void tableCells();
    void tableWritesAreReadBack();
    void wholeReceiptOnTheTape();
    void operationsOutOfOrder();
    void cashInAndOut();
    void registrationWithReadBack();
    void registrationRefusals_data();
    void registrationRefusals();
    void factoryNumberOnlyOnce();
    void archiveCloseEndsFiscalMode();
    void stateFileRoundTrip();
};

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
    r.mode(4);
    QCOMPARE(r.code(0x64, hex("010327")), quint8(0));    // 1 March 2027
    QCOMPARE(r.code(0x4B, hex("103000")), quint8(0));    // 10:30:00
    QCOMPARE(r.code(0x64, hex("310227")), quint8(0x94)); // 31 February
    QCOMPARE(r.code(0x4B, hex("250000")), quint8(0x95));
    QCOMPARE(r.code(0xD1, hex("0007")), quint8(0));
    QCOMPARE(r.run(0xD2).bytes, hex("55000007"));

    const QByteArray s = r.run(0x3F).bytes;
    QCOMPARE(s.size(), 18);
    QCOMPARE(quint8(s[0]), quint8(0x44));
    QCOMPARE(s.mid(3, 3), hex("270301"));
    QCOMPARE(s.mid(6, 2), hex("1030"));
    QVERIFY(quint8(s[8]) <= 0x05);        // seconds since the clock was set
    QCOMPARE(quint8(s[9]), quint8(0x88)); // paper present, battery, not fiscalised, shift closed
    QCOMPARE(s.mid(10, 4), hex("10020030"));
    QCOMPARE(quint8(s[17]), quint8(0x04));

    const QByteArray type = r.run(0xA5).bytes;
    QCOMPARE(type.left(4), hex("0003014D")); // protocol 3, type 1, model 77
    QVERIFY(type.size() > 11);
    QCOMPARE(r.run(0x9D, hex("01")).bytes, hex("55000305001042"));
    r.reg.setIpList({"127.0.0.1:8080"});
    QCOMPARE(r.run(0x91, hex("31")).bytes, hex("5500") + QByteArray("127.0.0.1:8080") + QByteArray(1, '\0'));
    QCOMPARE(r.code(0x91, hex("32")), quint8(0x6C));
}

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
    QCOMPARE(r.run(0x46, read).bytes, answer);
}

void TstSimRegister::tableWritesAreReadBack()
{
    Register r;
    r.mode(4);
    struct Case
    {
        QByteArray write;
        QByteArray readBack;
    };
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
    QCOMPARE(r.run(0x46, hex("0E000302")).bytes, hex("550001"));
}

void TstSimRegister::wholeReceiptOnTheTape()
{
    QTemporaryDir dir;
    Register r(working());
    const QString tape = dir.filePath("tape.txt");
    r.reg.tape().setPath(tape);
    r.mode(1);
    QCOMPARE(r.code(0x9A, hex("00") + SimText::toCp866("Утро")), quint8(0));
    QCOMPARE(r.code(0x49, hex("00") + SimBcd::encode(50000, 5)), quint8(0)); // 500.00 in
    QCOMPARE(r.code(0x92, hex("0001")), quint8(0));
    QCOMPARE(r.code(0xE8, r.requisite(1055, QByteArray(1, char(1)))), quint8(0));
    QCOMPARE(r.code(0xE6, r.position("Хлеб", 10000, 2000, 0, 0, 1000)), quint8(0)); // 2 x 100.00, 10 % off
    QCOMPARE(r.code(0xE8, r.requisite(1212, QByteArray(1, char(1)))), quint8(0));
    QCOMPARE(r.code(0xE6, r.position("Молоко", 7550, 1000)), quint8(0));
    QCOMPARE(r.code(0xE7, r.position("Молоко", 7550, 1000)), quint8(0));   // cancelled again
    QCOMPARE(r.code(0xE7, r.position("Кефир", 7550, 1000)), quint8(0x43)); // never sold
    QCOMPARE(r.code(0x99, r.amount(2, 5000)), quint8(0));                  // 50.00 by card
    QCOMPARE(quint8(r.run(0x3F).bytes[17]), quint8(0x41));                 // mode 1, taking payments
    QCOMPARE(r.code(0x4A, r.amount(1, 20000)), quint8(0));                 // 200.00 cash, 70.00 change
    const SimState &s = r.reg.state();
    QVERIFY(!s.receipt.open);
    QCOMPARE(quint8(r.run(0x3F).bytes[17]), quint8(0x01));
    QCOMPARE(s.cash, qint64(50000 + 13000));
    QCOMPARE(s.shiftSales, qint64(18000));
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

    QCOMPARE(r.code(0x95), quint8(0));
    QVERIFY(tapeText(tape).contains("КОПИЯ"));
    r.mode(3);
    QCOMPARE(r.code(0x5A), quint8(0));
    QVERIFY(tapeText(tape).contains("ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ"));
    QCOMPARE(r.code(0x5A), quint8(0x8F));
}

void TstSimRegister::operationsOutOfOrder()
{
    Register r(working());
    r.mode(1);
    QCOMPARE(r.code(0x92, hex("0001")), quint8(0x66)); // no shift yet
    QCOMPARE(r.code(0x9A, hex("00")), quint8(0));
    QCOMPARE(r.code(0x9A, hex("00")), quint8(0x9C));
    QCOMPARE(r.code(0xE6, r.position("A", 100, 1000)), quint8(0x9A)); // no receipt
    QCOMPARE(r.code(0x4A, r.amount(1, 0)), quint8(0x9A));
    QCOMPARE(r.code(0x92, hex("0003")), quint8(0x6A));
    QCOMPARE(r.code(0x92, hex("0001")), quint8(0));
    QCOMPARE(r.code(0x92, hex("0001")), quint8(0x9B));
    QCOMPARE(r.code(0x49, hex("00") + SimBcd::encode(100, 5)), quint8(0x9B));
    QCOMPARE(r.code(0x48), quint8(0x9B)); // a receipt keeps the register in its mode
    QCOMPARE(r.code(0xE6, r.position("A", 1000, 1000, 1, 0, 2000)), quint8(0x7B)); // discount above the price
    QCOMPARE(r.code(0xE6, r.position("A", 1000, 0)), quint8(0x0A));
    QCOMPARE(r.code(0xE6, r.position("A", 1000, 1000)), quint8(0));
    QCOMPARE(r.code(0x99, r.amount(6, 100)), quint8(0x7E));
    QCOMPARE(r.code(0x4A, r.amount(1, 500)), quint8(0x72));  // 5.00 of 10.00
    QCOMPARE(r.code(0x4A, r.amount(2, 1500)), quint8(0x71)); // card above the total
    QCOMPARE(r.code(0x59), quint8(0));
    QCOMPARE(r.reg.state().cash, qint64(0));
    QCOMPARE(r.reg.state().receiptNumber, 0);

    // A tax system the registration does not cover is refused at the close.
    QCOMPARE(r.code(0x92, hex("0001")), quint8(0));
    QCOMPARE(r.code(0xE8, r.requisite(1055, QByteArray(1, char(2)))), quint8(0));
    QCOMPARE(r.code(0xE6, r.position("A", 1000, 1000)), quint8(0));
    QCOMPARE(r.code(0x4A, r.amount(1, 0)), quint8(0xE0));
    QCOMPARE(r.code(0x59), quint8(0));

    r.reg.state().mode = 3;
    QCOMPARE(r.code(0x77), quint8(0x9C)); // general clearing needs a closed shift
    r.reg.state().shiftOpenedAt = r.reg.now().addSecs(-25 * 3600);
    r.mode(1);
    QCOMPARE(r.code(0x92, hex("0001")), quint8(0x88));
}

void TstSimRegister::cashInAndOut()
{
    Register r(working());
    r.mode(1);
    QCOMPARE(r.code(0x9A, hex("00")), quint8(0));
    QCOMPARE(r.code(0x49, hex("00") + SimBcd::encode(1234567, 5)), quint8(0));
    QCOMPARE(r.run(0x4D).bytes, QByteArray("M") + hex("00000001234567"));
    QCOMPARE(r.code(0x4F, hex("00") + SimBcd::encode(1234568, 5)), quint8(0x98)); // no money
    QCOMPARE(r.code(0x4F, hex("00") + SimBcd::encode(1234567, 5)), quint8(0));
    QCOMPARE(r.code(0x49, hex("00") + SimBcd::encode(0, 5)), quint8(0x08));
    // A sale return pays out of the drawer, which is empty now.
    QCOMPARE(r.code(0x92, hex("0002")), quint8(0));
    QCOMPARE(r.code(0xE6, r.position("A", 1000, 1000)), quint8(0));
    QCOMPARE(r.code(0x4A, r.amount(1, 0)), quint8(0x98));
    QCOMPARE(r.code(0x4A, r.amount(2, 0)), quint8(0));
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
    r.mode(6);
    QCOMPARE(r.code(0xA4, hex("43")), quint8(0xDA)); // no registration yet
    QCOMPARE(r.code(0xE9, hex("EA0300")), quint8(0xDA));

    const QMap<quint16, QByteArray> tags{
        {1009, SimText::toCp866("г. Москва, ул. Тверская, 1")},
        {1018, UserInn},
        {1048, SimText::toCp866("ООО Ромашка")},
        {1036, QByteArray("A-17").leftJustified(20, ' ')},
        {1017, QByteArray("7704211201  ")},
        {1046, SimText::toCp866("Общество с ограниченной ответственностью Такском")},
        {1062, QByteArray(1, char(3))},
        {1057, QByteArray(1, char(0))},
        {1002, QByteArray(1, char(0))},
        {1109, QByteArray(1, char(1))},
        {1056, QByteArray(1, char(0))},
        {1037, RegNumber},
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

    QCOMPARE(r.code(0xA6, hex("00")), quint8(0));
    QCOMPARE(r.reg.state().fnPhase, 3);
    QCOMPARE(r.reg.state().registrationsDone, 1);
    QCOMPARE(quint8(r.run(0x3F).bytes[9]) & 0x41, 0x41); // fiscalised, FN active

    const QByteArray last = r.run(0xA4, hex("43")).bytes;
    QVERIFY(last.size() >= 45);
    QCOMPARE(SimLe::u32(last, 41), r.reg.state().lastRegistrationNumber);
    QVERIFY(r.reg.state().lastRegistrationNumber > 0);
    QCOMPARE(r.code(0xDC, hex("00000000")), quint8(0));
    for (auto it = tags.cbegin(); it != tags.cend(); ++it) {
        const QByteArray answer = r.run(0xE9, SimLe::le16(it.key()) + hex("00")).bytes;
        QCOMPARE(answer, hex("550001") + SimLe::le16(it.key()) + SimLe::le16(quint16(it.value().size())) + it.value());
    }
    const QByteArray param = r.run(0xA4, hex("44") + SimLe::le16(1187)).bytes;
    QCOMPARE(param.mid(2), SimLe::le16(1187) + SimLe::le16(quint16(tags[1187].size())) + tags[1187]);
    QCOMPARE(r.code(0xA8), quint8(0));
    QCOMPARE(r.code(0xAB, SimBcd::encode(r.reg.state().lastRegistrationNumber, 2)), quint8(0));
    QCOMPARE(r.code(0xB6, hex("9999")), quint8(0xDA));

    // A change of registration needs its reason.
    for (auto it = tags.cbegin(); it != tags.cend(); ++it)
        QCOMPARE(r.code(0xE8, r.requisite(it.key(), it.value())), quint8(0));
    QCOMPARE(r.code(0xA6, hex("00")), quint8(0xF2));
    QCOMPARE(r.code(0xE8, r.requisite(1101, QByteArray(1, char(4)))), quint8(0));
    QCOMPARE(r.code(0xA6, hex("00")), quint8(0));
    QCOMPARE(r.reg.state().registrationsDone, 2);
}

void TstSimRegister::registrationRefusals_data()
{
    QTest::addColumn<quint16>("tag");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("code");
    QTest::newRow("missing address") << quint16(1009) << QByteArray() << 0xF2;
    QTest::newRow("bad user INN") << quint16(1018) << QByteArray("500100732258") << 0xA7;
    QTest::newRow("bad OFD INN") << quint16(1017) << QByteArray("7704211202  ") << 0xA7;
    QTest::newRow("bad registration number") << quint16(1037) << QByteArray("0000000001041678") << 0xA6;
    QTest::newRow("registration number too long") << quint16(1037) << QByteArray("00000000010416791") << 0xA6;
}

void TstSimRegister::registrationRefusals()
{
    QFETCH(quint16, tag);
    QFETCH(QByteArray, value);
    QFETCH(int, code);
    Register r;
    r.mode(6);
    QMap<quint16, QByteArray> tags{{1009, "Addr"},         {1018, UserInn}, {1048, "User"},
                                   {1017, "7704211201  "}, {1046, "OFD"},   {1062, QByteArray(1, char(1))},
                                   {1037, RegNumber},      {1187, "Place"}};
    tags[tag] = value;
    for (auto it = tags.cbegin(); it != tags.cend(); ++it)
        if (!it.value().isEmpty())
            QCOMPARE(r.code(0xE8, r.requisite(it.key(), it.value())), quint8(0));
    QCOMPARE(int(r.code(0xA6, hex("00"))), code);
    QCOMPARE(r.reg.state().fnPhase, 1);
}

void TstSimRegister::factoryNumberOnlyOnce()
{
    Register r;
    r.mode(5);
    QCOMPARE(r.code(0x61, hex("12345678")), quint8(0x9E)); // the default register has one

    SimState blank = SimState::defaults();
    blank.factoryNumber = 0;
    Register fresh(blank);
    fresh.mode(5);
    QCOMPARE(fresh.code(0x61, hex("0000")), quint8(0xA5));
    QCOMPARE(fresh.code(0x61, hex("12345678")), quint8(0));
    QCOMPARE(fresh.reg.state().factoryNumber, quint32(12345678));
    QCOMPARE(fresh.code(0x61, hex("87654321")), quint8(0x9E));
    QCOMPARE(fresh.run(0x3F).bytes.mid(10, 4), hex("12345678"));
}

void TstSimRegister::archiveCloseEndsFiscalMode()
{
    Register r(working());
    r.mode(6);
    QCOMPARE(r.code(0xA7), quint8(0));
    QCOMPARE(r.reg.state().fnPhase, 7);
    const QByteArray status = r.run(0xA4, hex("30")).bytes;
    QCOMPARE(status.size(), 2 + 30);
    QCOMPARE(quint8(status[2]), quint8(7));
    QCOMPARE(SimLe::u32(status, 28), r.reg.state().lastDocumentNumber);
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
    QCOMPARE(r.code(0xE8, r.requisite(1197, SimText::toCp866("шт"))), quint8(0));
    r.reg.state().tables[3][4][2] = SimText::toCp866("Иванова");

    QTemporaryDir dir;
    const QString path = dir.filePath("state.json");
    QVERIFY(r.reg.state().save(path));
    QVERIFY(QFile(path).permissions() & QFile::ReadOwner);
    QVERIFY(!(QFile(path).permissions() & QFile::ReadOther));
    SimState loaded;
    QVERIFY(SimState::load(path, loaded));
    QCOMPARE(loaded.toJson(), r.reg.state().toJson());

    // The reloaded register goes on with the open receipt.
    Register again(loaded);
    QCOMPARE(again.code(0x4A, again.amount(1, 0)), quint8(0));
    QCOMPARE(again.reg.state().cash, qint64(4200 + 1500));
    again.reg.state().mode = 4;
    QCOMPARE(again.run(0x46, hex("03000402")).bytes, hex("5500") + SimText::toCp866("Иванова"));

    QFile broken(dir.filePath("broken.json"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("{ not json");
    broken.close();
    SimState junk;
    QString error;
    QVERIFY(!SimState::load(broken.fileName(), junk, &error));
    QVERIFY(!error.isEmpty());
    SimState missing;
    QVERIFY(SimState::load(dir.filePath("absent.json"), missing));
    QCOMPARE(missing.factoryNumber, quint32(10020030));
}

QTEST_GUILESS_MAIN(TstSimRegister)
#include "tst_simregister.moc"
