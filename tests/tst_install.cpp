#include "tests/support/childprocess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The install rules the package is made from: the build is installed into a scratch prefix, as the package
// lays it out under /usr, and the installed programs are run from there.
class TestInstall : public QObject
{
    Q_OBJECT

    QTemporaryDir m_prefix;

    QString installed(const QString &relative) const { return m_prefix.path() + QLatin1Char('/') + relative; }

    static QByteArray run(const QString &program, const QStringList &arguments, int *exitCode)
    {
        ChildProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            *exitCode = -1000;
        } else {
            *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1001;
        }
        return process.readAll();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_prefix.isValid());
        int code = 0;
        const QByteArray out = run(QStringLiteral(CMAKE_COMMAND),
                                   {QStringLiteral("--install"), QStringLiteral(TESSARO_BINARY_DIR),
                                    QStringLiteral("--prefix"), m_prefix.path()},
                                   &code);
        QVERIFY2(code == 0, out.constData());
    }

    void files_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("executable");
        QTest::newRow("program") << "bin/tessaro" << true;
        QTest::newRow("command-line client") << "bin/tessaro-cli" << true;
        QTest::newRow("simulator") << "bin/tessaro-sim" << true;
        QTest::newRow("desktop entry") << "share/applications/tessaro.desktop" << false;
        QTest::newRow("scalable icon") << "share/icons/hicolor/scalable/apps/tessaro.svg" << false;
        QTest::newRow("data folder") << "share/tessaro" << true;
        QTest::newRow("bash completion") << "share/bash-completion/completions/tessaro-cli" << false;
        QTest::newRow("register lock folder") << "lib/tmpfiles.d/tessaro.conf" << false;
    }

    void files()
    {
        QFETCH(QString, path);
        QFETCH(bool, executable);
        const QFileInfo info(installed(path));
        QVERIFY2(info.exists(), qPrintable(path));
        QCOMPARE(info.isExecutable(), executable);
    }

    void icons_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%dx%d", size, size) << size;
    }

    void icons()
    {
        QFETCH(int, size);
        const QImage icon(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/tessaro.png").arg(size)));
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(icon.hasAlphaChannel());
    }

    void desktopEntryValidates()
    {
        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        QVERIFY2(!validator.isEmpty(), "desktop-file-validate is missing (scripts/install-deps.sh installs it)");
        int code = 0;
        const QByteArray out = run(validator, {installed(QStringLiteral("share/applications/tessaro.desktop"))}, &code);
        QVERIFY2(code == 0 && out.trimmed().isEmpty(), out.constData());
    }

    // Each page is gzipped, titled for its program, and the generated ones carry the program's own options.
    void manPages_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QByteArray>("mustHold");
        QTest::newRow("tessaro") << "tessaro" << QByteArray("Tessaro.conf");
        QTest::newRow("tessaro-cli") << "tessaro-cli" << QByteArray("--hosts");
        QTest::newRow("tessaro-sim") << "tessaro-sim" << QByteArray("--print-rnm");
    }

    void manPages()
    {
        QFETCH(QString, program);
        QFETCH(QByteArray, mustHold);
        int code = 0;
        const QByteArray page = run(QStringLiteral("gzip"),
                                    {QStringLiteral("-dc"), installed("share/man/man1/" + program + ".1.gz")}, &code);
        QCOMPARE(code, 0);
        QVERIFY2(page.contains(".TH " + program.toUpper().toUtf8() + ' '), page.left(300).constData());
        // roff writes a minus sign as \-
        QVERIFY2(page.contains(QByteArray(mustHold).replace("-", "\\-")), qPrintable(program));
    }

    // The client's page names every option and every exit status, and no section of it is empty.
    void cliManPageIsComplete()
    {
        int code = 0;
        const QByteArray page =
            run(QStringLiteral("gzip"), {QStringLiteral("-dc"), installed("share/man/man1/tessaro-cli.1.gz")}, &code);
        QCOMPARE(code, 0);
        for (const char *option : {"--tcp", "--serial", "--baud", "--password", "--password-file", "--json", "--quiet",
                                   "--yes", "--timeout", "--hosts", "--parallel", "--verbose", "--help", "--version",
                                   "TESSARO_TCP", "TESSARO_SERIAL", "TESSARO_PASSWORD"})
            QVERIFY2(page.contains(QByteArray(option).replace("-", "\\-")), option);
        for (const char *status : {".B 0", ".B 2", ".B 3", ".B 4", ".B 5"})
            QVERIFY2(page.contains(status), status);
        const QList<QByteArray> lines = page.split('\n');
        for (int i = 0; i + 1 < lines.size(); ++i)
            QVERIFY2(
                !(lines.at(i).startsWith(".SH") && (lines.at(i + 1).startsWith(".SH") || lines.at(i + 1).isEmpty())),
                lines.at(i).constData());
        QVERIFY(!lines.isEmpty() && !lines.last().startsWith(".SH"));
    }

    // The installed completion is made from the command table: it offers the words of the commands and the
    // options of the client and of the command typed.
    void bashCompletion_data()
    {
        QTest::addColumn<QString>("line"); // the words before the one being completed
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("notOffered");
        QTest::newRow("command") << ""
                                 << "" << QStringList{"state", "table", "factory-number", "help", "version"}
                                 << QStringList{"get"};
        QTest::newRow("second word") << "table"
                                     << "" << QStringList{"get", "set"} << QStringList{"state"};
        QTest::newRow("after an option and its value")
            << "--tcp 127.0.0.1:5000 fn"
            << "" << QStringList{"status", "unsent"} << QStringList{"127.0.0.1:5000"};
        QTest::newRow("command's options")
            << "table set 3 1 2"
            << "--" << QStringList{"--text", "--number", "--json"} << QStringList{"--preview"};
        QTest::newRow("global options") << ""
                                        << "--pass" << QStringList{"--password", "--password-file"}
                                        << QStringList{"--text"};
        QTest::newRow("help names commands") << "help"
                                             << "ca" << QStringList{"cash", "cashiers"} << QStringList();
    }
    void bashCompletion()
    {
        QFETCH(QString, line);
        QFETCH(QString, current);
        QFETCH(QStringList, offered);
        QFETCH(QStringList, notOffered);
        const QString script = installed(QStringLiteral("share/bash-completion/completions/tessaro-cli"));
        const QStringList words = QStringList{QStringLiteral("tessaro-cli")} +
                                  line.split(QLatin1Char(' '), Qt::SkipEmptyParts) + QStringList{current};
        QString program = QStringLiteral("source '%1'; COMP_WORDS=(").arg(script);
        for (const QString &word : words)
            program += QLatin1Char('\'') + word + QStringLiteral("' ");
        program +=
            QStringLiteral("); COMP_CWORD=%1; _tessaro_cli; printf '%s\\n' \"${COMPREPLY[@]}\"").arg(words.size() - 1);
        int code = 0;
        const QStringList reply = QString::fromUtf8(run(QStringLiteral("bash"), {QStringLiteral("-c"), program}, &code))
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(code, 0);
        for (const QString &word : offered)
            QVERIFY2(reply.contains(word), qPrintable(word + QStringLiteral(" in ") + reply.join(QLatin1Char(' '))));
        for (const QString &word : notOffered)
            QVERIFY2(!reply.contains(word), qPrintable(word + QStringLiteral(" in ") + reply.join(QLatin1Char(' '))));
    }

    // Every translation the build compiled is installed into the data folder the program reads.
    void translations()
    {
        const QStringList built =
            QDir(QStringLiteral(TESSARO_BINARY_DIR "/translations")).entryList({QStringLiteral("*.qm")}, QDir::Files);
        if (built.isEmpty())
            QSKIP("the build has no translations");
        for (const QString &name : built)
            QVERIFY2(QFileInfo::exists(installed("share/tessaro/translations/" + name)), qPrintable(name));
    }

    void installedToolsRun_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("mustHold");
        QTest::newRow("cli help") << "tessaro-cli" << QStringList{"help"} << QByteArray("--tcp");
        QTest::newRow("simulator help") << "tessaro-sim" << QStringList{"--help"} << QByteArray("--preset");
        QTest::newRow("simulator works") << "tessaro-sim" << QStringList{"--print-rnm", "7704211201"}
                                         << QByteArray("0000000001003142");
    }

    void installedToolsRun()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, mustHold);
        int code = 0;
        const QByteArray out = run(installed("bin/" + program), arguments, &code);
        QCOMPARE(code, 0);
        QVERIFY2(out.contains(mustHold), out.left(500).constData());
    }

    // The installed programs are position-independent in every build; built as the package is, they also carry
    // the rest of Debian's hardening (read-only relocations bound at start-up, fortified calls).
    void programsAreHardened()
    {
        QStringList arguments;
        if (!TESSARO_DEB_HARDENING)
            arguments << QStringLiteral("--pie-only");
        for (const char *program : {"tessaro", "tessaro-cli", "tessaro-sim"})
            arguments << installed(QStringLiteral("bin/") + QLatin1String(program));
        int code = 0;
        const QByteArray out = run(QStringLiteral(TESSARO_SOURCE_DIR "/scripts/check-hardening.sh"), arguments, &code);
        QVERIFY2(code == 0, out.constData());
        QCOMPARE(out.count("PIE: yes"), 3);
        if (TESSARO_DEB_HARDENING)
            QCOMPARE(out.count("BIND_NOW: yes"), 3);
    }

    // Installed, the program writes its logs into the user's data folder even where it could write beside
    // itself (as root, for one), and leaves its bin folder alone.
    void installedProgramLogsToUserData()
    {
        QTemporaryDir dataHome;
        QTemporaryDir configHome;
        QVERIFY(dataHome.isValid() && configHome.isValid());
        // The update check at start asks a local port that nothing listens on, not the update server.
        QVERIFY(QDir().mkpath(configHome.filePath(QStringLiteral("Norvanta"))));
        QFile settings(configHome.filePath(QStringLiteral("Norvanta/Tessaro.conf")));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[UPDATES]\nupdateInfoUrl=http://127.0.0.1:1/tessaro-update-info.json\n");
        settings.close();
        ChildProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(installed(QStringLiteral("bin/tessaro")), QStringList());
        QVERIFY(program.waitForStarted());

        // The daily file is named after the day the program started logging, which need not be today any
        // more when the test looks: any day's file will do.
        const QDir logs(dataHome.path() + QStringLiteral("/Norvanta/Tessaro/logs"));
        auto logStarted = [&logs] {
            const QStringList files = logs.entryList({QStringLiteral("????-??-??_Tessaro.log")}, QDir::Files);
            for (const QString &name : files) {
                QFile file(logs.filePath(name));
                if (file.open(QIODevice::ReadOnly) && file.readAll().contains("Start logging"))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(logStarted() || program.state() == QProcess::NotRunning, 30000);
        const bool running = program.state() == QProcess::Running;
        program.kill();
        program.waitForFinished();
        QVERIFY2(running, "the installed program ended at start");
        QVERIFY(logStarted());
        QVERIFY(!QFileInfo::exists(installed(QStringLiteral("bin/logs"))));
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
