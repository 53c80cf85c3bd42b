/*
 * Tests how network and OFD settings are turned into register table-cell writes, checked and
 * decoded back, how written cells are compared with their read-back, how firmware images and
 * addresses are compared and parsed, and how hardware answers are judged. The settings types build
 * a list of FrCellBatch::Write entries through writes() or modemWrites(), refuse a bad field with
 * an error that begins with the field's label, and read cells back through apply().
 * FrCellBatch::differingCells then matches writes against read-back values using each type's
 * cellValue decoder. The firmware and hardware checks are static helpers, driven here with files
 * in a temporary directory and with a fixed clock.
 */
#include "src/protocol/frfirmwaretest.h"
#include "src/protocol/frhardwarecheck.h"
#include "src/protocol/frnetworksettings.h"
#include "src/protocol/frofdsettings.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Writes = QList<FrCellBatch::Write>;

// Keeps the writes in their order, so a test checks the order of cells as well as which cells
// there are, e.g. "(2,1,111) (2,1,91) (2,1,107)".
QString cellsOf(const Writes &writes)
{
    QStringList out;
    for (const FrCellBatch::Write &w : writes)
        out << w.cell.toString();
    return out.join(QLatin1Char(' '));
}

QByteArray valueOf(const Writes &writes, const FrTableCell &cell)
{
    for (const FrCellBatch::Write &w : writes)
        if (w.cell == cell)
            return w.value;
    return "<none>";
}

// A complete static Ethernet setup that passes validation. Each test changes only the field it is
// about.
FrNetworkSettings staticEthernet()
{
    FrNetworkSettings s;
    s.interfaceName = FrNetworkSettings::ethernet();
    s.port = 8080;
    s.dynamicAddress = false;
    // Encodes to C0 A8 01 14, as networkValuesOnTheWire checks.
    s.ip = QStringLiteral("192.168.1.20");
    s.mask = QStringLiteral("255.255.255.0");
    s.gateway = QStringLiteral("192.168.1.1");
    return s;
}

// A valid OFD setup. The interval 1000 goes on the wire as 03 E8 and the Ethernet channel as 02,
// as ofdWrites checks.
FrOfdSettings someOfd()
{
    FrOfdSettings s;
    s.server = QStringLiteral("ofd.example");
    s.port = 7777;
    s.channel = FrOfdSettings::Ethernet;
    s.interval = 1000;
    s.prefix = QStringLiteral("https://check.example/");
    return s;
}

// A state answer: 0x44, two state values, date and time in BCD, flags, factory number, mode byte.
QByteArray stateAnswer(const QDateTime &at, quint8 flags)
{
    // Tens go in the high nibble and ones in the low, so 59 becomes 0x59 and the year 2026 (26
    // after the offset) becomes 0x26. This only holds for values 0 to 99.
    auto bcd = [](int v) {
        return char(((v / 10) << 4) | (v % 10));
    };
    QByteArray a;
    // A lead byte of 0x44 and two zero state bytes come before the date.
    a.append(char(0x44)).append(char(0)).append(char(0));
    a.append(bcd(at.date().year() - 2000)).append(bcd(at.date().month())).append(bcd(at.date().day()));
    a.append(bcd(at.time().hour())).append(bcd(at.time().minute())).append(bcd(at.time().second()));
    // The hardware rows vary only this byte: 0x08 is read as paper present, 0x00 as no paper, and
    // 0x28 as the cover open.
    a.append(char(flags));
    a.append(QByteArray("\x00\x00\x12\x34", 4));
    // Three zero bytes and then the mode byte 4, making 18 bytes in all.
    a.append(QByteArray(3, '\0')).append(char(4));
    return a;
}

} // namespace

class TstFrServiceSettings : public QObject
{
    Q_OBJECT

private slots:
    // The expected cells are listed in write order. With a dynamic address, only the interface,
    // port and address-type cells are written. The modem row writes no address-type cell, and
    // instead writes the three table-17 cells.
    void networkWritesByInterface_data()
    {
        QTest::addColumn<QString>("interfaceName");
        QTest::addColumn<bool>("dynamic");
        QTest::addColumn<QString>("cells");
        QTest::newRow("static eth0") << "eth0" << false << "(2,1,111) (2,1,91) (2,1,107) (2,1,88) (2,1,90) (2,1,89)";
        // The address fields may hold anything while dynamic: they are not written.
        QTest::newRow("dynamic eth0") << "eth0" << true << "(2,1,111) (2,1,91) (2,1,107)";
        QTest::newRow("modem") << "modem" << true << "(2,1,111) (2,1,91) (17,1,1) (17,2,1) (17,3,1)";
    }

    // Sets an access point on every row, but only the modem row writes the table-17 cells.
    void networkWritesByInterface()
    {
        QFETCH(QString, interfaceName);
        QFETCH(bool, dynamic);
        FrNetworkSettings s = staticEthernet();
        s.interfaceName = interfaceName;
        s.dynamicAddress = dynamic;
        // A dynamic row fills the IP field with garbage. writes() must still succeed, which shows
        // the address is neither checked nor sent while dynamic.
        if (dynamic)
            s.ip = QStringLiteral("garbage");
        s.accessPoint = QStringLiteral("internet");
        Writes writes;
        QString error;
        QVERIFY2(s.writes(&writes, &error), qPrintable(error));
        QTEST(cellsOf(writes), "cells");
        QCOMPARE(valueOf(writes, FrNetworkSettings::interfaceCell), interfaceName.toLatin1());
        // The port 8080 is written as four BCD digits in two bytes: 0x80 0x80.
        QCOMPARE(valueOf(writes, FrNetworkSettings::portCell), QByteArray("\x80\x80", 2));
    }

    void networkValuesOnTheWire()
    {
        Writes writes;
        QString error;
        QVERIFY(staticEthernet().writes(&writes, &error));
        // The first number of the dotted text is the first byte.
        QCOMPARE(valueOf(writes, FrNetworkSettings::ipCell), QByteArray("\xC0\xA8\x01\x14", 4));
        QCOMPARE(valueOf(writes, FrNetworkSettings::maskCell), QByteArray("\xFF\xFF\xFF\x00", 4));
        QCOMPARE(valueOf(writes, FrNetworkSettings::addressTypeCell), QByteArray(1, '\0'));

        FrNetworkSettings modem = staticEthernet();
        modem.accessPoint = QStringLiteral("internet");
        modem.user = QStringLiteral("gdata");
        modem.password = QStringLiteral("secret");
        // The same list is reused here, yet only four cells remain afterwards, so modemWrites
        // replaces the list's contents rather than appending to them.
        QVERIFY(modem.modemWrites(&writes, &error));
        // Table-17 cells come first, then the interface cell. The port is not part of this list.
        QCOMPARE(cellsOf(writes), QStringLiteral("(17,1,1) (17,2,1) (17,3,1) (2,1,111)"));
        QCOMPARE(valueOf(writes, FrNetworkSettings::passwordCell), QByteArray("secret"));
        // The interface is written as "modem" even though staticEthernet set eth0.
        QCOMPARE(valueOf(writes, FrNetworkSettings::interfaceCell), QByteArray("modem"));
    }

    void networkInvalidValuesRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("label");
        // Two BCD bytes hold at most 9999, so a five-digit port is refused.
        QTest::newRow("port of five digits") << "port"
                                             << "10000"
                                             << "Порт";
        QTest::newRow("negative port") << "port"
                                       << "-1"
                                       << "Порт";
        QTest::newRow("short address") << "ip"
                                       << "10.1"
                                       << "IP адрес";
        QTest::newRow("octet over 255") << "ip"
                                        << "10.0.0.256"
                                        << "IP адрес";
        // A leading zero, blanks around the text and an empty mask are all refused. Only plain
        // dotted decimal passes.
        QTest::newRow("leading zero") << "gateway"
                                      << "010.0.0.1"
                                      << "Шлюз";
        QTest::newRow("blank around") << "mask"
                                      << " 255.0.0.0"
                                      << "Маска";
        QTest::newRow("empty mask") << "mask"
                                    << ""
                                    << "Маска";
        // 65 characters is one more than the 64 the field allows. The euro sign in the password
        // row has no CP866 code.
        QTest::newRow("access point too long") << "accessPoint" << QString(65, QLatin1Char('a')) << "Точка доступа";
        QTest::newRow("password not in CP866") << "password"
                                               << "пароль€"
                                               << "Пароль";
        QTest::newRow("unknown interface") << "interface"
                                           << "wlan0"
                                           << "Интерфейс";
    }

    void networkInvalidValuesRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, label);
        FrNetworkSettings s = staticEthernet();
        // The access point and password are only written for the modem interface, so their rows
        // switch to modem to make those fields count.
        if (field == QLatin1String("accessPoint") || field == QLatin1String("password"))
            s.interfaceName = FrNetworkSettings::modem();
        // "-1" becomes -1 through toInt, giving a negative port.
        if (field == QLatin1String("port"))
            s.port = value.toInt();
        else if (field == QLatin1String("ip"))
            s.ip = value;
        else if (field == QLatin1String("gateway"))
            s.gateway = value;
        else if (field == QLatin1String("mask"))
            s.mask = value;
        else if (field == QLatin1String("accessPoint"))
            s.accessPoint = value;
        else if (field == QLatin1String("password"))
            s.password = value;
        else
            s.interfaceName = value;
        // The list already holds one entry. Its size is checked to still be 1 after a refusal,
        // which shows writes() leaves the caller's list untouched when it fails.
        Writes writes{FrCellBatch::Write{FrNetworkSettings::portCell, "keep", false}};
        QString error;
        QVERIFY(!s.writes(&writes, &error));
        // The error has to start with the Russian label of the field that was refused.
        QVERIFY2(error.startsWith(label), qPrintable(error));
        QCOMPARE(writes.size(), 1); // nothing half-built is handed out
    }

    // apply() decodes raw cell bytes into fields, as read back from the register.
    void networkApply()
    {
        FrNetworkSettings s;
        s.apply({{FrNetworkSettings::interfaceCell, "ppp0"},
                 {FrNetworkSettings::portCell, QByteArray("\x12\x34", 2)},
                 {FrNetworkSettings::addressTypeCell, QByteArray(1, '\0')},
                 {FrNetworkSettings::ipCell, QByteArray("\x0A\x00\x00\x05", 4)},
                 {FrNetworkSettings::macCell, QByteArray("\x00\x1A\x2B\x3C\x4D\x5E", 6)},
                 {FrNetworkSettings::passwordCell, QByteArray("pw\0\0", 4)}});
        // "ppp0" is not a known interface, so eth0 is used.
        QCOMPARE(s.interfaceName, QStringLiteral("eth0")); // an unknown interface is taken as eth0
        // The bytes 0x12 0x34 are read as BCD and give 1234, not the binary 4660.
        QCOMPARE(s.port, 1234);
        QCOMPARE(s.dynamicAddress, false);
        QCOMPARE(s.ip, QStringLiteral("10.0.0.5"));
        // The six MAC bytes become uppercase hex pairs joined by colons.
        QCOMPARE(s.mac, QStringLiteral("00:1A:2B:3C:4D:5E"));
        // Trailing zero bytes are padding and are dropped.
        QCOMPARE(s.password, QStringLiteral("pw"));
        // An apply that carries only the interface cell still switches it, this time to a known
        // value.
        s.apply({{FrNetworkSettings::interfaceCell, "modem"}});
        QCOMPARE(s.interfaceName, QStringLiteral("modem"));
    }

    void ofdWrites()
    {
        Writes writes;
        QString error;
        FrOfdSettings s = someOfd();
        // Unlike the network port, the OFD port is plain big-endian binary, so 65535 becomes FF
        // FF.
        s.port = 65535;
        QVERIFY2(s.writes(&writes, &error), qPrintable(error));
        // Field 3 of table 19 is not among the cells written.
        QCOMPARE(cellsOf(writes), QStringLiteral("(19,1,1) (19,1,2) (19,1,4) (19,1,5) (19,1,6)"));
        QCOMPARE(valueOf(writes, FrOfdSettings::portCell), QByteArray("\xFF\xFF", 2));
        QCOMPARE(valueOf(writes, FrOfdSettings::intervalCell), QByteArray("\x03\xE8", 2));
        QCOMPARE(valueOf(writes, FrOfdSettings::channelCell), QByteArray(1, '\x02'));
    }

    // "expected" is the prefix the error must start with.
    void ofdInvalidValuesRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("port 99999") << "port"
                                    << "99999"
                                    << "Порт";
        QTest::newRow("port 65536") << "port"
                                    << "65536"
                                    << "Порт";
        // Both 0 and 65536 fall outside the ports accepted. The intervals 99 and 60001 are
        // refused, while the 1000 of someOfd is accepted.
        QTest::newRow("port 0") << "port"
                                << "0"
                                << "Порт";
        QTest::newRow("interval 99") << "interval"
                                     << "99"
                                     << "Интервал";
        QTest::newRow("interval 60001") << "interval"
                                        << "60001"
                                        << "Интервал";
        // The channel value 1 is not a channel the settings know, unlike Ethernet, which is
        // written as 2.
        QTest::newRow("unknown channel") << "channel"
                                         << "1"
                                         << "Канал";
        QTest::newRow("server of 65 characters")
            << "server" << QString(65, QLatin1Char('s')) << "ODF server cah't be greater then 64 char";
        QTest::newRow("prefix of 65 characters")
            << "prefix" << QString(65, QLatin1Char('p')) << "Prefix length cah't be greater then 64 char";
        QTest::newRow("server not in CP866") << "server"
                                             << "ofd€.ru"
                                             << "Адрес сервера ОФД";
    }

    void ofdInvalidValuesRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        FrOfdSettings s = someOfd();
        // Numeric fields come from the row text through toInt. The last branch covers the prefix
        // rows.
        if (field == QLatin1String("port"))
            s.port = value.toInt();
        else if (field == QLatin1String("interval"))
            s.interval = value.toInt();
        else if (field == QLatin1String("channel"))
            s.channel = value.toInt();
        else if (field == QLatin1String("server"))
            s.server = value;
        else
            s.prefix = value;
        Writes writes;
        QString error;
        QVERIFY(!s.writes(&writes, &error));
        // The list starts empty here and must stay empty after the refusal.
        QVERIFY(writes.isEmpty());
        QFETCH(QString, expected);
        QVERIFY2(error.startsWith(expected), qPrintable(error));
    }

    void ofdApplyKeepsValuesOfTheWrongSize()
    {
        FrOfdSettings s = someOfd();
        // apply() only takes a cell whose byte count fits the field. A one-byte port and a
        // two-byte channel are ignored, so 7777 and Ethernet stay.
        s.apply({{FrOfdSettings::portCell, QByteArray(1, '\x05')},
                 {FrOfdSettings::channelCell, QByteArray("\x03\x00", 2)},
                 {FrOfdSettings::intervalCell, QByteArray("\x01\xF4", 2)},
                 {FrOfdSettings::serverCell, QByteArray("127.0.0.1")}});
        QCOMPARE(s.port, 7777);
        QCOMPARE(s.channel, int(FrOfdSettings::Ethernet));
        // 0x01F4 is 500 as a big-endian binary value.
        QCOMPARE(s.interval, 500);
        QCOMPARE(s.server, QStringLiteral("127.0.0.1"));
    }

    // What get prints, set takes back unchanged; a key set does not know is refused, not ignored.
    void jsonRoundTrip()
    {
        FrNetworkSettings network = staticEthernet();
        network.password = QStringLiteral("secret");
        // Printing with false leaves out the password. back starts with the same password, so
        // merging the printed object must keep it for the full comparison to match.
        const QJsonObject printed = network.toJson(false);
        QVERIFY(!printed.contains(QStringLiteral("password")));
        FrNetworkSettings back;
        back.password = QStringLiteral("secret");
        QString error;
        QVERIFY2(back.mergeJson(printed, &error), qPrintable(error));
        QCOMPARE(back.toJson(true), network.toJson(true));

        FrOfdSettings ofd = someOfd();
        FrOfdSettings ofdBack;
        QVERIFY2(ofdBack.mergeJson(ofd.toJson(), &error), qPrintable(error));
        QCOMPARE(ofdBack.toJson(), ofd.toJson());

        // A key mergeJson does not know makes the whole merge fail.
        QVERIFY(!ofdBack.mergeJson(QJsonObject{{QStringLiteral("adress"), QStringLiteral("x")}}, &error));
        // A port given as a string, or a number with a fraction, is the wrong JSON type and is
        // refused.
        QVERIFY(!ofdBack.mergeJson(QJsonObject{{QStringLiteral("port"), QStringLiteral("7777")}}, &error));
        QVERIFY(!back.mergeJson(QJsonObject{{QStringLiteral("port"), 80.5}}, &error));
        // The three refused merges above must leave ofdBack exactly as it was after the good
        // merge.
        QCOMPARE(ofdBack.toJson(), ofd.toJson()); // a refused merge changes nothing
        // Out of range survives the merge to be refused by writes(), not wrapped into range.
        QVERIFY(ofdBack.mergeJson(QJsonObject{{QStringLiteral("port"), 99999}}, &error));
        Writes writes;
        // 99999 is out of the port range, so writes() refuses it.
        QVERIFY(!ofdBack.writes(&writes, &error));
    }

    // A value counts as taken when it reads back as the same value, whatever padding or width the register
    // keeps it in; bytes that are no value of the cell, or no read-back at all, count as not taken.
    void readBackCompared_data()
    {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("readBack");
        QTest::addColumn<bool>("isOfd");
        QTest::addColumn<int>("field"); // table 2 row 1, or table 19 row 1
        QTest::addColumn<bool>("taken");
        // Field 88 of table 2 holds a 4-byte address: the same bytes count as taken, while a
        // different or shorter read-back does not.
        QTest::newRow("same bytes") << QByteArray("\x0a\x01\x02\x03", 4) << QByteArray("\x0a\x01\x02\x03", 4) << false
                                    << 88 << true;
        QTest::newRow("other address") << QByteArray("\x0a\x01\x02\x03", 4) << QByteArray("\x0a\x01\x02\x04", 4)
                                       << false << 88 << false;
        QTest::newRow("address too short")
            << QByteArray("\x0a\x01\x02\x03", 4) << QByteArray("\x0a\x01", 2) << false << 88 << false;
        // Field 1 of table 19 holds text. Trailing zero bytes in the read-back are padding, so the
        // text still compares equal.
        QTest::newRow("text padded") << QByteArray("ofd.example") << QByteArray("ofd.example\0\0", 13) << true << 1
                                     << true;
        // 0x8a has a low nibble over 9, which is no BCD digit, so the read-back is not a port
        // value.
        QTest::newRow("port not BCD") << QByteArray("\x80\x80", 2) << QByteArray("\x8a\x80", 2) << false << 91 << false;
        // 2 is not a value the address-type cell accepts, so it differs from the 1 that was
        // written.
        QTest::newRow("address type 2") << QByteArray(1, '\x01') << QByteArray(1, '\x02') << false << 107 << false;
        // 0x1388 is 5000, against the 1000 that was written.
        QTest::newRow("interval other") << QByteArray("\x03\xe8", 2) << QByteArray("\x13\x88", 2) << true << 5 << false;
        // The channel is one byte. A two-byte read-back does not decode, even though its low byte
        // matches.
        QTest::newRow("channel as two bytes")
            << QByteArray(1, '\x02') << QByteArray("\x00\x02", 2) << true << 4 << false;
        // An empty read-back leaves the cell out of held entirely, which stands for a cell that
        // was never read.
        QTest::newRow("not read back") << QByteArray(1, '\x02') << QByteArray() << true << 4 << false;
    }

    void readBackCompared()
    {
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, readBack);
        QFETCH(bool, isOfd);
        QFETCH(int, field);
        QFETCH(bool, taken);
        // Builds the cell as table, row, field: table 19 for OFD and table 2 for network, both on
        // row 1.
        const FrTableCell cell{quint8(isOfd ? 19 : 2), 1, quint8(field)};
        FrCellValues held;
        if (!readBack.isEmpty())
            held.insert(cell, readBack);
        // A cell written and read back the same stands beside it and is never named.
        const FrTableCell other = isOfd ? FrOfdSettings::prefixCell : FrNetworkSettings::maskCell;
        const QByteArray otherValue = isOfd ? QByteArray("https://x/") : QByteArray("\xff\xff\xff\x00", 4);
        held.insert(other, otherValue);
        const Writes writes{{other, otherValue}, {cell, written}};
        // Each settings type passes its own cellValue decoder, so values are compared once decoded
        // rather than byte by byte.
        const QList<FrTableCell> differing = FrCellBatch::differingCells(
            writes, held, isOfd ? &FrOfdSettings::cellValue : &FrNetworkSettings::cellValue);
        QCOMPARE(differing, taken ? QList<FrTableCell>() : QList<FrTableCell>{cell});
    }

    void firmwareCompare_data()
    {
        QTest::addColumn<QByteArray>("reference");
        QTest::addColumn<QByteArray>("downloaded");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("text");
        // The image is 1500 bytes: a 15-character phrase repeated 100 times.
        const QByteArray image = QByteArray("firmware image ").repeated(100);
        QByteArray changed = image;
        // Changing one byte keeps the size, so only the content check can tell the files apart.
        changed[700] = 'X';
        QTest::newRow("identical") << image << image << int(FrFirmwareTest::Outcome::Identical)
                                   << "Эталонная и скачанная прошивки идентичны";
        // The first 1000 bytes give a shorter file, which the size check reports.
        QTest::newRow("size") << image << image.left(1000) << int(FrFirmwareTest::Outcome::SizeDiffers)
                              << "Размеры прошивок не совпадают";
        QTest::newRow("content") << image << changed << int(FrFirmwareTest::Outcome::ContentDiffers)
                                 << "Контрольные суммы прошивок не совпадают";
        // "<missing>" tells the write helper not to create the file at all. The exact text here
        // has no code, unlike the rows with empty files.
        QTest::newRow("reference missing")
            << QByteArray("<missing>") << image << int(FrFirmwareTest::Outcome::ReferenceUnreadable)
            << "Не удалось прочитать эталонный файл прошивки";
        QTest::newRow("reference empty") << QByteArray() << image << int(FrFirmwareTest::Outcome::ReferenceUnreadable)
                                         << "Не удалось прочитать эталонный файл прошивки. Код 2";
        QTest::newRow("download empty") << image << QByteArray() << int(FrFirmwareTest::Outcome::DownloadUnreadable)
                                        << "Не удалось прочитать скачанный файл прошивки. Код 2";
    }

    void firmwareCompare()
    {
        QFETCH(QByteArray, reference);
        QFETCH(QByteArray, downloaded);
        QTemporaryDir dir;
        // Returns the path whether or not a file was written, so compare() sees a path that does
        // not exist.
        auto write = [&dir](const QString &name, const QByteArray &bytes) {
            const QString path = dir.filePath(name);
            if (bytes != "<missing>") {
                QFile f(path);
                f.open(QIODevice::WriteOnly);
                f.write(bytes);
            }
            return path;
        };
        QString text;
        // The downloaded image is written under the same file name that firmwarePaths uses for its
        // reference.
        const auto outcome = FrFirmwareTest::compare(write(QStringLiteral("reference.bin"), reference),
                                                     write(QStringLiteral("frcore_device.bin"), downloaded), &text);
        QTEST(int(outcome), "outcome");
        QTEST(text, "text");
    }

    void firmwarePaths()
    {
        QTemporaryDir dir;
        const QString reference = dir.filePath(QStringLiteral("frcore_device.bin"));
        QFile(reference).open(QIODevice::WriteOnly);
        // A symbolic link and a path through "sub/.." both lead to the reference file, and
        // samePath must treat each as the same file.
        QVERIFY(QFile::link(reference, dir.filePath(QStringLiteral("link.bin"))));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(FrFirmwareTest::samePath(reference, dir.filePath(QStringLiteral("link.bin"))));
        QVERIFY(FrFirmwareTest::samePath(reference, dir.filePath(QStringLiteral("sub/../frcore_device.bin"))));
        // The sub directory exists, but this is another file in it, so the paths differ.
        QVERIFY(!FrFirmwareTest::samePath(reference, dir.filePath(QStringLiteral("sub/frcore_device.bin"))));

        FrFirmwareTest test(nullptr);
        // The download path resolves to the reference itself. start() must refuse at once, set an
        // error and not begin running.
        QVERIFY(!test.start(reference, dir.filePath(QStringLiteral("link.bin")), {QStringLiteral("127.0.0.1:9")}));
        QVERIFY(!test.error().isEmpty());
        QVERIFY(!test.isRunning());
    }

    void firmwareAddresses_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("urls");
        // The answer is 0x55 0x00, then comma-separated addresses ended by a zero byte. Everything
        // after the zero is ignored. Length 30 = 2 + 23 address characters + 1 zero + 4 junk
        // bytes.
        QTest::newRow("two") << QByteArray("\x55\x00"
                                           "127.0.0.1:8080,10.0.0.2\0junk",
                                           30)
                             << QStringList{"127.0.0.1:8080", "10.0.0.2"}
                             << QStringList{"http://127.0.0.1:8080/frcore", "http://10.0.0.2/frcore"};
        // An answer with no address text yields one empty address, which maps to an empty URL.
        QTest::newRow("empty") << QByteArray("\x55\x00\x00", 3) << QStringList{""} << QStringList{""};
        // The address becomes the host of a URL: anything but an address and a port is not used.
        QTest::newRow("not an address") << QByteArray("\x55\x00"
                                                      "evil.example/x?,127.0.0.1:0",
                                                      29)
                                        << QStringList{"evil.example/x?", "127.0.0.1:0"} << QStringList{"", ""};
    }

    void firmwareAddresses()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, urls);
        // The addresses are compared as parsed first, and then each one is mapped to its URL in
        // the same order.
        const QStringList addresses = FrFirmwareTest::addressesFrom(answer);
        QTEST(addresses, "addresses");
        QStringList got;
        for (const QString &a : addresses)
            got << FrFirmwareTest::imageUrl(a);
        QCOMPARE(got, urls);
    }

    void hardwareEvaluate_data()
    {
        QTest::addColumn<int>("check");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("mentions");
        // The same fixed time is passed to evaluate(), so the clock and validity rows do not
        // depend on the real clock.
        const QDateTime now(QDate(2026, 12, 13), QTime(4, 0, 0));
        QTest::newRow("sensors fine") << int(FrHardwareCheck::StateAndSensors) << stateAnswer(now, 0x08) << true
                                      << "бумага: есть";
        QTest::newRow("no paper") << int(FrHardwareCheck::StateAndSensors) << stateAnswer(now, 0x00) << false
                                  << "нет бумаги";
        QTest::newRow("cover open") << int(FrHardwareCheck::StateAndSensors) << stateAnswer(now, 0x28) << false
                                    << "крышка открыта";
        // A clock 100 seconds behind still counts as matching, while one an hour ahead fails and
        // the text names the 3600-second gap.
        QTest::newRow("clock close") << int(FrHardwareCheck::Clock) << stateAnswer(now.addSecs(-100), 0x08) << true
                                     << "совпадают";
        QTest::newRow("clock off") << int(FrHardwareCheck::Clock) << stateAnswer(now.addSecs(3600), 0x08) << false
                                   << "3600 с";
        // A two-byte answer carries no date and time, so the clock cannot be compared.
        QTest::newRow("clock unreadable")
            << int(FrHardwareCheck::Clock) << QByteArray("\x44\x00", 2) << false << "не сообщила";
        // After 0x55 0x00, the bytes are year − 2000, month and day in plain binary: 0x1B 0x0C
        // 0x1F gives 27, 12, 31, which reads as 31.12.2027.
        QTest::newRow("FN valid") << int(FrHardwareCheck::FnValidity) << QByteArray("\x55\x00\x1B\x0C\x1F\x0B\x01", 7)
                                  << true << "31.12.2027";
        // 0x1A 0x0C 0x0C is 12.12.2026, one day before the fixed time, so the FN has expired.
        QTest::newRow("FN expired") << int(FrHardwareCheck::FnValidity) << QByteArray("\x55\x00\x1A\x0C\x0C\x0B\x01", 7)
                                    << false << "истек";
        // A second byte other than zero after 0x55 is treated as a refusal, and the text reports
        // an error.
        QTest::newRow("FN refused") << int(FrHardwareCheck::FnStatus) << QByteArray("\x55\x02\x00", 3) << false
                                    << "ошибка";
    }

    void hardwareEvaluate()
    {
        QFETCH(int, check);
        QFETCH(QByteArray, answer);
        QFETCH(QString, mentions);
        QString text;
        const bool ok = FrHardwareCheck::evaluate(FrHardwareCheck::Check(check), answer,
                                                  QDateTime(QDate(2026, 12, 13), QTime(4, 0, 0)), &text);
        QTEST(ok, "ok");
        // mentions only has to appear somewhere in the text, not match all of it.
        QVERIFY2(text.contains(mentions), qPrintable(text));
    }
};

QTEST_GUILESS_MAIN(TstFrServiceSettings)
#include "tst_frservicesettings.moc"
