// The per-register lock that keeps the sessions of one computer apart: one holder per link, the holder named to
// those who wait, and a holder that died never locks the register out.
#include "src/core/registerlock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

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
