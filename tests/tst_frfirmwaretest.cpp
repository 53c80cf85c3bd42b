/*
 * Checks the firmware comparison against register simulators reached through a test screen host.
 * Each test starts FrFirmwareTest with a reference file, an optional copy path and address list.
 * The firmware test gets the register's addresses and downloads the image from each address in
 * turn. It compares the download with the reference and ends with one finished signal carrying an
 * outcome and a text. Timings are scaled down and retry delays shortened, so unreachable addresses
 * are given up quickly.
 */
#include "src/core/intervals.h"
#include "src/protocol/frcommandscontroller.h"
#include "src/protocol/frfirmwaretest.h"
#include "tests/support/registersimulator.h"
#include "tests/support/simconnect.h"
#include "tests/support/testscreenhost.h"

#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Writes the bytes and returns the path. The file is closed when f goes out of scope, so the
// contents are on disk before the path is used.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// An unreadable file yields a visible marker instead of an empty array. A missing copy therefore
// cannot equal expected bytes by accident.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Gets a free port from the system. The server is destroyed on return, so connecting to the
// address is refused.
QString closedAddress()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
}

// An image larger than one download block, so that the ranges are exercised.
QByteArray image()
{
    // 300000 bytes repeating every 251 bytes; for example, i = 36 gives 252 % 251 = 1.
    QByteArray bytes;
    for (int i = 0; i < 300000; ++i)
        bytes.append(char((i * 7) % 251));
    return bytes;
}

} // namespace

class TestFrFirmwareTest : public QObject
{
    Q_OBJECT

    TestScreenHost *m_host = nullptr;
    // Holds the reference image written in initTestCase and the files later tests write.
    QTemporaryDir m_dir;
    QString m_image;
    FrCommandsController *controller() const { return m_host->commandsController(); }

    // started false with outcome -1 means the run never started. started true with outcome -1
    // means finished did not come within the wait. finishes counts finished signals seen.
    struct Result
    {
        bool started = false;
        int outcome = -1;
        QString text;
        QString addresses;
        int finishes = 0;
    };

    // The spies are created before start, so signals sent while start runs are caught. A failed
    // start returns the firmware test's error as the text.
    Result run(FrFirmwareTest &test, const QString &reference, const QString &copyTo = QString(),
               const QStringList &addresses = {})
    {
        Result r;
        QSignalSpy finished(&test, &FrFirmwareTest::finished);
        QSignalSpy received(&test, &FrFirmwareTest::addressesReceived);
        r.started = test.start(reference, copyTo, addresses);
        if (!r.started) {
            r.text = test.error();
            return r;
        }
        if (!finished.wait(60000))
            return r;
        // The short wait after the first finished lets a second one arrive, so finishes can show
        // the end came only once.
        QTest::qWait(100);
        r.finishes = finished.size();
        r.outcome = int(finished.first().at(0).value<FrFirmwareTest::Outcome>());
        r.text = finished.first().at(1).toString();
        // When no addresses were reported, the field stays empty.
        r.addresses = received.isEmpty() ? QString() : received.first().first().toString();
        return r;
    }

private slots:
    void initTestCase()
    {
        m_host = new TestScreenHost;
        // A scale of 0.1 shortens the program's timings; the two overrides below set the retry
        // delays to 20 outright.
        Intervals::setScale(0.1);
        // An unreachable address is given up after a few quick retries.
        Intervals::setOverride(Intervals::downloadRetryDelay, 20);
        Intervals::setOverride(Intervals::downloadTimeoutRetryDelay, 20);
        m_image = writeFile(m_dir, QStringLiteral("image.bin"), image());
    }

    void cleanupTestCase() { delete m_host; }

    // Stops the link after each test, so the next test connects to its own simulator.
    void cleanup() { m_host->stopConnection(); }

    // The register's own web server is its first address: the image is downloaded from it and compared.
    void comparesTheRegistersImage_data()
    {
        QTest::addColumn<QByteArray>("reference");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("text");
        QByteArray changed = image();
        // Raising the last byte by one keeps the size but changes the content.
        changed[299999] = char(changed.at(299999) + 1);
        QTest::newRow("identical") << image() << int(FrFirmwareTest::Outcome::Identical)
                                   << "Эталонная и скачанная прошивки идентичны";
        // Taking the first 262144 bytes gives a shorter reference, so the sizes differ.
        QTest::newRow("different size") << image().left(262144) << int(FrFirmwareTest::Outcome::SizeDiffers)
                                        << "Размеры прошивок не совпадают";
        QTest::newRow("different content")
            << changed << int(FrFirmwareTest::Outcome::ContentDiffers) << "Контрольные суммы прошивок не совпадают";
    }

    void comparesTheRegistersImage()
    {
        QFETCH(QByteArray, reference);
        // The register's image is always m_image; only the reference changes between rows.
        RegisterSimulator sim({"--http", "127.0.0.1:0", "--firmware", m_image});
        QVERIFY(connectToSimulator(m_host, sim));
        QTemporaryDir dir;
        const QString referencePath = writeFile(dir, QStringLiteral("reference.bin"), reference);
        const QString copy = dir.filePath(QStringLiteral("frcore_device.bin"));
        FrFirmwareTest test(controller());
        // A part left by an earlier run is not resumed into this download.
        QFile part(test.downloadPath() + QStringLiteral(".part"));
        QVERIFY(part.open(QIODevice::WriteOnly));
        // If this part were resumed, the download would follow these 'Z' bytes, and the copy check
        // below would fail.
        part.write(QByteArray(100000, 'Z'));
        part.close();
        const Result r = run(test, referencePath, copy);
        QVERIFY(r.started);
        QTEST(r.outcome, "outcome");
        QTEST(r.text, "text");
        // The register's own web server is the only address reported.
        QCOMPARE(r.addresses, sim.endpoint(QStringLiteral("http")));
        QCOMPARE(r.finishes, 1);
        QCOMPARE(readFile(copy), image());
        // The reference file is left as written.
        QCOMPARE(readFile(referencePath), reference);
    }

    // Each address is tried in turn; when none serves the image, the test says so once.
    void triesTheAddressesInTurn_data()
    {
        QTest::addColumn<bool>("secondGood");
        QTest::newRow("first unreachable, second good") << true;
        QTest::newRow("both unreachable") << false;
    }

    void triesTheAddressesInTurn()
    {
        QFETCH(bool, secondGood);
        // This simulator only serves the image. The second simulator, the one connected to,
        // reports the address list.
        RegisterSimulator web({"--http", "127.0.0.1:0", "--firmware", m_image});
        QVERIFY2(web.isRunning(), qPrintable(web.errorText()));
        const QString second = secondGood ? web.endpoint(QStringLiteral("http")) : closedAddress();
        // The list is "closed,second"; the addresses reported must equal this string.
        const QString list = closedAddress() + QLatin1Char(',') + second;
        RegisterSimulator sim({"--ip-list", list});
        QVERIFY(connectToSimulator(m_host, sim));
        FrFirmwareTest test(controller());
        const Result r = run(test, m_image);
        QVERIFY(r.started);
        QCOMPARE(r.addresses, list);
        QCOMPARE(r.finishes, 1);
        if (secondGood) {
            QCOMPARE(r.outcome, int(FrFirmwareTest::Outcome::Identical));
        } else {
            QCOMPARE(r.outcome, int(FrFirmwareTest::Outcome::NoDownload));
            QCOMPARE(r.text, QStringLiteral("Не удалось получить файл прошивки с устройства"));
        }
    }

    // A refused address query ends the test with the register's reason; no address is tried.
    void refusedAddressQuery()
    {
        // The simulator refuses the command named by this rule, while its web server still runs.
        RegisterSimulator sim({"--refuse", "0x91:0x31=0x02", "--http", "127.0.0.1:0"});
        QVERIFY(connectToSimulator(m_host, sim));
        FrFirmwareTest test(controller());
        QSignalSpy status(&test, &FrFirmwareTest::statusChanged);
        const Result r = run(test, m_image);
        QCOMPARE(r.outcome, int(FrFirmwareTest::Outcome::RegisterFailed));
        QVERIFY2(r.text.startsWith(QStringLiteral("Не удалось получить список IP адресов.")), qPrintable(r.text));
        QVERIFY(r.addresses.isEmpty());
        // No status text ever began with "Скачиваю", so no download was attempted.
        for (const QList<QVariant> &s : status)
            QVERIFY(!s.first().toString().startsWith(QStringLiteral("Скачиваю")));
    }
};

// QTEST_MAIN with a full application object.
QTEST_MAIN(TestFrFirmwareTest)
#include "tst_frfirmwaretest.moc"
