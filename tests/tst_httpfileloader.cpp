/*
 * Tests HttpFileLoader's block-by-block ranged download against a scripted local HTTP server and,
 * where installed, against nginx. Most tests set the server's body and a queue of per-request
 * actions, start a download through run(), then check the range starts the server saw, the
 * progress values DownloadReceiver collected, the finished file and any leftover .part file. init
 * gives each test a fresh server, an absent target and part file, and a 400 ms block timeout;
 * initTestCase shortens both retry delays so retries finish quickly.
 */
#include "httpfileloader/httpfileloader.h"
#include "src/core/intervals.h"
#include "tests/support/nginxserver.h"
#include "tests/support/scriptedhttpserver.h"
#include "workers/abstractworkerthread.h"

#include <QtTest>

using Action = ScriptedHttpServer::Action;

namespace {

// Fills the buffer from a 32-bit xorshift generator with a fixed seed, so one size always yields
// the same bytes while different slices of the sequence differ.
QByteArray patterned(int size)
{
    QByteArray data(size, '\0');
    // The seed must be nonzero: a zero state stays zero under these shifts and would give an
    // all-zero body.
    quint32 x = 2463534242u;
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // Only the low 8 bits of the state are kept for each byte.
        data[i] = char(x);
    }
    return data;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty array, so comparisons with a body fail
    // instead of erroring.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Collects what a download reports, the way a screen would.
class DownloadReceiver : public QObject
{
    Q_OBJECT
public:
    QStringList finishedNames;
    QList<int> progressValues;
    // A failed download reports an empty name, which still counts as done.
    bool done() const { return !finishedNames.isEmpty(); }

public slots:
    void onFinished(const QString &fileName) { finishedNames.append(fileName); }
    // The file name is ignored; only the percentages are kept, in arrival order.
    void onProgress(const QString &, int value) { progressValues.append(value); }
};

class TestHttpFileLoader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refusesBadArguments();
    void requestsRangesAndReportsProgress();
    void resumesFromPartFile();
    void replacesAnEarlierDownload();
    void recoversFromOneFailure_data();
    void recoversFromOneFailure();
    void givesUp_data();
    void givesUp();
    void halvesBlockOnEveryTimeout();
    void asksForTheNextBlockWhileOneArrives();
    void recoversWithTheNextBlockOut_data();
    void recoversWithTheNextBlockOut();
    void writesBlocksInOrder();
    void cancelsWithTwoRequestsOut_data();
    void cancelsWithTwoRequestsOut();
    void downloadsFromNginx();

private:
    // Returns the name the loader reported, or a bracketed marker saying which wait ran out.
    QString run(const QString &url, qint32 blockSize, DownloadReceiver *receiver, int timeoutMs = 20000);

    QTemporaryDir m_dir;
    QString m_target;
    ScriptedHttpServer *m_server = nullptr;
};

void TestHttpFileLoader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Both retry delays drop to 20 ms for the whole run so failure tests retry without long waits.
    Intervals::setOverride(Intervals::downloadRetryDelay, 20);
    Intervals::setOverride(Intervals::downloadTimeoutRetryDelay, 20);
}

void TestHttpFileLoader::init()
{
    // Reset before every test because some tests raise the block timeout and the override would
    // otherwise carry over.
    Intervals::setOverride(Intervals::downloadBlockTimeout, 400);
    // The nested folders are not created here; the part-file tests create them with mkpath before
    // writing.
    m_target = m_dir.path() + QStringLiteral("/nested/dir/frcore_device.bin");
    // Leftovers from the previous test are removed so no test resumes by accident.
    QFile::remove(m_target);
    QFile::remove(m_target + ".part");
    // A fresh server means an empty script, an empty request log and keep-alive restored.
    m_server = new ScriptedHttpServer(this);
    QVERIFY(m_server->listen());
}

void TestHttpFileLoader::cleanup()
{
    delete m_server;
    m_server = nullptr;
}

QString TestHttpFileLoader::run(const QString &url, qint32 blockSize, DownloadReceiver *receiver, int timeoutMs)
{
    // A QPointer lets the wait below see the thread delete itself.
    QPointer<AbstractWorkerThread> thread = HttpFileLoader::download(url, m_target, receiver, SLOT(onFinished(QString)),
                                                                     SLOT(onProgress(QString, int)), blockSize);
    if (!thread)
        return QStringLiteral("<no thread>");
    if (!QTest::qWaitFor([&] { return receiver->done(); }, timeoutMs))
        return QStringLiteral("<no answer>");
    // The thread quits and deletes itself once the download has ended.
    if (!QTest::qWaitFor([&] { return thread.isNull(); }, 5000))
        return QStringLiteral("<thread still running>");
    // An empty string here means the loader reported failure.
    return receiver->finishedNames.first();
}

void TestHttpFileLoader::refusesBadArguments()
{
    DownloadReceiver receiver;
    // An empty URL and an empty target must each be refused without starting a thread; the check
    // below confirms nothing reached the server.
    QVERIFY(HttpFileLoader::download(QString(), m_target, &receiver, SLOT(onFinished(QString)), nullptr).isNull());
    QVERIFY(HttpFileLoader::download(m_server->url("/f"), QString(), &receiver, SLOT(onFinished(QString)), nullptr)
                .isNull());
    QVERIFY(m_server->requests.isEmpty());
}

void TestHttpFileLoader::requestsRangesAndReportsProgress()
{
    const int block = 16384;
    // 40960 bytes in 16384-byte blocks: starts 0, 16385 and 32770; progress 16385*100/40960 = 40,
    // 32770*100/40960 = 80, then 100.
    m_server->body = patterned(block * 5 / 2);
    DownloadReceiver receiver;
    QCOMPARE(run(m_server->url("/frcore"), block, &receiver), m_target);

    // Each range ends inclusively at offset + block, so every full answer carries one byte more than the block.
    QCOMPARE(m_server->rangeStarts(), (QList<qint64>{0, block + 1, 2 * block + 2}));
    QCOMPARE(m_server->requests.first().headers.value("range"), QByteArray("bytes=0-16384"));
    QCOMPARE(m_server->requests.first().headers.value("referer"), QByteArray("127.0.0.1"));
    const qint64 size = m_server->body.size();
    QCOMPARE(receiver.progressValues,
             (QList<int>{int((block + 1) * 100 / size), int((2 * block + 2) * 100 / size), 100}));
    QCOMPARE(readAll(m_target), m_server->body);
    QVERIFY(!QFile::exists(m_target + ".part"));
}

void TestHttpFileLoader::resumesFromPartFile()
{
    m_server->body = patterned(100000);
    QDir().mkpath(QFileInfo(m_target).absolutePath());
    QFile part(m_target + ".part");
    QVERIFY(part.open(QIODevice::WriteOnly));
    // The first range starts at the part file's length, 61234; the next at 61234 + 30001 = 91235,
    // which reaches past 100000 and ends the download.
    part.write(m_server->body.left(61234));
    part.close();

    DownloadReceiver receiver;
    QCOMPARE(run(m_server->url("/frcore"), 30000, &receiver), m_target);
    QCOMPARE(m_server->rangeStarts(), (QList<qint64>{61234, 91235}));
    QCOMPARE(readAll(m_target), m_server->body);

    // A part file holding the whole file already: the server finds nothing left to send.
    QVERIFY(part.open(QIODevice::WriteOnly));
    // Opening WriteOnly truncates, so the part file now holds exactly the whole body, and the only
    // request starts at 100000.
    part.write(m_server->body);
    part.close();
    // Removing the target makes the check below prove it was written again.
    QFile::remove(m_target);
    m_server->requests.clear();
    DownloadReceiver complete;
    QCOMPARE(run(m_server->url("/frcore"), 30000, &complete), m_target);
    QCOMPARE(m_server->rangeStarts(), (QList<qint64>{100000}));
    QCOMPARE(readAll(m_target), m_server->body);
    QVERIFY(!QFile::exists(m_target + ".part"));
}

void TestHttpFileLoader::replacesAnEarlierDownload()
{
    m_server->body = patterned(5000);
    DownloadReceiver first;
    QCOMPARE(run(m_server->url("/frcore"), 65536, &first), m_target);
    // Same length as the first body but different bytes, so the comparison shows the earlier file
    // was replaced and not kept.
    m_server->body = patterned(7000).mid(2000);
    DownloadReceiver second;
    QCOMPARE(run(m_server->url("/frcore"), 65536, &second), m_target);
    QCOMPARE(readAll(m_target), m_server->body);
}

void TestHttpFileLoader::recoversFromOneFailure_data()
{
    QTest::addColumn<int>("action");
    QTest::newRow("stall") << int(Action::Stall);
    QTest::newRow("drop mid-body") << int(Action::DropMidBody);
    QTest::newRow("no Content-Range") << int(Action::NoContentRange);
    QTest::newRow("bad Content-Range") << int(Action::BadContentRange);
    QTest::newRow("range other than asked") << int(Action::WrongStart);
}

void TestHttpFileLoader::recoversFromOneFailure()
{
    QFETCH(int, action);
    m_server->body = patterned(70000);
    // The first block is served and the second gets the failing action; later requests fall back
    // to the server's default. Only the first two starts are checked because the retry count may
    // vary.
    m_server->script.append({Action::Serve, Action(action)});
    DownloadReceiver receiver;
    QCOMPARE(run(m_server->url("/frcore"), 20000, &receiver), m_target);
    QCOMPARE(readAll(m_target), m_server->body);
    QCOMPARE(m_server->rangeStarts().mid(0, 2), (QList<qint64>{0, 20001}));
}

void TestHttpFileLoader::givesUp_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("requests");
    QTest::newRow("five stalls") << int(Action::Stall) << 5;
    QTest::newRow("five answers without Content-Range") << int(Action::NoContentRange) << 5;
    QTest::newRow("five bad Content-Range") << int(Action::BadContentRange) << 5;
    QTest::newRow("five wrong ranges") << int(Action::WrongStart) << 5;
    QTest::newRow("not found ends at once") << int(Action::NotFound) << 1;
    QTest::newRow("authentication ends at once") << int(Action::Unauthorized) << 1;
}

void TestHttpFileLoader::givesUp()
{
    QFETCH(int, action);
    QFETCH(int, requests);
    m_server->body = patterned(50000);
    // The first block is served, then ten failures are queued, more than the loader retries, so
    // every later request fails.
    m_server->script.append({Action::Serve});
    for (int i = 0; i < 10; ++i)
        m_server->script.enqueue(Action(action));
    DownloadReceiver receiver;
    QCOMPARE(run(m_server->url("/frcore"), 20000, &receiver), QString());
    QCOMPARE(receiver.finishedNames.size(), 1);
    // Five tries of the second block before giving up, or a single one for not-found and
    // unauthorized answers.
    QCOMPARE(m_server->requests.size(), 1 + requests);
    QVERIFY(!QFile::exists(m_target));
    // What did arrive stays for a later resume.
    QCOMPARE(readAll(m_target + ".part"), m_server->body.left(20001));
}

void TestHttpFileLoader::halvesBlockOnEveryTimeout()
{
    m_server->body = patterned(200000);
    // Four stalls force four timeouts on the first block; the fifth request gets the default
    // answer.
    m_server->script.append({Action::Stall, Action::Stall, Action::Stall, Action::Stall});
    DownloadReceiver receiver;
    QCOMPARE(run(m_server->url("/frcore"), 65536, &receiver), m_target);
    QStringList ranges;
    for (const auto &request : m_server->requests.mid(0, 5))
        ranges << QString::fromLatin1(request.headers.value("range"));
    // Halved while above 16384, never below it.
    QCOMPARE(ranges,
             (QStringList{"bytes=0-65536", "bytes=0-32768", "bytes=0-16384", "bytes=0-16384", "bytes=0-16384"}));
    QCOMPARE(readAll(m_target), m_server->body);
}

void TestHttpFileLoader::asksForTheNextBlockWhileOneArrives()
{
    // The first block completes only once the second one has been asked for: a loader that waits for a whole
    // block before asking for the next one stalls here until its block timeout.
    Intervals::setOverride(Intervals::downloadBlockTimeout, 5000);
    m_server->body = patterned(70000);
    // Each of the first three blocks is held mid-body until the next request arrives. With 70000
    // bytes the starts are 0, 20001, 40002, 60003, and the progress values are 28, 57, 85, then
    // 100.
    m_server->script.append({Action::HoldMidBody, Action::HoldMidBody, Action::HoldMidBody});
    DownloadReceiver receiver;
    QCOMPARE(run(m_server->url("/frcore"), 20000, &receiver), m_target);
    QCOMPARE(m_server->rangeStarts(), (QList<qint64>{0, 20001, 40002, 60003}));
    QCOMPARE(readAll(m_target), m_server->body);
    const qint64 size = m_server->body.size();
    QCOMPARE(receiver.progressValues,
             (QList<int>{int(20001 * 100 / size), int(40002 * 100 / size), int(60003 * 100 / size), 100}));
}

void TestHttpFileLoader::recoversWithTheNextBlockOut_data()
{
    // The second block announces its range, so the third is asked for before the second ends.
    QTest::addColumn<int>("second");
    // Range starts expected from the second request onward.
    QTest::addColumn<QList<qint64>>("startsAfterFirst");
    // What was asked for beyond a failed block is asked for again from the end of the part file.
    QTest::newRow("second drops mid-body") << int(Action::DropMidBody) << QList<qint64>{20001};
    QTest::newRow("second stalls mid-body") << int(Action::StallMidBody) << QList<qint64>{20001};
    // A server may send less than asked: the block ahead starts where the short one ended.
    QTest::newRow("second shorter than asked") << int(Action::ShortRange) << QList<qint64>{20001, 30002, 50003};
}

void TestHttpFileLoader::recoversWithTheNextBlockOut()
{
    QFETCH(int, second);
    QFETCH(QList<qint64>, startsAfterFirst);
    m_server->body = patterned(70000);
    m_server->script.append({Action::Serve, Action(second)});
    DownloadReceiver receiver;
    QCOMPARE(run(m_server->url("/frcore"), 20000, &receiver), m_target);
    QCOMPARE(readAll(m_target), m_server->body);
    const QList<qint64> starts = m_server->rangeStarts();
    QCOMPARE(starts.mid(1, startsAfterFirst.size()), startsAfterFirst);
    // After a dropped or stalled second block, 20001 is asked for exactly twice: the first try and
    // one retry.
    if (Action(second) != Action::ShortRange)
        QVERIFY2(starts.count(20001) == 2, qPrintable(QStringLiteral("%1 requests").arg(starts.size())));
}

void TestHttpFileLoader::writesBlocksInOrder()
{
    // The second block stalls half-way while the third arrives whole on another connection (a server that
    // closes every connection cannot take requests one behind the other); every retry of the second stalls
    // too. The third block must not land in the part file ahead of the second.
    m_server->keepAlive = false;
    m_server->body = patterned(100000);
    m_server->script.append({Action::Serve, Action::StallMidBody, Action::Serve});
    // Twenty stalled retries outlast the loader's retries, so the download must fail.
    for (int i = 0; i < 20; ++i)
        m_server->script.enqueue(Action::StallMidBody);
    DownloadReceiver receiver;
    QCOMPARE(run(m_server->url("/frcore"), 20000, &receiver), QString());
    QVERIFY(m_server->requests.size() >= 3);
    QCOMPARE(m_server->rangeStarts().mid(0, 3), (QList<qint64>{0, 20001, 40002}));
    QVERIFY(m_server->requests.at(2).connection != m_server->requests.at(1).connection);
    QCOMPARE(readAll(m_target + ".part"), m_server->body.left(20001));
    // Only the first block was written: 20001*100/100000 = 20.
    QCOMPARE(receiver.progressValues, (QList<int>{20}));
}

void TestHttpFileLoader::cancelsWithTwoRequestsOut_data()
{
    QTest::addColumn<bool>("keepAlive");
    QTest::addColumn<int>("connections");
    // With keep-alive the two outstanding requests share one connection; without it each uses its
    // own.
    QTest::newRow("one behind the other on one connection") << true << 1;
    QTest::newRow("on two connections") << false << 2;
}

void TestHttpFileLoader::cancelsWithTwoRequestsOut()
{
    QFETCH(bool, keepAlive);
    QFETCH(int, connections);
    // A 60-second block timeout keeps any retry from starting before quit(), so exactly three
    // requests are seen.
    Intervals::setOverride(Intervals::downloadBlockTimeout, 60000);
    m_server->keepAlive = keepAlive;
    m_server->body = patterned(100000);
    m_server->script.append({Action::Serve, Action::StallMidBody, Action::StallMidBody});
    DownloadReceiver receiver;
    QPointer<AbstractWorkerThread> thread =
        HttpFileLoader::download(m_server->url("/frcore"), m_target, &receiver, SLOT(onFinished(QString)),
                                 SLOT(onProgress(QString, int)), 20000);
    QVERIFY(thread);
    // Three requests: the first served, the second and third stalled mid-body and still open.
    QVERIFY(QTest::qWaitFor([&] { return m_server->requests.size() == 3; }, 5000));
    QCOMPARE(m_server->openConnections(), connections);

    // Quitting the thread cancels the download; the checks below expect no finished report.
    thread->quit();
    QVERIFY(QTest::qWaitFor([&] { return thread.isNull(); }, 5000));
    // Both requests are given up and their connections closed; nothing more arrives in the part file.
    QVERIFY(QTest::qWaitFor([&] { return m_server->openConnections() == 0; }, 5000));
    QVERIFY(receiver.finishedNames.isEmpty());
    QCOMPARE(m_server->requests.size(), 3);
    QCOMPARE(readAll(m_target + ".part"), m_server->body.left(20001));
}

void TestHttpFileLoader::downloadsFromNginx()
{
    NginxServer nginx;
    QString error;
    // Skipped before start() when no nginx executable is found, so machines without it still pass.
    if (NginxServer::executable().isEmpty())
        QSKIP("nginx is not installed");
    QVERIFY2(nginx.start(&error), qPrintable(error));
    const int block = 16384;
    const QByteArray content = patterned(block * 5 / 2);
    QVERIFY(nginx.publish("/firmware/frcore", content));

    DownloadReceiver receiver;
    QCOMPARE(run(nginx.url("/firmware/frcore"), block, &receiver), m_target);
    QCOMPARE(readAll(m_target), content);
    // Blocks overlap on two connections, so the server may log the last one first.
    QStringList log = nginx.accessLog();
    // Sorting makes the check independent of log order; the three range strings sort into
    // ascending start order.
    std::sort(log.begin(), log.end());
    QCOMPARE(log, (QStringList{"GET /firmware/frcore 206 \"bytes=0-16384\"",
                               "GET /firmware/frcore 206 \"bytes=16385-32769\"",
                               "GET /firmware/frcore 206 \"bytes=32770-49154\""}));

    // Resume from a part file, against the real server.
    QFile::remove(m_target);
    QFile part(m_target + ".part");
    QVERIFY(part.open(QIODevice::WriteOnly));
    // 40000 of 40960 bytes already present, so one range, 40000-56384, finishes the file and the
    // only progress value is 100.
    part.write(content.left(40000));
    part.close();
    DownloadReceiver resumed;
    QCOMPARE(run(nginx.url("/firmware/frcore"), block, &resumed), m_target);
    QCOMPARE(readAll(m_target), content);
    // The log keeps the three entries from the first download, so only the entries after them are
    // compared.
    QCOMPARE(nginx.accessLog().mid(3), (QStringList{"GET /firmware/frcore 206 \"bytes=40000-56384\""}));
    QCOMPARE(resumed.progressValues, (QList<int>{100}));

    // A file the server does not have.
    DownloadReceiver missing;
    // A path nginx does not serve ends in failure, reported as an empty name.
    QCOMPARE(run(nginx.url("/firmware/none"), block, &missing), QString());
}

// Runs under QCoreApplication; the loader and servers need an event loop but no GUI.
QTEST_GUILESS_MAIN(TestHttpFileLoader)
#include "tst_httpfileloader.moc"
