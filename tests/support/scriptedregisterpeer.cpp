/*
 * Plays the register end of a loopback link. It listens on a system-chosen port, keeps one current
 * socket, cuts incoming bytes into frames with RegisterFrames and queues each with the
 * milliseconds since construction. Waits such as next() and quiet() spin the event loop through
 * QTest so frames can arrive meanwhile. A responder, when set, answers each frame right after it
 * is queued.
 */
#include "scriptedregisterpeer.h"

#include <QTest>

ScriptedRegisterPeer::ScriptedRegisterPeer(QObject *parent)
    : QObject(parent)
{
    m_clock.start();
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedRegisterPeer::onNewConnection);
    m_server.listen(QHostAddress::LocalHost, 0);
}

bool ScriptedRegisterPeer::waitConnected(int timeoutMs)
{
    return QTest::qWaitFor([this] { return isConnected(); }, timeoutMs);
}

ScriptedRegisterPeer::Received ScriptedRegisterPeer::next(int timeoutMs)
{
    // On timeout the result has id 0, empty data and atMs -1; otherwise the oldest queued frame is
    // removed and returned.
    if (!QTest::qWaitFor([this] { return !m_received.isEmpty(); }, timeoutMs))
        return Received{0, QByteArray(), -1};
    return m_received.takeFirst();
}

bool ScriptedRegisterPeer::quiet(int quietMs)
{
    const int before = m_received.size();
    QTest::qWait(quietMs);
    return m_received.size() == before;
}

QList<ScriptedRegisterPeer::Received> ScriptedRegisterPeer::takeAll()
{
    QList<Received> all;
    all.swap(m_received);
    return all;
}

void ScriptedRegisterPeer::send(quint8 id, const QByteArray &data)
{
    sendRaw(RegisterFrames::encode(id, data));
}

void ScriptedRegisterPeer::sendRaw(const QByteArray &bytes)
{
    // With no socket, the bytes are dropped without notice; the QPointer turns null once the
    // socket is deleted.
    if (!m_socket)
        return;
    m_socket->write(bytes);
    m_socket->flush();
}

void ScriptedRegisterPeer::dropConnection()
{
    if (m_socket)
        m_socket->disconnectFromHost();
}

void ScriptedRegisterPeer::stopListening()
{
    // The port is saved first, so port() still reports it while closed and listenAgain() can bind
    // the same number.
    m_port = m_server.serverPort();
    m_server.close();
}

bool ScriptedRegisterPeer::listenAgain()
{
    return m_server.listen(QHostAddress::LocalHost, m_port);
}

void ScriptedRegisterPeer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // A newer connection replaces the current one; the old socket is deleted later and its
        // partial buffer is discarded.
        if (m_socket)
            m_socket->deleteLater();
        m_socket = socket;
        m_buffer.clear();
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::readyRead, this, &ScriptedRegisterPeer::onReadyRead);
    }
}

void ScriptedRegisterPeer::onReadyRead()
{
    if (!m_socket)
        return;
    m_buffer += m_socket->readAll();
    const QList<RegisterFrames::Frame> frames = RegisterFrames::takeFrames(m_buffer);
    for (const RegisterFrames::Frame &frame : frames) {
        m_received.append(Received{frame.id, frame.data, m_clock.elapsed()});
        if (m_responder) {
            const QList<RegisterFrames::Frame> replies = m_responder(frame);
            // The replies to one frame are encoded together and sent in a single write.
            QByteArray out;
            for (const RegisterFrames::Frame &reply : replies)
                out += RegisterFrames::encode(reply.id, reply.data);
            if (!out.isEmpty())
                sendRaw(out);
        }
    }
    // Only one signal is emitted per read, however many frames it held.
    if (!frames.isEmpty())
        emit frameArrived();
}
