/*
 * Opens a raw-mode pseudo-terminal, exposes its slave through a uniquely named symlink in a
 * temporary directory, and lets the test act as the far end of the line through the master
 * descriptor, which is set to non-blocking. If any step fails, the master stays at -1 and the
 * reason goes into the error text, so isValid() becomes false and every master call returns false
 * or an empty array.
 */
#include "ptypair.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary directory");
        return;
    }
    char name[256] = {};
    termios raw{};
    // Raw mode turns off echo and line editing, so bytes cross the slave unchanged.
    cfmakeraw(&raw);
    if (openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) {
        m_error = QStringLiteral("openpty: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        m_master = m_slave = -1;
        return;
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_slavePath = QString::fromLocal8Bit(name);
    // QSerialPort takes a lock file named after the last path component, so the name must be unique.
    m_link = QDir(m_dir.path()).filePath(QStringLiteral("ttyPTY%1").arg(QFileInfo(m_slavePath).fileName()));
    if (!QFile::link(m_slavePath, m_link)) {
        m_error = QStringLiteral("cannot link %1 to %2").arg(m_link, m_slavePath);
        closeMaster();
    }
}

PtyPair::~PtyPair()
{
    closeMaster();
    if (m_slave >= 0)
        ::close(m_slave);
}

void PtyPair::closeMaster()
{
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}

bool PtyPair::writeMaster(const QByteArray &bytes)
{
    if (m_master < 0)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            // When the buffer is full or the call is interrupted, this waits up to 100 ms for room
            // and retries; a partial write continues from the first byte not yet written.
            if (errno == EAGAIN || errno == EINTR) {
                pollfd p{m_master, POLLOUT, 0};
                ::poll(&p, 1, 100);
                continue;
            }
            return false;
        }
        done += n;
    }
    return true;
}

QByteArray PtyPair::readMaster(int count, int timeoutMs)
{
    QByteArray out;
    if (m_master < 0)
        return out;
    QElapsedTimer clock;
    clock.start();
    while (out.size() < count) {
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            break;
        pollfd p{m_master, POLLIN, 0};
        if (::poll(&p, 1, int(left)) <= 0)
            continue;
        char buf[4096];
        // Never reads past count, so any bytes beyond it stay for the next call.
        const ssize_t n = ::read(m_master, buf, size_t(std::min<qsizetype>(sizeof buf, count - out.size())));
        if (n > 0)
            out.append(buf, int(n));
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
    }
    return out;
}

QByteArray PtyPair::readAvailableMaster(int timeoutMs)
{
    QByteArray out;
    if (m_master < 0)
        return out;
    pollfd p{m_master, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return out;
    char buf[4096];
    ssize_t n;
    // Once the first data arrives, the loop drains what is already buffered and stops when the
    // non-blocking read finds nothing more, without waiting again.
    while ((n = ::read(m_master, buf, sizeof buf)) > 0)
        out.append(buf, int(n));
    return out;
}
