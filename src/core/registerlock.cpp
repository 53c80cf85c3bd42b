#include "registerlock.h"

#include "localmachine.h"
#include "serialportname.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLockFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QMutex g_holderMutex;
QString g_holderText;

// A file name for the link: letters, digits, '.', '-' kept, everything else becomes '_'; host names are
// case-insensitive.
QString fileNameFor(const QString &linkKey)
{
    QString name = linkKey.trimmed().toLower();
    for (QChar &c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('.') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    return QStringLiteral("register-%1.lock").arg(name);
}

} // namespace

RegisterLock::RegisterLock(const QString &linkKey)
    : m_path(directory() + QLatin1Char('/') + fileNameFor(linkKey))
    , m_file(std::make_unique<QLockFile>(m_path))
{
    // Never stale by age: a session may hold the register for hours. A holder that died is still found out
    // by its process ID.
    m_file->setStaleLockTime(0);
}

RegisterLock::~RegisterLock()
{
    unlock();
}

QString RegisterLock::tcpKey(const QHostAddress &address, quint16 port)
{
    bool mapped = false;
    const quint32 ipv4 = address.toIPv4Address(&mapped);
    const QString host = mapped ? QHostAddress(ipv4).toString() : address.toString();
    return QStringLiteral("%1:%2").arg(host).arg(port);
}

QString RegisterLock::serialKey(const QString &portName)
{
    QString path = SerialPortName::canonical(portName);
#ifdef Q_OS_UNIX
    if (!path.contains(QLatin1Char('/')))
        path.prepend(QStringLiteral("/dev/"));
#endif
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

QString RegisterLock::directory()
{
    const QString given = qEnvironmentVariable("TESSARO_LOCK_DIR");
    if (!given.isEmpty()) {
        QDir().mkpath(given);
        return given;
    }
    const QString machine = machineDirectory();
    if (!machine.isEmpty())
        return machine;
    // A folder that cannot be trusted is not used: the user's own keeps at least this user's sessions apart.
    const QString own = QDir::homePath() + QStringLiteral("/.cache/tessaro-locks");
    QDir().mkpath(own);
    QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qWarning("REGISTER_LOCK_FOLDER_UNSAFE, using %s", qPrintable(own));
    return own;
}

QString RegisterLock::machineDirectory()
{
#ifdef Q_OS_UNIX
    // /run/lock is the system's folder for lock files (Debian and most others); /tmp where it is missing. Neither
    // depends on the session's environment.
    const QString base =
        QFileInfo(QStringLiteral("/run/lock")).isDir() ? QStringLiteral("/run/lock") : QStringLiteral("/tmp");
    const QString dir = base + QStringLiteral("/tessaro");
    const QByteArray native = QFile::encodeName(dir);
    if (::mkdir(native.constData(), 01777) == 0)
        ::chmod(native.constData(), 01777); // mkdir() took the umask off
    // Whoever made it, it must be a real folder of root's or ours, writable only in the sticky way or by its owner
    // alone: a link or a folder another user controls could point our lock files anywhere.
    struct stat info;
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return QString();
    if (info.st_uid != 0 && info.st_uid != ::geteuid())
        return QString();
    const bool othersWrite = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    if (othersWrite && !(info.st_mode & S_ISVTX))
        return QString();
    return dir;
#else
    // The folder every session of the computer shares: two users of one PC may reach the same register.
    const QString dir = LocalMachine::sharedLockDir() + QStringLiteral("/registers");
    QDir().mkpath(dir);
    return dir;
#endif
}

void RegisterLock::setHolderText(const QString &text)
{
    QMutexLocker lock(&g_holderMutex);
    g_holderText = text;
}

bool RegisterLock::tryLock()
{
    if (m_locked)
        return true;
    if (!m_file->tryLock(0))
        return false;
    m_locked = true;
    QString text;
    {
        QMutexLocker lock(&g_holderMutex);
        text = g_holderText.isEmpty() ? QCoreApplication::applicationName() : g_holderText;
    }
    QSaveFile holder(m_path + QStringLiteral(".holder"));
    if (holder.open(QIODevice::WriteOnly)) {
        holder.write(QStringLiteral("%1 (pid %2)\n").arg(text).arg(QCoreApplication::applicationPid()).toUtf8());
        holder.commit();
    }
    return true;
}

void RegisterLock::unlock()
{
    if (!m_locked)
        return;
    QFile::remove(m_path + QStringLiteral(".holder"));
    m_file->unlock();
    m_locked = false;
}

QString RegisterLock::holder() const
{
    qint64 pid = 0;
    QString host;
    QString app;
    const bool known = m_file->getLockInfo(&pid, &host, &app);
    QFile file(m_path + QStringLiteral(".holder"));
    if (file.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromUtf8(file.readAll()).trimmed();
        // Only the text of the holder of the lock file now: an older one may be left by a holder that died.
        if (!text.isEmpty() && (!known || text.endsWith(QStringLiteral("(pid %1)").arg(pid))))
            return text;
    }
    if (!known)
        return QString();
    return QStringLiteral("%1 (pid %2)").arg(app.isEmpty() ? QStringLiteral("?") : app).arg(pid);
}
