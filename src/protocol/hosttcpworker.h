#ifndef HOSTTCPWORKER_H
#define HOSTTCPWORKER_H

#include "frtraceframe.h"
#include "workers/abstractworker.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QPointer>

class QTcpSocket;
class FrTraceBatcher;
class QTimer;

// The TCP link to the register. Lives in its own thread; connects to the address and port of the port
// settings. A refused connection and a connection the register closes both report connectState(false), and
// the worker connects again until it is stopped: at once after a link that was up went down, then after
// linkBackoffFirst, doubling each time up to the serialRetry interval (0.5, 1, 2, 4, 8, 15 s), so that a
// register that drops a connection now and then costs a round trip and one that is gone costs little.
//
// Registers answer a command with two small writes (the direct answer, then the result). A peer that keeps
// Nagle's algorithm on holds the second one back until the first is acknowledged, so the link acknowledges
// every segment at once instead of delaying the acknowledgement.
class HostTcpWorker : public AbstractWorker
{
    Q_OBJECT
public:
    HostTcpWorker();
    ~HostTcpWorker() override;

    // Connect to host:port instead of the address of the port settings; set before the worker starts.
    void setEndpoint(const QString &host, quint16 port);

    // The wait before the reconnection attempt that follows `failedAttempts` failed ones since the link was up.
    static int reconnectDelayMs(int failedAttempts);

signals:
    void answerReceived(quint8 id, QByteArray data);
    // Just before connectState(true): the register lock key of the address and port the socket reached.
    void peerConnected(QString key);
    void connectState(bool);
    // A connection attempt failed (FrCommandsController::linkFailed()).
    void linkFailed(QString kind, QString text);
    // The frames written or read (broken ones included) since the last batch, for the trace.
    void framesTraced(QVector<FrTraceFrame> frames);

public slots:
    void sendCommand(quint8 id, QByteArray cmdData);

protected:
    bool doStart() override;
    bool doStop() override;

private slots:
    bool createPort();
    void readyRead();
    void socketDisconnected();
    void sockeConnected();
    void socketError(QAbstractSocket::SocketError error);
    void reconnect();

private:
    void connectSocket();
    void scheduleReconnect();

    QPointer<QTcpSocket> m_socket;
    QPointer<QTimer> m_retryTimer;
    FrTraceBatcher *m_traceBatcher = nullptr;
    QString m_host; // empty: the port settings' address
    quint16 m_port = 0;
    bool m_running = false;   // between doStart() and doStop(): a lost link is connected again
    bool m_linkUp = false;    // the current socket has connected
    int m_failedAttempts = 0; // connection attempts since the link was last up
};

#endif // HOSTTCPWORKER_H
