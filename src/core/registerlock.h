#ifndef REGISTERLOCK_H
#define REGISTERLOCK_H

#include <QString>

#include <memory>

class QHostAddress;
class QLockFile;

// Keeps the sessions of this computer on one register apart: the window while it is connected, every
// command-line client and every register of a fleet run take it before their first frame. Two sessions that
// sent frames to one register at once would hand out the same frame IDs and task identifiers, and the register
// would take one session's command for a repeat of the other's and answer it without running it.
//
// One lock file per register, named after what the link actually reaches: the address and port a TCP link is
// connected to (tcpKey(): "localhost", "127.1" and "0x7f000001" are all 127.0.0.1) or the serial device's
// canonical path (serialKey(): a symbolic link and its device are one), in one folder of the computer that every
// session finds whatever its environment (directory()). Beside it a small text names the holder, so that a session that
// waits can say who has the register. A holder that died leaves a stale file, which the next one takes over (QLockFile
// checks whether the process that wrote it still runs).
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
    // The key of a TCP link connected to address:port; an IPv4 address mapped into IPv6 is the IPv4 one.
    static QString tcpKey(const QHostAddress &address, quint16 port);
    // The key of a serial device: its canonical path ("ttyUSB0" is /dev/ttyUSB0 on Unix).
    static QString serialKey(const QString &portName);

    // TESSARO_LOCK_DIR when set (a test stands for another computer with a folder of its own), else the folder of
    // this computer (machineDirectory()), else, when that one is not safe to use, a private folder of the user's.
    static QString directory();
    // One folder for every session of the computer, every user's included (cron jobs, login shells and the
    // desktop alike): "tessaro" in the system's lock folder (on Windows LocalMachine::sharedLockDir()). Created world-writable with the sticky bit, like
    // /tmp, so that each session can take and free its own locks but not remove another's. Empty when the folder
    // there is not a real folder of root's or of this user's with such permissions.
    static QString machineDirectory();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_file;
    bool m_locked = false;
};

#endif // REGISTERLOCK_H
