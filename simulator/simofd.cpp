#include "simofd.h"

#include "simbcd.h"
#include "simregister.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
constexpr int OfdTable = 19;
constexpr int ServerField = 1;
constexpr int PortField = 2;
constexpr int IntervalField = 5;
constexpr int MinIntervalMs = 100;
constexpr int MaxIntervalMs = 60000;
constexpr int DocumentNumberSize = 4;

// The port field is written and read big-endian; for example, 5000 gives the bytes 0x13 0x88.
QByteArray be16(quint16 value)
{
    QByteArray out;
    out.append(char(value >> 8));
    out.append(char(value & 0xFF));
    return out;
}
} // namespace

SimOfd::SimOfd(SimRegister &reg, QObject *parent)
    : QObject(parent)
    , m_reg(reg)
    , m_server(new QTcpServer(this))
    , m_pollTimer(new QTimer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &SimOfd::onNewConnection);
    m_pollTimer->setSingleShot(true);
    connect(m_pollTimer, &QTimer::timeout, this, &SimOfd::exchange);
}

bool SimOfd::listen(const QString &host, quint16 port)
{
    QHostAddress address;
    // Only an IPv4 address in text form is accepted.
    if (!address.setAddress(host) || address.protocol() != QAbstractSocket::IPv4Protocol) {
        m_error = QStringLiteral("not an IPv4 address: %1").arg(host);
        return false;
    }
    if (!m_server->listen(address, port)) {
        m_error = m_server->errorString();
        return false;
    }
    m_host = address.toString();
    auto &row = m_reg.state().tables[OfdTable][1];
    row[ServerField] = m_host.toLatin1();
    // The port is read back after listen(), so a requested port 0 stores the port the system
    // actually chose.
    row[PortField] = be16(m_server->serverPort());
    // Starting the look clock here makes exchangeIfDue() wait a full interval before its first
    // look.
    m_sinceLook.start();
    m_pollTimer->start(pollInterval());
    return true;
}

QString SimOfd::address() const
{
    return m_server->isListening() ? QStringLiteral("%1:%2").arg(m_host).arg(m_server->serverPort()) : QString();
}

int SimOfd::pollInterval() const
{
    const QByteArray cell = m_reg.state().tables.value(OfdTable).value(1).value(IntervalField);
    // The field is read big-endian: 0x01 0xF4 gives 500 ms. A missing field, or one that is not 2
    // bytes, gives 1000. The bound turns 0x00 0x0A (10 ms) into 100.
    const int ms = cell.size() == 2 ? (quint8(cell[0]) << 8 | quint8(cell[1])) : 1000;
    return qBound(MinIntervalMs, ms, MaxIntervalMs);
}

bool SimOfd::tableNamesListener() const
{
    const auto row = m_reg.state().tables.value(OfdTable).value(1);
    // If the host rewrites either field, the exchange stops sending, but the listener still
    // accepts and counts connections.
    return row.value(ServerField) == m_host.toLatin1() && row.value(PortField) == be16(m_server->serverPort());
}

void SimOfd::exchangeIfDue()
{
    if (m_server->isListening() && !m_sending && m_sinceLook.isValid() && m_sinceLook.elapsed() >= pollInterval())
        exchange();
}

void SimOfd::exchange()
{
    if (m_sending)
        return;
    m_sinceLook.start();
    const SimDocument *waiting = m_reg.state().oldestUnsent();
    // With nothing waiting, or with the table pointing elsewhere, the next look comes one interval
    // later.
    if (!waiting || !tableNamesListener()) {
        m_pollTimer->start(pollInterval());
        return;
    }
    // The number goes out little-endian in DocumentNumberSize bytes, which is what
    // onListenerReadable() reads.
    const QByteArray number = SimLe::le32(waiting->number);
    auto *socket = new QTcpSocket(this);
    m_sending = socket;
    connect(socket, &QTcpSocket::connected, socket, [socket, number] { socket->write(number); });
    // Done with this document, or the OFD could not be reached: either way the next look comes at once or at
    // the interval.
    auto next = [this, socket] {
        socket->deleteLater();
        m_sending = nullptr;
        m_pollTimer->start(m_reg.state().oldestUnsent() ? 0 : pollInterval());
    };
    connect(socket, &QTcpSocket::disconnected, this, next);
    // The attempt ends only on an error that leaves the socket unconnected, such as a refused
    // connection. A normal close arrives through disconnected.
    connect(socket, &QAbstractSocket::errorOccurred, this, [socket, next](QAbstractSocket::SocketError) {
        if (socket->state() == QAbstractSocket::UnconnectedState)
            next();
    });
    socket->connectToHost(QHostAddress(m_host), m_server->serverPort());
}

void SimOfd::onNewConnection()
{
    // Every pending connection is counted, whether it comes from the exchange or from another
    // client.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        ++m_accepted;
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onListenerReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void SimOfd::onListenerReadable(QTcpSocket *socket)
{
    // Until 4 bytes have arrived, nothing is done; the next readyRead tries again.
    if (socket->bytesAvailable() < DocumentNumberSize)
        return;
    const quint32 number = SimLe::u32(socket->read(DocumentNumberSize), 0);
    // Bytes after the number are discarded, so one connection delivers one number.
    socket->readAll();
    // An unknown number, or one that is already ticketed, changes nothing and emits nothing.
    for (SimDocument &d : m_reg.state().documents)
        if (d.number == number && !d.ticketReceived) {
            d.ticketReceived = true;
            ++m_tickets;
            // The change happens outside SimRegister::execute(), which is where the state is
            // otherwise compared for changes, so it is flagged here.
            m_reg.markDirty();
            emit ticketGiven();
        }
    socket->disconnectFromHost();
}
