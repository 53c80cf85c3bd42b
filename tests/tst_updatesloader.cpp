/*
 * Runs UpdatesLoader in its own worker thread against a local nginx server or a scripted HTTP
 * server, and checks what it does with the update information, changelogs and update files it
 * fetches. A relay re-emits the loader's signals in the test thread, where QSignalSpy instances
 * count them. Each test queues one loader call, waits for the first answer, then checks the
 * signals, the files on disk and the accepted build time in the settings. init clears the updates
 * directory, the served files and that build time before every row, so each row starts with
 * nothing accepted.
 */
#include "gz/gzipstreamwrapper.h"
#include "src/core/intervals.h"
#include "src/core/updatessettings.h"
#include "tests/support/nginxserver.h"
#include "tests/support/scriptedhttpserver.h"
#include "tests/support/updatestestdata.h"
#include "updatesmanager/updateshelper.h"
#include "updatesmanager/updatesignature.h"
#include "updatesmanager/updatesloader.h"
#include "workers/abstractworkerthread.h"

#include <QtTest>

using UpdatesTestData::document;
using UpdatesTestData::entry;
using UpdatesTestData::signatureFile;

namespace {

// URL path of the info document. Its signature is served at the same path plus ".sig", and a gzip
// body plus ".gz".
const QString infoPath = QStringLiteral("/tessaro/updates/tessaro-update-info.json");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes the entry by value, so the caller's object keeps no "build" field.
QJsonObject builtAt(QJsonObject object, const QString &build)
{
    object.insert(QStringLiteral("build"), build);
    return object;
}

} // namespace

// Re-emits the loader's signals in the test's thread, so that the spies are only touched there.
class LoaderRelay : public QObject
{
    Q_OBJECT
signals:
    void updatesLoaded();
    void changelogLoaded(QUrl url, QString content);
    void error(QString text);
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    // UpdateInfo crosses threads through a queued connection, which is why initTestCase registers
    // it as a meta type.
    void fileLoaded(QString fileName, UpdateInfo info);
};

namespace {

// One loader in its own worker thread, for the length of a test.
class RunningLoader
{
public:
    // The relay connections and spies are made before the thread starts, so no signal the loader
    // sends once running is missed. An invalid default URL leaves the loader's own URL untouched.
    explicit RunningLoader(bool periodic = false, const QUrl &url = QUrl())
        : loader(new UpdatesLoader(periodic))
        , thread(new AbstractWorkerThread(loader))
    {
        if (url.isValid())
            loader->setUpdateInfoUrl(url);
        QObject::connect(loader, &UpdatesLoader::updatesLoaded, &relay, &LoaderRelay::updatesLoaded);
        QObject::connect(loader, &UpdatesLoader::changelogLoaded, &relay, &LoaderRelay::changelogLoaded);
        QObject::connect(loader, &UpdatesLoader::error, &relay, &LoaderRelay::error);
        QObject::connect(loader, &UpdatesLoader::downloadProgress, &relay, &LoaderRelay::downloadProgress);
        QObject::connect(loader, &UpdatesLoader::fileLoaded, &relay, &LoaderRelay::fileLoaded);
        loaded = std::make_unique<QSignalSpy>(&relay, &LoaderRelay::updatesLoaded);
        changelog = std::make_unique<QSignalSpy>(&relay, &LoaderRelay::changelogLoaded);
        errors = std::make_unique<QSignalSpy>(&relay, &LoaderRelay::error);
        progress = std::make_unique<QSignalSpy>(&relay, &LoaderRelay::downloadProgress);
        files = std::make_unique<QSignalSpy>(&relay, &LoaderRelay::fileLoaded);
        thread->start();
    }
    // Stops the worker's event loop and waits up to 10 seconds before deleting the thread object.
    // loader is a QPointer, so it reads null once the loader object is gone.
    ~RunningLoader()
    {
        thread->quit();
        thread->wait(10000);
        delete thread;
    }
    // Queues the callable into the loader's thread, so the test never calls loader methods from
    // its own thread.
    template<typename F> void call(F &&f)
    {
        QMetaObject::invokeMethod(loader, std::forward<F>(f), Qt::QueuedConnection);
    }
    // Waits for the first of updatesLoaded, changelogLoaded, fileLoaded or error.
    bool waitForAnswer(int timeoutMs = 10000)
    {
        // downloadProgress is not an answer and does not end the wait.
        return QTest::qWaitFor(
            [this] { return loaded->size() + changelog->size() + errors->size() + files->size() > 0; }, timeoutMs);
    }
    // Text of the first error signal, or an empty string when there was none.
    QString firstError() const { return errors->isEmpty() ? QString() : errors->first().first().toString(); }

    LoaderRelay relay;
    QPointer<UpdatesLoader> loader;
    AbstractWorkerThread *thread;
    std::unique_ptr<QSignalSpy> loaded, changelog, errors, progress, files;
};

} // namespace

class TestUpdatesLoader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void checksAfterStartAndPeriodically();
    void loadsUpdateInformation_data();
    void loadsUpdateInformation();
    void takesOnlySignedNewInformation_data();
    void takesOnlySignedNewInformation();
    void loadsChangelogs_data();
    void loadsChangelogs();
    void downloadsUpdateFiles_data();
    void downloadsUpdateFiles();
    void stalledServerEndsWithError();

private:
    // Its path becomes TMPDIR in initTestCase. Temporary files then land where the download tests
    // can check that none are left.
    QTemporaryDir m_tmp;
    NginxServer m_nginx;
};

void TestUpdatesLoader::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
    // Needed for the queued fileLoaded signal that carries an UpdateInfo.
    qRegisterMetaType<UpdateInfo>("UpdateInfo");
    // No check of its own unless a test asks for it.
    Intervals::setOverride(Intervals::updatesFirstCheck, 600000);
    // The overrides and TMPDIR are set before the skip; without nginx every test of the class is
    // skipped.
    if (NginxServer::executable().isEmpty())
        QSKIP("nginx is not installed");
    QString error;
    QVERIFY2(m_nginx.start(&error), qPrintable(error));
}

// Runs before every test function and every data row.
void TestUpdatesLoader::init()
{
    QDir(UpdatesHelper::updatesDirectory()).removeRecursively();
    QDir(m_nginx.documentRoot()).removeRecursively();
    UpdatesSettings().setAcceptedInfoBuild(QDateTime());
}

void TestUpdatesLoader::checksAfterStartAndPeriodically()
{
    const QByteArray info = document({entry("1.0.21")});
    QVERIFY(m_nginx.publish(infoPath, info));
    QVERIFY(m_nginx.publish(infoPath + ".sig", signatureFile(info)));
    // The URL comes from the settings when the loader is given none.
    UpdatesSettings().setUpdateInfoUrl(m_nginx.url(infoPath));
    // With 50 ms to the first check and 150 ms between checks, the periodic loader reaches three
    // loads well within the 10-second wait.
    Intervals::setOverride(Intervals::updatesFirstCheck, 50);
    Intervals::setOverride(Intervals::updatesCheckPeriod, 150);
    {
        RunningLoader once(false);
        RunningLoader periodic(true);
        QTRY_VERIFY_WITH_TIMEOUT(periodic.loaded->size() >= 3, 10000);
        // A loader built with periodic false checks once after start and no more, though it lives
        // as long as the periodic one.
        QCOMPARE(once.loaded->size(), 1);
        QVERIFY(once.errors->isEmpty());
    }
    // Both loaders and their threads are gone at the end of the block above, so no further check
    // can start on the short interval once this is restored.
    Intervals::setOverride(Intervals::updatesFirstCheck, 600000);
    // The accepted document is stored byte for byte in the local info file.
    QCOMPARE(readAll(UpdatesHelper::localInfoFileName()), info);
}

void TestUpdatesLoader::loadsUpdateInformation_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("gzipped"); // served as NAME.gz to clients accepting gzip; empty: none
    QTest::addColumn<int>("entries");        // stored entries on success, -1 for an error
    QTest::addColumn<QString>("error");

    const QByteArray one = document({entry("1.0.21")});
    const QByteArray two = document({entry("1.0.21"), entry("1.0.22")});
    // Flips every bit of the middle byte of a valid gzip stream of the two-entry document.
    QByteArray corrupt = UpdatesTestData::compress(two);
    corrupt[corrupt.size() / 2] = char(corrupt[corrupt.size() / 2] ^ 0xff);

    QTest::newRow("plain") << two << QByteArray() << 2 << "";
    QTest::newRow("gzip preferred and unpacked") << one << UpdatesTestData::compress(two) << 2 << "";
    // Three broken gzip bodies: four bytes only, a stream cut after 60 bytes, and a corrupted
    // stream. Each row serves a valid plain document too, yet the error is expected, so the loader
    // does not fall back to the plain copy when gzip is served.
    QTest::newRow("four-byte gzip body") << one << QByteArray("\x1f\x8b\x08\x00", 4) << -1 << "Invalid data format: [";
    QTest::newRow("cut gzip body") << one << UpdatesTestData::compress(two).left(60) << -1 << "Invalid data format: [";
    QTest::newRow("corrupt gzip body") << one << corrupt << -1 << "Invalid data format: [";
    QTest::newRow("malformed json") << QByteArray("{\"Q_OS_LINUX\": [{") << QByteArray() << -1
                                    << "Invalid data format: [";
    // An entry with nothing but a version is not valid, which leaves no entry for this system.
    QTest::newRow("no valid entries") << document({QJsonObject{{"version", "1.0.21"}}}) << QByteArray() << -1
                                      << "There are not valid updates for your operating system";
    // Nothing is published, so the request itself fails.
    QTest::newRow("missing on server") << QByteArray() << QByteArray() << -1 << "Updates info loading error: ";
}

void TestUpdatesLoader::loadsUpdateInformation()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, gzipped);
    QFETCH(int, entries);
    QFETCH(QString, error);
    // Signed as the publisher signs: the document itself, whatever encoding the server sends it in.
    if (!plain.isEmpty())
        QVERIFY(m_nginx.publish(infoPath, plain));
    if (!gzipped.isEmpty())
        QVERIFY(m_nginx.publish(infoPath + ".gz", gzipped));
    // Only rows that expect success get a signature. With gzip served it is made over the unpacked
    // document.
    if (entries >= 0)
        QVERIFY(m_nginx.publish(infoPath + ".sig",
                                signatureFile(gzipped.isEmpty() ? plain : GzipStreamWrapper::gzuncompress(gzipped))));

    RunningLoader loader(false, m_nginx.url(infoPath));
    loader.call([l = loader.loader] { l->checkUpdate(); });
    QVERIFY(loader.waitForAnswer());
    // UpdatesHelper reads what the loader stored; load finds nothing unless a local file was
    // written.
    UpdatesHelper helper;
    // On failure there is no updatesLoaded signal and no local copy at all.
    if (entries < 0) {
        QVERIFY2(loader.firstError().startsWith(error), qPrintable(loader.firstError()));
        QCOMPARE(loader.loaded->size(), 0);
        QVERIFY(!QFile::exists(UpdatesHelper::localInfoFileName()));
    } else {
        QCOMPARE(loader.loaded->size(), 1);
        QVERIFY2(loader.errors->isEmpty(), qPrintable(loader.firstError()));
        QVERIFY(helper.load());
        QCOMPARE(helper.updates().size(), entries);
    }
}

void TestUpdatesLoader::takesOnlySignedNewInformation_data()
{
    QTest::addColumn<QByteArray>("before");    // accepted first, signed; empty: nothing
    QTest::addColumn<QByteArray>("served");    // then served
    QTest::addColumn<QByteArray>("signature"); // served beside it; empty: no signature file
    QTest::addColumn<QString>("error");        // empty: taken

    // Both documents carry a build time, and current's is later than older's; the replay check
    // compares these.
    const QByteArray current = document({builtAt(entry("1.0.21"), "2026-12-01T09:00:00")});
    const QByteArray older = document({builtAt(entry("1.0.19"), "2026-11-01T09:00:00")});
    QByteArray redirected = current;
    // One byte of the setup.bin URL is changed after current was signed, so current's signature no
    // longer matches.
    redirected[redirected.indexOf("setup.bin")] = 'S';
    QByteArray otherPrivate;
    QByteArray otherPublic;
    QVERIFY(UpdateSignature::generateKeyPair(&otherPrivate, &otherPublic));
    const QString notValid = QStringLiteral("The update information signature is not valid");

    // Rows with an earlier accepted document use it as the baseline: the same or a newer build is
    // taken, while a correctly signed older one is refused as a replay.
    QTest::newRow("signed") << QByteArray() << current << signatureFile(current) << "";
    QTest::newRow("same file again") << current << current << signatureFile(current) << "";
    QTest::newRow("newer file") << older << current << signatureFile(current) << "";
    QTest::newRow("no signature") << QByteArray() << current << QByteArray() << "The update information is not signed";
    QTest::newRow("signed by another key")
        << QByteArray() << current << signatureFile(current, otherPrivate) << notValid;
    QTest::newRow("one byte of a URL changed after signing")
        << QByteArray() << redirected << signatureFile(current) << notValid;
    QTest::newRow("signature of another file") << QByteArray() << current << signatureFile(older) << notValid;
    // A signature file holding only a line end counts as no signature, not as a bad one.
    QTest::newRow("empty signature file")
        << QByteArray() << current << QByteArray("\n") << "The update information is not signed";
    QTest::newRow("replayed older signed file")
        << current << older << signatureFile(older) << "The update information is older than the one already accepted";
}

void TestUpdatesLoader::takesOnlySignedNewInformation()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, served);
    QFETCH(QByteArray, signature);
    QFETCH(QString, error);
    if (!before.isEmpty()) {
        UpdatesHelper helper;
        // saveUpdateInfo stores the document and records its build time as accepted; it needs a
        // valid signature too.
        QVERIFY2(helper.saveUpdateInfo(before, signatureFile(before)), qPrintable(helper.lastError()));
    }
    // Read after the baseline is set up, so on refusal the stored build time must still equal
    // this.
    const QDateTime acceptedBefore = UpdatesSettings().acceptedInfoBuild();
    QVERIFY(m_nginx.publish(infoPath, served));
    if (!signature.isEmpty())
        QVERIFY(m_nginx.publish(infoPath + ".sig", signature));

    RunningLoader loader(false, m_nginx.url(infoPath));
    loader.call([l = loader.loader] { l->checkUpdate(); });
    QVERIFY(loader.waitForAnswer());
    // A short extra wait lets any late write or second signal happen before the checks.
    QTest::qWait(50);
    if (error.isEmpty()) {
        QVERIFY2(loader.errors->isEmpty(), qPrintable(loader.firstError()));
        QCOMPARE(loader.loaded->size(), 1);
        QCOMPARE(readAll(UpdatesHelper::localInfoFileName()), served);
        UpdatesHelper helper;
        QVERIFY(helper.parseUpdateInfo(served));
        // The accepted build time becomes the newest build among the served entries.
        QCOMPARE(UpdatesSettings().acceptedInfoBuild(), UpdatesHelper::newestBuild(helper.updates()));
    } else {
        QCOMPARE(loader.firstError(), error);
        QCOMPARE(loader.loaded->size(), 0);
        // Nothing of the refused file is kept: the earlier copy, if any, stays as it was.
        QCOMPARE(readAll(UpdatesHelper::localInfoFileName()), before);
        QCOMPARE(UpdatesSettings().acceptedInfoBuild(), acceptedBefore);
    }
}

void TestUpdatesLoader::loadsChangelogs_data()
{
    QTest::addColumn<bool>("gzip");
    QTest::addColumn<QByteArray>("served");
    QTest::addColumn<QString>("text"); // empty: an error is expected

    // Cyrillic text checks that the body is decoded as UTF-8, both plain and after unpacking.
    const QString text = QStringLiteral("<h1>1.0.21</h1><p>Исправлена печать отчётов</p>");
    QTest::newRow("plain") << false << text.toUtf8() << text;
    QTest::newRow("gzip") << true << UpdatesTestData::compress(text.toUtf8()) << text;
    // Four gzip-looking bytes followed by garbage, which cannot be unpacked.
    QTest::newRow("corrupt gzip") << true << QByteArray("\x1f\x8b\x08\x00garbage-garbage", 19) << QString();
}

void TestUpdatesLoader::loadsChangelogs()
{
    QFETCH(bool, gzip);
    QFETCH(QByteArray, served);
    QFETCH(QString, text);
    // The plain file always holds "fallback". It must not be returned in the gzip row, and the
    // corrupt gzip row must end in an error instead.
    QVERIFY(m_nginx.publish("/changelog.html", "fallback"));
    if (gzip)
        QVERIFY(m_nginx.publish("/changelog.html.gz", served));
    else
        QVERIFY(m_nginx.publish("/changelog.html", served));

    const QUrl url(m_nginx.url("/changelog.html"));
    RunningLoader loader;
    // url is captured by value, because the lambda runs later in the loader's thread.
    loader.call([l = loader.loader, url] { l->downloadChangeLog(url); });
    QVERIFY(loader.waitForAnswer());
    if (text.isEmpty()) {
        QVERIFY2(loader.firstError().startsWith("Updates info loading error: "), qPrintable(loader.firstError()));
        QCOMPARE(loader.changelog->size(), 0);
    } else {
        QCOMPARE(loader.changelog->size(), 1);
        // changelogLoaded carries the URL that was asked for and the decoded text.
        QCOMPARE(loader.changelog->first().at(0).toUrl(), url);
        QCOMPARE(loader.changelog->first().at(1).toString(), text);
    }
}

void TestUpdatesLoader::downloadsUpdateFiles_data()
{
    QTest::addColumn<QString>("path");         // URL path of the entry's file
    QTest::addColumn<QByteArray>("announced"); // content whose SHA-1 and SHA-256 the entry carries
    QTest::addColumn<QString>("sha256");       // "none": the entry has no SHA-256; "other": one of other content
    QTest::addColumn<QString>("localName");    // file expected in the updates directory; empty: error
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("scripted"); // served by the scripted server, which answers any path

    // 300000 bytes of the pattern i * 31 mod 251, for example byte 10 is 310 mod 251 = 59.
    // downloadsUpdateFiles serves the same bytes, so announcing installer means the entry's
    // checksums match the served file.
    QByteArray installer(300000, '\0');
    for (int i = 0; i < installer.size(); ++i)
        installer[i] = char(i * 31 % 251);
    const QString path = QStringLiteral("/tessaro/updates/tessaro-setup-1.0.21.exe");
    QTest::newRow("matching") << path << installer << ""
                              << "tessaro-setup-1.0.21.exe"
                              << "" << false;
    QTest::newRow("old entry, SHA-1 matching") << path << installer << "none"
                                               << "tessaro-setup-1.0.21.exe"
                                               << "" << false;
    // Checksums of other content, so the served file must be refused whether or not the entry has
    // a SHA-256.
    QTest::newRow("different file than announced") << path << QByteArray("another file") << ""
                                                   << ""
                                                   << "Invalid file checksumm" << false;
    QTest::newRow("old entry, different file") << path << QByteArray("another file") << "none"
                                               << ""
                                               << "Invalid file checksumm" << false;
    // When a SHA-256 is present it decides; a matching SHA-1 alone is not enough.
    QTest::newRow("SHA-1 matching, SHA-256 not") << path << installer << "other"
                                                 << ""
                                                 << "Invalid file checksumm" << false;
    // Rows whose path contains "none" are not published, so the server answers with an error.
    QTest::newRow("missing on server") << "/tessaro/updates/none.exe" << installer << ""
                                       << ""
                                       << "Updates info loading error: " << false;
    // The scripted server answers this path with the body. The encoded "../" parts must not move
    // the file out of the updates directory, and only the last name part is kept.
    QTest::newRow("path leaving the directory") << "/a/..%2F..%2F..%2Ftessaro-evil.exe" << installer << ""
                                                << "tessaro-evil.exe"
                                                << "" << true;
    // A URL ending in "/" has no file name to store the download under.
    QTest::newRow("no file name") << "/tessaro/updates/" << installer << ""
                                  << ""
                                  << "Invalid update file name: " << true;
}

void TestUpdatesLoader::downloadsUpdateFiles()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, announced);
    QFETCH(QString, sha256);
    QFETCH(QString, localName);
    QFETCH(QString, error);
    QFETCH(bool, scripted);

    // Same bytes as installer in the data rows.
    QByteArray served(300000, '\0');
    for (int i = 0; i < served.size(); ++i)
        served[i] = char(i * 31 % 251);
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.body = served;
    // nginx serves the file unless the row uses the scripted server or marks the file as missing.
    if (!scripted && !path.contains("none"))
        QVERIFY(m_nginx.publish(path, served));
    const QString url = scripted ? server.url(path) : m_nginx.url(path);
    QJsonObject object = entry("1.0.21", "full", "any", url, announced);
    // "none" drops the SHA-256 as older entries lack it; "other" puts in the SHA-256 of different
    // content.
    if (sha256 == QLatin1String("none"))
        object.remove("sha256");
    else if (sha256 == QLatin1String("other"))
        object.insert("sha256", QString::fromLatin1(UpdatesTestData::sha256Hex("another file")));
    const UpdateInfo info = UpdateInfo::fromJson(object);
    QVERIFY(info.isValid());

    RunningLoader loader;
    loader.call([l = loader.loader, info] { l->downloadUpdate(info); });
    QVERIFY(loader.waitForAnswer());
    // After a failure nothing is left in the updates directory or in TMPDIR.
    if (localName.isEmpty()) {
        QVERIFY2(loader.firstError().startsWith(error), qPrintable(loader.firstError()));
        QCOMPARE(loader.files->size(), 0);
        // Nothing that failed its check is left behind.
        QCOMPARE(QDir(UpdatesHelper::updatesDirectory()).entryList(QDir::Files), QStringList());
        // m_tmp is TMPDIR, so this shows that no temporary download file was left there.
        QCOMPARE(QDir(m_tmp.path()).entryList(QDir::Files), QStringList());
    } else {
        QVERIFY2(loader.errors->isEmpty(), qPrintable(loader.firstError()));
        QCOMPARE(loader.files->size(), 1);
        const QString fileName = loader.files->first().at(0).toString();
        QCOMPARE(fileName, UpdatesHelper::updatesDirectory() + localName);
        QCOMPARE(loader.files->first().at(1).value<UpdateInfo>().checksum(), info.checksum());
        QCOMPARE(readAll(fileName), served);
        // The stored file must be executable by its owner and not writable by others.
        QCOMPARE(QFileInfo(fileName).permissions() & (QFileDevice::ExeOwner | QFileDevice::WriteOther),
                 QFileDevice::ExeOwner);
        QCOMPARE(QDir(m_tmp.path()).entryList(QDir::Files), QStringList());
        QVERIFY(!loader.progress->isEmpty());
        // The last progress report counts all 300000 bytes.
        QCOMPARE(loader.progress->last().at(0).toLongLong(), qint64(served.size()));
    }
}

void TestUpdatesLoader::stalledServerEndsWithError()
{
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    // The server accepts the request and never answers, so only the 300 ms request timeout can end
    // it.
    server.script.enqueue(ScriptedHttpServer::Action::Stall);
    Intervals::setOverride(Intervals::updatesRequestTimeout, 300);
    RunningLoader loader(false, server.url(infoPath));
    loader.call([l = loader.loader] { l->checkUpdate(); });
    QVERIFY(loader.waitForAnswer(5000));
    QVERIFY2(loader.firstError().startsWith("Updates info loading error: "), qPrintable(loader.firstError()));
    // clearOverrides drops every override, the first-check one included. That one is set back to
    // 600000 so that loaders in later tests do not check on their own.
    Intervals::clearOverrides();
    Intervals::setOverride(Intervals::updatesFirstCheck, 600000);
}

QTEST_GUILESS_MAIN(TestUpdatesLoader)
#include "tst_updatesloader.moc"
