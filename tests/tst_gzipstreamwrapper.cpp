/*
 * Checks GzipStreamWrapper::gzuncompress, which inflates gzip- or zlib-wrapped data and reports
 * failure through an error string while returning empty output. Inputs come from the test-support
 * compressor, so every success case round-trips a known payload. Truncated, corrupt, uncompressed
 * and oversized inputs must all give empty output and an error starting with "gzuncompress: ".
 */
#include "gz/gzipstreamwrapper.h"
#include "tests/support/updatestestdata.h"

#include <QtTest>

using UpdatesTestData::Wrapper;

class TestGzipStreamWrapper : public QObject
{
    Q_OBJECT
private slots:
    void inflatesBothWrappers_data();
    void inflatesBothWrappers();
    void rejectsBadInput_data();
    void rejectsBadInput();
    void capsOutput();
};

void TestGzipStreamWrapper::inflatesBothWrappers_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<int>("wrapper");

    // Forty thousand comma-separated numbers, so both the plain and the compressed data span many
    // chunks.
    QByteArray large;
    for (int i = 0; i < 40000; ++i)
        large += QByteArray::number(i * 7919) + ',';
    QTest::newRow("gzip short") << QByteArray("{\"Q_OS_LINUX\":[]}") << int(Wrapper::Gzip);
    QTest::newRow("zlib short") << QByteArray("{\"Q_OS_LINUX\":[]}") << int(Wrapper::Zlib);
    QTest::newRow("gzip empty payload") << QByteArray() << int(Wrapper::Gzip);
    QTest::newRow("gzip exactly one chunk") << QByteArray(1024, 'x') << int(Wrapper::Gzip);
    QTest::newRow("gzip many chunks") << large << int(Wrapper::Gzip);
    QTest::newRow("zlib many chunks") << large << int(Wrapper::Zlib);
}

void TestGzipStreamWrapper::inflatesBothWrappers()
{
    QFETCH(QByteArray, plain);
    QFETCH(int, wrapper);
    QString error;
    const QByteArray result =
        GzipStreamWrapper::gzuncompress(UpdatesTestData::compress(plain, Wrapper(wrapper)), &error);
    QCOMPARE(result, plain);
    // A successful inflate must leave the error string empty.
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestGzipStreamWrapper::rejectsBadInput_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("errorStart");

    QByteArray body;
    for (int i = 0; i < 5000; ++i)
        body += QByteArray::number(i) + ' ';
    const QByteArray gz = UpdatesTestData::compress(body);
    QByteArray corrupt = gz;
    // Flips bits in 40 bytes starting at offset 20, which damages the compressed body past the
    // header; only the common prefix of the message is expected.
    for (int i = 20; i < 60; ++i)
        corrupt[i] = char(corrupt[i] ^ 0x5a);

    // An empty input is reported as truncated, not as a bad header.
    QTest::newRow("empty") << QByteArray() << "gzuncompress: Input data is truncated";
    QTest::newRow("four bytes") << gz.left(4) << "gzuncompress: Input data is truncated";
    QTest::newRow("cut in the middle") << gz.left(gz.size() / 2) << "gzuncompress: Input data is truncated";
    // Dropping the last 8 bytes removes the gzip trailer (CRC-32 and length) and leaves a complete
    // body.
    QTest::newRow("trailer missing") << gz.left(gz.size() - 8) << "gzuncompress: Input data is truncated";
    QTest::newRow("corrupt body") << corrupt << "gzuncompress: ";
    QTest::newRow("not compressed") << QByteArray("{\"plain\": \"json\"}") << "gzuncompress: ";
}

void TestGzipStreamWrapper::rejectsBadInput()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, errorStart);
    QString error;
    QVERIFY(GzipStreamWrapper::gzuncompress(input, &error).isEmpty());
    QVERIFY2(error.startsWith(errorStart), qPrintable(error));
}

void TestGzipStreamWrapper::capsOutput()
{
    // A stream that inflates just past the default cap: about 64 KiB of input, 64 MiB + 1 KiB of output.
    const QByteArray bomb = UpdatesTestData::gzipOfZeros(GzipStreamWrapper::defaultOutputLimit + 1024);
    // Zeros compress so well that input under 1 MiB inflates past the default limit.
    QVERIFY(bomb.size() < 1024 * 1024);
    QString error;
    QVERIFY(GzipStreamWrapper::gzuncompress(bomb, &error).isEmpty());
    QVERIFY2(error.contains(QLatin1String("exceeds")), qPrintable(error));

    // Exactly at the cap is still fine.
    const QByteArray atLimit = UpdatesTestData::gzipOfZeros(4096);
    // The third argument sets the limit: output of exactly 4096 bytes succeeds, and a limit one
    // byte lower rejects the same stream.
    QCOMPARE(GzipStreamWrapper::gzuncompress(atLimit, &error, 4096), QByteArray(4096, '\0'));
    QVERIFY(GzipStreamWrapper::gzuncompress(atLimit, &error, 4095).isEmpty());
}

QTEST_GUILESS_MAIN(TestGzipStreamWrapper)
#include "tst_gzipstreamwrapper.moc"
