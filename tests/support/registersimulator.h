#ifndef REGISTERSIMULATOR_H
#define REGISTERSIMULATOR_H

// Runs a register simulator for one test on a free loopback TCP port and points the port settings at it: the
// tessaro-sim program, or the same simulator inside the test process. Both take the program's arguments, so
// every option (presets, refusals, stalls, printer faults, error-data length, address list, OFD stand-in,
// pacing, trace) works either way; in-process the test can also reach the running register through
// instance(), for example to change a refusal or look at the state between two steps.

#include "simulator/siminstance.h"
#include "tests/support/childprocess.h"

#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class RegisterSimulator
{
public:
    enum class Mode { Process, InProcess };

    // arguments: extra simulator arguments ("--refuse", "0x49=0xA8", "--preset", "shift-open", ...).
    // stateJson: fields of the register state to start from (mode, subState, ...); the rest keeps the values
    // of the preset (fresh unless the arguments name another).
    explicit RegisterSimulator(const QStringList &arguments = {}, const QByteArray &stateJson = QByteArray(),
                               Mode mode = Mode::Process);
    // In-process, from a configuration built in code; its TCP endpoint is a free loopback port.
    static std::unique_ptr<RegisterSimulator> inProcess(SimConfig config, const QByteArray &stateJson = QByteArray());
    ~RegisterSimulator();

    bool isRunning() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    QString errorText() const { return m_error; }
    // What the simulator announced for "tcp", "pty", "http" or "ofd": "127.0.0.1:PORT" or the link path.
    QString endpoint(const QString &kind) const { return m_endpoints.value(kind); }
    // The running simulator when it runs in-process; null for the program.
    SimInstance *instance() const { return m_instance.get(); }
    // Ends the simulator now (the state file is written).
    void stop();

    // "tcpUse" true, "tcpAddress" 127.0.0.1, "tcpPost" the simulator's port.
    void configureTcpLink() const;

    static QString program();
    // The frames the host sent, from a trace file (--trace), complete once the simulator has stopped.
    static int framesFromHost(const QString &tracePath);

private:
    struct Empty
    {
    };
    explicit RegisterSimulator(Empty) {}
    QString writeState(const QByteArray &stateJson);
    void startProcess(const QStringList &arguments);
    void startInProcess(const SimConfig &config);

    QTemporaryDir m_dir;
    ChildProcess m_process;
    std::unique_ptr<SimInstance> m_instance;
    QMap<QString, QString> m_endpoints;
    quint16 m_port = 0;
    QString m_error;
};

#endif // REGISTERSIMULATOR_H
