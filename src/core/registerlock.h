#ifndef REGISTERLOCK_H
#define REGISTERLOCK_H

#include <QString>

#include <memory>

class QLockFile;

// Keeps the sessions of this computer on one register apart: the window while it is connected, every
// command-line client and every register of a fleet run take it before their first frame. Two sessions that
// sent frames to one register at once would hand out the same frame IDs and task identifiers, and the register
// would take one session's command for a repeat of the other's and answer it without running it.
//
// One lock file per register, named after the link ("host:port" or the serial device), in the user's runtime
// directory. Beside it a small text names the holder, so that a session that waits can say who has the
// register. A holder that died leaves a stale file, which the next one takes over (QLockFile checks whether
// the process that wrote it still runs).
class RegisterLock
{
public:
    explicit RegisterLock(const QString &linkKey);
    ~RegisterLock();

    RegisterLock(const RegisterLock &) = delete;
    RegisterLock &operator=(const RegisterLock &) = delete;

    // Takes the lock if it is free; never waits.
    bool tryLock();
    void unlock();
    bool isLocked() const { return m_locked; }

    // Who holds the register now: the text its holder left, else the program and process of the lock file.
    QString holder() const;
    QString filePath() const { return m_path; }

    // The text a session leaves for those who wait ("tessaro-cli cash in 10", "the configurator"); the
    // process ID is added to it. Set once by the program before any lock is taken.
    static void setHolderText(const QString &text);
    // TESSARO_LOCK_DIR when set (a test stands for another computer with a folder of its own), else the user's
    // runtime directory, else a folder of the user's in the temporary directory; on Windows a folder every
    // session of the computer shares (LocalMachine::sharedLockDir).
    static QString directory();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_file;
    bool m_locked = false;
};

#endif // REGISTERLOCK_H
