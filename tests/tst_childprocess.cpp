// Child processes of tests do not outlive them: stopped when the object goes, also when the child ignores the
// polite request, and killed when the test process dies without running any destructor.

#include "tests/support/childprocess.h"

#include <QCoreApplication>
#include <QFile>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

namespace {

// A child that ignores SIGTERM and would run for a minute; true once it ignores it.
bool startStubbornChild(ChildProcess &child)
{
    // An ignored signal stays ignored across exec.
    child.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("trap '' TERM; echo ready; exec sleep 60")});
    return child.waitForReadyRead(10000) && child.readLine().trimmed() == "ready";
}

// True while the process exists and is not a zombie nobody reaped.
bool alive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const int end = line.lastIndexOf(')');
    return end > 0 && line.size() > end + 2 && line.at(end + 2) != 'Z';
}

// The helper side of orphanedChildIsKilled: starts a child, says its process ID and dies at once.
int startChildAndDie()
{
    ChildProcess child;
    if (!startStubbornChild(child))
        return 1;
    std::printf("%lld\n", static_cast<long long>(child.processId()));
    std::fflush(stdout);
    std::abort();
}

} // namespace

class TestChildProcess : public QObject
{
    Q_OBJECT
private slots:
    void stoppedWhenItGoes()
    {
        qint64 pid = 0;
        {
            ChildProcess child;
            QVERIFY(startStubbornChild(child));
            pid = child.processId();
            QVERIFY(alive(pid));
        }
        QVERIFY(!alive(pid));
    }

    void orphanedChildIsKilled()
    {
        ChildProcess helper;
        helper.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start-child-and-die")});
        QVERIFY(helper.waitForFinished(30000));
        QCOMPARE(helper.exitStatus(), QProcess::CrashExit);
        const qint64 pid = helper.readAllStandardOutput().trimmed().toLongLong();
        QVERIFY(pid > 0);
        QVERIFY2(QTest::qWaitFor([pid] { return !alive(pid); }, 5000), "the child outlived its parent");
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--start-child-and-die") == 0)
        return startChildAndDie();
    TestChildProcess test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_childprocess.moc"
