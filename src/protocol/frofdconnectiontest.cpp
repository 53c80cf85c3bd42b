/*
 * Tries to open a TCP connection to a host and port, reports once whether it came up, then drops
 * it without sending anything. start() creates the socket and arms the single-shot timer.
 * Whichever of connected, error or timeout comes first calls finish(), which clears m_socket so
 * that the later ones return without doing anything.
 */
#include "frofdconnectiontest.h"

#include "src/core/intervals.h"
#include "src/core/logcategories.h"

#include <QTcpSocket>

FrOfdConnectionTest::FrOfdConnectionTest(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &FrOfdConnectionTest::onTimeout);
}

FrOfdConnectionTest::~FrOfdConnectionTest()
{
    delete m_socket;
}

bool FrOfdConnectionTest::start(const QString &host, int port)
{
    // m_socket also serves as the running flag, so a second start() during a test is refused.
    if (m_socket || host.trimmed().isEmpty() || port < 1 || port > 65535)
        return false;
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::connected, this, &FrOfdConnectionTest::onConnected);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &FrOfdConnectionTest::onError);
    qCDebug(lcProtocol) << "OFD_CONNECTION_TEST" << host << port;
    m_timer.start(Intervals::ms(Intervals::ofdConnectTest));
    m_socket->connectToHost(host.trimmed(), quint16(port));
    return true;
}

void FrOfdConnectionTest::onConnected()
{
    finish(true, QString());
}

void FrOfdConnectionTest::onError()
{
    if (m_socket)
        finish(false, m_socket->errorString());
}

void FrOfdConnectionTest::onTimeout()
{
    finish(false, tr("Нет ответа за %1 с").arg(Intervals::ms(Intervals::ofdConnectTest) / 1000.0));
}

// Signals are disconnected and deletion deferred, since finish() may be running inside one of the
// socket's own signals.
void FrOfdConnectionTest::finish(bool connected, const QString &reason)
{
    if (!m_socket)
        return;
    m_timer.stop();
    QTcpSocket *socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    qCDebug(lcProtocol) << "OFD_CONNECTION_TEST_RESULT" << connected << reason;
    emit finished(connected, reason);
}
