#ifndef PTYPAIR_H
#define PTYPAIR_H

// A pseudo-terminal standing in for a serial line. The slave side is in raw mode and reachable through a
// symlink with a unique name (QSerialPort opens it by that path like any serial device); the test plays the
// other end on the master file descriptor.
//
//   PtyPair pty;
//   QVERIFY2(pty.isValid(), qPrintable(pty.errorString()));
//   QSerialPort port(pty.portPath());
//   port.open(QIODevice::ReadWrite);
//   pty.writeMaster(QByteArray::fromHex("fe0100..."));
//   QByteArray sent = pty.readMaster(11, 500);
//
// The helper keeps a slave descriptor of its own open, so the line does not hang up while the port is closed
// and reopened.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool isValid() const { return m_master >= 0; }
    QString errorString() const { return m_error; }

    // Symlink to the slave device, for QSerialPort::setPortName().
    QString portPath() const { return m_link; }
    // The slave device itself (/dev/pts/N).
    QString slavePath() const { return m_slavePath; }
    int masterFd() const { return m_master; }

    // Writes all bytes to the master side; false on error.
    bool writeMaster(const QByteArray &bytes);
    // Reads from the master side until count bytes arrived or timeoutMs passed; returns what arrived.
    QByteArray readMaster(int count, int timeoutMs);
    // Whatever the master side can read within timeoutMs (empty when nothing arrives).
    QByteArray readAvailableMaster(int timeoutMs);

    // Hangs the line up: closes the master side (the slave then reports errors or end of file).
    void closeMaster();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    QString m_link;
    QString m_error;
    QTemporaryDir m_dir;
};

#endif // PTYPAIR_H
