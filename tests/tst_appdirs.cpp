#include "src/core/appdirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

// The program's folders in the layouts it runs from: the build tree (program at the top, its data and logs
// beside it), an installed prefix (program in bin/, data in share/tessaro/, logs in the user's data folder)
// and on Windows the installed folder (program and data together, with the installer's uninstall.exe) and the
// portable one. Each case lays out a small tree of real folders (and files, for names ending in ".exe") and
// asks for paths from its program folder.
class TestAppDirs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    QString m_userData;

    // The program's own folder in the user's data (XDG_DATA_HOME on Linux; on Windows the roaming AppData).
    static QString userDataFolder()
    {
        return QDir::fromNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    }

    QString make(const QString &relative)
    {
        const QString path = m_tmp.path() + QLatin1Char('/') + relative;
        const bool file = relative.endsWith(QLatin1String(".exe"));
        if (!QDir().mkpath(file ? QFileInfo(path).path() : path))
            qFatal("cannot create %s", qPrintable(path));
        if (file) {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                qFatal("cannot create %s", qPrintable(path));
        }
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_userData = make(QStringLiteral("home-data"));
        qputenv("XDG_DATA_HOME", m_userData.toUtf8());
        QCoreApplication::setOrganizationName(QStringLiteral("Norvanta"));
        QCoreApplication::setApplicationName(QStringLiteral("Tessaro"));
    }

    void layouts_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("translations");
        QTest::addColumn<QString>("logs");

        // Paths are relative to the scratch folder; "~" stands for the user's data folder of the program.
        QTest::newRow("build tree") << QStringList{"b1/translations"} << "b1" << false << "b1/translations"
                                    << "b1/logs/";
        QTest::newRow("build tree before the translations are built")
            << QStringList{"b2"} << "b2" << false << "b2/translations"
            << "b2/logs/";
#ifdef Q_OS_WIN
        QTest::newRow("installed") << QStringList{"w1/translations", "w1/uninstall.exe"} << "w1" << true
                                   << "w1/translations"
                                   << "~/logs/";
        QTest::newRow("portable") << QStringList{"w2/translations"} << "w2" << false << "w2/translations"
                                  << "w2/logs/";
        QTest::newRow("an uninstaller folder is no installed layout")
            << QStringList{"w3/uninstall.exe/x"} << "w3" << false << "w3/translations"
            << "w3/logs/";
        // The Linux layout means nothing on Windows.
        QTest::newRow("a share folder is no installed layout")
            << QStringList{"w4/bin", "w4/share/tessaro/translations"} << "w4/bin" << false << "w4/bin/translations"
            << "w4/bin/logs/";
#else
        QTest::newRow("installed") << QStringList{"p1/bin", "p1/share/tessaro/translations"} << "p1/bin" << true
                                   << "p1/share/tessaro/translations"
                                   << "~/logs/";
        QTest::newRow("installed without translations")
            << QStringList{"p2/bin", "p2/share/tessaro"} << "p2/bin" << true << "p2/bin/translations"
            << "~/logs/";
        QTest::newRow("installed, copies beside the program win")
            << QStringList{"p3/bin/translations", "p3/share/tessaro/translations"} << "p3/bin" << true
            << "p3/bin/translations"
            << "~/logs/";
        QTest::newRow("another program's share folder is no installed layout")
            << QStringList{"p4/bin", "p4/share/other/translations"} << "p4/bin" << false << "p4/bin/translations"
            << "p4/bin/logs/";
#endif
    }

    void layouts()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, program);
        QFETCH(bool, installed);
        QFETCH(QString, translations);
        QFETCH(QString, logs);
        for (const QString &folder : folders)
            make(folder);
        const QString appDir = m_tmp.path() + QLatin1Char('/') + program;
        auto expand = [this](QString path) {
            return path.startsWith(QLatin1Char('~')) ? path.replace(0, 1, userDataFolder())
                                                     : m_tmp.path() + QLatin1Char('/') + path;
        };

        QCOMPARE(AppDirs::isInstalled(appDir), installed);
        QCOMPARE(AppDirs::dataPath(QStringLiteral("translations"), appDir), expand(translations));
        QCOMPARE(AppDirs::logDir(appDir), expand(logs));
    }

    // A build tree whose folder the user may not write (a shared checkout) still gets its logs written.
    void readOnlyBuildTreeLogsToUserData()
    {
#ifdef Q_OS_WIN
        QSKIP("a Windows folder is made read-only by its access control list, which the test cannot change");
#else
        if (::geteuid() == 0)
            QSKIP("root writes into read-only folders");
#endif
        const QString appDir = make(QStringLiteral("ro"));
        QFile::setPermissions(appDir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QCOMPARE(AppDirs::logDir(appDir), userDataFolder() + QStringLiteral("/logs/"));
        QFile::setPermissions(appDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // The running program's own folder is the default.
    void defaultsToTheRunningProgram()
    {
        QCOMPARE(AppDirs::dataPath(QStringLiteral("translations")),
                 AppDirs::dataPath(QStringLiteral("translations"), QCoreApplication::applicationDirPath()));
        QCOMPARE(AppDirs::logDir(), QCoreApplication::applicationDirPath() + QStringLiteral("/logs/"));
    }
};

QTEST_GUILESS_MAIN(TestAppDirs)
#include "tst_appdirs.moc"
