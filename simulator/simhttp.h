#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

// The register's web server: its firmware image as /frcore, with byte ranges.
class SimHttpServer : public QObject
{
    Q_OBJECT
public:
    explicit SimHttpServer(QObject *parent = nullptr);

    bool listen(const QString &host, quint16 port);
    QString address() const; // "host:port"
    quint16 port() const;
    QString errorString() const { return m_error; }

    void setImage(const QByteArray &image) { m_image = image; }
    const QByteArray &image() const { return m_image; }
    // The built-in image: a fixed, reproducible 1 MiB.
    static QByteArray builtInImage();

    quint64 requestsServed() const { return m_requests; }

    // The whole answer to one request: its head up to, not including, the blank line that ends it.
    QByteArray respond(const QByteArray &request);

private:
    void onNewConnection();
    void onReadable(QTcpSocket *socket);

    QTcpServer *m_server = nullptr;
    QByteArray m_image;
    QString m_error;
    quint64 m_requests = 0;
};
