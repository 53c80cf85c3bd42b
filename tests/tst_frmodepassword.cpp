// The mode password of the command controller: read once when the link starts, off the GUI thread, and kept
// in memory; and the link page's reads and saves of it, which leave the GUI thread free as well. Runs without a session
// bus (no keyring: the settings store holds the password) and, through scripts/with-keyring.sh --hang, beside a keyring
// that takes every call and never answers.

#include "src/core/connectionpasswordaccess.h"
#include "src/core/frportsettings.h"
#include "src/core/intervals.h"
#include "src/protocol/frmodeswitcher.h"
#include "tests/support/simlinkfixture.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace {

QMutex g_logMutex;
QStringList g_log;

void captureLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    QMutexLocker lock(&g_logMutex);
    g_log.append(message);
}

// The longest time the GUI thread went without running its event loop while the meter was alive.
class GapMeter
{
public:
    GapMeter()
    {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_longest = std::max(m_longest, m_clock.restart()); });
        m_timer.start(20);
    }
    qint64 longest() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

} // namespace

class TestFrModePassword : public QObject
{
    Q_OBJECT

    const bool m_hang = qEnvironmentVariableIsSet("TESSARO_KEYRING_HANGS");
    static constexpr int keyringTimeoutMs = 3000;

private slots:
    void initTestCase()
    {
        qInstallMessageHandler(captureLog);
        Intervals::setOverride(Intervals::keyringTimeout, keyringTimeoutMs);
        // Room for the keyring's time limit and a loaded machine.
        Intervals::setOverride(Intervals::modeChangeGuard, 15000);
    }

    void modeEntryGetsThePasswordWithoutBlockingTheGuiThread()
    {
        // Where the program keeps the password when no keyring answers.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Norvanta"), QStringLiteral("Tessaro"))
            .setValue(QStringLiteral("FRPORTSETTINGS/frConnPwd"), QStringLiteral("4711"));

        GapMeter meter;
        QElapsedTimer clock;
        clock.start();
        SimLinkFixture sim;
        QVERIFY(sim.ready());
        sim.reg().setModePassword(4711);
        // The state answers carry the register's clock in BCD; at hh:47:11 it would read "47 11" like the
        // password. A clock set to the start of an hour keeps minutes and seconds apart from it.
        sim.reg().setNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));

        FrModeSwitcher switcher(sim.controller());
        bool reached = false;
        connect(&switcher, &FrModeSwitcher::modeReached, this, [&reached] { reached = true; });
        switcher.start(1);
        QVERIFY(QTest::qWaitFor([&] { return reached || !switcher.isRunning(); }, 30000));
        QVERIFY(reached);
        QCOMPARE(sim.reg().state().mode, quint8(1));
        if (m_hang) {
            // The keyring really was asked and gave no answer: the password came after its time limit.
            QVERIFY2(clock.elapsed() >= keyringTimeoutMs, qPrintable(QString::number(clock.elapsed())));
        }
        // Blocking on the keyring would have stopped the GUI thread for the whole time limit.
        QVERIFY2(meter.longest() < keyringTimeoutMs / 2, qPrintable(QString::number(meter.longest())));

        // A second mode entry on the same link does not ask the keyring again.
        clock.restart();
        reached = false;
        switcher.start(2);
        QVERIFY(QTest::qWaitFor([&] { return reached || !switcher.isRunning(); }, 30000));
        QVERIFY(reached);
        QVERIFY2(clock.elapsed() < keyringTimeoutMs, qPrintable(QString::number(clock.elapsed())));
    }

    void linkPageReadsAndSavesBesideTheGuiThread()
    {
        ConnectionPasswordAccess access;
        QSignalSpy saved(&access, &ConnectionPasswordAccess::passwordSaved);
        QSignalSpy read(&access, &ConnectionPasswordAccess::passwordRead);
        GapMeter meter;
        QElapsedTimer clock;
        clock.start();
        access.save(QStringLiteral("2024"));
        access.read();
        // Both calls returned without an answer: it comes later, as a signal.
        QCOMPARE(access.pending(), 2);
        QCOMPARE(saved.count() + read.count(), 0);
        QVERIFY(QTest::qWaitFor([&] { return read.count() == 1; }, 30000));
        // In order: the read sees what was saved before it.
        QCOMPARE(saved.count(), 1);
        QCOMPARE(read.at(0).at(0).toString(), QStringLiteral("2024"));
        QCOMPARE(access.pending(), 0);
        if (m_hang) {
            // The keyring really was asked and gave no answer in time.
            QVERIFY2(clock.elapsed() >= keyringTimeoutMs, qPrintable(QString::number(clock.elapsed())));
        }
        QVERIFY2(meter.longest() < keyringTimeoutMs / 2, qPrintable(QString::number(meter.longest())));
    }

    void passwordNeverLogged()
    {
        QMutexLocker lock(&g_logMutex);
        QVERIFY(!g_log.isEmpty());
        for (const QString &line : qAsConst(g_log)) {
            QVERIFY2(!line.contains(QLatin1String("4711")) && !line.contains(QLatin1String("47 11")), qPrintable(line));
        }
    }
};

QTEST_GUILESS_MAIN(TestFrModePassword)
#include "tst_frmodepassword.moc"
