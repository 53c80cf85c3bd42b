/*
 * Checks that SerialPortName::canonical maps different spellings of one Windows COM port to a
 * single name, so that RegisterLock objects built from those spellings contend for one lock, and
 * that names which are not COM ports pass through unchanged. On other systems the lock rows are
 * skipped, because a port there is named only by its device path.
 */
#include "src/core/registerlock.h"
#include "src/core/serialportname.h"

#include <QTemporaryDir>
#include <QTest>

// Two sessions that name one serial port in two spellings must meet at the same register lock.
class TestSerialPortName : public QObject
{
    Q_OBJECT

private slots:
    void spellingsOfOnePortTakeOneLock_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("canonical");
#ifdef Q_OS_WIN
        // The escaped literal is the Windows device-path prefix (two backslashes, a dot, a
        // backslash) in front of the port name.
        QTest::newRow("device path") << "\\\\.\\COM10"
                                     << "COM10"
                                     << "COM10";
        QTest::newRow("lower case") << "com3"
                                    << "COM3"
                                    << "COM3";
        QTest::newRow("device path, lower case") << "\\\\.\\com12"
                                                 << "COM12"
                                                 << "COM12";
#else
        QSKIP("a serial port has one spelling here: its device path");
#endif
    }

    void spellingsOfOnePortTakeOneLock()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, canonical);
        QCOMPARE(SerialPortName::canonical(first), canonical);
        QCOMPARE(SerialPortName::canonical(second), canonical);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Locks go into a fresh temporary directory, so they never meet locks held by anything
        // else on the machine.
        qputenv("TESSARO_LOCK_DIR", dir.path().toUtf8());
        RegisterLock holder(SerialPortName::canonical(first));
        RegisterLock other(SerialPortName::canonical(second));
        // The second tryLock fails only if both canonical names point at the same lock.
        QVERIFY(holder.tryLock());
        QVERIFY(!other.tryLock());
    }

    // Names that are not COM ports stay as given.
    void otherNamesUnchanged_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("printer port") << "LPT1";
        // These rows cover a COM prefix without a number and a device-path prefix on something
        // that is not a COM port.
        QTest::newRow("no number") << "COM";
        QTest::newRow("a path") << "/dev/ttyS0";
        QTest::newRow("another device path") << "\\\\.\\pipe\\x";
    }

    void otherNamesUnchanged()
    {
        QFETCH(QString, name);
        QCOMPARE(SerialPortName::canonical(name), name);
    }
};

QTEST_GUILESS_MAIN(TestSerialPortName)
#include "tst_serialportname.moc"
