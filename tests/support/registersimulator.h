#ifndef REGISTERSIMULATOR_H
#define REGISTERSIMULATOR_H

// Runs the tessaro-sim program on a free loopback TCP port for one test and points the port settings at it.

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class RegisterSimulator
{
public:
    // arguments: extra simulator arguments (fault injection and so on).
    // stateJson: fields of the register state to start from (mode, subState, ...); the rest keeps its defaults.
    explicit RegisterSimulator(const QStringList &arguments = {}, const QByteArray &stateJson = QByteArray());
    ~RegisterSimulator();

    bool isRunning() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    QString errorText() const { return m_error; }

    // "tcpUse" true, "tcpAddress" 127.0.0.1, "tcpPost" the simulator's port.
    void configureTcpLink() const;

    static QString program();

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};

#endif // REGISTERSIMULATOR_H
