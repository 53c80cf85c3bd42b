#include "simplatform.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <utility>
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace {
int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

// A host that has not read the port for this much is gone: what it would get is lost, as on a cable with no host.
constexpr int MaxQueued = 1 << 20;
} // namespace

void SimPlatform::sleepNs(qint64 ns)
{
    timespec t{time_t(ns / 1000000000), long(ns % 1000000000)};
    while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

void SimPlatform::preciseSleeps()
{
#ifdef Q_OS_LINUX
    // The kernel may add up to 50 us to every sleep of this thread; a paced byte at 115200 baud lasts 87 us.
    ::prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
#endif
}

void SimPlatform::onStopRequest(QObject *context, std::function<void()> stop)
{
    // A self-pipe: the handler only writes a byte, the event loop does the rest.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [stop = std::move(stop)] { stop(); });
}

SimPty::SimPty(QObject *parent)
    : QObject(parent)
{}

SimPty::~SimPty()
{
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    if (!m_linkPath.isEmpty())
        QFile::remove(m_linkPath);
}

bool SimPty::available()
{
    return true;
}

QString SimPty::optionDescription()
{
    return QStringLiteral("Open a pseudo-terminal and link its serial side at LINK.");
}

bool SimPty::open(const QString &linkPath, QString *error)
{
    int master = -1;
    int slave = -1;
    char name[256] = {0};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        *error = QStringLiteral("openpty failed: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    termios tio{};
    if (::tcgetattr(slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    // Only a link left by an earlier run is replaced; any other file at that path stays untouched.
    const QFileInfo existing(linkPath);
    if (existing.isSymLink()) {
        QFile::remove(linkPath);
    } else if (existing.exists()) {
        *error = QStringLiteral("%1 exists and is not a link").arg(linkPath);
        ::close(master);
        ::close(slave);
        return false;
    }
    if (!QFile::link(QString::fromLocal8Bit(name), linkPath)) {
        *error = QStringLiteral("cannot link %1 at %2").arg(QString::fromLocal8Bit(name), linkPath);
        ::close(master);
        ::close(slave);
        return false;
    }
    // The slave side stays open here as well, so the master never sees a hang-up while the host has the
    // port closed.
    m_master = master;
    m_slave = slave;
    m_linkPath = linkPath;
    auto *readNotifier = new QSocketNotifier(master, QSocketNotifier::Read, this);
    connect(readNotifier, &QSocketNotifier::activated, this, &SimPty::onReadable);
    auto *writeNotifier = new QSocketNotifier(master, QSocketNotifier::Write, this);
    writeNotifier->setEnabled(false);
    connect(writeNotifier, &QSocketNotifier::activated, this, &SimPty::onWritable);
    m_writeNotifier = writeNotifier;
    return true;
}

bool SimPty::write(const QByteArray &bytes)
{
    if (m_master < 0 || m_pendingOut.size() + bytes.size() > MaxQueued)
        return false;
    m_pendingOut.append(bytes);
    onWritable();
    return true;
}

int SimPty::lineSpeed() const
{
    termios tio{};
    if (m_slave < 0 || ::tcgetattr(m_slave, &tio) != 0)
        return 0;
    static const std::pair<speed_t, int> speeds[] = {
        {B50, 50},           {B75, 75},           {B110, 110},         {B134, 134},         {B150, 150},
        {B200, 200},         {B300, 300},         {B600, 600},         {B1200, 1200},       {B1800, 1800},
        {B2400, 2400},       {B4800, 4800},       {B9600, 9600},       {B19200, 19200},     {B38400, 38400},
        {B57600, 57600},     {B115200, 115200},   {B230400, 230400},   {B460800, 460800},   {B500000, 500000},
        {B576000, 576000},   {B921600, 921600},   {B1000000, 1000000}, {B1152000, 1152000}, {B1500000, 1500000},
        {B2000000, 2000000}, {B2500000, 2500000}, {B3000000, 3000000}, {B3500000, 3500000}, {B4000000, 4000000}};
    const speed_t speed = ::cfgetispeed(&tio);
    for (const auto &entry : speeds)
        if (entry.first == speed)
            return entry.second;
    return 0;
}

void SimPty::onReadable()
{
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n > 0) {
            emit bytesReceived(QByteArray(buf, int(n)));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
}

void SimPty::onWritable()
{
    while (!m_pendingOut.isEmpty()) {
        const ssize_t n = ::write(m_master, m_pendingOut.constData(), size_t(m_pendingOut.size()));
        if (n > 0) {
            m_pendingOut.remove(0, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    m_writeNotifier->setEnabled(!m_pendingOut.isEmpty());
}
