#include "simplatform.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <thread>
#include <windows.h>

namespace {
QPointer<QObject> g_stopContext;
std::function<void()> g_stop;

void requestStop()
{
    if (g_stopContext)
        QMetaObject::invokeMethod(
            g_stopContext, [] { g_stop(); }, Qt::QueuedConnection);
}

// Runs on a thread the system starts for the event; the stop itself is queued to the context's thread.
BOOL WINAPI onConsoleEvent(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        requestStop();
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        // The system ends the process as soon as the handler returns (or after a few seconds): the handler waits,
        // so that the event loop ends and the state file is written; main() returning ends the process first.
        requestStop();
        Sleep(10000);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void SimPlatform::sleepNs(qint64 ns)
{
    std::this_thread::sleep_for(std::chrono::nanoseconds(ns));
}

void SimPlatform::preciseSleeps()
{
    // One millisecond is the finest the system timer offers to every program.
    timeBeginPeriod(1);
}

void SimPlatform::onStopRequest(QObject *context, std::function<void()> stop)
{
    g_stopContext = context;
    g_stop = std::move(stop);
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

SimPty::SimPty(QObject *parent)
    : QObject(parent)
{}

SimPty::~SimPty() = default;

bool SimPty::available()
{
    return false;
}

QString SimPty::optionDescription()
{
    return QStringLiteral("Not on Windows, which has no pseudo-terminals: the register is reached over --tcp.");
}

bool SimPty::open(const QString &, QString *error)
{
    *error = QStringLiteral("pseudo-terminals are not available on Windows: use --tcp");
    return false;
}

bool SimPty::write(const QByteArray &)
{
    return false;
}

int SimPty::lineSpeed() const
{
    return 0;
}

void SimPty::onReadable() {}

void SimPty::onWritable() {}
