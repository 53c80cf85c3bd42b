/*
 * Connects a client socket to a loopback listener and keeps the accepted socket as the peer, then
 * moves bytes through that peer with blocking waits so tests need no event loop. Until open()
 * succeeds the peer is null, so writePeer() fails and readPeer() returns nothing.
 */
#include "loopbacktcppair.h"

#include <QElapsedTimer>

bool LoopbackTcpPair::open(int timeoutMs)
{
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        return false;
    m_client.connectToHost(QHostAddress::LocalHost, m_server.serverPort());
    if (!m_client.waitForConnected(timeoutMs))
        return false;
    // The accepted connection may already be queued once the client is connected; only otherwise
    // is a wait needed.
    if (!m_server.hasPendingConnections() && !m_server.waitForNewConnection(timeoutMs))
        return false;
    m_peer = m_server.nextPendingConnection();
    return m_peer != nullptr;
}

bool LoopbackTcpPair::writePeer(const QByteArray &bytes, int timeoutMs)
{
    if (!m_peer || m_peer->write(bytes) != bytes.size())
        return false;
    QElapsedTimer clock;
    clock.start();
    while (m_peer->bytesToWrite() > 0) {
        if (clock.elapsed() >= timeoutMs || !m_peer->waitForBytesWritten(int(timeoutMs - clock.elapsed())))
            return false;
    }
    return true;
}

QByteArray LoopbackTcpPair::readPeer(int count, int timeoutMs)
{
    QByteArray out;
    if (!m_peer)
        return out;
    QElapsedTimer clock;
    clock.start();
    while (out.size() < count) {
        // Waits only when nothing is buffered, so on timeout the caller gets whatever part
        // arrived.
        if (m_peer->bytesAvailable() == 0) {
            const qint64 left = timeoutMs - clock.elapsed();
            if (left <= 0 || !m_peer->waitForReadyRead(int(left)))
                break;
        }
        out.append(m_peer->read(count - out.size()));
    }
    return out;
}
