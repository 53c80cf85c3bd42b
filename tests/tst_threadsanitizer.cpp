// The ThreadSanitizer build's model of Qt's synchronisation (src/core/tsanqtsync.cpp) against small programs of two
// threads each: hand-overs that Qt orders stay quiet, and races stay reported although the threads also trade
// queued signals. Each case runs as a child process of this test, in which ThreadSanitizer ends the program at
// the first report (halt_on_error). Built in the ThreadSanitizer build only.

#include "tests/support/childprocess.h"
#include "workers/abstractworker.h"
#include "workers/abstractworkerthread.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <thread>

namespace {

// A type of ours sent through queued signals: its copy constructor is instrumented code.
struct Payload
{
    int number = 0;
    QString text;
};

// Written and read by the cases below without any synchronisation of their own.
Payload g_payload;
int g_plain = 0;

} // namespace

Q_DECLARE_METATYPE(Payload)

class Sender : public QObject
{
    Q_OBJECT
signals:
    // By reference: the copy is the one Qt makes for a queued call.
    void sent(const Payload &payload);
};

class Receiver : public QObject
{
    Q_OBJECT
public:
    int received = 0;
    QString text;
public slots:
    void take(const Payload &payload)
    {
        received = payload.number;
        text = payload.text;
        emit taken();
    }
signals:
    void taken();
};

// A worker whose last act, deleted by its thread after the event loop ended, reads what the GUI thread wrote.
class LoopEndWorker : public AbstractWorker
{
    Q_OBJECT
public:
    int written = 0;
    int *seen = nullptr;
    ~LoopEndWorker() override { *seen = written; }

protected:
    bool doStart() override { return true; }
    bool doStop() override { return true; }
};

namespace Cases {

// Two threads increment one counter without a lock.
int plainRace()
{
    std::thread a([] {
        for (int i = 0; i < 1000; ++i)
            ++g_plain;
    });
    for (int i = 0; i < 1000; ++i)
        ++g_plain;
    a.join();
    return 0;
}

// A thread writes a value after it emitted the queued signal whose slot reads it.
int writeAfterEmit()
{
    Sender sender;
    Receiver receiver;
    QObject::connect(&sender, &Sender::sent, &receiver, [&](const Payload &payload) {
        receiver.received = payload.number + g_plain;
        QCoreApplication::quit();
    });
    std::thread worker([&] {
        emit sender.sent(Payload{1, QStringLiteral("one")});
        g_plain = 2;
    });
    const int code = QCoreApplication::exec();
    worker.join();
    return code;
}

// The object sent is written by another thread while the sending thread copies it.
int writeWhileSent()
{
    g_payload.number = 1;
    Sender sender;
    Receiver receiver;
    QObject::connect(&sender, &Sender::sent, &receiver, &Receiver::take);
    std::thread worker([&] { emit sender.sent(g_payload); });
    g_payload.number = 2;
    worker.join();
    return 0;
}

// A value built in one thread and sent through a queued signal to the event loop of another: the copy Qt
// makes is handed over with the call.
int queuedHandOver()
{
    QThread loop;
    Receiver receiver;
    receiver.moveToThread(&loop);
    Sender sender;
    QObject::connect(&sender, &Sender::sent, &receiver, &Receiver::take);
    QObject::connect(&receiver, &Receiver::taken, &loop, &QThread::quit, Qt::DirectConnection);
    loop.start();
    emit sender.sent(Payload{7, QStringLiteral("seven")});
    if (!loop.wait(10000))
        return 2;
    return receiver.received == 7 && receiver.text == QLatin1String("seven") ? 0 : 3;
}

// The GUI thread writes to a worker and asks its thread to quit; the thread deletes the worker after its
// event loop ended.
int writeThenQuit()
{
    int seen = 0;
    auto *worker = new LoopEndWorker;
    worker->seen = &seen;
    AbstractWorkerThread thread(worker);
    thread.start();
    worker->written = 5;
    thread.quit();
    if (!thread.wait(10000))
        return 2;
    return seen == 5 ? 0 : 3;
}

struct Case
{
    const char *name;
    int (*run)();
};

const Case all[] = {
    {"plain-race", plainRace},
    {"write-after-emit", writeAfterEmit},
    {"write-while-sent", writeWhileSent},
    {"queued-hand-over", queuedHandOver},
    {"write-then-quit", writeThenQuit},
};

} // namespace Cases

class TestThreadSanitizer : public QObject
{
    Q_OBJECT
private slots:
    void cases_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("race");
        QTest::newRow("two threads, one counter") << "plain-race" << true;
        QTest::newRow("write after a queued emit") << "write-after-emit" << true;
        QTest::newRow("object written while it is sent") << "write-while-sent" << true;
        QTest::newRow("argument copied for a queued call") << "queued-hand-over" << false;
        QTest::newRow("worker written, then its thread quit") << "write-then-quit" << false;
    }

    void cases()
    {
        QFETCH(QString, name);
        QFETCH(bool, race);
        QVERIFY2(qEnvironmentVariable("TSAN_OPTIONS").contains(QLatin1String("halt_on_error=1")),
                 "run through ctest: the cases need TSAN_OPTIONS with halt_on_error=1");
        ChildProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--case"), name});
        QVERIFY(child.waitForFinished(60000));
        const QString report = QString::fromLocal8Bit(child.readAllStandardError());
        const bool reported = report.contains(QLatin1String("WARNING: ThreadSanitizer: data race"));
        QVERIFY2(reported == race, qPrintable(report));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        if (race) {
            QCOMPARE(child.exitCode(), 66);
            // The report names the case's own code, not Qt's.
            QVERIFY2(report.contains(QLatin1String("Cases::")), qPrintable(report));
        } else {
            QCOMPARE(child.exitCode(), 0);
        }
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qRegisterMetaType<Payload>();
    if (argc > 2 && qstrcmp(argv[1], "--case") == 0) {
        for (const Cases::Case &c : Cases::all) {
            if (qstrcmp(argv[2], c.name) == 0)
                return c.run();
        }
        return 1;
    }
    TestThreadSanitizer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_threadsanitizer.moc"
