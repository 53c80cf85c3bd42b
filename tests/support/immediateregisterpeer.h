#ifndef IMMEDIATEREGISTERPEER_H
#define IMMEDIATEREGISTERPEER_H

#include <QByteArray>
#include <QObject>
#include <QPointer>

class QTcpServer;
class QTcpSocket;

// A register on loopback TCP that finishes every command at once: each frame gets its direct answer, and an
// Add also its asynchronous result (0x55 0x00 0x00). It reports the arrival of every Ack.
//
// Prompt (the default), it sets TCP_NODELAY and writes everything one read brings about at once. With Nagle
// on, it behaves like the small network stacks of embedded registers: Nagle's algorithm stays on, and the
// direct answer and the result go out as two writes, so the result waits until the host acknowledges the
// direct answer.
//
// Lives in any thread; listen() must run in that thread.
class ImmediateRegisterPeer : public QObject
{
    Q_OBJECT
public:
    explicit ImmediateRegisterPeer(bool nagle = false, QObject *parent = nullptr);

    // Listens on 127.0.0.1 and returns the port (0 when listening failed).
    quint16 listen();

signals:
    void ackReceived(quint8 tid, qint64 atNs);

private:
    void onConnection();
    void onReadyRead();
    void write(const QByteArray &bytes);

    bool m_nagle = false;
    QTcpServer *m_server = nullptr;
    QPointer<QTcpSocket> m_socket;
    QByteArray m_buffer;
};

#endif // IMMEDIATEREGISTERPEER_H
