// The mode password is proven by every run that changes the register, whatever mode an earlier session left
// the register in: a wrong password changes nothing and exits 4 naming the password, the right one goes through.
#include "src/core/tessarosettings.h"
#include "tests/support/clirun.h"
#include "tests/support/registersimulator.h"

#include <QtTest>

namespace {

const QString rightPassword = QStringLiteral("4711");
const QString wrongPassword = QStringLiteral("13");

CliRun run(const RegisterSimulator &sim, const QString &password, const QStringList &words)
{
    return CliRun::run(QStringList{QStringLiteral("--tcp"), sim.endpoint(QStringLiteral("tcp")),
                                   QStringLiteral("--password"), password, QStringLiteral("--json")} +
                       words);
}

} // namespace

class TestCliModePassword : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TessaroSettings().setLocale(QStringLiteral("ru_RU")); }

    // Each write command against a register left in each mode by an earlier session: `check` reads what the
    // command changes (`key` in its JSON), which after the right password is `target`. The cash totals read in
    // the mode the register is in, so the drawer is compared with what it held before.
    void wrongPasswordChangesNothing_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QStringList>("check");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("target");
        QTest::addColumn<int>("leftInMode");
        const QList<QPair<QString, int>> modes{{QStringLiteral("selection"), 0},
                                               {QStringLiteral("registration"), 1},
                                               {QStringLiteral("programming"), 4},
                                               {QStringLiteral("fn access"), 6}};
        for (const auto &mode : modes) {
            QTest::addRow("timezone set, %s", qPrintable(mode.first))
                << QStringList{"timezone", "set", "7"} << QStringList{"timezone", "get"} << "offset" << QVariant(7)
                << mode.second;
            QTest::addRow("table set, %s", qPrintable(mode.first))
                << QStringList{"table", "set", "3", "1", "2", "Петров", "--text"}
                << QStringList{"table", "get", "3", "1", "2", "--text"} << "value" << QVariant(QStringLiteral("Петров"))
                << mode.second;
            QTest::addRow("cash in, %s", qPrintable(mode.first))
                << QStringList{"cash", "in", "5.00"} << QStringList{"cash", "totals"} << "cash" << QVariant()
                << mode.second;
        }
    }
    void wrongPasswordChangesNothing()
    {
        QFETCH(QStringList, command);
        QFETCH(QStringList, check);
        QFETCH(QString, key);
        QFETCH(QVariant, target);
        QFETCH(int, leftInMode);
        RegisterSimulator sim(
            {QStringLiteral("--password"), rightPassword, QStringLiteral("--preset"), QStringLiteral("shift-open")},
            QStringLiteral("{\"mode\": %1}").arg(leftInMode).toUtf8());
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        QJsonValue before;
        if (!target.isValid()) {
            const CliRun totals = run(sim, rightPassword, check);
            QCOMPARE(totals.exitCode, 0);
            before = totals.json.value(key);
        }

        const CliRun wrong = run(sim, wrongPassword, command);
        QCOMPARE(wrong.exitCode, 4);
        QCOMPARE(wrong.json.value(QStringLiteral("code")).toString(), QStringLiteral("0x8c"));
        QVERIFY2(wrong.err.contains(QStringLiteral("Неверный пароль")), qPrintable(wrong.err));
        const QJsonValue afterWrong = run(sim, rightPassword, check).json.value(key);
        if (target.isValid())
            QVERIFY(afterWrong.toVariant() != target);
        else
            QCOMPARE(afterWrong, before);

        const CliRun right = run(sim, rightPassword, command);
        QVERIFY2(right.exitCode == 0, qPrintable(right.err));
        const QJsonValue afterRight = run(sim, rightPassword, check).json.value(key);
        if (target.isValid())
            QCOMPARE(afterRight.toVariant(), target);
        else
            QVERIFY(afterRight != before);
    }

    // A run that only reads does not need the mode password proven: it works in the mode the register is in.
    void readingKeepsTheMode()
    {
        RegisterSimulator sim({QStringLiteral("--password"), rightPassword}, QByteArrayLiteral("{\"mode\": 4}"));
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorText()));
        const CliRun read = run(sim, wrongPassword, {"table", "get", "3", "1", "2", "--text"});
        QCOMPARE(read.exitCode, 0);
    }
};

QTEST_GUILESS_MAIN(TestCliModePassword)
#include "tst_climodepassword.moc"
