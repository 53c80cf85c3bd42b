/*
 * Tests how FrPortSettings reads and writes the register's serial and TCP port settings. Each test
 * starts from a cleared store. store and stored reach the same QSettings file directly under the
 * FRPORTSETTINGS group, so a test can plant a raw value a user might have left and check the exact
 * text the class writes. Parity and flow control are kept as text and read without regard to case.
 * Stop bits are kept as a number and read through their low two bits. Forms that are not
 * recognised fall back to the defaults.
 */
#include "src/core/frportsettings.h"

#include <QSettings>
#include <QTest>

class TstFrPortSettings : public QObject
{
    Q_OBJECT

private:
    // Writes past FrPortSettings with the same format, scope and names, so the next FrPortSettings
    // reads the value as if an earlier run had stored it.
    static void store(const QString &key, const QVariant &value)
    {
        QSettings raw(AbstractSettingsClass::storeFormat(), QSettings::UserScope, QStringLiteral("Norvanta"),
                      QStringLiteral("Tessaro"));
        raw.setValue(QStringLiteral("FRPORTSETTINGS/") + key, value);
    }
    // Reads the raw stored value, which shows the text form rather than the parsed number.
    static QVariant stored(const QString &key)
    {
        QSettings raw(AbstractSettingsClass::storeFormat(), QSettings::UserScope, QStringLiteral("Norvanta"),
                      QStringLiteral("Tessaro"));
        return raw.value(QStringLiteral("FRPORTSETTINGS/") + key);
    }

private slots:
    // Clears the whole store so that values from a previous test or run cannot leak into the
    // defaults checked below.
    void init()
    {
        QSettings raw(AbstractSettingsClass::storeFormat(), QSettings::UserScope, QStringLiteral("Norvanta"),
                      QStringLiteral("Tessaro"));
        raw.clear();
    }

    void freshStoreDefaults()
    {
        FrPortSettings settings;
        const Rs232Params params = settings.value();
        // The record equals its own default, and each default is also spelled out, so a change to
        // either one shows up.
        QCOMPARE(params, Rs232Params());
        QCOMPARE(params.portName, QString());
        QCOMPARE(params.baudRate, 115200);
        QCOMPARE(params.dataBits, 8);
        QCOMPARE(params.parity, 0);
        QCOMPARE(params.stopBits, 1);
        QCOMPARE(params.flowControl, 0);
        // TCP is off by default, with no address and port 0.
        QCOMPARE(settings.tcpAddress(), QString());
        QCOMPARE(settings.tcpPort(), 0);
        QCOMPARE(settings.tcpUse(), false);
    }

    void recordRoundTripsThroughStore()
    {
        Rs232Params params;
        params.portName = QStringLiteral("/dev/ttyUSB1");
        params.baudRate = 9600;
        params.dataBits = 7;
        params.parity = 2;
        params.stopBits = 2;
        params.flowControl = 1;
        // Written through one instance and read through a fresh one, so the values went through
        // the store and were not just kept in memory.
        FrPortSettings().setValue(params);

        FrPortSettings settings;
        QCOMPARE(settings.value(), params);
        // Parity 2 and flow control 1 are stored as text, not as numbers.
        QCOMPARE(stored(QStringLiteral("frPortParity")).toString(), QStringLiteral("EVEN"));
        QCOMPARE(stored(QStringLiteral("frPortFlowControl")).toString(), QStringLiteral("HARDWARE"));

        params.parity = 5; // mark has no text form and comes back as none
        settings.setValue(params);
        // Setting parity 5 writes NONE, so it reads back as 0.
        QCOMPARE(stored(QStringLiteral("frPortParity")).toString(), QStringLiteral("NONE"));
        QCOMPARE(FrPortSettings().parity(), 0);
    }

    void storedTextForms_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("parity");
        QTest::addColumn<int>("flowControl");
        QTest::addColumn<int>("stopBits");

        const QString parity = QStringLiteral("frPortParity");
        const QString flow = QStringLiteral("frPortFlowControl");
        const QString stop = QStringLiteral("frPortStopbits");
        // Each row plants one key; the other two are unset and read as their defaults 0, 0 and 1.
        QTest::newRow("odd") << parity << QVariant("ODD") << 3 << 0 << 1;
        // Text is matched regardless of case.
        QTest::newRow("even lower case") << parity << QVariant("even") << 2 << 0 << 1;
        QTest::newRow("space") << parity << QVariant("Space") << 4 << 0 << 1;
        QTest::newRow("mark text is unknown") << parity << QVariant("MARK") << 0 << 0 << 1;
        QTest::newRow("empty parity") << parity << QVariant("") << 0 << 0 << 1;
        QTest::newRow("hardware") << flow << QVariant("HARDWARE") << 0 << 1 << 1;
        QTest::newRow("dtr/str") << flow << QVariant("dtr/str") << 0 << 1 << 1;
        QTest::newRow("xon/xoff") << flow << QVariant("XON/XOFF") << 0 << 2 << 1;
        QTest::newRow("xonxoff") << flow << QVariant("XonXoff") << 0 << 2 << 1;
        QTest::newRow("off") << flow << QVariant("OFF") << 0 << 0 << 1;
        // A flow-control text that is not recognised reads as 0.
        QTest::newRow("garbage flow") << flow << QVariant("RTS") << 0 << 0 << 1;
        QTest::newRow("one and a half") << stop << QVariant(3) << 0 << 0 << 3;
        // Only the low two bits count: 7 & 3 is 3, and 6 & 3 is 2.
        QTest::newRow("stop 7 keeps low bits") << stop << QVariant(7) << 0 << 0 << 3;
        QTest::newRow("stop 6 keeps low bits") << stop << QVariant(6) << 0 << 0 << 2;
        QTest::newRow("two") << stop << QVariant(2) << 0 << 0 << 2;
    }

    void storedTextForms()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        store(key, stored);
        FrPortSettings settings;
        // QTEST compares each getter with the column of the same name.
        QTEST(settings.parity(), "parity");
        QTEST(settings.flowControl(), "flowControl");
        QTEST(settings.stopBits(), "stopBits");
    }

    void tcpValues_data()
    {
        QTest::addColumn<QVariant>("storedPort");
        QTest::addColumn<int>("port");
        QTest::newRow("number") << QVariant(5555) << 5555;
        // The port is read from text digits as well as from a number; other text gives 0.
        QTest::newRow("text digits") << QVariant("7778") << 7778;
        QTest::newRow("not a number") << QVariant("port") << 0;
    }

    void tcpValues()
    {
        QFETCH(QVariant, storedPort);
        // The key is spelled tcpPost, as tcpPort reads it.
        store(QStringLiteral("tcpPost"), storedPort);
        QTEST(FrPortSettings().tcpPort(), "port");

        FrPortSettings settings;
        // Setters write through at once: fresh instances read back the address and the flag.
        settings.setTcpAddress(QStringLiteral("192.168.0.10"));
        settings.setTcpUse(true);
        QCOMPARE(FrPortSettings().tcpAddress(), QStringLiteral("192.168.0.10"));
        QCOMPARE(FrPortSettings().tcpUse(), true);
    }
};

QTEST_GUILESS_MAIN(TstFrPortSettings)
#include "tst_frportsettings.moc"
