#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QTcpServer;
class QTcpSocket;
class QTimer;
class SimRegister;

// The OFD server as far as the register needs one: a TCP listener, and the register's side of the exchange.
// Every fiscal document waits for the OFD's ticket. While table 19 (server, port) names this listener, the
// register connects once for each waiting document, oldest first, and sends its number (4 bytes, least
// significant first); the listener gives the ticket. The register looks for waiting documents at the interval
// of table 19, field 5 (milliseconds). Any other connection (a connection test, say) is only counted.
class SimOfd : public QObject
{
    Q_OBJECT
public:
    explicit SimOfd(SimRegister &reg, QObject *parent = nullptr);

    // Port 0 picks a free port. Points table 19 at the listener and starts the exchange.
    bool listen(const QString &host, quint16 port);
    QString address() const; // "host:port"
    QString errorString() const { return m_error; }

    // Looks for waiting documents when the interval has passed since the last look. Called after every
    // command as well as by the timer, so that a host keeping the event loop busy does not hold it back.
    void exchangeIfDue();

    quint64 acceptedConnections() const { return m_accepted; }
    quint64 ticketsGiven() const { return m_tickets; }

signals:
    // A document got its ticket (the state changed).
    void ticketGiven();

private:
    void onNewConnection();
    void onListenerReadable(QTcpSocket *socket);
    void exchange();
    bool tableNamesListener() const;
    int pollInterval() const;

    SimRegister &m_reg;
    QTcpServer *m_server = nullptr;
    QTimer *m_pollTimer = nullptr;
    QPointer<QTcpSocket> m_sending; // the register's connection for one document
    QElapsedTimer m_sinceLook;
    QString m_host;
    QString m_error;
    quint64 m_accepted = 0;
    quint64 m_tickets = 0;
};
