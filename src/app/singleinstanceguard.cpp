/*
 * Derives the lock file name from a SHA-1 of the user name and the key, tries the lock once on the
 * first query, and releases it in the destructor only if it was taken.
 */
#include "singleinstanceguard.h"

#include "src/core/localmachine.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>

SingleInstanceGuard::SingleInstanceGuard(const QString &key)
{
    const QString what = key.isEmpty() ? QCoreApplication::applicationFilePath() : key;
    // The newline separates user from key, so "ab"+"c" and "a"+"bc" hash differently.
    const QByteArray id = QCryptographicHash::hash((LocalMachine::userName() + QLatin1Char('\n') + what).toUtf8(),
                                                   QCryptographicHash::Sha1)
                              .toHex()
                              .left(16);
    m_path =
        QDir(LocalMachine::sharedLockDir()).filePath(QStringLiteral("tessaro-%1.lock").arg(QString::fromLatin1(id)));
    m_lock = std::make_unique<QLockFile>(m_path);
    m_lock->setStaleLockTime(0);
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    if (m_owned)
        m_lock->unlock();
}

bool SingleInstanceGuard::isAnotherRunning()
{
    if (!m_checked) {
        m_checked = true;
        // Tries once without waiting; later calls repeat the first answer.
        m_owned = m_lock->tryLock(0);
    }
    return !m_owned;
}
