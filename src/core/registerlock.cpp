#include "registerlock.h"

#include "localmachine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStandardPaths>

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

QString RegisterLock::directory()
{
    const QString given = qEnvironmentVariable("TESSARO_LOCK_DIR");
    QString dir = given;
    if (dir.isEmpty()) {
#ifdef Q_OS_WIN
        // The folder every session of the computer shares: two users of one PC may reach the same register.
        dir = LocalMachine::sharedLockDir() + QStringLiteral("/registers");
#else
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        dir = runtime.isEmpty() ? QDir::tempPath() + QStringLiteral("/tessaro-") + LocalMachine::userName()
                                : runtime + QStringLiteral("/tessaro");
#endif
    }
    QDir().mkpath(dir);
    return dir;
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
