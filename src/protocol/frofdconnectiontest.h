#ifndef FROFDCONNECTIONTEST_H
#define FROFDCONNECTIONTEST_H

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <QTcpSocket>

// Checks from this computer that a TCP connection to the OFD server can be opened: connect, and give up
// after Intervals::ofdConnectTest. Only the connection is tried; nothing is sent. A refusal or an unknown
// host ends the test at once, with the socket's reason; silence ends it when the interval runs out.
class FrOfdConnectionTest : public QObject
{
    Q_OBJECT
public:
    explicit FrOfdConnectionTest(QObject *parent = nullptr);
    ~FrOfdConnectionTest() override;

    // False (and nothing started) while a test runs, or for an empty host or a port outside 1..65535.
    bool start(const QString &host, int port);
    bool isRunning() const { return m_socket != nullptr; }

signals:
    // reason: empty on success, else why the connection did not come.
    void finished(bool connected, QString reason);

private slots:
    void onConnected();
    void onError();
    void onTimeout();

private:
    void finish(bool connected, const QString &reason);

    QPointer<QTcpSocket> m_socket;
    QTimer m_timer;
};

#endif // FROFDCONNECTIONTEST_H
