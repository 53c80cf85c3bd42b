#ifndef SCRIPTEDREGISTERPEER_H
#define SCRIPTEDREGISTERPEER_H

#include "registerframes.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

// A register played frame by frame by a test over a real loopback TCP connection. Every frame the program
// sends is queued with its arrival time; the test takes them one by one and answers with exact bytes.
// With a responder set, frames are answered at once by it instead (and still recorded).
class ScriptedRegisterPeer : public QObject
{
    Q_OBJECT
public:
    struct Received
    {
        quint8 id = 0;
        QByteArray data;
        qint64 atMs = 0;
    };
    using Responder = std::function<QList<RegisterFrames::Frame>(const RegisterFrames::Frame &)>;

    explicit ScriptedRegisterPeer(QObject *parent = nullptr);

    quint16 port() const { return m_server.isListening() ? m_server.serverPort() : m_port; }
    bool waitConnected(int timeoutMs = 5000);
    bool isConnected() const { return m_socket && m_socket->state() == QAbstractSocket::ConnectedState; }

    // Waits for the next frame not yet taken; an empty optional-like result (id 0, atMs -1) on timeout.
    Received next(int timeoutMs = 3000);
    // True when no further frame arrives within quietMs.
    bool quiet(int quietMs);
    int pending() const { return m_received.size(); }
    QList<Received> takeAll();

    void send(quint8 id, const QByteArray &data);
    void sendRaw(const QByteArray &bytes);
    void setResponder(Responder responder) { m_responder = std::move(responder); }
    void dropConnection();
    // Refuses new connections until listenAgain() (on the same port).
    void stopListening();
    bool listenAgain();

signals:
    void frameArrived();

private:
    void onNewConnection();
    void onReadyRead();

    QTcpServer m_server;
    QPointer<QTcpSocket> m_socket;
    QByteArray m_buffer;
    QList<Received> m_received;
    QElapsedTimer m_clock;
    Responder m_responder;
    quint16 m_port = 0;
};

#endif // SCRIPTEDREGISTERPEER_H
