/*
 * Tests SingleInstanceGuard, with the test binary doubling as a lock-holding child process when
 * started as "--hold KEY", which main checks for before running the tests. The cases cover a
 * second guard in the same process, release of the lock file when a guard is destroyed, a lock
 * held by another process, and a lock file left by a killed process. Each case builds its keys
 * from fresh UUIDs, so cases never share a lock.
 */
#include "src/app/singleinstanceguard.h"
#include "tests/support/childprocess.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QUuid>

#include <cstdio>

// Started as "--hold KEY": takes the guard, says so on stdout and keeps it until stdin closes or it is killed.
static int holdLock(const QString &key)
{
    SingleInstanceGuard guard(key);
    // Exit code 3 marks a refused guard; "held" is then never printed, so the parent's wait in
    // startHolder fails.
    if (guard.isAnotherRunning())
        return 3;
    std::printf("held\n");
    std::fflush(stdout);
    char buffer[16];
    // Blocking until EOF keeps the guard alive until the parent calls closeWriteChannel or kills
    // the child.
    while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
    }
    return 0;
}

class TestSingleInstanceGuard : public QObject
{
    Q_OBJECT

    QString uniqueKey() const { return QUuid::createUuid().toString(); }

    // Returns only after the child prints "held", so the caller's checks run while the child owns
    // the lock; waits up to 10 seconds.
    void startHolder(QProcess &holder, const QString &key)
    {
        holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), key});
        QVERIFY(holder.waitForStarted());
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));
    }

private slots:
    void secondGuardInSameProcessIsRefused()
    {
        const QString key = uniqueKey();
        SingleInstanceGuard first(key);
        QVERIFY(!first.isAnotherRunning());
        SingleInstanceGuard second(key);
        QVERIFY(second.isAnotherRunning());
        // The answer does not change on asking again, and the holder keeps its lock.
        QVERIFY(second.isAnotherRunning());
        QVERIFY(!first.isAnotherRunning());
        SingleInstanceGuard other(uniqueKey());
        QVERIFY(!other.isAnotherRunning());
    }

    void lockIsFreedWhenTheHolderEnds()
    {
        const QString key = uniqueKey();
        QString path;
        {
            SingleInstanceGuard first(key);
            QVERIFY(!first.isAnotherRunning());
            path = first.lockFilePath();
            QVERIFY(QFile::exists(path));
        }
        // Leaving the scope destroyed the guard, which must delete its lock file.
        QVERIFY(!QFile::exists(path));
        SingleInstanceGuard again(key);
        QVERIFY(!again.isAnotherRunning());
    }

    void anotherProcessHoldsTheLock()
    {
        const QString key = uniqueKey();
        ChildProcess holder;
        startHolder(holder, key);
        {
            SingleInstanceGuard guard(key);
            QVERIFY(guard.isAnotherRunning());
        }
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(10000));
        QCOMPARE(holder.exitCode(), 0);
        SingleInstanceGuard after(key);
        QVERIFY(!after.isAnotherRunning());
    }

    void lockOfAKilledProcessIsTakenOver()
    {
        const QString key = uniqueKey();
        ChildProcess holder;
        startHolder(holder, key);
        // A temporary guard, used only to learn the lock file path the child holds.
        const QString path = SingleInstanceGuard(key).lockFilePath();
        holder.kill();
        QVERIFY(holder.waitForFinished(10000));
        // The file outlives the kill, so the new guard must treat it as stale, not as held.
        QVERIFY(QFile::exists(path)); // left behind by the crash
        SingleInstanceGuard guard(key);
        QVERIFY(!guard.isAnotherRunning());
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Child mode is chosen only for exactly "--hold KEY", before QTest parses the arguments.
    if (args.size() == 3 && args.at(1) == QLatin1String("--hold"))
        return holdLock(args.at(2));
    TestSingleInstanceGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstanceguard.moc"
