// Download throughput of HttpFileLoader (ranged requests of one block each) against curl fetching the same
// file from the same local nginx in the same run. Prints MiB/s of both and their ratio.
//
//   bench_httpfileloader [size-MiB=64] [block-bytes=262144] [rounds=5]

#include "httpfileloader/httpfileloader.h"
#include "tests/support/nginxserver.h"
#include "workers/abstractworkerthread.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cstdio>

// Holds the loader's result and its own event loop: onFinished stores the file name it is handed
// and quits the loop, so the exec in main returns once a download ends; Q_OBJECT and the moc
// include at the end are what let the SLOT string reach it.
class Waiter : public QObject
{
    Q_OBJECT
public:
    QString result;
    QEventLoop loop;
public slots:
    void onFinished(const QString &fileName)
    {
        result = fileName;
        loop.quit();
    }
};

// Hashes the whole file through the QIODevice overload of addData; gives an empty array when the
// file cannot be opened or read.
static QByteArray sha1Of(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return QByteArray();
    return hash.result();
}

// For example 64 MiB in 500000000 ns gives 64 / 0.5 = 128 MiB/s; a zero duration yields 0 instead
// of dividing by zero.
static double mibPerSecond(qint64 bytes, qint64 ns)
{
    return ns > 0 ? (bytes / 1048576.0) / (ns / 1e9) : 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // One log line per block would be measured too.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    const QStringList args = app.arguments();
    const qint64 sizeMiB = args.value(1, "64").toLongLong();
    const int block = args.value(2, "262144").toInt();
    const int rounds = args.value(3, "5").toInt();

    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    NginxServer nginx;
    QString error;
    if (curl.isEmpty() || !nginx.start(&error)) {
        std::fprintf(stderr, "needs curl and nginx: %s\n", qPrintable(error));
        return 1;
    }

    // The file is written straight into nginx's document root, 1 MiB at a time.
    QByteArray chunk(1 << 20, '\0');
    // Each byte is derived from its index, so the file does not consist of one repeated value.
    for (int i = 0; i < chunk.size(); ++i)
        chunk[i] = char((i * 2654435761u) >> 24);
    if (!nginx.publish(QStringLiteral("/big.bin"), QByteArray()))
        return 1;
    {
        // The inner scope closes the file, so every MiB is on disk before it is hashed.
        QFile file(nginx.documentRoot() + QStringLiteral("/big.bin"));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        for (qint64 i = 0; i < sizeMiB; ++i) {
            // Setting the first byte to the block number makes each MiB of the file differ from
            // the others.
            chunk[0] = char(i);
            file.write(chunk);
        }
    }
    // With the default 64 MiB this is 64 << 20 = 67108864 bytes, the figure every rate is computed
    // from.
    const qint64 bytes = sizeMiB << 20;
    const QByteArray expected = sha1Of(nginx.documentRoot() + QStringLiteral("/big.bin"));
    const QString url = nginx.url(QStringLiteral("/big.bin"));
    QTemporaryDir out;
    const QString curlFile = out.path() + QStringLiteral("/curl.bin");
    const QString loaderFile = out.path() + QStringLiteral("/loader.bin");

    QList<qint64> curlNs;
    QList<qint64> loaderNs;
    for (int round = 0; round < rounds; ++round) {
        // Both output files are removed before each round, so a file left by an earlier round
        // cannot pass the checksum.
        QFile::remove(curlFile);
        QElapsedTimer clock;
        clock.start();
        QProcess process;
        process.start(curl, {QStringLiteral("-s"), QStringLiteral("-o"), curlFile, url});
        // curl gets five minutes; a timeout, a non-zero exit or a wrong checksum ends the whole
        // run.
        if (!process.waitForFinished(300000) || process.exitCode() != 0 || sha1Of(curlFile) != expected) {
            std::fprintf(stderr, "curl failed\n");
            return 1;
        }
        curlNs << clock.nsecsElapsed();

        QFile::remove(loaderFile);
        Waiter waiter;
        clock.restart();
        // Each ranged request covers one block; the finished file name arrives later through
        // onFinished.
        if (!HttpFileLoader::download(url, loaderFile, &waiter, SLOT(onFinished(QString)), nullptr, block))
            return 1;
        // Blocks until onFinished quits the loop; no timeout applies here.
        waiter.loop.exec();
        loaderNs << clock.nsecsElapsed();
        // The time is taken before the check, so hashing is not counted in the loader's figure.
        if (waiter.result != loaderFile || sha1Of(loaderFile) != expected) {
            std::fprintf(stderr, "HttpFileLoader failed\n");
            return 1;
        }
        std::printf("round %d: curl %.1f MiB/s, HttpFileLoader %.1f MiB/s\n", round + 1,
                    mibPerSecond(bytes, curlNs.last()), mibPerSecond(bytes, loaderNs.last()));
    }
    std::sort(curlNs.begin(), curlNs.end());
    std::sort(loaderNs.begin(), loaderNs.end());
    // Sorted times at index size / 2 give the median: with 5 rounds the third; with an even count
    // the upper of the two middle ones.
    const double curlRate = mibPerSecond(bytes, curlNs.at(curlNs.size() / 2));
    const double loaderRate = mibPerSecond(bytes, loaderNs.at(loaderNs.size() / 2));
    std::printf("file %lld MiB, block %d bytes, %d rounds (medians)\n", sizeMiB, block, rounds);
    std::printf("curl           %.1f MiB/s\n", curlRate);
    std::printf("HttpFileLoader %.1f MiB/s\n", loaderRate);
    // A ratio above 1 means HttpFileLoader was faster than curl.
    std::printf("ratio          %.2f\n", curlRate > 0 ? loaderRate / curlRate : 0);
    return 0;
}

#include "bench_httpfileloader.moc"
