// tessaro-cli as a process against tessaro-sim processes: exit statuses, JSON, refusals, bad input that sends
// nothing, the saved link settings, and fleet runs with a register that is not there.
#include "src/core/frportsettings.h"
#include "src/core/registerlock.h"
#include "src/core/tessarosettings.h"
#include "src/protocol/frcommandscontroller.h"
#include "tests/support/childprocess.h"
#include "tests/support/clirun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The path is fixed when the tests are compiled: the TESSARO_BINARY_DIR macro and the literal
// after it join into one string, so the CLI is always taken from the build tree.
QString cliPath()
{
    return QStringLiteral(TESSARO_BINARY_DIR "/cli/tessaro-cli");
}

// A non-empty TESSARO_SIM points the tests at another simulator binary; an unset or empty variable
// falls back to the one in the build tree.
QString simPath()
{
    const QString fromEnvironment = qEnvironmentVariable("TESSARO_SIM");
    return fromEnvironment.isEmpty() ? QStringLiteral(TESSARO_BINARY_DIR "/simulator/tessaro-sim") : fromEnvironment;
}

// One simulator process on a loopback port, with its frame trace.
class Sim
{
public:
    // Port 0 lets the system pick a free loopback port, and the simulator reports the port it got
    // on a line starting with "tcp ". If the simulator does not start, or prints no such line
    // before a 5 s wait times out, the address stays empty, and tests check for that with
    // isEmpty().
    explicit Sim(const QStringList &extra = {})
    {
        // The trace lives in the temporary directory. m_dir is declared before m_process, so it is
        // destroyed after the process and the trace remains readable while the simulator runs.
        m_trace = m_dir.filePath(QStringLiteral("trace.jsonl"));
        m_process.setProgram(simPath());
        m_process.setArguments(
            QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--trace"), m_trace} +
            extra);
        m_process.start();
        if (!m_process.waitForStarted(5000))
            return;
        // waitForReadyRead returns false on a timeout. The canReadLine() term still lets lines
        // that are already buffered be read. A chunk that ends in the middle of a line only loops
        // back to wait for the rest.
        while (m_process.waitForReadyRead(5000) || m_process.canReadLine()) {
            if (!m_process.canReadLine())
                continue;
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (line.startsWith(QLatin1String("tcp "))) {
                m_address = line.mid(4);
                break;
            }
        }
    }
    // The simulator is stopped before the members, including the temporary directory with its
    // trace, are destroyed.
    ~Sim() { stop(); }

    // The address has the form "host:port", or is empty when the simulator never reported one.
    QString address() const { return m_address; }

    // Ends the simulator (its trace is complete then) and returns the frames the host sent it.
    int framesIn()
    {
        // After this call the simulator is gone, so framesIn must be the last thing done with a
        // Sim. Any later CLI run against it would find no register.
        stop();
        QFile file(m_trace);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        int count = 0;
        // The trailing newline gives a last empty element. Empty or non-JSON lines parse to an
        // empty object with no "dir", so they are not counted. Only lines whose "dir" is exactly
        // "in" are counted.
        for (const QByteArray &line : file.readAll().split('\n'))
            if (QJsonDocument::fromJson(line).object().value(QStringLiteral("dir")).toString() == QLatin1String("in"))
                ++count;
        return count;
    }

private:
    void stop() { m_process.stop(); }

    // This is the temporary directory for the trace, deleted with the Sim.
    QTemporaryDir m_dir;
    QString m_trace;
    // This holds "host:port" as printed by the simulator; tests split it at the last colon.
    QString m_address;
    ChildProcess m_process;
};

using Run = CliRun;

// The password goes to the child through TESSARO_PASSWORD, not as an argument. An empty password
// adds no variable at all, so the CLI falls back on its own sources.
Run runCli(const QStringList &args, const QString &password = QString())
{
    CliRun::Input input;
    if (!password.isEmpty())
        input.environment << QStringLiteral("TESSARO_PASSWORD=") + password;
    return CliRun::run(args, input);
}

// The drawer's cash in kopecks, as `cash totals` reads it; -1 when it cannot be read.
qint64 drawer(const QString &address)
{
    // The command runs with --json, so the "cash" value is read from the parsed output.
    const Run run = runCli(
        {QStringLiteral("--tcp"), address, QStringLiteral("--json"), QStringLiteral("cash"), QStringLiteral("totals")});
    // Any failed run returns -1, and callers check for >= 0 before they compare amounts.
    if (run.exitCode != 0)
        return -1;
    // The amount comes as a decimal string and is turned into kopecks: "123.45" becomes 12345.
    // qRound64 rounds, so 123.45 * 100, which is slightly below 12345 in floating point, does not
    // drop a kopeck the way truncation would.
    return qRound64(run.json.value(QStringLiteral("cash")).toString().toDouble() * 100);
}

// A loopback port that nobody listens on.
QString deadAddress()
{
    // Listening on port 0 gets a free port from the system. The server is destroyed on return,
    // which closes the port, so the address names a port with no listener.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
}

// This is the common prefix for runs against one simulator. --json is included so each result can
// be read from run.json.
QStringList tcp(const Sim &sim)
{
    return {QStringLiteral("--tcp"), sim.address(), QStringLiteral("--json")};
}

} // namespace

// Each slot starts its own simulators, so registers do not carry state from one slot to the next.
// TessaroSettings and FrPortSettings are written here in the same settings the CLI processes read.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    // This runs once before every other slot. The locale has to be set before any CLI process
    // starts, because the expected messages below are compared in Russian.
    void initTestCase()
    {
        // The texts checked here are the Russian ones: the client reads the configurator's language.
        TessaroSettings().setLocale(QStringLiteral("ru_RU"));
        // The message is the path itself, so a failure names the missing binary.
        QVERIFY2(QFile::exists(cliPath()), qPrintable(cliPath()));
        QVERIFY2(QFile::exists(simPath()), qPrintable(simPath()));
    }

    // Each row pairs a simulator preset with the fiscal and shift flags that "state" must report
    // for it.
    void state_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<bool>("fiscal");
        QTest::addColumn<bool>("shiftOpen");
        QTest::newRow("fresh") << "fresh" << false << false;
        QTest::newRow("shift open") << "shift-open" << true << true;
    }
    void state()
    {
        QFETCH(QString, preset);
        QFETCH(bool, fiscal);
        QFETCH(bool, shiftOpen);
        // An empty address means the simulator did not start or did not report its port. The slot
        // stops here instead of running the CLI against nothing.
        Sim sim({QStringLiteral("--preset"), preset});
        QVERIFY(!sim.address().isEmpty());
        const Run run = runCli(tcp(sim) << QStringLiteral("state"));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.json.value(QStringLiteral("ok")).toBool(), true);
        // Each expected key is checked on its own, and its name is the failure message, so a
        // missing field is named.
        for (const char *key : {"factoryNumber", "mode", "fiscal", "shiftOpen", "deviceName", "softwareVersion",
                                "dateTime", "fnNumber", "fnPhase"})
            QVERIFY2(run.json.contains(QLatin1String(key)), key);
        QCOMPARE(run.json.value(QStringLiteral("fiscal")).toBool(), fiscal);
        QCOMPARE(run.json.value(QStringLiteral("shiftOpen")).toBool(), shiftOpen);
        // A fiscalised register's FN is in its fiscal phase; a fresh one's is ready for it.
        QCOMPARE(run.json.value(QStringLiteral("fnPhase")).toInt(), fiscal ? 3 : 1);
        // The FN number and device name only have to be present and non-empty. Their exact values
        // are not checked.
        QVERIFY(!run.json.value(QStringLiteral("fnNumber")).toString().isEmpty());
        QVERIFY(!run.json.value(QStringLiteral("deviceName")).toString().isEmpty());
        // Major, minor and build, as the service state page shows the simulator's version.
        QCOMPARE(run.json.value(QStringLiteral("softwareVersion")).toString(), QStringLiteral("3.5.1042"));
        // Any ISO 8601 date and time is accepted; only its validity is checked.
        QVERIFY(QDateTime::fromString(run.json.value(QStringLiteral("dateTime")).toString(), Qt::ISODate).isValid());
    }

    // What is written comes back the same, in each value form, and the register keeps it.
    void tableRoundTrip_data()
    {
        // A cell is given as three numbers: table, row and field.
        QTest::addColumn<QStringList>("cell");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("extra");
        // The expected value is compared as a QJsonValue, so its JSON type matters as well as its
        // content.
        QTest::addColumn<QJsonValue>("readBack");
        // This cyrillic text must survive the trip through the register unchanged.
        QTest::newRow("text") << QStringList{"3", "2", "2"} << "--text" << QStringLiteral("Петров П.П.")
                              << QStringList() << QJsonValue(QStringLiteral("Петров П.П."));
        // --width 2 writes the number into two bytes. It must read back as the JSON number 42, not
        // the string "42".
        QTest::newRow("number, two bytes") << QStringList{"3", "2", "1"} << "--number"
                                           << "42" << QStringList{"--width", "2"} << QJsonValue(42);
        // A hex value reads back as the same lowercase digits, in a string.
        QTest::newRow("hex") << QStringList{"7", "1", "1"} << "--hex"
                             << "8f8e" << QStringList() << QJsonValue(QStringLiteral("8f8e"));
    }
    // Set and get share the cell and the form flag. The register is the only place the value is
    // kept between the two CLI processes.
    void tableRoundTrip()
    {
        QFETCH(QStringList, cell);
        QFETCH(QString, form);
        QFETCH(QString, value);
        QFETCH(QStringList, extra);
        QFETCH(QJsonValue, readBack);
        Sim sim;
        // The argument order is cell, value, value form, then any extra options such as --width.
        const Run set =
            runCli(tcp(sim) << QStringLiteral("table") << QStringLiteral("set") << cell << value << form << extra);
        QCOMPARE(set.exitCode, 0);
        const Run get = runCli(tcp(sim) << QStringLiteral("table") << QStringLiteral("get") << cell << form);
        QCOMPARE(get.exitCode, 0);
        QCOMPARE(get.json.value(QStringLiteral("value")), readBack);
    }

    // The password 4711 is written into field 1 of row 1 of table 3 and a name into field 2.
    // "cashiers" must show the name but never the password digits.
    void cashiersMaskPasswords()
    {
        Sim sim;
        QCOMPARE(runCli(tcp(sim) << "table"
                                 << "set"
                                 << "3"
                                 << "1"
                                 << "1"
                                 << "4711"
                                 << "--number")
                     .exitCode,
                 0);
        QCOMPARE(runCli(tcp(sim) << "table"
                                 << "set"
                                 << "3"
                                 << "1"
                                 << "2"
                                 << "Кассир 1"
                                 << "--text")
                     .exitCode,
                 0);
        const Run run = runCli(tcp(sim) << QStringLiteral("cashiers"));
        QCOMPARE(run.exitCode, 0);
        const QJsonArray cashiers = run.json.value(QStringLiteral("cashiers")).toArray();
        // The register answers with 17 cashier rows, and the first one is the row written above.
        QCOMPARE(cashiers.size(), 17);
        const QJsonObject first = cashiers.at(0).toObject();
        QCOMPARE(first.value(QStringLiteral("name")).toString(), QStringLiteral("Кассир 1"));
        QCOMPARE(first.value(QStringLiteral("password")).toString(), QStringLiteral("****"));
        // The check covers the whole of stdout, not only the password field, so the digits may not
        // appear anywhere.
        QVERIFY(!run.out.contains(QStringLiteral("4711")));
        // In text form too.
        const Run text = runCli({QStringLiteral("--tcp"), sim.address(), QStringLiteral("cashiers")});
        QCOMPARE(text.exitCode, 0);
        QVERIFY(text.out.contains(QStringLiteral("Кассир 1")));
        QVERIFY(!text.out.contains(QStringLiteral("4711")));
    }

    void dateTimeAndTimezone()
    {
        Sim sim;
        // The time is given with a space between date and time. It is read back in ISO form with a
        // "T".
        QCOMPARE(runCli(tcp(sim) << "datetime"
                                 << "set"
                                 << "2031-05-06 07:08:09")
                     .exitCode,
                 0);
        const Run date = runCli(tcp(sim) << "datetime"
                                         << "get");
        QCOMPARE(date.exitCode, 0);
        // The register's clock runs on from the moment it was set.
        const QDateTime read = QDateTime::fromString(date.json.value(QStringLiteral("dateTime")).toString(),
                                                     QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        const QDateTime written(QDate(2031, 5, 6), QTime(7, 8, 9));
        // The register's clock runs on, so the value read back only has to lie between the time
        // written and 30 s after it. Example: a write of 07:08:09 followed by a read 2 s later
        // gives 07:08:11, which passes.
        QVERIFY2(read >= written && read < written.addSecs(30), qPrintable(read.toString()));

        // Time zone offsets are whole hours. The 7 written here has to come back as the integer
        // "offset".
        QCOMPARE(runCli(tcp(sim) << "timezone"
                                 << "set"
                                 << "7")
                     .exitCode,
                 0);
        const Run zone = runCli(tcp(sim) << "timezone"
                                         << "get");
        QCOMPARE(zone.exitCode, 0);
        QCOMPARE(zone.json.value(QStringLiteral("offset")).toInt(), 7);
    }

    // Refusals exit 4 naming the code in hexadecimal and the register's text; a register that does not answer
    // or is not there exits 3.
    void failures_data()
    {
        // Each row gives the simulator options that cause the failure, the CLI command and the
        // expected exit code. It also gives the register's code in hexadecimal and the register's
        // text, both empty when no register answer is expected.
        QTest::addColumn<QStringList>("simArgs");
        QTest::addColumn<QStringList>("cliArgs");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        // The refusal code after "=" is the one expected back in hex: 94 becomes "0x94".
        QTest::newRow("date refused") << QStringList{"--refuse", "64=94"}
                                      << QStringList{"datetime", "set", "2030-01-01 00:00:00"} << 4 << "0x94"
                                      << "Неверная дата";
        QTest::newRow("cell write refused")
            << QStringList{"--refuse", "50:3.1.2=93"} << QStringList{"table", "set", "3", "1", "2", "Иванов", "--text"}
            << 4 << "0x93"
            << "Неверный номер поля";
        QTest::newRow("cell read refused in a batch")
            << QStringList{"--refuse", "46:3.5.2=92"} << QStringList{"cashiers"} << 4 << "0x92"
            << "Неверный номер ряда";
        // The simulator demands the mode password 30, which differs from the password the CLI uses
        // here. The register refuses with 0x8c.
        QTest::newRow("wrong mode password")
            << QStringList{"--password", "30"} << QStringList{"timezone", "get"} << 4 << "0x8c"
            << "Неверный пароль";
        QTest::newRow("time zone out of the register's range")
            << QStringList{"--refuse", "d1=13"} << QStringList{"timezone", "set", "5"} << 4 << "0x13"
            << "Неверный формат";
        // A stalled command gets no answer, so the three-second --timeout ends the run with exit
        // 3. There is no register code or text, and the readable check is skipped.
        QTest::newRow("task never finishes")
            << QStringList{"--stall", "46"} << QStringList{"--timeout", "3", "table", "get", "3", "1", "1"} << 3
            << QString() << QString();
    }
    // A fresh simulator is started for every row, so a refusal or stall from one row never affects
    // the next.
    void failures()
    {
        QFETCH(QStringList, simArgs);
        QFETCH(QStringList, cliArgs);
        QFETCH(int, exitCode);
        QFETCH(QString, code);
        QFETCH(QString, text);
        Sim sim(simArgs);
        const Run run = runCli(tcp(sim) << cliArgs);
        QCOMPARE(run.exitCode, exitCode);
        // toBool(true) makes a missing "ok" key count as true, so the check also fails when the
        // output has no "ok" at all.
        QCOMPARE(run.json.value(QStringLiteral("ok")).toBool(true), false);
        QCOMPARE(run.json.value(QStringLiteral("exit")).toInt(), exitCode);
        if (!code.isEmpty()) {
            QCOMPARE(run.json.value(QStringLiteral("code")).toString(), code);
            QCOMPARE(run.json.value(QStringLiteral("registerText")).toString(), text);
            // The readable form names both as well.
            const Run readable = runCli(QStringList{QStringLiteral("--tcp"), sim.address()} << cliArgs);
            QCOMPARE(readable.exitCode, exitCode);
            QVERIFY2(readable.err.contains(text) && readable.err.contains(code), qPrintable(readable.err));
        }
    }

    // The mode password comes from the option, else the environment, else the saved settings.
    void modePassword_data()
    {
        // The simulator always demands 4711. The columns give the CLI options, the
        // TESSARO_PASSWORD value and the expected exit code.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<int>("exitCode");
        // With no option and no environment variable, the saved password is used. It is not 4711
        // here, so the register refuses with exit 4.
        QTest::newRow("saved default") << QStringList() << QString() << 4;
        QTest::newRow("option") << QStringList{"--password", "4711"} << QString() << 0;
        QTest::newRow("environment") << QStringList() << "4711" << 0;
        // The environment holds a wrong password, but the option takes precedence, so the run
        // succeeds.
        QTest::newRow("option before environment") << QStringList{"--password", "4711"} << "58" << 0;
    }
    void modePassword()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, environment);
        QFETCH(int, exitCode);
        Sim sim({QStringLiteral("--password"), QStringLiteral("4711")});
        // The environment column goes in as runCli's password, which becomes TESSARO_PASSWORD. An
        // empty cell sets no variable.
        const Run run = runCli(tcp(sim) << args << QStringLiteral("timezone") << QStringLiteral("get"), environment);
        QCOMPARE(run.exitCode, exitCode);
        // The password must never be echoed into stdout, whichever source it came from.
        QVERIFY(!run.out.contains(QStringLiteral("4711")));
    }

    // The same command over a serial line (the simulator's pseudo-terminal).
    void serialLink()
    {
        // The simulator is also told to create a pseudo-terminal at this path. The Sim constructor
        // always adds --tcp, so the same register can be reached both ways.
        QTemporaryDir dir;
        const QString tty = dir.filePath(QStringLiteral("tty"));
        Sim sim({QStringLiteral("--pty"), tty});
        // The TCP address is checked because the readback below goes over TCP.
        QVERIFY(!sim.address().isEmpty());
        // The zone is set over the serial line only. Reading 9 back over TCP then shows that the
        // serial write reached the same register.
        QCOMPARE(runCli({QStringLiteral("--serial"), tty, QStringLiteral("--json"), QStringLiteral("timezone"),
                         QStringLiteral("set"), QStringLiteral("9")})
                     .exitCode,
                 0);
        const Run run = runCli(tcp(sim) << "timezone"
                                        << "get");
        QCOMPARE(run.json.value(QStringLiteral("offset")).toInt(), 9);
    }

    // With nothing listening on the port, the connection fails, and that gives exit 3, the same as
    // a register that does not answer.
    void noRegister()
    {
        const Run run =
            runCli({QStringLiteral("--tcp"), deadAddress(), QStringLiteral("--json"), QStringLiteral("state")});
        QCOMPARE(run.exitCode, 3);
        QCOMPARE(run.json.value(QStringLiteral("exit")).toInt(), 3);
    }

    // Invalid input exits 2 and not one frame reaches the register.
    void invalidInputSendsNothing_data()
    {
        // Every row must be rejected by the CLI's own checks before anything is sent. The names
        // describe what is wrong with the input.
        QTest::addColumn<QStringList>("args");
        QTest::newRow("year past 2099") << QStringList{"datetime", "set", "2100-01-01 00:00:00"};
        QTest::newRow("no such day") << QStringList{"datetime", "set", "2024-02-30 10:00:00"};
        QTest::newRow("no such hour") << QStringList{"datetime", "set", "2024-01-01 24:00:00"};
        QTest::newRow("loose date form") << QStringList{"datetime", "set", "2024-1-1 10:00:00"};
        QTest::newRow("zone too far east") << QStringList{"timezone", "set", "13"};
        QTest::newRow("zone negative") << QStringList{"timezone", "set", "-3"};
        QTest::newRow("table past 255") << QStringList{"table", "get", "256", "1", "1"};
        QTest::newRow("field missing") << QStringList{"table", "get", "3", "1"};
        QTest::newRow("hex with a stray digit") << QStringList{"table", "set", "3", "1", "2", "abc"};
        QTest::newRow("not hex") << QStringList{"table", "set", "3", "1", "2", "zz", "--hex"};
        // The value holds a real newline character after the hex digits. Trailing whitespace must
        // not be trimmed into a valid value.
        QTest::newRow("hex with a line break") << QStringList{"table", "set", "3", "1", "2", "ab1\n", "--hex"};
        // Full-width digits must not count as hex digits, even though they are digits in Unicode.
        QTest::newRow("hex in full-width digits") << QStringList{"table", "set", "3", "1", "2", "１２", "--hex"};
        QTest::newRow("number too wide") << QStringList{"table", "set",      "3",       "1", "1",
                                                        "123",   "--number", "--width", "1"};
        // The euro sign has no CP866 code, so the text cannot be encoded for the register.
        QTest::newRow("text outside CP866") << QStringList{"table", "set", "3", "1", "2", "€", "--text"};
        QTest::newRow("two value forms") << QStringList{"table", "get", "3", "1", "2", "--text", "--hex"};
        QTest::newRow("unknown command") << QStringList{"reboot"};
        QTest::newRow("timeout zero") << QStringList{"--timeout", "0", "state"};
        // The password has nine digits, and the CLI rejects it as too long.
        QTest::newRow("password too long") << QStringList{"--password", "123456789", "state"};
    }
    // A fresh simulator per row lets framesIn count only what this one run sent. Zero incoming
    // frames shows that the CLI rejected the input before it talked to the register.
    void invalidInputSendsNothing()
    {
        QFETCH(QStringList, args);
        Sim sim;
        const Run run = runCli(tcp(sim) << args);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.json.value(QStringLiteral("exit")).toInt(), 2);
        // A rejected input must still say why, in the JSON "error" field.
        QVERIFY(!run.json.value(QStringLiteral("error")).toString().isEmpty());
        QCOMPARE(sim.framesIn(), 0);
    }

    // Without link options the saved settings are used; link options never change them.
    void savedLinkSettings()
    {
        // The simulator is started first so its address can be saved. clearSessionValues makes
        // sure no earlier slot's link is in use.
        Sim sim;
        FrPortSettings::clearSessionValues();
        // With no link options and no saved link, the CLI has nowhere to connect, and that counts
        // as bad input: exit 2.
        QCOMPARE(runCli({QStringLiteral("--json"), QStringLiteral("datetime"), QStringLiteral("get")}).exitCode, 2);

        const int colon = sim.address().lastIndexOf(QLatin1Char(':'));
        {
            // The scope ends the settings object's life before the next CLI run reads the saved
            // values.
            FrPortSettings saved;
            saved.setTcpUse(true);
            saved.setTcpAddress(sim.address().left(colon));
            saved.setTcpPort(sim.address().mid(colon + 1).toInt());
        }
        QCOMPARE(runCli({QStringLiteral("--json"), QStringLiteral("datetime"), QStringLiteral("get")}).exitCode, 0);

        const QString dead = deadAddress();
        // --tcp to a dead port fails with exit 3. The checks after it show that the option was
        // used for this run only and was not saved.
        QCOMPARE(runCli({QStringLiteral("--tcp"), dead, QStringLiteral("--json"), QStringLiteral("datetime"),
                         QStringLiteral("get")})
                     .exitCode,
                 3);
        FrPortSettings after;
        QCOMPARE(after.tcpAddress(), sim.address().left(colon));
        QCOMPARE(after.tcpPort(), sim.address().mid(colon + 1).toInt());
    }

    // Every register of the file gets the command; one that is not there fails alone and makes the whole run fail.
    void hostsWithOneDeadRegister()
    {
        // Two live registers and a dead address go into one hosts file.
        Sim first;
        Sim second;
        QTemporaryDir dir;
        const QString hosts = dir.filePath(QStringLiteral("hosts.txt"));
        const QString dead = deadAddress();
        {
            QFile file(hosts);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file mixes a comment line, a blank line and a trailing comment after spaces, so
            // the parser must skip all three. The dead register sits between the two live ones.
            file.write(QStringLiteral("# shop 1\n%1\n\n%2   # back office\n%3\n")
                           .arg(first.address(), dead, second.address())
                           .toUtf8());
        }
        // --parallel 3 lets all three registers be worked on at once.
        const Run run =
            runCli({QStringLiteral("--hosts"), hosts, QStringLiteral("--parallel"), QStringLiteral("3"),
                    QStringLiteral("--json"), QStringLiteral("table"), QStringLiteral("set"), QStringLiteral("3"),
                    QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("Смена 2"), QStringLiteral("--text")});
        // Two registers succeed, but one failure makes the whole run exit 3.
        QCOMPARE(run.exitCode, 3);
        // One JSON line per register, in the order they finished, then the summary.
        QMap<QString, QJsonObject> results;
        // Only objects with a "host" key are per-register results, so the summary line is skipped.
        // Keying by host makes the check independent of the order in which registers finished.
        for (const QString &line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QJsonObject result = QJsonDocument::fromJson(line.toUtf8()).object();
            if (result.contains(QStringLiteral("host")))
                results.insert(result.value(QStringLiteral("host")).toString(), result);
        }
        QCOMPARE(results.size(), 3);
        const QStringList expectedHosts{first.address(), dead, second.address()};
        const QList<int> expectedExits{0, 3, 0};
        for (int i = 0; i < 3; ++i) {
            const QJsonObject result = results.value(expectedHosts.at(i));
            QCOMPARE(result.value(QStringLiteral("exit")).toInt(), expectedExits.at(i));
            // The exit inside "output" falls back on the expected value when it is absent. Only an
            // "output" that carries a different exit fails the check.
            QCOMPARE(result.value(QStringLiteral("output"))
                         .toObject()
                         .value(QStringLiteral("exit"))
                         .toInt(expectedExits.at(i)),
                     expectedExits.at(i));
        }
        // Both live registers must hold the new text, which shows that the dead one did not stop
        // the others.
        for (Sim *sim : {&first, &second}) {
            const Run get = runCli(tcp(*sim) << "table"
                                             << "get"
                                             << "3"
                                             << "4"
                                             << "2"
                                             << "--text");
            QCOMPARE(get.json.value(QStringLiteral("value")).toString(), QStringLiteral("Смена 2"));
        }

        // The readable summary names every register and its outcome.
        const Run text = runCli({QStringLiteral("--hosts"), hosts, QStringLiteral("datetime"), QStringLiteral("get")});
        QCOMPARE(text.exitCode, 3);
        for (const QString &host : expectedHosts)
            QVERIFY2(text.out.contains(host), qPrintable(text.out));
        QVERIFY(text.out.contains(QStringLiteral("2 из 3")));
    }

    // The readable summary of a fleet shows what each register answered, not only that it did.
    void hostsTextShowsEachValue_data()
    {
        QTest::addColumn<QStringList>("command");
        // The values are listed in the same order as the simulators, first then second.
        QTest::addColumn<QStringList>("values"); // what each register is expected to show
        QTest::newRow("table get") << QStringList{"table", "get", "3", "4", "2", "--text"}
                                   << QStringList{"Смена A", "Смена B"};
        // The offsets 5 and 9 set below are shown as "UTC+5" and "UTC+9".
        QTest::newRow("timezone get") << QStringList{"timezone", "get"} << QStringList{"UTC+5", "UTC+9"};
    }
    // Each simulator first gets its own shift name and time zone. A mixed-up summary line would
    // then show the other register's value.
    void hostsTextShowsEachValue()
    {
        QFETCH(QStringList, command);
        QFETCH(QStringList, values);
        Sim first;
        Sim second;
        const QList<Sim *> sims{&first, &second};
        const QStringList names{"Смена A", "Смена B"};
        const QStringList zones{"5", "9"};
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(runCli(tcp(*sims.at(i)) << "table"
                                             << "set"
                                             << "3"
                                             << "4"
                                             << "2" << names.at(i) << "--text")
                         .exitCode,
                     0);
            QCOMPARE(runCli(tcp(*sims.at(i)) << "timezone"
                                             << "set" << zones.at(i))
                         .exitCode,
                     0);
        }
        QTemporaryDir dir;
        const QString hosts = dir.filePath(QStringLiteral("hosts.txt"));
        {
            QFile file(hosts);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Only two registers are listed, with no comments or blank lines.
            file.write(QStringLiteral("%1\n%2\n").arg(first.address(), second.address()).toUtf8());
        }
        const Run run = runCli(QStringList{QStringLiteral("--hosts"), hosts} << command);
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.out.split(QLatin1Char('\n'));
        for (int i = 0; i < 2; ++i) {
            // The space after the address keeps an address from matching a longer one that starts
            // with it, such as port 4012 against 40123.
            const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString &l) {
                return l.startsWith(sims.at(i)->address() + QLatin1Char(' '));
            });
            QVERIFY2(line != lines.end(), qPrintable(run.out));
            // Each register's line must end with that register's own value, not just contain a
            // success mark.
            QVERIFY2(line->endsWith(values.at(i)), qPrintable(run.out));
        }
    }

    // When --timeout runs out, the task under way is aborted in the register, so the next run works; a task
    // that changes the register ends as "outcome unknown" and names what shows whether it ran.
    void timeLimitAbortsTheTask_data()
    {
        // The simulator stalls the command given in "stall". The row expects an exit code and, for
        // a task that changes the register, the command that shows whether it ran.
        QTest::addColumn<QString>("stall");
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("check");
        // A stalled read is a plain time-out with exit 3 and nothing to check afterwards.
        QTest::newRow("a read") << "4d" << QStringList{"cash", "totals"} << 3 << QString();
        // A stalled cash-in exits 5, because the money may or may not have gone in. The run names
        // "cash totals" as the way to find out.
        QTest::newRow("a cash-in") << "49" << QStringList{"cash", "in", "10"} << 5 << "tessaro-cli cash totals";
    }
    void timeLimitAbortsTheTask()
    {
        QFETCH(QString, stall);
        QFETCH(QStringList, command);
        QFETCH(int, exitCode);
        QFETCH(QString, check);
        // The shift-open preset lets the cash commands run at all.
        Sim sim({QStringLiteral("--preset"), QStringLiteral("shift-open"), QStringLiteral("--stall"), stall});
        // Time enough to reach the stalled command on a loaded machine (the mode change comes first); a limit
        // that ran out before it would rightly exit 3 for a cash-in too.
        const Run run = runCli(tcp(sim) << QStringLiteral("--timeout") << QStringLiteral("8") << command);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.json.value(QStringLiteral("exit")).toInt(), exitCode);
        if (!check.isEmpty()) {
            // The check is returned both as its own JSON field and inside the error text.
            QCOMPARE(run.json.value(QStringLiteral("check")).toString(), check);
            QVERIFY2(run.json.value(QStringLiteral("error")).toString().contains(check), qPrintable(run.out));
        }
        // Two runs with fresh time limits must both succeed on the same simulator. This shows that
        // the stalled task was aborted and the register was left free.
        for (const QStringList &next : {QStringList{"state"}, QStringList{"datetime", "get"}}) {
            const Run after = runCli(tcp(sim) << QStringLiteral("--timeout") << QStringLiteral("10") << next);
            QVERIFY2(after.exitCode == 0, qPrintable(after.out + after.err));
        }
    }

    // Sessions of one computer on one register take turns, whatever name each gives it: four rounds of four clients
    // started together, each naming the register its own way, and a controller standing for the window, connected
    // (holding the register) at the start of each round under yet another name. The
    // drawer grows by exactly 10.00 for every client that reported success and by nothing for one that said the
    // register was busy; a client whose short time ran out mid-way may only say that the outcome is unknown.
    void sessionsOnOneRegisterTakeTurns()
    {
        // The simulator's shift is open so cash-in works. The drawer is read before anything runs,
        // to measure growth.
        Sim sim({QStringLiteral("--preset"), QStringLiteral("shift-open")});
        QVERIFY(!sim.address().isEmpty());
        const int colon = sim.address().lastIndexOf(QLatin1Char(':'));
        const qint64 before = drawer(sim.address());
        QVERIFY(before >= 0);
        // This is the holder text that clients finding the register taken report as the one
        // working with it.
        RegisterLock::setHolderText(QStringLiteral("the window"));
        int succeeded = 0;
        int unknown = 0;
        int waited = 0;
        const QString port = sim.address().mid(colon + 1);
        // These are four spellings of the loopback address. The lock must treat them as one
        // register.
        const QStringList names{QStringLiteral("127.0.0.1"), QStringLiteral("localhost"), QStringLiteral("127.1"),
                                QStringLiteral("0x7f000001")};
        for (int round = 0; round < 4; ++round) {
            // The controller holds the register from the moment it connects until stop() is
            // called.
            FrCommandsController window;
            window.setTcpEndpoint(names.at(round), quint16(port.toInt()));
            window.start();
            QVERIFY(QTest::qWaitFor([&] { return window.isConnected(); }, 5000));
            // The clients are children of roundOwner. If a QVERIFY leaves the slot early,
            // destroying roundOwner deletes the ChildProcess objects, and their processes are
            // stopped.
            QObject roundOwner; // stops this round's clients however the round ends
            QList<QProcess *> clients;
            for (int i = 0; i < 4; ++i) {
                auto *process = new ChildProcess(&roundOwner);
                // In every other round one client has too little time to wait for the others.
                const QString timeout = i == 3 && round % 2 ? QStringLiteral("2") : QStringLiteral("40");
                process->start(cliPath(), {QStringLiteral("--tcp"),
                                           names.at((round + i + 1) % names.size()) + QLatin1Char(':') + port,
                                           QStringLiteral("--timeout"), timeout, QStringLiteral("cash"),
                                           QStringLiteral("in"), QStringLiteral("10")});
                clients.append(process);
            }
            for (QProcess *process : qAsConst(clients))
                QVERIFY(process->waitForStarted(5000));
            // The window holds the register for a second, so the clients find it taken, and then
            // it lets them in.
            QTest::qWait(1000);
            window.stop();
            for (QProcess *process : qAsConst(clients)) {
                QVERIFY(process->waitForFinished(60000));
                const QString err = QString::fromUtf8(process->readAllStandardError());
                // The busy message naming the holder is counted whatever the exit code, because a
                // client may wait and then succeed.
                if (err.contains(QStringLiteral("занята: с ней работает")))
                    ++waited;
                // Exit 0 counts as a success and exit 5 as an unknown outcome. Anything else must
                // be exit 3 with the busy message, as expected from a client whose 2 s ran out
                // while it waited.
                if (process->exitCode() == 0)
                    ++succeeded;
                else if (process->exitCode() == 5)
                    ++unknown;
                else
                    QVERIFY2(process->exitCode() == 3 && err.contains(QStringLiteral("занята")), qPrintable(err));
                // The process is deleted here and leaves roundOwner. The clients list is not used
                // again after this loop.
                delete process;
            }
        }
        // Growth is in kopecks, and each cash-in of 10 adds 1000.
        const qint64 grown = drawer(sim.address()) - before;
        // Successes must all have reached the drawer, and unknown outcomes may or may not have.
        // Example: 14 successes and 1 unknown allow growth from 14000 to 15000.
        QVERIFY2(grown >= qint64(succeeded) * 1000 && grown <= qint64(succeeded + unknown) * 1000,
                 qPrintable(QStringLiteral("%1 for %2 + %3").arg(grown).arg(succeeded).arg(unknown)));
        // At most two clients, one in each odd round, have a short limit. With 16 clients in
        // total, at least 12 must succeed.
        QVERIFY(succeeded >= 12);
        // Clients that found the register taken said who had it.
        QVERIFY2(waited >= 4, qPrintable(QString::number(waited)));
    }

    // A register named twice in a hosts file is run once, and the repeated line is named.
    void repeatedHostRunsOnce()
    {
        Sim sim;
        QTemporaryDir dir;
        const QString hosts = dir.filePath(QStringLiteral("hosts.txt"));
        {
            QFile file(hosts);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("%1\n# again\n%1\n").arg(sim.address()).toUtf8());
        }
        const Run run = runCli({QStringLiteral("--hosts"), hosts, QStringLiteral("--json"), QStringLiteral("state")});
        QCOMPARE(run.exitCode, 0);
        // Only one "host" key in the whole output means the register was run only once.
        QCOMPARE(run.out.count(QStringLiteral("\"host\"")), 1);
        // stderr must name the repeated line (3) and the line it repeats (1), in the Russian
        // wording.
        QVERIFY2(run.err.contains(QStringLiteral("строка 3")) && run.err.contains(QStringLiteral("строку 1")),
                 qPrintable(run.err));
    }

    void hostsFileErrors_data()
    {
        QTest::addColumn<QString>("content");
        QTest::newRow("no port") << "127.0.0.1\n";
        QTest::newRow("port past 65535") << "127.0.0.1:70000\n";
        // A file with only comments and blank lines lists no register, which is an error too.
        QTest::newRow("only comments") << "# nothing here\n\n";
    }
    // No simulator is needed, because each file must be rejected with exit 2 before any link is
    // opened.
    void hostsFileErrors()
    {
        QFETCH(QString, content);
        QTemporaryDir dir;
        const QString hosts = dir.filePath(QStringLiteral("hosts.txt"));
        QFile file(hosts);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content.toUtf8());
        file.close();
        QCOMPARE(runCli({QStringLiteral("--hosts"), hosts, QStringLiteral("state")}).exitCode, 2);
    }

    // The command list must name each command, and "help" followed by the command's words, such as
    // "help table get", must print a page starting with "tessaro-cli table get". An unknown
    // command given to help exits 2.
    void helpDocumentsEveryCommand()
    {
        const Run list = runCli({QStringLiteral("help")});
        QCOMPARE(list.exitCode, 0);
        for (const char *name : {"state", "table get", "table set", "cashiers", "datetime get", "datetime set",
                                 "timezone get", "timezone set"}) {
            QVERIFY2(list.out.contains(QLatin1String(name)), name);
            const Run one =
                runCli(QStringList{QStringLiteral("help")} + QString::fromLatin1(name).split(QLatin1Char(' ')));
            QCOMPARE(one.exitCode, 0);
            QVERIFY2(one.out.startsWith(QStringLiteral("tessaro-cli ") + QLatin1String(name)), qPrintable(one.out));
        }
        QCOMPARE(runCli({QStringLiteral("help"), QStringLiteral("reboot")}).exitCode, 2);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
