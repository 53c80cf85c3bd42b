#pragma once

// What the simulator does differently by platform, each behind one small piece: precise sleeps, how a request
// to stop arrives, and the serial endpoint (a pseudo-terminal, which only Unix has; on Windows the simulator
// offers TCP only).

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QSocketNotifier;

namespace SimPlatform {
// Sleeps `ns` nanoseconds, as closely as the system allows.
void sleepNs(qint64 ns);
// Asks the system not to stretch this thread's sleeps: the paced line waits for fractions of a millisecond.
void preciseSleeps();
// Calls `stop` on `context`'s thread once the user asks the program to end: SIGINT or SIGTERM on Unix, Ctrl+C,
// Ctrl+Break or closing the console window on Windows.
void onStopRequest(QObject *context, std::function<void()> stop);
} // namespace SimPlatform

// The register's serial side as a pseudo-terminal whose slave device is linked at a path the host opens like a
// serial port.
class SimPty : public QObject
{
    Q_OBJECT
public:
    explicit SimPty(QObject *parent = nullptr);
    ~SimPty() override;

    // False where the platform has no pseudo-terminals.
    static bool available();
    // The --pty line of the simulator's help.
    static QString optionDescription();

    // Opens the pseudo-terminal and links its slave side at `linkPath`; an old link there is replaced, any other
    // file is left alone and the call fails.
    bool open(const QString &linkPath, QString *error);
    QString linkPath() const { return m_linkPath; }
    // Queues bytes for the host. False when they were dropped: nobody has read the port for a long while.
    bool write(const QByteArray &bytes);
    // The line speed the host last set on the port, in baud (0 when it is not a standard one).
    int lineSpeed() const;

signals:
    void bytesReceived(const QByteArray &bytes);

private:
    void onReadable();
    void onWritable();

    QString m_linkPath;
    int m_master = -1;
    int m_slave = -1;
    QByteArray m_pendingOut; // bytes the kernel did not take yet
    QSocketNotifier *m_writeNotifier = nullptr;
};
