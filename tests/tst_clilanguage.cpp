// tessaro-cli reads in the configurator's language: help, readable results and errors are translated, while
// the JSON keys and the values that are codes stay the same in every language.
#include "src/core/tessarosettings.h"
#include "tests/support/childprocess.h"
#include "tests/support/clirun.h"
#include "tests/support/registersimulator.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {
using Run = CliRun;

// Returns the finished run, whose exitCode, out and err the checks below read.
Run cli(const QStringList &args)
{
    return CliRun::run(args);
}
} // namespace

class TestCliLanguage : public QObject
{
    Q_OBJECT

    RegisterSimulator *m_sim = nullptr;

    // These arguments point the client at the simulator on the loopback address, so m_sim must
    // already be set by initTestCase.
    QStringList link() const { return {QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:%1").arg(m_sim->port())}; }

private slots:
    void initTestCase()
    {
        // One simulator serves every row, started with the "registered" preset; the factory number
        // 10020030 and the state values checked below come from it.
        m_sim = new RegisterSimulator({QStringLiteral("--preset"), QStringLiteral("registered")});
        QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->errorText()));
    }

    // The simulator is created once and deleted after the last row.
    void cleanupTestCase() { delete m_sim; }

    void outputFollowsTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("commandList");
        QTest::addColumn<QString>("stateLine");
        QTest::addColumn<QString>("unknownCommand");
        QTest::addColumn<QString>("modeName");
        // Each column holds the expected text in that row's language.
        QTest::newRow("ru_RU") << QStringLiteral("ru_RU") << QStringLiteral("\nКоманды:\n")
                               << QStringLiteral("Заводской номер: 10020030\n")
                               << QStringLiteral("нет команды \"frob\"") << QStringLiteral("Доступ к ФН");
        QTest::newRow("en_US") << QStringLiteral("en_US") << QStringLiteral("\nCommands:\n")
                               << QStringLiteral("Factory number: 10020030\n") << QStringLiteral("no command \"frob\"")
                               << QStringLiteral("FN access");
        // A locale with no translation of its own falls back to English.
        QTest::newRow("de_DE reads English") << QStringLiteral("de_DE") << QStringLiteral("\nCommands:\n")
                                             << QStringLiteral("Factory number: 10020030\n")
                                             << QStringLiteral("no command \"frob\"") << QStringLiteral("FN access");
    }

    void outputFollowsTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, commandList);
        QFETCH(QString, stateLine);
        QFETCH(QString, unknownCommand);
        QFETCH(QString, modeName);
        // The locale is stored in the settings before any run, because each run below reads it
        // from there.
        TessaroSettings().setLocale(locale);

        const Run help = cli({QStringLiteral("help")});
        QCOMPARE(help.exitCode, 0);
        QVERIFY2(help.out.contains(commandList), qPrintable(help.out));

        const Run state = cli(link() + QStringList{QStringLiteral("state")});
        QCOMPARE(state.exitCode, 0);
        QVERIFY2(state.out.contains(stateLine), qPrintable(state.out + state.err));

        // The link arguments are left out on purpose: an unknown command is a usage error with
        // exit code 2, reported without reaching the register.
        const Run usage = cli({QStringLiteral("frob")});
        QCOMPARE(usage.exitCode, 2);
        QVERIFY2(usage.err.contains(unknownCommand), qPrintable(usage.err));

        // The keys and the codes are the same in every language; the mode's name is a readable text.
        const Run json = cli(link() + QStringList{QStringLiteral("--json"), QStringLiteral("state")});
        QCOMPARE(json.exitCode, 0);
        const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(object.value(QStringLiteral("factoryNumber")).toString(), QStringLiteral("10020030"));
        // fnPhase is a numeric code, not text, so it is the same in every locale.
        QCOMPARE(object.value(QStringLiteral("fnPhase")).toInt(), 3);
        QCOMPARE(object.value(QStringLiteral("fiscal")).toBool(), true);
        QCOMPARE(object.value(QStringLiteral("modeName")).toString(), modeName);

        const Run jsonUsage = cli({QStringLiteral("--json"), QStringLiteral("frob")});
        const QJsonObject error = QJsonDocument::fromJson(jsonUsage.out.toUtf8()).object();
        // The default of true makes a missing "ok" key fail the check, rather than pass as false.
        QCOMPARE(error.value(QStringLiteral("ok")).toBool(true), false);
        QCOMPARE(error.value(QStringLiteral("exit")).toInt(), 2);
        // In JSON mode the usage error is an object on stdout, and its "error" text is translated
        // like stderr.
        QCOMPARE(error.value(QStringLiteral("error")).toString(), unknownCommand);
    }
};

// This runs the test without a GUI application object.
QTEST_GUILESS_MAIN(TestCliLanguage)
#include "tst_clilanguage.moc"
