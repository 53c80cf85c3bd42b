#include "src/abstractsettingsclass.h"
#include "src/installerlauncher.h"
#include "src/singleinstanceguard.h"
#include "src/tessaroroot.h"
#include "src/tessarosettings.h"
#include "src/updatessettings.h"
#include "tests/support/scriptedprompts.h"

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
    ScriptedPrompts prompts;
    if (exitForUpdate) {
        new QApplication(argc, argv);
        QTimer::singleShot(300, [] { QCoreApplication::exit(TessaroRoot::installUpdateExitCode); });
    }
    const int code = TessaroRoot::start(argc, argv);
    for (const QString &line : prompts.shownTexts())
        std::printf("shown %s\n", qPrintable(line));
    std::printf("debug %s\n", QLoggingCategory::defaultCategory()->isDebugEnabled() ? "on" : "off");
    std::fflush(stdout);
    return code;
}

QString writeScript(const QTemporaryDir &dir, const QByteArray &body)
{
    const QString path = dir.filePath(QStringLiteral("setup.sh"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n" + body + "\n");
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}
} // namespace

class TestTessaroRoot : public QObject
{
    Q_OBJECT

    QByteArray runChild(const QString &mode, int *exitCode)
    {
        QProcess child;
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
        SingleInstanceGuard running;
        QVERIFY(!running.isAnotherRunning());
        int exitCode = 0;
        const QByteArray out = runChild(QStringLiteral("--start"), &exitCode);
        QCOMPARE(exitCode, 255); // -1
        QVERIFY2(out.contains("shown Warning: The application is already running!\n"), out.constData());
        QCOMPARE(out.count("shown "), 1);
        QVERIFY2(out.contains("debug on"), out.constData());
    }

    void translationsAreFoundByPrefix()
    {
        const QString dir = QStringLiteral(TESSARO_BINARY_DIR "/tests/shell-translations/");
        TessaroSettings settings;
        settings.setLocale(QStringLiteral("ru_RU"));
        QCOMPARE(TessaroRoot::loadTranslations(settings, dir), 2);
        QCOMPARE(QCoreApplication::translate("tshellone", "Hello"), QStringLiteral("Привет"));
        QCOMPARE(QCoreApplication::translate("tshelltwo", "Hello"), QStringLiteral("Привет"));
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

    void installerRunsOnlyWhenItsChecksumMatches()
    {
        QTemporaryDir dir;
        const QString script = writeScript(dir, "touch ran");
        const QString sha1 = InstallerLauncher::sha1Of(script);
        QCOMPARE(sha1.size(), 40);

        QCOMPARE(InstallerLauncher::launch(QString(), sha1), InstallerLauncher::Result::NoFile);
        QCOMPARE(InstallerLauncher::launch(dir.filePath("missing.sh"), sha1), InstallerLauncher::Result::NoFile);
        QCOMPARE(InstallerLauncher::launch(script, QString()), InstallerLauncher::Result::ChecksumMismatch);

        writeScript(dir, "touch ran # changed after the download");
        QCOMPARE(InstallerLauncher::launch(script, sha1), InstallerLauncher::Result::ChecksumMismatch);
        QTest::qWait(200);
        QVERIFY(!QFile::exists(dir.filePath("ran")));

        writeScript(dir, "touch ran");
        QCOMPARE(InstallerLauncher::launch(script, sha1.toUpper()), InstallerLauncher::Result::Started);
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(dir.filePath("ran")); }, 10000));
    }

    void exitCodeForUpdateStartsTheStoredInstaller_data()
    {
        QTest::addColumn<bool>("tampered");
        QTest::newRow("matching") << false;
        QTest::newRow("tampered") << true;
    }

    void exitCodeForUpdateStartsTheStoredInstaller()
    {
        QFETCH(bool, tampered);
        QTemporaryDir dir;
        const QString script = writeScript(dir, "touch ran");
        {
            UpdatesSettings settings;
            settings.setFilename(script);
            settings.setChecksumm(InstallerLauncher::sha1Of(script));
        }
        if (tampered)
            writeScript(dir, "touch ran; echo tampered");

        int exitCode = 0;
        runChild(QStringLiteral("--exit-for-update"), &exitCode);
        QCOMPARE(exitCode, 256 - 44);
        QCOMPARE(QTest::qWaitFor([&] { return QFile::exists(dir.filePath("ran")); }, tampered ? 500 : 10000),
                 !tampered);
    }
};

int main(int argc, char *argv[])
{
    if (argc == 2 && (qstrcmp(argv[1], "--start") == 0 || qstrcmp(argv[1], "--exit-for-update") == 0)) {
        int childArgc = 1;
        return runStart(childArgc, argv, qstrcmp(argv[1], "--exit-for-update") == 0);
    }
    QApplication app(argc, argv);
    TestTessaroRoot test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tessaroroot.moc"
