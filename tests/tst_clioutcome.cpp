// What tessaro-cli says when it cannot know or cannot tell the outcome: a read-back refused because another
// session took the register after the write, a run stopped by a signal while the register had the task, output
// that cannot be written, and dry runs that find the write would be refused.
#include "simulator/simbuffer.h"
#include "simulator/simregister.h"
#include "simulator/simserver.h"
#include "src/core/tessarosettings.h"
#include "tests/support/clirun.h"
#include "tests/support/registersimulator.h"

#include <QJsonDocument>
#include <QProcess>
#include <QtTest>

#include <csignal>

namespace {

// tessaro-cli against a simulator inside this process: the test's event loop runs while it waits.
class AsyncCli
{
public:
    AsyncCli(const RegisterSimulator &sim, const QStringList &words, const QString &stdoutFile = QString())
    {
        if (!stdoutFile.isEmpty())
            m_process.setStandardOutputFile(stdoutFile);
        m_process.start(CliRun::program(), QStringList{QStringLiteral("--tcp"), sim.endpoint(QStringLiteral("tcp")),
                                                       QStringLiteral("--json")} +
                                               words);
        m_process.waitForStarted(10000);
    }
    ~AsyncCli()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    void signal(int number) { ::kill(pid_t(m_process.processId()), number); }
    // The exit status once it ended, -1 when it did not end in time or crashed.
    int finish()
    {
        if (!QTest::qWaitFor([this] { return m_process.state() == QProcess::NotRunning; }, 30000))
            return -1;
        m_err = QString::fromUtf8(m_process.readAllStandardError());
        m_json = QJsonDocument::fromJson(m_process.readAllStandardOutput()).object();
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    QString err() const { return m_err; }
    QJsonObject json() const { return m_json; }

private:
    QProcess m_process;
    QString m_err;
    QJsonObject m_json;
};

std::unique_ptr<RegisterSimulator> shiftOpenSim(const SimConfig &config = SimConfig())
{
    return RegisterSimulator::inProcess(config, QByteArrayLiteral("{\"fnPhase\": 3, \"shiftOpen\": true, "
                                                                  "\"shiftNumber\": 1}"));
}

} // namespace

class TestCliOutcome : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TessaroSettings().setLocale(QStringLiteral("ru_RU")); }

    // The time zone was written; then another session changed the mode and the read-back was refused: the
    // value is in the register, what it holds now is unknown.
    void refusedReadBackIsUncertain()
    {
        auto sim = RegisterSimulator::inProcess(SimConfig());
        QVERIFY2(sim->isRunning(), qPrintable(sim->errorText()));
        SimRegister &reg = sim->instance()->reg();
        reg.addCommand(0xD1, SimLength::exactly(2), [&reg](const QByteArray &params) {
            reg.state().timeZone = quint8(params.at(1)) & 0x0F;
            reg.setRefusals({SimRefusal{SimCommandRule::any(0xD2), 0x66}});
            return SimRegister::done();
        });
        AsyncCli run(*sim, {QStringLiteral("timezone"), QStringLiteral("set"), QStringLiteral("7")});
        QCOMPARE(run.finish(), 5);
        QCOMPARE(reg.state().timeZone, 7);
        QCOMPARE(run.json().value(QStringLiteral("check")).toString(), QStringLiteral("tessaro-cli timezone get"));
        QCOMPARE(run.json().value(QStringLiteral("code")).toString(), QStringLiteral("0x66"));
        QVERIFY2(run.err().contains(QStringLiteral("другой сеанс")), qPrintable(run.err()));
    }

    // A signal while the register holds the cash-in: aborted, said to be unknown with what to read; a signal
    // while nothing that changes the register was sent: nothing changed.
    void signalStopsTheRun_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<int>("stalled"); // the command the register never finishes
        QTest::addColumn<int>("exitCode");
        QTest::newRow("SIGINT during the cash-in") << int(SIGINT) << 0x49 << 5;
        QTest::newRow("SIGTERM during the cash-in") << int(SIGTERM) << 0x49 << 5;
        QTest::newRow("SIGTERM during the mode change") << int(SIGTERM) << 0x3F << 2;
    }
    void signalStopsTheRun()
    {
        QFETCH(int, signalNumber);
        QFETCH(int, stalled);
        QFETCH(int, exitCode);
        SimConfig config;
        config.buffer.stalls << SimCommandRule::any(quint8(stalled));
        auto sim = shiftOpenSim(config);
        QVERIFY2(sim->isRunning(), qPrintable(sim->errorText()));
        AsyncCli run(*sim, {QStringLiteral("cash"), QStringLiteral("in"), QStringLiteral("10.00")});
        QVERIFY(QTest::qWaitFor([&] { return sim->instance()->server().buffer().stalledTasks() > 0; }, 20000));
        run.signal(signalNumber);
        QCOMPARE(run.finish(), exitCode);
        QCOMPARE(run.json().value(QStringLiteral("exit")).toInt(), exitCode);
        if (exitCode == 5)
            QCOMPARE(run.json().value(QStringLiteral("check")).toString(), QStringLiteral("tessaro-cli cash totals"));
        else
            QVERIFY2(run.err().contains(QStringLiteral("ничего не изменила")), qPrintable(run.err()));
        // The register was told to drop the task.
        QVERIFY(QTest::qWaitFor([&] { return sim->instance()->server().buffer().taskCount() == 0; }, 5000));
    }

    // The cash-in ran but its report cannot be written: the run fails, and stderr still says what happened.
    void unwritableOutputIsAnError()
    {
        auto sim = shiftOpenSim();
        QVERIFY2(sim->isRunning(), qPrintable(sim->errorText()));
        const qint64 before = sim->instance()->reg().state().cash;
        AsyncCli run(*sim, {QStringLiteral("cash"), QStringLiteral("in"), QStringLiteral("10.00")},
                     QStringLiteral("/dev/full"));
        QCOMPARE(run.finish(), 1);
        QCOMPARE(sim->instance()->reg().state().cash, before + 1000);
        QVERIFY2(run.err().contains(QStringLiteral("не записан")) &&
                     run.err().contains(QStringLiteral("Внесение выполнено")),
                 qPrintable(run.err()));
    }

    // A dry run reads what it can and does not promise a write the register would refuse.
    void dryRunSaysWhatWouldBeRefused_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("code"); // empty: the dry run promises the write
        QTest::newRow("factory number already set") << QByteArray("{\"factoryNumber\": 10020030}")
                                                    << QStringList{"factory-number", "set", "12345678"} << "0x9e";
        QTest::newRow("factory number not set yet")
            << QByteArray("{\"factoryNumber\": 0}") << QStringList{"factory-number", "set", "12345678"} << QString();
        QTest::newRow("date with the shift open")
            << QByteArray("{\"fnPhase\": 3, \"shiftOpen\": true, \"shiftNumber\": 1}")
            << QStringList{"datetime", "set", "2030-01-01T10:00:00"} << "0x9c";
        QTest::newRow("date with the shift closed")
            << QByteArray("{\"shiftOpen\": false}") << QStringList{"datetime", "set", "2030-01-01T10:00:00"}
            << QString();
    }
    void dryRunSaysWhatWouldBeRefused()
    {
        QFETCH(QByteArray, state);
        QFETCH(QStringList, command);
        QFETCH(QString, code);
        RegisterSimulator sim({}, state);
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        const CliRun run = CliRun::run(QStringList{QStringLiteral("--tcp"), sim.endpoint(QStringLiteral("tcp")),
                                                   QStringLiteral("--json"), QStringLiteral("--dry-run")} +
                                       command);
        QCOMPARE(run.json.value(QStringLiteral("dryRun")).toBool(), true);
        if (code.isEmpty()) {
            QCOMPARE(run.exitCode, 0);
            return;
        }
        QCOMPARE(run.exitCode, 4);
        QCOMPARE(run.json.value(QStringLiteral("code")).toString(), code);
        QVERIFY2(run.err.contains(QStringLiteral("была бы отклонена")), qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(TestCliOutcome)
#include "tst_clioutcome.moc"
