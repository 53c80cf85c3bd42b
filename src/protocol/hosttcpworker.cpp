#include "hosttcpworker.h"

#include "frtracebatcher.h"
#include "ptransport31.h"
#include "src/core/frportsettings.h"
#include "src/core/intervals.h"
#include "src/core/logcategories.h"
#include "src/core/registerlock.h"

#include <QDebug>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace {

// Acknowledge received segments at once. Linux leaves quick-acknowledgement mode by itself (after a write, a
// connection goes back to delaying acknowledgements to piggyback them on replies), so this is set again after
// every read and every write. Windows has a per-socket acknowledgement frequency (SIO_TCP_SET_ACK_FREQUENCY);
// the BSDs and macOS only have the system-wide net.inet.tcp.delayed_ack setting, so there a register with
// Nagle's algorithm on still waits for the delayed acknowledgement.
void acknowledgeAtOnce(QTcpSocket *socket)
{
#ifdef Q_OS_LINUX
    const qintptr fd = socket->socketDescriptor();
    if (fd < 0)
        return;
    const int on = 1;
    ::setsockopt(int(fd), IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
#else
    Q_UNUSED(socket)
#endif
}

} // namespace

HostTcpWorker::HostTcpWorker()
    : m_traceBatcher(new FrTraceBatcher(this))
{
    connect(m_traceBatcher, &FrTraceBatcher::framesReady, this, &HostTcpWorker::framesTraced);
}

HostTcpWorker::~HostTcpWorker()
{
    // The last frames, the stop's included.
    m_traceBatcher->flush();
}

void HostTcpWorker::setEndpoint(const QString &host, quint16 port)
{
    m_host = host;
    m_port = port;
}

bool HostTcpWorker::doStart()
{
    doStop();
    m_running = true;
    m_failedAttempts = 0;
    createPort();
    connectSocket();
    return true;
}

bool HostTcpWorker::doStop()
{
    m_running = false;
    m_linkUp = false;
    if (m_retryTimer) {
        m_retryTimer->stop();
        delete m_retryTimer.data();
    }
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
    connect(m_socket.data(), &QTcpSocket::errorOccurred, this, &HostTcpWorker::socketError);
    return true;
}

void HostTcpWorker::connectSocket()
{
    if (!m_socket)
        return;
    FrPortSettings settings;
    const QString address = m_host.isEmpty() ? settings.tcpAddress() : m_host;
    const int port = m_host.isEmpty() ? settings.tcpPort() : m_port;
    qCDebug(lcLink) << "TCP_CONNECT" << address << port;
    m_socket->connectToHost(address, static_cast<quint16>(port), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void HostTcpWorker::scheduleReconnect()
{
    if (!m_running)
        return;
    if (!m_retryTimer) {
        m_retryTimer = new QTimer(this);
        m_retryTimer->setSingleShot(true);
        connect(m_retryTimer.data(), &QTimer::timeout, this, &HostTcpWorker::reconnect);
    }
    const int delay = reconnectDelayMs(m_failedAttempts);
    qCDebug(lcLink) << "TCP_RECONNECT_IN" << delay;
    m_retryTimer->start(delay);
}

int HostTcpWorker::reconnectDelayMs(int failedAttempts)
{
    if (failedAttempts <= 0)
        return 0;
    const int cap = Intervals::ms(Intervals::serialRetry);
    qint64 delay = Intervals::ms(Intervals::linkBackoffFirst);
    for (int i = 1; i < failedAttempts && delay < cap; ++i)
        delay *= 2;
    return int(qMin<qint64>(delay, cap));
}

void HostTcpWorker::reconnect()
{
    if (!m_running || m_socket)
        return;
    createPort();
    connectSocket();
}

void HostTcpWorker::readyRead()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket)
        return;
    acknowledgeAtOnce(socket);
    PTransport31 transport(socket, m_traceBatcher->observer());
    while (socket->bytesAvailable() > 0) {
        quint8 id = 0;
        QByteArray data;
        if (transport.readData(id, data))
            emit answerReceived(id, data);
    }
    acknowledgeAtOnce(socket);
}

void HostTcpWorker::sockeConnected()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (socket) {
        if (socket == m_socket.data()) {
            m_linkUp = true;
            m_failedAttempts = 0;
        }
        // Frames are small request/answer pairs: send each at once instead of waiting to fill a segment.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        acknowledgeAtOnce(socket);
        emit peerConnected(RegisterLock::tcpKey(socket->peerAddress(), socket->peerPort()));
    }
    emit connectState(true);
}

void HostTcpWorker::socketDisconnected()
{
    emit connectState(false);
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket)
        return;
    socket->blockSignals(true);
    socket->deleteLater();
    if (socket != m_socket.data())
        return; // given up by doStop()
    m_socket.clear();
    m_linkUp = false;
    qCWarning(lcLink) << "TCP_LINK_LOST";
    scheduleReconnect();
}

void HostTcpWorker::socketError(QAbstractSocket::SocketError error)
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    // The end of a connected link is reported by disconnected(); here only a connection that never came up.
    if (!socket || socket != m_socket.data() || m_linkUp)
        return;
    qCWarning(lcLink) << "TCP_CONNECT_FAILED" << error << socket->errorString();
    const QString kind = error == QAbstractSocket::ConnectionRefusedError ? QStringLiteral("connectionRefused")
                         : error == QAbstractSocket::HostNotFoundError    ? QStringLiteral("hostNotFound")
                         : error == QAbstractSocket::NetworkError         ? QStringLiteral("networkUnreachable")
                         : error == QAbstractSocket::SocketTimeoutError   ? QStringLiteral("timeout")
                                                                          : QStringLiteral("other");
    emit linkFailed(kind, socket->errorString());
    socket->blockSignals(true);
    socket->deleteLater();
    m_socket.clear();
    ++m_failedAttempts;
    emit connectState(false);
    scheduleReconnect();
}

void HostTcpWorker::sendCommand(quint8 id, QByteArray cmdData)
{
    if (!m_socket)
        return;
    PTransport31 transport(m_socket.data(), m_traceBatcher->observer());
    transport.sendCommand(id, cmdData);
    // Hand the frame to the system now, then leave the delayed-acknowledgement mode the write put us in. While
    // the socket is still connecting the frame waits in its buffer (flushing then would abort the connection),
    // and a write may find the connection gone, and the socket given up, on the way.
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    m_socket->flush();
    if (m_socket)
        acknowledgeAtOnce(m_socket.data());
}
