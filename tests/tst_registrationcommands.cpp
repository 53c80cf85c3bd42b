/*
 * Runs the command-line client as a child process against a register simulator and checks its exit
 * codes and JSON answers for registration, its read-back, reports and the factory number. runCli
 * starts the client with the simulator's port, the password 58 and JSON output, then parses
 * whatever JSON it printed. validForm builds a form the simulator accepts, and the invalid-form
 * rows each replace or add one key so that only that key is wrong. Invalid forms are checked
 * against the simulator's trace: neither the 0xE8 nor the 0xA6 command may appear in it.
 */
#include "src/core/tessarosettings.h"
#include "tests/support/childprocess.h"
#include "tests/support/registersimulator.h"
#include "tests/support/registrationfixture.h"
#include "tests/support/simtrace.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString userInn = QStringLiteral("7707083893");

// Result of one client run; exitCode stays -1 and json stays empty when the client does not finish
// in time.
struct CliRun
{
    int exitCode = -1;
    QJsonObject json;
    QString errors;
};

// The command's own words go after the fixed connection options, so a leading "--yes" in the
// command still comes before the subcommand.
CliRun runCli(const RegisterSimulator &sim, const QStringList &command)
{
    ChildProcess process;
    process.start(QStringLiteral(TESSARO_BINARY_DIR "/cli/tessaro-cli"),
                  QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:%1").arg(sim.port()),
                              QStringLiteral("--password"), QStringLiteral("58"), QStringLiteral("--json")} +
                      command);
    CliRun run;
    // After 60 seconds the run is given up and returned with exitCode -1, which no expected code
    // in these tests matches.
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitCode();
    run.json = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    run.errors = QString::fromUtf8(process.readAllStandardError());
    // Errors may come out as JSON on standard error with nothing on standard output, so stderr is
    // parsed when stdout gave no object.
    if (run.json.isEmpty())
        run.json = QJsonDocument::fromJson(run.errors.toUtf8()).object();
    return run;
}

// The registration number is passed in because it must be one the simulator accepts for userInn; a
// number of another register is refused with exit code 2.
QJsonObject validForm(const QString &registrationNumber)
{
    // taxSystems is a JSON number here; the row "tax systems not a number" sends the string "2"
    // and must be refused.
    return QJsonObject{{"userInn", userInn},
                       {"userName", "ИП Петров"},
                       {"address", "г. Тула, ул. Мира, 5"},
                       {"place", "Касса 1"},
                       {"automat", true},
                       {"boxNumber", "7"},
                       {"registrationNumber", registrationNumber},
                       {"ofdInn", "7704211201"},
                       {"ofdName", "Общество с ограниченной ответственностью Такском"},
                       {"taxSystems", 2}};
}

// Truncate makes each write replace any earlier form at the same path in the same folder.
QString writeForm(const QTemporaryDir &dir, const QJsonObject &form)
{
    const QString path = dir.filePath(QStringLiteral("form.json"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(QJsonDocument(form).toJson());
    return path;
}
} // namespace

class TestRegistrationCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The texts checked here are the Russian ones: the client reads the configurator's language.
        TessaroSettings().setLocale(QStringLiteral("ru_RU"));
    }

    void registersAndReadsBack()
    {
        QTemporaryDir dir;
        RegisterSimulator sim;
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        const QString form = writeForm(dir, validForm(simulatorRegistrationNumber(userInn)));

        // A preview exits 0 but registers nothing, so the show that follows still finds no
        // registration and exits 4.
        CliRun run = runCli(sim, {"register", form, "--preview"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.json.value("message").toString(), QStringLiteral("Предварительная печать выполнена"));
        QCOMPARE(runCli(sim, {"registration", "show"}).exitCode, 4); // nothing registered yet

        // Only this run, with "--yes", registers; the show after it reads the registration back.
        run = runCli(sim, {"--yes", "register", form});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        run = runCli(sim, {"registration", "show"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        // INNs without the padding they were registered with.
        QCOMPARE(run.json.value("1018").toString(), QStringLiteral("7707083893"));
        QCOMPARE(run.json.value("1048").toString(), QStringLiteral("ИП Петров"));
        QCOMPARE(run.json.value("1062").toInt(), 2);
        QCOMPARE(run.json.value("1017").toString(), QStringLiteral("7704211201"));
        // Not given, so not registered: read back empty, and no agent kinds.
        QVERIFY(run.json.contains("1117"));
        QCOMPARE(run.json.value("1117").toString(), QString());
        QCOMPARE(run.json.value("1057").toInt(), 0);
        // Automatic mode went out with the automat's number as typed.
        QCOMPARE(run.json.value("1001").toInt(), 1);
        QCOMPARE(run.json.value("1036").toString(), QStringLiteral("7"));

        // The registration left exactly one document in the fiscal storage not yet sent, and its
        // oldest time is reported.
        run = runCli(sim, {"fn", "unsent"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.json.value("count").toInt(), 1);
        QVERIFY(!run.json.value("oldest").toString().isEmpty());
    }

    // Each row puts one bad value under one key of an otherwise valid form and names a fragment
    // the error text must contain.
    void invalidFormsSendNothing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("error");
        // The same ten digits as userInn with the last digit changed from 3 to 4, so only the
        // check digit is wrong.
        QTest::newRow("INN check digit") << "userInn" << QJsonValue("7707083894") << "ИНН пользователя";
        QTest::newRow("tax systems not a number") << "taxSystems" << QJsonValue("2") << "taxSystems";
        // "inn" is no key of the form, so the row adds it instead of replacing a field.
        QTest::newRow("unknown key") << "inn" << QJsonValue("1") << "inn";
        QTest::newRow("registration number")
            << "registrationNumber" << QJsonValue("0000000001001989") << "регистрационный номер";
        QTest::newRow("registration number without its leading zeros")
            << "registrationNumber" << QJsonValue("1001988") << "регистрационный номер";
        QTest::newRow("INN of zeros") << "userInn" << QJsonValue("0000000000") << "ИНН пользователя";
        QTest::newRow("e-mail over 64") << "senderEmail" << QJsonValue(QString(65, 'a'))
                                        << "Адрес электронной почты отправителя чека (1117): не более 64";
        QTest::newRow("re-registration without its reasons")
            << "reasonCode" << QJsonValue(3) << "Не выбраны причины изменения сведений о ККТ";
        QTest::newRow("reasons of a first registration")
            << "changeReasons" << QJsonValue(2) << "Коды причин изменения сведений о ККТ";
        // Known only once the register has told the phase of its storage: still nothing is written.
        QTest::newRow("reason code for a register not registered")
            << "reasonCode" << QJsonValue(1) << "ККТ еще не зарегистрирована";
        QTest::newRow("automat number without automatic mode")
            << "automat" << QJsonValue(false) << "Номер автомата (1036) передается только в автоматическом режиме";
        QTest::newRow("INN of region 00") << "userInn" << QJsonValue("0012345673") << "ИНН пользователя";
    }

    // Every row must end with exit code 2, the error fragment in the JSON, and no 0xE8 or 0xA6
    // command in the simulator's trace.
    void invalidFormsSendNothing()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString trace = dir.filePath(QStringLiteral("trace.jsonl"));
        RegisterSimulator sim({QStringLiteral("--trace"), trace});
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        QJsonObject form = validForm(simulatorRegistrationNumber(userInn));
        // insert replaces the key's valid value, or adds the key when the form has none.
        form.insert(key, value);
        const CliRun run = runCli(sim, {"--yes", "register", writeForm(dir, form)});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.json.value("error").toString().contains(error), qPrintable(run.errors));
        sim.stop();
        const QList<quint8> received = simCommandsReceived(trace);
        QVERIFY(!received.contains(0xE8));
        QVERIFY(!received.contains(0xA6));
    }

    // Each row picks a simulator preset, the command and its expected exit code; in these rows 0
    // is success, 2 a refused argument and 4 something the register lacks or refuses.
    void reportsAndFactoryNumber_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("Z report") << "shift-open" << QStringList{"report", "z"} << 0;
        QTest::newRow("X report") << "shift-open" << QStringList{"report", "x"} << 0;
        QTest::newRow("document in TLV") << "registered" << QStringList{"report", "doc", "1", "--tlv"} << 0;
        QTest::newRow("no such document") << "registered" << QStringList{"report", "doc", "99"} << 4;
        QTest::newRow("document number not a number") << "registered" << QStringList{"report", "doc", "+1"} << 2;
        QTest::newRow("factory number already set")
            << "fresh" << QStringList{"--yes", "factory-number", "set", "12345678"} << 4;
        QTest::newRow("factory number of seven digits")
            << "fresh" << QStringList{"factory-number", "set", "1234567"} << 2;
        QTest::newRow("FN status") << "registered" << QStringList{"fn", "status"} << 0;
    }

    void reportsAndFactoryNumber()
    {
        QFETCH(QString, preset);
        QFETCH(QStringList, command);
        QFETCH(int, exitCode);
        RegisterSimulator sim({QStringLiteral("--preset"), preset});
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        const CliRun run = runCli(sim, command);
        QVERIFY2(run.exitCode == exitCode, qPrintable(QString::number(run.exitCode) + run.errors));
        // The JSON "ok" flag must be true exactly when the expected exit code is 0.
        QCOMPARE(run.json.value("ok").toBool(), exitCode == 0);
    }
};

QTEST_GUILESS_MAIN(TestRegistrationCommands)
#include "tst_registrationcommands.moc"
