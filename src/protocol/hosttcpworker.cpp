#include "hosttcpworker.h"

#include "ptransport31.h"
#include "src/frportsettings.h"
#include "src/logcategories.h"

#include <QDebug>
#include <QTcpSocket>

HostTcpWorker::HostTcpWorker() = default;

HostTcpWorker::~HostTcpWorker() = default;

void HostTcpWorker::setEndpoint(const QString &host, quint16 port)
{
    m_host = host;
    m_port = port;
}

bool HostTcpWorker::doStart()
{
    doStop();
    createPort();
    FrPortSettings settings;
    const QString address = m_host.isEmpty() ? settings.tcpAddress() : m_host;
    const int port = m_host.isEmpty() ? settings.tcpPort() : m_port;
    qCDebug(lcLink) << "TCP_CONNECT" << address << port;
    if (m_socket)
        m_socket->connectToHost(address, static_cast<quint16>(port), QIODevice::ReadWrite,
                                QAbstractSocket::AnyIPProtocol);
    return true;
}

bool HostTcpWorker::doStop()
{
    if (m_socket) {
        QTcpSocket *socket = m_socket.data();
        m_socket.clear();
        socket->disconnectFromHost();
    }
    return true;
}

bool HostTcpWorker::createPort()
{
    if (m_socket) {
        m_socket->disconnectFromHost();
        return false;
    }
    m_socket = new QTcpSocket(this);
    connect(m_socket.data(), &QTcpSocket::readyRead, this, &HostTcpWorker::readyRead);
    connect(m_socket.data(), &QTcpSocket::disconnected, this, &HostTcpWorker::socketDisconnected);
    connect(m_socket.data(), &QTcpSocket::connected, this, &HostTcpWorker::sockeConnected);
    return true;
}

void HostTcpWorker::readyRead()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket)
        return;
    PTransport31 transport(socket);
    while (socket->bytesAvailable() > 0) {
        quint8 id = 0;
        QByteArray data;
        if (transport.readData(id, data))
            emit answerReceived(id, data);
    }
}

void HostTcpWorker::sockeConnected()
{
    // Frames are small request/answer pairs: send each at once instead of waiting to fill a segment.
    if (auto *socket = qobject_cast<QTcpSocket *>(sender()))
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    emit connectState(true);
}

void HostTcpWorker::socketDisconnected()
{
    emit connectState(false);
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket)
        return;
    if (socket == m_socket.data())
        m_socket.clear();
    socket->blockSignals(true);
}

void HostTcpWorker::sendCommand(quint8 id, QByteArray cmdData)
{
    if (!m_socket)
        return;
    PTransport31 transport(m_socket.data());
    transport.sendCommand(id, cmdData);
}
