#pragma once

#include "simconfig.h"

#include <QObject>
#include <QStringList>

#include <memory>

class QTimer;
class SimHttpServer;
class SimOfd;
class SimRegister;
class SimServer;
class SimStateWriter;
class SimTrace;

// One simulated register as the program runs it: the register model with its command set, the links, the
// web server, the OFD stand-in, the trace and the state file. The program and the tests both start it from a
// SimConfig; it lives in the thread that started it.
class SimInstance : public QObject
{
    Q_OBJECT
public:
    explicit SimInstance(QObject *parent = nullptr);
    ~SimInstance() override;

    // Checks and loads everything (state file, firmware, trace file) before anything listens, then opens the
    // endpoints. On failure nothing listens, nothing is written to the state file, and `error` says why.
    bool start(const SimConfig &config, QString *error);
    // Saves the state and flushes the trace; the endpoints stay open until the instance goes.
    void stop();

    // The state the register starts from: the state file when it exists, otherwise the preset.
    static bool initialState(const SimConfig &config, SimState &state, QString *error);

    // "tcp 127.0.0.1:PORT", "pty PATH", "http 127.0.0.1:PORT", "ofd 127.0.0.1:PORT", in this order.
    QStringList readyLines() const { return m_ready; }
    // The exit summary: commands, repeated Adds, frames, faults, OFD connections.
    QString summary() const;

    SimRegister &reg() { return *m_reg; }
    SimServer &server() { return *m_server; }
    SimHttpServer *http() const { return m_http; }
    SimOfd *ofd() const { return m_ofd; }
    const SimConfig &config() const { return m_config; }

private:
    void save();
    // Returns once every change so far is in the state file.
    void flushState();

    SimConfig m_config;
    std::unique_ptr<SimRegister> m_reg;
    SimServer *m_server = nullptr;
    SimHttpServer *m_http = nullptr;
    SimOfd *m_ofd = nullptr;
    SimTrace *m_trace = nullptr;
    QTimer *m_saveTimer = nullptr;
    std::unique_ptr<SimStateWriter> m_stateWriter;
    QStringList m_ready;
    bool m_started = false;
};
