/*
 * Tests the program's start-up in TessaroRoot, its translation loading and the checksum check of
 * InstallerLauncher. Cases that need a fresh process run this same executable again as a child
 * with --start or --exit-for-update. main sees that argument and runs start-up with scripted
 * prompts, printing what was shown and whether debug logging is on, and the parent reads that from
 * the child's output. The settings store is first switched to the program's name and user scope,
 * so parent and child read the same stored installer name and checksum.
 */
#include "src/app/installerlauncher.h"
#include "src/app/singleinstanceguard.h"
#include "src/app/tessaroroot.h"
#include "src/core/abstractsettingsclass.h"
#include "src/core/tessarosettings.h"
#include "src/core/updatessettings.h"
#include "tests/support/childprocess.h"
#include "tests/support/scriptedprompts.h"
#include "tests/support/updatestestdata.h"

#include <QApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>
#include <QTimer>

#include <cstdio>

namespace {
void useProgramSettingsStore()
{
    AbstractSettingsClass::setApplicationName(QStringLiteral("Tessaro"));
    AbstractSettingsClass::setScope(QSettings::UserScope);
}

// Child mode: the program's start-up with scripted prompts; prints what was shown.
int runStart(int argc, char **argv, bool exitForUpdate)
{
    // Stays alive for the whole start-up, so its shownTexts() list holds everything start-up
    // showed.
    ScriptedPrompts prompts;
    if (exitForUpdate) {
        // Here the application object exists before start, so the single-shot timer can end the
        // event loop after 300 ms with installUpdateExitCode.
        new QApplication(argc, argv);
        QTimer::singleShot(300, [] { QCoreApplication::exit(TessaroRoot::installUpdateExitCode); });
    }
    const int code = TessaroRoot::start(argc, argv);
    for (const QString &line : prompts.shownTexts())
        std::printf("shown %s\n", qPrintable(line));
    // The parent checks this line to see what start-up did to debug logging.
    std::printf("debug %s\n", QLoggingCategory::defaultCategory()->isDebugEnabled() ? "on" : "off");
    // Flushed so the parent gets the lines however the process ends.
    std::fflush(stdout);
    return code;
}

// Writes an installer as the executable "setup.sh" in dir and returns its path.
QString writeInstaller(const QTemporaryDir &dir, const QByteArray &content)
{
    const QString path = dir.filePath(QStringLiteral("setup.sh"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(content);
    file.close();
    // Owner execute permission is added so the launcher can run the file.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

// The installer with one filler byte changed near its end, far past the first read of the file; it still runs
// and still leaves its mark, so only the checksum can keep it from being started.
QByteArray tamperedInstaller()
{
    QByteArray content = UpdatesTestData::installerScript();
    const int at = content.size() - 10;
    // Swapping between 'x' and 'y' changes the byte whatever it was before.
    content[at] = content.at(at) == 'x' ? 'y' : 'x';
    return content;
}

} // namespace

class TestTessaroRoot : public QObject
{
    Q_OBJECT

    QByteArray runChild(const QString &mode, int *exitCode)
    {
        // Runs this executable with one mode argument and returns its standard output. The exit
        // code is -1000 when the child is killed after 60 s and -999 when it crashed.
        ChildProcess child;
        child.start(QCoreApplication::applicationFilePath(), {mode});
        if (!child.waitForFinished(60000)) {
            child.kill();
            child.waitForFinished();
            *exitCode = -1000;
            return QByteArray();
        }
        *exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -999;
        return child.readAllStandardOutput();
    }

private slots:
    void initTestCase() { useProgramSettingsStore(); }

    void secondInstanceIsRefused()
    {
        // This process holds the single-instance guard, so the child's start-up must find another
        // instance running.
        SingleInstanceGuard running;
        QVERIFY(!running.isAnotherRunning());
        int exitCode = 0;
        const QByteArray out = runChild(QStringLiteral("--start"), &exitCode);
        QCOMPARE(exitCode, 255); // -1
        QVERIFY2(out.contains("shown Warning: The application is already running!\n"), out.constData());
        // Exactly one prompt is shown.
        QCOMPARE(out.count("shown "), 1);
        QVERIFY2(out.contains("debug on"), out.constData());
    }

    // Translation files are picked by locale prefix: two load for ru_RU, one for de_DE, none for
    // fr_FR or for a missing directory. Each call replaces what the previous one loaded, which the
    // untranslated strings show.
    void translationsAreFoundByPrefix()
    {
        const QString dir = QStringLiteral(TESSARO_BINARY_DIR "/tests/shell-translations/");
        TessaroSettings settings;
        settings.setLocale(QStringLiteral("ru_RU"));
        QCOMPARE(TessaroRoot::loadTranslations(settings, dir), 2);
        QCOMPARE(QCoreApplication::translate("tshellone", "Hello"), QStringLiteral("Привет"));
        QCOMPARE(QCoreApplication::translate("tshelltwo", "Hello"), QStringLiteral("Привет"));
        // Loading also sets the default locale and a UTF-8 codec for the locale.
        QCOMPARE(QLocale().name(), QStringLiteral("ru_RU"));
        QCOMPARE(QTextCodec::codecForLocale()->name(), QByteArray("UTF-8"));

        settings.setLocale(QStringLiteral("de_DE"));
        QCOMPARE(TessaroRoot::loadTranslations(settings, dir), 1);
        QCOMPARE(QCoreApplication::translate("tshellone", "Hello"), QStringLiteral("Hallo"));
        QCOMPARE(QCoreApplication::translate("tshelltwo", "Hello"), QStringLiteral("Hello"));

        settings.setLocale(QStringLiteral("fr_FR"));
        QCOMPARE(TessaroRoot::loadTranslations(settings, dir), 0);
        QCOMPARE(QCoreApplication::translate("tshellone", "Hello"), QStringLiteral("Hello"));
        QCOMPARE(TessaroRoot::loadTranslations(settings, dir + QStringLiteral("missing/")), 0);
    }

    // The checksum stored with the installer is a SHA-256, or a SHA-1 for an update entry that had none.
    void installerRunsOnlyWhenItsChecksumMatches_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::newRow("SHA-256") << QString::fromLatin1(UpdatesTestData::installerScriptSha256);
        QTest::newRow("SHA-1 of an old entry") << QString::fromLatin1(UpdatesTestData::installerScriptSha1);
    }

    void installerRunsOnlyWhenItsChecksumMatches()
    {
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString installer = writeInstaller(dir, UpdatesTestData::installerScript());
        // The same call returns whichever digest matches the expected value's length, here SHA-256
        // or SHA-1.
        QCOMPARE(InstallerLauncher::checksumOf(installer, expected), expected);

        // An empty path or a missing file gives NoFile, and an empty checksum never matches.
        QCOMPARE(InstallerLauncher::launch(QString(), expected), InstallerLauncher::Result::NoFile);
        QCOMPARE(InstallerLauncher::launch(dir.filePath("missing.sh"), expected), InstallerLauncher::Result::NoFile);
        QCOMPARE(InstallerLauncher::launch(installer, QString()), InstallerLauncher::Result::ChecksumMismatch);
        // A checksum of neither length names no algorithm, and never matches.
        QCOMPARE(InstallerLauncher::launch(installer, expected.left(32)), InstallerLauncher::Result::ChecksumMismatch);
        QCOMPARE(InstallerLauncher::launch(installer, expected + "00"), InstallerLauncher::Result::ChecksumMismatch);

        writeInstaller(dir, tamperedInstaller());
        // The short wait gives an installer that was started by mistake time to leave its marker
        // file.
        QCOMPARE(InstallerLauncher::launch(installer, expected), InstallerLauncher::Result::ChecksumMismatch);
        QTest::qWait(200);
        QVERIFY(!QFile::exists(dir.filePath("installed")));

        writeInstaller(dir, UpdatesTestData::installerScript());
        // Upper-case hex still matches, so the comparison ignores case.
        QCOMPARE(InstallerLauncher::launch(installer, expected.toUpper()), InstallerLauncher::Result::Started);
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(dir.filePath("installed")); }, 10000));
    }

    void exitCodeForUpdateStartsTheStoredInstaller_data()
    {
        QTest::addColumn<bool>("tampered");
        QTest::addColumn<QString>("checksum");
        const QString sha256 = QString::fromLatin1(UpdatesTestData::installerScriptSha256);
        const QString sha1 = QString::fromLatin1(UpdatesTestData::installerScriptSha1);
        QTest::newRow("matching") << false << sha256;
        QTest::newRow("tampered") << true << sha256;
        QTest::newRow("old entry, matching") << false << sha1;
        QTest::newRow("old entry, tampered") << true << sha1;
    }

    void exitCodeForUpdateStartsTheStoredInstaller()
    {
        QFETCH(bool, tampered);
        QFETCH(QString, checksum);
        QTemporaryDir dir;
        // The stored name and checksum are written in the parent and read by the child's start-up.
        const QString installer =
            writeInstaller(dir, tampered ? tamperedInstaller() : UpdatesTestData::installerScript());
        {
            UpdatesSettings settings;
            settings.setFilename(installer);
            settings.setChecksumm(checksum);
        }

        int exitCode = 0;
        runChild(QStringLiteral("--exit-for-update"), &exitCode);
        // The exit status is the same in every row. Only the installer's marker file tells a
        // matching file from a tampered one, and a shorter wait is enough to show that the marker
        // is absent.
        QCOMPARE(exitCode, 256 - 44);
        QCOMPARE(QTest::qWaitFor([&] { return QFile::exists(dir.filePath("installed")); }, tampered ? 500 : 10000),
                 !tampered);
    }
};

int main(int argc, char *argv[])
{
    // A single mode argument makes this process the child. childArgc of 1 keeps that argument away
    // from start.
    if (argc == 2 && (qstrcmp(argv[1], "--start") == 0 || qstrcmp(argv[1], "--exit-for-update") == 0)) {
        int childArgc = 1;
        return runStart(childArgc, argv, qstrcmp(argv[1], "--exit-for-update") == 0);
    }
    QApplication app(argc, argv);
    TestTessaroRoot test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tessaroroot.moc"
