#ifndef HOSTTCPWORKER_H
#define HOSTTCPWORKER_H

#include "workers/abstractworker.h"

#include <QByteArray>
#include <QPointer>

class QTcpSocket;

// The TCP link to the register. Lives in its own thread; connects to the address and port of the port
// settings and does not reconnect by itself once the connection is gone.
class HostTcpWorker : public AbstractWorker
{
    Q_OBJECT
public:
    HostTcpWorker();
    ~HostTcpWorker() override;

    // Connect to host:port instead of the address of the port settings; set before the worker starts.
    void setEndpoint(const QString &host, quint16 port);

signals:
    void answerReceived(quint8 id, QByteArray data);
    void connectState(bool);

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

private:
    QPointer<QTcpSocket> m_socket;
    QString m_host; // empty: the port settings' address
    quint16 m_port = 0;
};

#endif // HOSTTCPWORKER_H
