#ifndef SINGLEINSTANCEGUARD_H
#define SINGLEINSTANCEGUARD_H

// One running copy of the program per user: a lock file in the folder every session of the computer shares
// (LocalMachine::sharedLockDir), whose name is derived from the user and the program's path. The lock is held for the
// guard's lifetime; a lock left behind by a crashed process is taken over (QLockFile checks whether its owner still
// lives).

#include <QLockFile>
#include <QString>

#include <memory>

class SingleInstanceGuard
{
public:
    // key: anything that tells programs apart; empty means the running program's path.
    explicit SingleInstanceGuard(const QString &key = QString());
    ~SingleInstanceGuard();

    // True when another process (or another guard) holds the lock for the same user and key.
    bool isAnotherRunning();

    QString lockFilePath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_owned = false;
    bool m_checked = false;
};

#endif // SINGLEINSTANCEGUARD_H
