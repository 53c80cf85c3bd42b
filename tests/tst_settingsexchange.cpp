/*
 * Tests the export and import of settings as a JSON array of group/key/value entries.
 * exportDocument serialises the current port and TESSARO settings. importDocument and importFile
 * check a document and apply the entries that pass. The returned ImportReport tells whether the
 * input counted as a document at all, lists the applied entries as "group/key", and lists the
 * rejected ones with a reason each. init resets every exported value to a second known set before
 * each test, so an import only passes the checks if it really writes values; the tests rely on
 * values written through one settings object being read back through a fresh one.
 */
#include "src/core/frportsettings.h"
#include "src/core/settingsexchange.h"
#include "src/core/tessarosettings.h"
#include "src/core/updatessettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Serialises an array into the form importDocument reads, a JSON array whose elements are entries.
QByteArray entries(const QJsonArray &array)
{
    return QJsonDocument(array).toJson();
}

// Builds one entry in the shape every element of a document has; the tests also use it to look for
// exact entries in an exported array.
QJsonObject entry(const QString &group, const QString &key, const QJsonValue &value)
{
    return {{"group", group}, {"key", key}, {"value", value}};
}

// Writes a distinct, non-default value into every exported setting and also sets a connection
// password, so the round trip can check each value by name.
void storeKnownValues()
{
    FrPortSettings port;
    Rs232Params params;
    params.portName = QStringLiteral("/dev/pts/42");
    params.baudRate = 57600;
    params.dataBits = 7;
    // Parity 3 and flow control 1 are stored as numbers, but the export writes them by name as ODD
    // and HARDWARE, as the first test checks.
    params.parity = 3;
    params.stopBits = 2;
    params.flowControl = 1;
    port.setValue(params);
    port.setTcpAddress(QStringLiteral("192.0.2.7"));
    port.setTcpPort(5555);
    port.setTcpUse(true);
    // The password is set here so the round trip can show that it never reaches the exported
    // document.
    port.setConnectionPassword(QStringLiteral("97531"));
    TessaroSettings app;
    app.setLocale(QStringLiteral("ru_RU"));
    app.setPositionAgentKind(4);
    app.setValue(TessaroSettings::group, QStringLiteral("tessaroProductItems"),
                 QStringLiteral(R"([{"name":"Плата","price":"10.00","unit":"шт."}])"));
    app.setValue(TessaroSettings::group, QStringLiteral("positionAgentData"), QStringLiteral(R"({"phone":"+7000"})"));
    app.setValue(TessaroSettings::group, QStringLiteral("positionProviderData"), QStringLiteral(R"({"inn":"7700"})"));
    // The history is keyed by number; entry 1008 is read back through rekvHistory(1008) after the
    // import.
    app.setRekvHistory(1008, QStringLiteral("user@example.org"));
}

// Gives every exported value something other than what storeKnownValues writes, and clears the
// JSON-holding keys. Because init calls this, tcpPort is 1 at the start of each test, and later
// checks depend on that.
void overwriteWithOtherValues()
{
    FrPortSettings port;
    // A default-constructed Rs232Params replaces all serial parameters in one call.
    port.setValue(Rs232Params());
    port.setTcpAddress(QStringLiteral("other"));
    port.setTcpPort(1);
    port.setTcpUse(false);
    TessaroSettings app;
    app.setLocale(QStringLiteral("en_US"));
    app.setPositionAgentKind(0);
    for (const char *key : {"tessaroProductItems", "positionAgentData", "positionProviderData", "rekvHistory"})
        app.setValue(TessaroSettings::group, QString::fromLatin1(key), QString());
}
} // namespace

class TestSettingsExchange : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and before each of its data rows, so no test
    // sees values left by another.
    void init() { overwriteWithOtherValues(); }

    void exportThenImportRestoresEverythingButThePassword()
    {
        storeKnownValues();
        const QByteArray document = SettingsExchange::exportDocument();
        // The password must be absent both as a value and under its key name.
        QVERIFY(!document.contains("97531"));
        QVERIFY(!document.contains("frConnPwd"));

        const QJsonArray array = QJsonDocument::fromJson(document).array();
        // 15 is the nine FRPORTSETTINGS keys (portName, baudrate, dataBits, parity, stopBit,
        // flowControl, tcpAddress, tcpPost, tcpUse) plus the six TESSARO keys written by
        // storeKnownValues.
        QCOMPARE(array.size(), 15);
        QVERIFY(array.contains(entry("FRPORTSETTINGS", "flowControl", "HARDWARE")));
        QVERIFY(array.contains(entry("FRPORTSETTINGS", "parity", "ODD")));
        QVERIFY(array.contains(entry("FRPORTSETTINGS", "stopBit", 2)));

        // Everything is overwritten and the password set to 11, so every value read below must
        // come from the document, and a password still at 11 shows the import left it alone.
        overwriteWithOtherValues();
        FrPortSettings().setConnectionPassword(QStringLiteral("11"));
        const SettingsExchange::ImportReport report = SettingsExchange::importDocument(document);
        QVERIFY(report.isDocument);
        QCOMPARE(report.applied.size(), 15);
        // report.text() is printed on failure to show which entries were refused and why.
        QVERIFY2(report.rejected.isEmpty(), qPrintable(report.text()));

        FrPortSettings port;
        const Rs232Params params = port.value();
        QCOMPARE(params.portName, QStringLiteral("/dev/pts/42"));
        QCOMPARE(params.baudRate, 57600);
        QCOMPARE(params.dataBits, 7);
        QCOMPARE(params.parity, 3);
        QCOMPARE(params.stopBits, 2);
        QCOMPARE(params.flowControl, 1);
        QCOMPARE(port.tcpAddress(), QStringLiteral("192.0.2.7"));
        QCOMPARE(port.tcpPort(), 5555);
        QCOMPARE(port.tcpUse(), true);
        QCOMPARE(port.connectionPassword(), QStringLiteral("11"));
        TessaroSettings app;
        QCOMPARE(app.locale(), QStringLiteral("ru_RU"));
        QCOMPARE(app.positionAgentKind(), 4);
        // The stored JSON list holds one product, so one item must come back.
        QCOMPARE(app.productItems().size(), 1);
        QCOMPARE(app.positionAgentData().value("phone").toString(), QStringLiteral("+7000"));
        QCOMPARE(app.positionProviderData().value("inn").toString(), QStringLiteral("7700"));
        QCOMPARE(app.rekvHistory(1008), QStringLiteral("user@example.org"));
    }

    // Each row is input that must be refused as a whole: empty, not JSON, an export cut to 60
    // bytes, a lone object instead of an array, and arrays holding one malformed entry.
    void filesThatAreNoDocumentChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not json") << QByteArray("[portName=COM1]");
        QTest::newRow("cut off") << SettingsExchange::exportDocument().left(60);
        QTest::newRow("object") << QByteArray(R"({"group":"FRPORTSETTINGS","key":"tcpPost","value":1})");
        // The first entry here is valid, yet nothing may be applied: a malformed entry makes the
        // whole input no document, whereas a bad value only rejects its own entry.
        QTest::newRow("entry not object") << QByteArray(R"([{"group":"FRPORTSETTINGS","key":"tcpPost","value":2}, 3])");
        QTest::newRow("entry without value") << QByteArray(R"([{"group":"FRPORTSETTINGS","key":"tcpPost"}])");
        QTest::newRow("group not text") << QByteArray(R"([{"group":1,"key":"tcpPost","value":2}])");
    }

    void filesThatAreNoDocumentChangeNothing()
    {
        QFETCH(QByteArray, content);
        // Comparing the full export before and after proves that not even part of the input was
        // applied.
        const QByteArray before = SettingsExchange::exportDocument();
        const SettingsExchange::ImportReport report = SettingsExchange::importDocument(content);
        QVERIFY(!report.isDocument);
        QVERIFY(report.applied.isEmpty());
        // The report text must carry the not-changed notice even though it lists no rejection.
        QVERIFY(report.text().contains(QStringLiteral("Настройки не изменены")));
        QCOMPARE(SettingsExchange::exportDocument(), before);
    }

    void badEntriesAreRejectedAndTheRestApplied_data()
    {
        QTest::addColumn<QJsonObject>("bad");
        QTest::addColumn<QString>("reason");
        // Each row pairs one bad entry with a fragment its rejection reason must contain: unknown
        // groups, unknown keys, the password, wrong JSON types, out-of-range numbers and malformed
        // text.
        QTest::newRow("unknown group") << entry("SYSTEM", "tcpPost", 1) << "неизвестная группа";
        // What the update hand-over and the update check rely on is never imported.
        QTest::newRow("installer checksum") << entry("UPDATES", "checksumm", QString(64, 'a')) << "неизвестная группа";
        QTest::newRow("installer file") << entry("UPDATES", "filename", "/tmp/evil.sh") << "неизвестная группа";
        QTest::newRow("accepted update information")
            << entry("UPDATES", "acceptedInfoBuild", "2000-01-01T00:00:00") << "неизвестная группа";
        QTest::newRow("unknown key") << entry("FRPORTSETTINGS", "shell", "rm -rf /") << "неизвестный ключ";
        QTest::newRow("password") << entry("FRPORTSETTINGS", "frConnPwd", "1") << "не импортируется";
        // A number given as text is a type error; it is not converted.
        QTest::newRow("baud rate as text") << entry("FRPORTSETTINGS", "baudrate", "9600") << "неверный тип";
        QTest::newRow("negative baud rate") << entry("FRPORTSETTINGS", "baudrate", -9600) << "диапазона";
        QTest::newRow("nine data bits") << entry("FRPORTSETTINGS", "dataBits", 9) << "5..8";
        QTest::newRow("no stop bits") << entry("FRPORTSETTINGS", "stopBit", 0) << "стоп-бит";
        QTest::newRow("mark parity") << entry("FRPORTSETTINGS", "parity", "MARK") << "чётность";
        QTest::newRow("odd flow control") << entry("FRPORTSETTINGS", "flowControl", "RTS") << "потоком";
        QTest::newRow("port above 65535") << entry("FRPORTSETTINGS", "tcpPost", 70000) << "0..65535";
        // 80.5 counts as a wrong type rather than out of range, so integer fields need whole
        // numbers.
        QTest::newRow("fractional port") << entry("FRPORTSETTINGS", "tcpPost", 80.5) << "неверный тип";
        QTest::newRow("tcpUse as text") << entry("FRPORTSETTINGS", "tcpUse", "true") << "неверный тип";
        QTest::newRow("address with a command") << entry("FRPORTSETTINGS", "tcpAddress", "host; reboot") << "адрес";
        QTest::newRow("port name with newline") << entry("FRPORTSETTINGS", "portName", "tty\nS0") << "имя порта";
        QTest::newRow("locale path") << entry("TESSARO", "locale", "../../etc/passwd") << "языка";
        QTest::newRow("products not a list")
            << entry("TESSARO", "tessaroProductItems", QJsonObject()) << "неверный тип";
        QTest::newRow("product not an object")
            << entry("TESSARO", "tessaroProductItems", QJsonArray{1, 2}) << "не является объектом";
        QTest::newRow("history key not a number")
            << entry("TESSARO", "rekvHistory", QJsonObject{{"x1", "v"}}) << "номер и текст";
        QTest::newRow("agent kind out of range") << entry("TESSARO", "positionAgentKind", 1000) << "0..255";
    }

    void badEntriesAreRejectedAndTheRestApplied()
    {
        QFETCH(QJsonObject, bad);
        QFETCH(QString, reason);
        // The password and the update settings are set first, so the end of the test can show that
        // neither the bad entry nor the good one touched them.
        FrPortSettings().setConnectionPassword(QStringLiteral("58"));
        const QDateTime accepted(QDate(2026, 12, 1), QTime(9, 0));
        {
            UpdatesSettings updates;
            updates.setFilename(QStringLiteral("/home/user/setup.exe"));
            updates.setChecksumm(QStringLiteral("c0ffee"));
            updates.setAcceptedInfoBuild(accepted);
        }
        const QByteArray before = SettingsExchange::exportDocument();
        const SettingsExchange::ImportReport report =
            SettingsExchange::importDocument(entries({bad, entry("FRPORTSETTINGS", "tcpPost", 4242)}));
        QVERIFY(report.isDocument);
        QCOMPARE(report.applied, QStringList{"FRPORTSETTINGS/tcpPost"});
        QCOMPARE(report.rejected.size(), 1);
        // QVERIFY2 prints the actual reason when it lacks the expected fragment.
        QVERIFY2(report.rejected.first().reason.contains(reason), qPrintable(report.rejected.first().reason));
        QVERIFY(report.text().contains(QStringLiteral("Отклонено")));
        QVERIFY(report.text().contains(report.rejected.first().reason));

        // Only the good entry changed anything.
        FrPortSettings port;
        QCOMPARE(port.tcpPort(), 4242);
        // Setting the port back to 1, the value init left, makes this export comparable with the
        // one taken before the import, so any remaining difference would come from the bad entry.
        port.setTcpPort(1);
        QCOMPARE(SettingsExchange::exportDocument(), before);
        QCOMPARE(port.connectionPassword(), QStringLiteral("58"));
        // UPDATES entries are rejected as an unknown group and are not among the exported entries,
        // so these values are checked directly.
        UpdatesSettings updates;
        QCOMPARE(updates.filename(), QStringLiteral("/home/user/setup.exe"));
        QCOMPARE(updates.checksumm(), QStringLiteral("c0ffee"));
        QCOMPARE(updates.acceptedInfoBuild(), accepted);
    }

    // Every limited field exactly at its limit, which is applied, next to one step past it, which is rejected.
    void limitsAreExact_data()
    {
        QTest::addColumn<QJsonObject>("item");
        QTest::addColumn<bool>("accepted");
        // One limited field, with the last value it accepts and the first refused value beyond it.
        struct Limit
        {
            const char *name;
            const char *group;
            const char *key;
            QJsonValue at;
            QJsonValue past;
        };
        // Worked lengths: "/dev/" is 5 characters, so 5 + 1019 = 1024 is accepted and 1025
        // refused; the host is 63 + 1 + 189 = 253 characters against 254. The numeric ranges are
        // 1..4000000 for baud rate, 5..8 data bits, 1..3 stop bits, 0..65535 for tcpPost and
        // 0..255 for the agent kind.
        const Limit limits[] = {
            {"port name of 1024 characters", "FRPORTSETTINGS", "portName", "/dev/" + QString(1019, 'p'),
             "/dev/" + QString(1020, 'p')},
            {"host of 253 characters", "FRPORTSETTINGS", "tcpAddress", QString(63, 'h') + '.' + QString(189, 'h'),
             QString(63, 'h') + '.' + QString(190, 'h')},
            {"baud rate 1", "FRPORTSETTINGS", "baudrate", 1, 0},
            {"baud rate 4000000", "FRPORTSETTINGS", "baudrate", 4000000, 4000001},
            {"5 data bits", "FRPORTSETTINGS", "dataBits", 5, 4},
            {"8 data bits", "FRPORTSETTINGS", "dataBits", 8, 9},
            {"1 stop bit", "FRPORTSETTINGS", "stopBit", 1, 0},
            {"3 stop bits", "FRPORTSETTINGS", "stopBit", 3, 4},
            {"TCP port 0", "FRPORTSETTINGS", "tcpPost", 0, -1},
            {"TCP port 65535", "FRPORTSETTINGS", "tcpPost", 65535, 65536},
            {"agent kind 0", "TESSARO", "positionAgentKind", 0, -1},
            {"agent kind 255", "TESSARO", "positionAgentKind", 255, 256},
        };
        // Each limit yields two rows, the second named with the suffix ", one past".
        for (const Limit &l : limits) {
            QTest::addRow("%s", l.name) << entry(l.group, l.key, l.at) << true;
            QTest::addRow("%s, one past", l.name) << entry(l.group, l.key, l.past) << false;
        }
    }

    void limitsAreExact()
    {
        QFETCH(QJsonObject, item);
        QFETCH(bool, accepted);
        const QByteArray before = SettingsExchange::exportDocument();
        const SettingsExchange::ImportReport report = SettingsExchange::importDocument(entries({item}));
        QVERIFY(report.isDocument);
        // Applied entries are reported as "group/key", for example "FRPORTSETTINGS/baudrate".
        const QString name = item.value("group").toString() + '/' + item.value("key").toString();
        QCOMPARE(report.applied, accepted ? QStringList{name} : QStringList());
        QCOMPARE(report.rejected.size(), accepted ? 0 : 1);
        // An applied value is stored as it was given; a rejected one leaves everything as it was.
        const QJsonArray after = QJsonDocument::fromJson(SettingsExchange::exportDocument()).array();
        if (accepted)
            QVERIFY2(after.contains(item), qPrintable(QString::fromUtf8(QJsonDocument(after).toJson())));
        else
            QCOMPARE(SettingsExchange::exportDocument(), before);
    }

    void documentLimitsAreExact_data()
    {
        QTest::addColumn<int>("entryCount");
        QTest::addColumn<qint64>("fileSize"); // padded with spaces to this size; 0 leaves the document as it is
        QTest::addColumn<bool>("accepted");
        // 1000 entries is the largest document accepted and 4 MiB (4194304 bytes) the largest
        // file. One more of either refuses the whole file, so nothing is rejected one by one and
        // tcpPort keeps init's value of 1.
        QTest::newRow("1000 entries") << 1000 << qint64(0) << true;
        QTest::newRow("1001 entries") << 1001 << qint64(0) << false;
        QTest::newRow("file of 4 MiB") << 1 << qint64(4 * 1024 * 1024) << true;
        QTest::newRow("file of 4 MiB and one byte") << 1 << qint64(4 * 1024 * 1024 + 1) << false;
    }

    void documentLimitsAreExact()
    {
        QFETCH(int, entryCount);
        QFETCH(qint64, fileSize);
        QFETCH(bool, accepted);
        // One entry to apply; the others are rejected one by one once the document is accepted.
        QJsonArray list{entry("FRPORTSETTINGS", "tcpPost", 4242)};
        // With 1000 entries this adds 999 fillers, so the report must list 999 rejections; each
        // filler's value is just the running index.
        while (list.size() < entryCount)
            list << entry("UNKNOWN", "tcpPost", list.size());
        QByteArray document = entries(list);
        // Trailing spaces are valid JSON whitespace, so only the byte count can make the padded
        // file fail; the padding is the target size minus the serialised length.
        if (fileSize > 0)
            document.append(QByteArray(int(fileSize - document.size()), ' '));
        // The file lives in a temporary directory, which is removed when dir goes out of scope.
        QTemporaryDir dir;
        QFile file(dir.filePath("settings.sts"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(document), qint64(document.size()));
        file.close();

        const SettingsExchange::ImportReport report = SettingsExchange::importFile(file.fileName());
        QCOMPARE(report.isDocument, accepted);
        QCOMPARE(report.applied, accepted ? QStringList{"FRPORTSETTINGS/tcpPost"} : QStringList());
        QCOMPARE(report.rejected.size(), accepted ? entryCount - 1 : 0);
        QCOMPARE(FrPortSettings().tcpPort(), accepted ? 4242 : 1);
        // A file that does not exist is also reported as no document.
        QVERIFY(!SettingsExchange::importFile(dir.filePath("missing.sts")).isDocument);
    }
};

// Builds main with a QCoreApplication and no GUI; the moc include is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestSettingsExchange)
#include "tst_settingsexchange.moc"
