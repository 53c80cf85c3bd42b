// The per-register lock that keeps the sessions of one computer apart: one holder per register however its
// address or device is written, the holder named to those who wait, a holder that died never locks the register
// out, and one folder for every session of the computer.
#include "src/core/registerlock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

class TestRegisterLock : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("TESSARO_LOCK_DIR", m_dir.path().toLocal8Bit());
    }

    void oneHolderPerLink()
    {
        RegisterLock::setHolderText(QStringLiteral("tessaro-cli cash in 10"));
        RegisterLock first(QStringLiteral("127.0.0.1:5000"));
        QVERIFY(first.tryLock());
        QCOMPARE(QFileInfo(first.filePath()).absolutePath(), QDir(m_dir.path()).absolutePath());

        // The same register, however its host is written, waits and learns who has it.
        RegisterLock second(QStringLiteral("127.0.0.1:5000"));
        QVERIFY(!second.tryLock());
        QCOMPARE(second.holder(),
                 QStringLiteral("tessaro-cli cash in 10 (pid %1)").arg(QCoreApplication::applicationPid()));
        RegisterLock upperCase(QStringLiteral("LOCALHOST:5000"));
        RegisterLock lowerCase(QStringLiteral("localhost:5000"));
        QVERIFY(upperCase.tryLock());
        QVERIFY(!lowerCase.tryLock());

        // Another register, or another serial device, is free.
        RegisterLock other(QStringLiteral("127.0.0.1:5001"));
        QVERIFY(other.tryLock());
        RegisterLock device(QStringLiteral("/dev/ttyUSB0"));
        QVERIFY(device.tryLock());

        first.unlock();
        QVERIFY(second.tryLock());
    }

    // The keys of what a link reaches: every spelling of one address is one key, a device's link is the device.
    void keysNameWhatTheLinkReaches()
    {
        const QString loopback = RegisterLock::tcpKey(QHostAddress(QStringLiteral("127.0.0.1")), 5000);
        QCOMPARE(loopback, QStringLiteral("127.0.0.1:5000"));
        QCOMPARE(RegisterLock::tcpKey(QHostAddress(QStringLiteral("::ffff:127.0.0.1")), 5000), loopback);
        for (const QString &name :
             {QStringLiteral("127.1"), QStringLiteral("0x7f000001"), QStringLiteral("localhost")}) {
            QStringList keys;
            for (const QHostAddress &address : QHostInfo::fromName(name).addresses())
                keys << RegisterLock::tcpKey(address, 5000);
            QVERIFY2(keys.contains(loopback), qPrintable(name + QStringLiteral(": ") + keys.join(QLatin1Char(' '))));
        }
        QVERIFY(RegisterLock::tcpKey(QHostAddress(QStringLiteral("127.0.0.1")), 5001) != loopback);

        QTemporaryDir dir;
        const QString device = dir.filePath(QStringLiteral("ttyS9"));
        QVERIFY(QFile(device).open(QIODevice::WriteOnly));
        const QString link = dir.filePath(QStringLiteral("register"));
        QVERIFY(QFile::link(device, link));
        QCOMPARE(RegisterLock::serialKey(link), QFileInfo(device).canonicalFilePath());
        QCOMPARE(RegisterLock::serialKey(QStringLiteral("ttyUSB7")), QStringLiteral("/dev/ttyUSB7"));
    }

    // Every session of the computer finds the same folder, whatever its environment says.
    void oneFolderForTheComputer()
    {
        const QByteArray given = qgetenv("TESSARO_LOCK_DIR");
        qunsetenv("TESSARO_LOCK_DIR");
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
        const QString first = RegisterLock::directory();
        qunsetenv("XDG_RUNTIME_DIR");
        const QString second = RegisterLock::directory();
        qputenv("TMPDIR", m_dir.path().toLocal8Bit());
        const QString third = RegisterLock::directory();
        qunsetenv("TMPDIR");
        qputenv("XDG_RUNTIME_DIR", runtime);
        qputenv("TESSARO_LOCK_DIR", given);
        QCOMPARE(first, RegisterLock::machineDirectory());
        QCOMPARE(second, first);
        QCOMPARE(third, first);
        // Everyone may make a lock there; no one may remove another's.
        const QFileInfo info(first);
        QVERIFY(info.isDir() && !info.isSymLink());
        QVERIFY(info.permissions() & QFileDevice::WriteOther);
        QVERIFY(info.ownerId() == 0 || info.ownerId() == uint(::geteuid()));
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(first).constData(), &st), 0);
        QVERIFY(st.st_mode & S_ISVTX);
    }

    // A lock file left by a process that is gone is taken over.
    void holderThatDiedLeavesNoLock()
    {
        RegisterLock lock(QStringLiteral("10.0.0.7:7777"));
        {
            QFile stale(lock.filePath());
            QVERIFY(stale.open(QIODevice::WriteOnly));
            // QLockFile's format: process ID, program name, host name.
            stale.write(QStringLiteral("%1\ntessaro-cli\n%2\n").arg(4194300).arg(QSysInfo::machineHostName()).toUtf8());
        }
        QVERIFY(lock.tryLock());
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestRegisterLock)
#include "tst_registerlock.moc"
