#ifndef CHILDPROCESS_H
#define CHILDPROCESS_H

// A process started by a test that never outlives the test. Going out of scope stops it (SIGTERM, then
// SIGKILL after a grace period), so a failed QVERIFY that leaves the test function early stops it too. A
// test process that dies without unwinding (a crash, an abort, a sanitizer ending it at its first report)
// runs no destructor: the kernel then kills the child, which asked for SIGKILL on its parent's death before
// it ran its program. That request is tied to the thread that starts the child; start children from the
// test's main thread. On Windows, where a console program has no signal to end it gently, stopping kills the
// child at once, and test.sh ends whatever a crashed test left behind.
//
// Header-only, so that any test can use it without linking the test support libraries.

#include <QProcess>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

class ChildProcess : public QProcess
{
public:
    explicit ChildProcess(QObject *parent = nullptr)
        : QProcess(parent)
    {}

    ~ChildProcess() override { stop(); }

    // Asks the child to end, and kills it when it has not ended within graceMs.
    void stop(int graceMs = 5000)
    {
        if (state() == QProcess::NotRunning)
            return;
#ifdef Q_OS_WIN
        kill();
        waitForFinished(graceMs);
#else
        terminate();
        if (!waitForFinished(graceMs)) {
            kill();
            waitForFinished(graceMs);
        }
#endif
    }

#ifdef Q_OS_LINUX
protected:
    // Runs in the child between fork and exec: only async-signal-safe calls.
    void setupChildProcess() override
    {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died before the request was made.
        if (::getppid() != m_parent)
            ::raise(SIGKILL);
    }

private:
    const pid_t m_parent = ::getpid();
#endif
};

#endif // CHILDPROCESS_H
