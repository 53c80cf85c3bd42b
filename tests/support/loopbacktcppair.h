#ifndef LOOPBACKTCPPAIR_H
#define LOOPBACKTCPPAIR_H

// Two connected TCP sockets on 127.0.0.1: a listener on port 0 accepts one connection from a client socket.
// Both sockets live in the calling thread; the test reads and writes them directly (waitFor... calls work
// without an event loop).
//
//   LoopbackTcpPair tcp;
//   QVERIFY(tcp.open());
//   tcp.peer()->write(frame); tcp.peer()->flush();
//   PTransport31 transport(tcp.client());

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

class LoopbackTcpPair
{
public:
    LoopbackTcpPair() = default;
    LoopbackTcpPair(const LoopbackTcpPair &) = delete;
    LoopbackTcpPair &operator=(const LoopbackTcpPair &) = delete;

    // Listens, connects and accepts; false when that does not happen within timeoutMs.
    bool open(int timeoutMs = 3000);

    // The connecting side (what a link worker would own).
    QTcpSocket *client() { return &m_client; }
    // The accepted side (what a register would own); owned by the server, null before open().
    QTcpSocket *peer() { return m_peer; }
    quint16 port() const { return m_server.serverPort(); }

    // Writes to the peer and waits until the bytes left it.
    bool writePeer(const QByteArray &bytes, int timeoutMs = 1000);
    // Reads from the peer until count bytes arrived or timeoutMs passed.
    QByteArray readPeer(int count, int timeoutMs);

private:
    QTcpServer m_server;
    QTcpSocket m_client;
    QPointer<QTcpSocket> m_peer;
};

#endif // LOOPBACKTCPPAIR_H
