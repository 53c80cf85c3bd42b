/*
 * Serves one loopback TCP connection at a time as a register that answers at once. onConnection
 * takes each new socket, drops the one before it and clears any partial frame; onReadyRead adds
 * what arrives to m_buffer, takes its whole frames and answers each with a direct frame holding
 * one zero byte on the frame's own ID. A 0xC1 frame also gets a result on ID 0xF0 that echoes its
 * third byte, and a 0xC2 frame raises ackReceived with its second byte.
 */
#include "immediateregisterpeer.h"

#include "registerframes.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <chrono>

namespace {

// A steady clock, so ack times stay comparable even if the wall clock jumps.
qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

ImmediateRegisterPeer::ImmediateRegisterPeer(bool nagle, QObject *parent)
    : QObject(parent)
    , m_nagle(nagle)
{}

quint16 ImmediateRegisterPeer::listen()
{
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &ImmediateRegisterPeer::onConnection);
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        return 0;
    return m_server->serverPort();
}

void ImmediateRegisterPeer::onConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        if (m_socket)
            m_socket->deleteLater();
        m_socket = socket;
        m_buffer.clear();
        socket->setSocketOption(QAbstractSocket::LowDelayOption, m_nagle ? 0 : 1);
        connect(socket, &QTcpSocket::readyRead, this, &ImmediateRegisterPeer::onReadyRead);
    }
}

void ImmediateRegisterPeer::write(const QByteArray &bytes)
{
    m_socket->write(bytes);
    // One write each: QTcpSocket would otherwise gather them into a single send.
    m_socket->flush();
}

void ImmediateRegisterPeer::onReadyRead()
{
    if (!m_socket)
        return;
    m_buffer += m_socket->readAll();
    QByteArray out;
    for (const RegisterFrames::Frame &frame : RegisterFrames::takeFrames(m_buffer)) {
        const quint8 kind = frame.data.isEmpty() ? 0 : static_cast<quint8>(frame.data.at(0));
        const QByteArray direct = RegisterFrames::encode(frame.id, QByteArray(1, '\0'));
        QByteArray result;
        if (kind == 0xC1 && frame.data.size() > 2) {
            const char bytes[] = {'\xA6', frame.data.at(2), '\x55', '\x00', '\x00'};
            result = RegisterFrames::encode(0xF0, QByteArray(bytes, sizeof(bytes)));
        } else if (kind == 0xC2 && frame.data.size() > 1) {
            emit ackReceived(static_cast<quint8>(frame.data.at(1)), nowNs());
        }
        // With Nagle on, each answer is its own write; prompt, all answers to one read go out in a
        // single write.
        if (m_nagle) {
            write(direct);
            if (!result.isEmpty())
                write(result);
        } else {
            out += direct + result;
        }
    }
    if (!out.isEmpty())
        write(out);
}
