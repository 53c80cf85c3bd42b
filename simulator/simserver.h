#pragma once

#include "simbuffer.h"
#include "simframing.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <random>

class QTcpServer;
class QTcpSocket;
class QTimer;
class SimPty;
class SimRegister;
class SimTrace;

// Faults injected on the register's links, for tests and for showing how the host recovers.
struct SimFaults
{
    double dropProbability = 0;      // a received or sent frame is lost
    double corruptProbability = 0;   // one byte of a sent frame is changed
    double duplicateProbability = 0; // a received frame is handled twice, a sent frame written twice
    int delayMs = 0;                 // every answer leaves this much later
    int closeEvery = 0;              // a TCP connection is closed after every N-th frame it took in (not dropped)
    quint32 seed = 1;
};

struct SimLinkStats
{
    quint64 framesIn = 0;
    quint64 framesOut = 0;
    quint64 rejectedFrames = 0;
    quint64 dropped = 0;
    quint64 corrupted = 0;
    quint64 duplicated = 0;
    quint64 closedConnections = 0;
    quint64 wrongSpeedBytes = 0; // pseudo-terminal bytes sent at a line speed other than the register's

    quint64 faultsInjected() const { return dropped + corrupted + duplicated + closedConnections; }
};

// The register's links: TCP clients and a pseudo-terminal (SimPty), all feeding the one command buffer.
class SimServer : public QObject
{
    Q_OBJECT
public:
    explicit SimServer(SimRegister &reg, QObject *parent = nullptr);
    ~SimServer() override;

    // Port 0 picks a free port. The bound address is "host:port".
    bool listenTcp(const QString &host, quint16 port);
    QString tcpAddress() const;
    quint16 tcpPort() const;

    // Opens a pseudo-terminal and links its slave side at `linkPath`; an old link there is replaced, any other
    // file is left alone and the call fails.
    bool openPty(const QString &linkPath);
    QString ptyPath() const;

    void setFaults(const SimFaults &faults);
    void setBufferOptions(const SimBufferOptions &options) { m_buffer.setOptions(options); }
    // Paces every byte in both directions as a serial line at `baud` would (ten bits a byte); 0 does not pace.
    // On the pseudo-terminal the register then also hears only a host that set the line to that speed.
    void setBaud(int baud);
    int baud() const { return m_baud; }
    // Every frame received and sent goes to the trace (null: none). The trace must outlive the server.
    void setTrace(SimTrace *trace) { m_trace = trace; }
    SimTaskBuffer &buffer() { return m_buffer; }
    SimLinkStats stats() const;

    QString errorString() const { return m_error; }

signals:
    // A command ran (the state may have changed).
    void commandExecuted();

private:
    struct Link
    {
        QPointer<QTcpSocket> socket;
        bool pty = false;
        SimFrameParser parser;
        quint64 framesSinceOpen = 0;
        bool closing = false;  // closed after a fault: frames still arriving are not taken
        qint64 rxFreeNs = 0;   // paced line: when the last byte received so far is through
        qint64 txFreeNs = 0;   // paced line: when the last byte sent so far is through
    };

    void onNewConnection();
    void onBytes(quint64 linkId, const QByteArray &bytes);
    void handleFrame(quint64 linkId, const SimFrame &frame);
    void transmit(quint64 linkId, quint8 frameId, const QByteArray &data, const QByteArray &wire);
    // Runs `action` at `atNs` on the server's clock, to the tenth of a millisecond.
    void schedule(qint64 atNs, std::function<void()> action);
    void runDue();
    void armPacer();
    qint64 nowNs() const { return m_clock.nsecsElapsed(); }
    qint64 byteNs() const;
    void sendFrame(quint64 linkId, quint8 frameId, const QByteArray &data);
    void writeLink(quint64 linkId, const QByteArray &bytes);
    bool chance(double probability);
    void closeLink(quint64 linkId);

    SimRegister &m_reg;
    SimTaskBuffer m_buffer;
    QTcpServer *m_tcp = nullptr;
    QHash<quint64, Link> m_links;
    quint64 m_nextLinkId = 1;
    quint64 m_ptyLinkId = 0;
    SimPty *m_pty = nullptr;
    SimFaults m_faults;
    std::mt19937 m_random;
    SimLinkStats m_stats;
    quint64 m_rejectedOnClosedLinks = 0;
    QString m_error;
    int m_baud = 0;
    SimTrace *m_trace = nullptr;
    QElapsedTimer m_clock;
    QTimer *m_pacer = nullptr;
    std::map<std::pair<qint64, quint64>, std::function<void()>> m_due; // (time, order) -> action
    quint64 m_dueOrder = 0;
};
