// The conventions every tessaro-cli command shares, through the real binary against simulator processes:
// exit statuses, help and version, "-" for standard input, "--", the link and password from the environment or
// a file, confirmation of what cannot be undone, errors on stderr under --json, --quiet, and link failures
// that keep their reason.
#include "src/core/tessarosettings.h"
#include "tests/support/clirun.h"
#include "tests/support/registersimulator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>
#endif

namespace {

// A loopback port that nobody listens on.
QString deadAddress()
{
    // Port 0 lets the system pick a free port; the server closes when the function returns, so the
    // returned port has no listener.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
}

// What the simulator's trace must show: Nothing means zero frames from the host, Something at
// least one, and Either is not checked.
enum Sent { Nothing, Something, Either };

} // namespace

// Needed so Sent can be a QTest data column.
Q_DECLARE_METATYPE(Sent)

class TestCliConventions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The texts checked here are the Russian ones: the client reads the configurator's language.
        TessaroSettings().setLocale(QStringLiteral("ru_RU"));
        // Every row launches this binary, so a missing build fails once here with its path.
        QVERIFY2(QFile::exists(CliRun::program()), qPrintable(CliRun::program()));
    }

    // In the arguments and the environment: @SIM the simulator's address, @DEAD a port nobody listens on, @SILENT
    // a listener that never answers, @BIG a file over the size limit, @PW a file holding the password 4711.
    // Expected output: a text stdout (or stderr) must hold; "^$" an empty stdout.
    void conventions_data()
    {
        // simArgs go to the simulator; args and environment go to the client after placeholder
        // substitution, and input is fed to its standard input.
        QTest::addColumn<QStringList>("simArgs");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::addColumn<Sent>("sent");
        const QStringList none;
        const QStringList sim{"--tcp", "@SIM"};
        // The same as sim plus --json, for rows whose stdout is parsed as a JSON object.
        const QStringList simJson{"--tcp", "@SIM", "--json"};

        // Help and version; nothing to do is exit 2.
        QTest::newRow("no arguments") << none << none << none << QByteArray() << 2 << "^$"
                                      << "Команды:" << Nothing;
        // TESSARO_VERSION is joined to the literal at build time, so the expected text follows the
        // build's version.
        QTest::newRow("--version") << none << QStringList{"--version"} << none << QByteArray() << 0
                                   << "tessaro-cli " TESSARO_VERSION << QString() << Nothing;
        QTest::newRow("version") << none << QStringList{"version"} << none << QByteArray() << 0
                                 << "tessaro-cli " TESSARO_VERSION << QString() << Nothing;
        QTest::newRow("-h") << none << QStringList{"-h"} << none << QByteArray() << 0 << "--password-file" << QString()
                            << Nothing;
        // --help after a command prints that command's help instead of running it, so no simulator
        // is contacted.
        QTest::newRow("--help after a command") << none << QStringList{"table", "set", "--help"} << none << QByteArray()
                                                << 0 << "tessaro-cli table set" << QString() << Nothing;
        QTest::newRow("help with a command's arguments")
            << none << QStringList{"help", "report", "x"} << none << QByteArray() << 0 << "tessaro-cli report"
            << QString() << Nothing;
        QTest::newRow("help of a family") << none << QStringList{"help", "cash"} << none << QByteArray() << 0
                                          << "tessaro-cli cash totals" << QString() << Nothing;
        QTest::newRow("help as JSON") << none << QStringList{"--json", "help", "state"} << none << QByteArray() << 0
                                      << "\"name\":\"state\"" << QString() << Nothing;
        // An unknown command name is an error, exit 2, and stderr names the command.
        QTest::newRow("help of no command")
            << none << QStringList{"help", "reboot"} << none << QByteArray() << 2 << "^$"
            << "reboot" << Nothing;

        // "-" reads standard input; every file is checked whole before anything is sent.
        QTest::newRow("settings from standard input")
            << none << simJson + QStringList{"ofd", "set", "-"} << none << QByteArray("{\"port\": 7001}") << 0
            << "\"port\":7001" << QString() << Something;
        // Duplicate keys are refused although standard JSON parsing would keep one of them; the
        // message names the key.
        QTest::newRow("key given twice") << none << simJson + QStringList{"ofd", "set", "-"} << none
                                         << QByteArray("{\"port\": 7001, \"port\": 7002}") << 2 << "\"exit\":2"
                                         << "\"port\"" << Nothing;
        QTest::newRow("receipt kind given twice") << none << sim + QStringList{"receipt", "-"} << none
                                                  << QByteArray("{\"kind\": 1, \"kind\": 2}") << 2 << "^$"
                                                  << "\"kind\"" << Nothing;
        QTest::newRow("array instead of an object")
            << none << sim + QStringList{"network", "set", "-"} << none << QByteArray("[{\"port\": 7001}]") << 2 << "^$"
            << "массив" << Nothing;
        // @BIG is just over 1 MiB (see conventions), so it is refused by size before it is parsed.
        QTest::newRow("oversized file") << none << sim + QStringList{"ofd", "set", "@BIG"} << none << QByteArray() << 2
                                        << "^$"
                                        << "1024 КиБ" << Nothing;

        // "--" ends the options: a value after it may start with "--".
        QTest::newRow("value after --") << none << simJson + QStringList{"table", "set",    "3",  "1",
                                                                         "2",     "--text", "--", "--Иванов--"}
                                        << none << QByteArray() << 0 << "\"value\":\"--Иванов--\"" << QString()
                                        << Something;
        QTest::newRow("-- before the command") << none << QStringList{"--tcp", "@SIM", "--", "timezone", "get"} << none
                                               << QByteArray() << 0 << "UTC+" << QString() << Something;
        // After "--", "--json" is no longer an option and becomes an extra argument, so the
        // command is refused.
        QTest::newRow("option after --") << none << QStringList{"--tcp", "@SIM", "--", "timezone", "get", "--json"}
                                         << none << QByteArray() << 2 << "^$"
                                         << "--json" << Nothing;

        // The link and the password from the environment or a file.
        QTest::newRow("link from TESSARO_TCP")
            << none << QStringList{"--json", "timezone", "get"} << QStringList{"TESSARO_TCP=@SIM"} << QByteArray() << 0
            << "\"offset\"" << QString() << Something;
        // The option wins over the environment: TESSARO_TCP points at a dead port, yet the command
        // succeeds against the simulator.
        QTest::newRow("--tcp before TESSARO_TCP")
            << none << QStringList{"--tcp", "@SIM", "timezone", "get"} << QStringList{"TESSARO_TCP=@DEAD"}
            << QByteArray() << 0 << "UTC+" << QString() << Something;
        QTest::newRow("malformed TESSARO_TCP")
            << none << QStringList{"state"} << QStringList{"TESSARO_TCP=register-without-port"} << QByteArray() << 2
            << "^$"
            << "TESSARO_TCP" << Nothing;
        // Two link variables at once are refused, and the message names the second one.
        QTest::newRow("both link variables")
            << none << QStringList{"state"} << QStringList{"TESSARO_TCP=@SIM", "TESSARO_SERIAL=/dev/null"}
            << QByteArray() << 2 << "^$"
            << "TESSARO_SERIAL" << Nothing;
        // The simulator demands password 4711; the file holds it with a trailing newline, which
        // has to be ignored for the command to succeed.
        QTest::newRow("password file") << QStringList{"--password", "4711"}
                                       << sim + QStringList{"--password-file", "@PW", "timezone", "get"} << none
                                       << QByteArray() << 0 << "UTC+" << QString() << Something;
        QTest::newRow("password from standard input")
            << QStringList{"--password", "4711"} << sim + QStringList{"--password-file", "-", "timezone", "get"} << none
            << QByteArray("4711\n") << 0 << "UTC+" << QString() << Something;
        // The file wins over TESSARO_PASSWORD: 58 would be the wrong password.
        QTest::newRow("password file before TESSARO_PASSWORD")
            << QStringList{"--password", "4711"} << sim + QStringList{"--password-file", "@PW", "timezone", "get"}
            << QStringList{"TESSARO_PASSWORD=58"} << QByteArray() << 0 << "UTC+" << QString() << Something;
        // The option and the file together are refused before connecting, even though the two
        // passwords agree.
        QTest::newRow("password option and file")
            << none << sim + QStringList{"--password", "4711", "--password-file", "@PW", "state"} << none
            << QByteArray() << 2 << "^$"
            << "--password-file" << Nothing;

        // What cannot be undone is refused without --yes when nobody at a terminal can be asked.
        QTest::newRow("factory number without --yes")
            << none << sim + QStringList{"factory-number", "set", "12345678"} << none << QByteArray("y\n") << 2 << "^$"
            << "--yes" << Nothing;
        QTest::newRow("FN archive close without --yes")
            << QStringList{"--preset", "registered"} << simJson + QStringList{"report", "fn-close"} << none
            << QByteArray() << 2 << "\"exit\":2"
            << "--yes" << Nothing;
        // With --yes the command is sent; the register refuses it with exit 4, and its code
        // appears in the JSON.
        QTest::newRow("factory number with --yes")
            << none << simJson + QStringList{"--yes", "factory-number", "set", "12345678"} << none << QByteArray() << 4
            << "\"code\":\"0x" << QString() << Something;
        // Irreversible commands need --yes; an X report does not and succeeds straight away.
        QTest::newRow("X report needs no confirmation")
            << QStringList{"--preset", "shift-open"} << sim + QStringList{"report", "x"} << none << QByteArray() << 0
            << "выполнено" << QString() << Something;

        // Output: a failure under --json is on stderr as well; --quiet prints nothing on success.
        QTest::newRow("--json failure also on stderr")
            << none << simJson + QStringList{"timezone", "set", "13"} << none << QByteArray() << 2 << "\"exit\":2"
            << "Ошибка" << Nothing;
        // The simulator refuses this command; stdout carries the register's text, stderr its code.
        QTest::newRow("--json refusal also on stderr")
            << QStringList{"--refuse", "d1=13"} << simJson + QStringList{"timezone", "set", "5"} << none << QByteArray()
            << 4 << "\"registerText\""
            << "0x13" << Something;
        QTest::newRow("--quiet success") << none << sim + QStringList{"--quiet", "timezone", "set", "5"} << none
                                         << QByteArray() << 0 << "^$" << QString() << Something;
        // --quiet keeps stdout empty even on failure, but the error still goes to stderr.
        QTest::newRow("--quiet failure") << QStringList{"--refuse", "d1=13"}
                                         << sim + QStringList{"--quiet", "timezone", "set", "5"} << none << QByteArray()
                                         << 4 << "^$"
                                         << "0x13" << Something;

        // Link failures keep their reason.
        QTest::newRow("connection refused")
            << none << QStringList{"--json", "--tcp", "@DEAD", "state"} << none << QByteArray() << 3
            << "\"linkError\":\"connectionRefused\"" << QString() << Either;
        QTest::newRow("name not found") << none
                                        << QStringList{"--json", "--tcp", "no-such-register.invalid:5000", "state"}
                                        << none << QByteArray() << 3 << "\"linkError\":\"hostNotFound\"" << QString()
                                        << Either;
        // --timeout 2 bounds the wait on a listener that accepts and never replies.
        QTest::newRow("register that never answers")
            << none << QStringList{"--json", "--timeout", "2", "--tcp", "@SILENT", "state"} << none << QByteArray() << 3
            << "\"linkError\":\"noAnswer\"" << QString() << Either;
        // The simulator is told to stall, so it starts answering without finishing within the
        // three-second timeout.
        QTest::newRow("register that answers but does not finish")
            << QStringList{"--stall", "46"} << simJson + QStringList{"--timeout", "3", "table", "get", "3", "1", "1"}
            << none << QByteArray() << 3 << "\"linkError\":\"notFinished\"" << QString() << Something;
    }
    // Each row runs its own simulator with its own trace, plus a silent listener, a dead port and
    // two files, then the client once.
    void conventions()
    {
        QFETCH(QStringList, simArgs);
        QFETCH(QStringList, args);
        QFETCH(QStringList, environment);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(Sent, sent);

        QTemporaryDir dir;
        const QString trace = dir.filePath(QStringLiteral("trace.jsonl"));
        // The trace comes first and the row's simulator options after it.
        RegisterSimulator sim(QStringList{QStringLiteral("--trace"), trace} + simArgs);
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        // The system completes the connection from its listen backlog; nextPendingConnection is
        // never called and nothing is written.
        QTcpServer silent; // accepts the connection (the system does) and never answers
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        const QString big = dir.filePath(QStringLiteral("big.json"));
        const QString password = dir.filePath(QStringLiteral("password"));
        {
            QFile file(big);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 1024 × 1024 bytes of 'x' plus the wrapping JSON, so the file is slightly over the
            // 1024 КиБ limit.
            file.write("{\"prefix\": \"" + QByteArray(1024 * 1024, 'x') + "\"}");
            QFile pw(password);
            QVERIFY(pw.open(QIODevice::WriteOnly));
            pw.write("4711\n");
        }
        // Taken once per row, so @DEAD expands to the same port in the arguments and in the
        // environment.
        const QString dead = deadAddress();
        // The list is taken by value and a substituted copy is returned, so the QFETCHed originals
        // stay unchanged.
        const auto fill = [&](QStringList list) {
            for (QString &item : list) {
                item.replace(QLatin1String("@SIM"), QStringLiteral("127.0.0.1:%1").arg(sim.port()));
                item.replace(QLatin1String("@DEAD"), dead);
                item.replace(QLatin1String("@SILENT"), QStringLiteral("127.0.0.1:%1").arg(silent.serverPort()));
                item.replace(QLatin1String("@BIG"), big);
                item.replace(QLatin1String("@PW"), password);
            }
            return list;
        };

        // The third element names a terminal; an empty string means none, which is why the
        // confirmation rows are refused here.
        const CliRun run = CliRun::run(fill(args), {fill(environment), input, QString()});
        // Printed with every failure so both streams can be seen.
        const QString shown = QStringLiteral("exit %1\nstdout: %2\nstderr: %3").arg(run.exitCode).arg(run.out, run.err);
        QVERIFY2(run.exitCode == exitCode, qPrintable(shown));
        // "^$" is the marker for an empty stdout; any other text only has to appear in it.
        if (out == QLatin1String("^$"))
            QVERIFY2(run.out.isEmpty(), qPrintable(shown));
        else
            QVERIFY2(run.out.contains(out), qPrintable(shown));
        // An empty expected stderr is contained in any string, so such rows do not check stderr.
        QVERIFY2(run.err.contains(err), qPrintable(shown));
        // Under --json stdout is one JSON object and nothing else.
        if (args.contains(QStringLiteral("--json")) && !args.contains(QStringLiteral("--")))
            QVERIFY2(!run.json.isEmpty() && run.out.trimmed().count(QLatin1Char('\n')) == 0, qPrintable(shown));
        // Stopped before counting, so the trace holds every frame the client sent.
        sim.stop();
        // Either skips the check: the link failures do not depend on this simulator's trace.
        if (sent == Nothing)
            QCOMPARE(RegisterSimulator::framesFromHost(trace), 0);
        else if (sent == Something)
            QVERIFY(RegisterSimulator::framesFromHost(trace) > 0);
    }

    // A fleet run parses the command once for each register: standard input, which can be read once, reaches
    // every one of them.
    void fleetTakesStandardInputForEveryRegister()
    {
        // Two default simulators on their own ports, one per line of the hosts file.
        RegisterSimulator first;
        RegisterSimulator second;
        QVERIFY(first.isRunning() && second.isRunning());
        QTemporaryDir dir;
        const QString hosts = dir.filePath(QStringLiteral("hosts.txt"));
        QFile file(hosts);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One address per line, the form read by --hosts.
        file.write(QStringLiteral("127.0.0.1:%1\n127.0.0.1:%2\n").arg(first.port()).arg(second.port()).toUtf8());
        file.close();
        // The JSON arrives once on standard input, yet each register must get port 7123.
        const CliRun run = CliRun::run({QStringLiteral("--hosts"), hosts, QStringLiteral("--json"),
                                        QStringLiteral("ofd"), QStringLiteral("set"), QStringLiteral("-")},
                                       {{}, QByteArray("{\"port\": 7123}"), QString()});
        QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        // One JSON line per register, then the summary.
        const QStringList lines = run.out.trimmed().split(QLatin1Char('\n'));
        // Two register lines and the summary line.
        QCOMPARE(lines.size(), 3);
        // Each register line's output object must echo the port sent to it.
        for (const QString &line : lines.mid(0, 2))
            QCOMPARE(QJsonDocument::fromJson(line.toUtf8())
                         .object()
                         .value(QStringLiteral("output"))
                         .toObject()
                         .value(QStringLiteral("port"))
                         .toInt(),
                     7123);
    }

    // At a terminal the client asks before what cannot be undone and does it only on a yes.
    void confirmationAtATerminal_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("sent");
        // Any answer other than a yes refuses with exit 2 and sends nothing.
        QTest::newRow("no") << QByteArray("n\n") << 2 << false;
        QTest::newRow("empty answer") << QByteArray("\n") << 2 << false;
        // The simulator's factory number is set already: the register refuses, so the command was sent.
        QTest::newRow("yes") << QByteArray("y\n") << 4 << true;
    }
    void confirmationAtATerminal()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, exitCode);
        QFETCH(bool, sent);
#ifdef Q_OS_WIN
        // openpty exists only on Unix-like systems, so this test is skipped on Windows.
        QSKIP("the terminal is played by a pseudo-terminal, which Windows has not");
#else
        QTemporaryDir dir;
        const QString trace = dir.filePath(QStringLiteral("trace.jsonl"));
        RegisterSimulator sim({QStringLiteral("--trace"), trace});
        QVERIFY(sim.isRunning());
        int master = -1;
        int slave = -1;
        char name[128] = {};
        // The client gets the slave side by its name; the test writes the answer on the master
        // side.
        QVERIFY(::openpty(&master, &slave, name, nullptr, nullptr) == 0);
        // Closes both descriptors whenever this scope ends, including early returns from failed
        // QVERIFYs.
        const auto closeBoth = qScopeGuard([&] {
            ::close(master);
            ::close(slave);
        });
        // The line is typed before the client reads it: the terminal keeps it.
        QCOMPARE(::write(master, answer.constData(), size_t(answer.size())), ssize_t(answer.size()));
        // Without --yes the client has to ask at the terminal it is given.
        const CliRun run =
            CliRun::run({QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:%1").arg(sim.port()),
                         QStringLiteral("factory-number"), QStringLiteral("set"), QStringLiteral("12345678")},
                        {{}, QByteArray(), QString::fromLatin1(name)});
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
        // The prompt goes to stderr whatever the answer is.
        QVERIFY2(run.err.contains(QStringLiteral("[y/N]")), qPrintable(run.err));
        sim.stop();
        // Frames from the host are what show whether the confirmation let the command through.
        QCOMPARE(RegisterSimulator::framesFromHost(trace) > 0, sent);
#endif
    }
};

// No GUI application object is needed: every slot runs processes and sockets.
QTEST_GUILESS_MAIN(TestCliConventions)
#include "tst_cliconventions.moc"
