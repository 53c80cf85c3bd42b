#ifndef SCRIPTEDHTTPSERVER_H
#define SCRIPTEDHTTPSERVER_H

// A small HTTP server for the failures a real server will not produce on demand: it serves one body with
// byte ranges, and each request can instead be answered by a scripted misbehaviour. Answers on one connection
// go out in the order of its requests, as with a real server: once a connection stalls, it answers nothing
// more. Lives in the thread that creates it, so that thread must keep processing events while a client talks
// to it.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QQueue>
#include <QTcpServer>

class QTcpSocket;

class ScriptedHttpServer : public QObject
{
    Q_OBJECT
public:
    enum class Action {
        Serve,           // the asked range (206), or the whole body (200) without a Range header
        Stall,           // read the request and never answer
        DropMidBody,     // announce the range, send half of it, close the connection
        StallMidBody,    // announce the range, send half of it, then nothing more on that connection
        HoldMidBody,     // announce the range, send half of it, the rest once the next request comes in
        ShortRange,      // 206 with only the first half of the range asked for
        NoContentRange,  // the whole body with 200, ignoring the range
        BadContentRange, // 206 with a Content-Range that does not parse
        WrongStart,      // 206 with the range one byte after the one asked for
        NotFound,        // 404
        Unauthorized,    // 401 asking for Basic credentials
    };

    struct Request
    {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        int connection = 0;                   // connections are numbered from 1 as they are accepted
    };

    explicit ScriptedHttpServer(QObject *parent = nullptr);
    ~ScriptedHttpServer() override;

    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    QString url(const QString &path) const;

    QByteArray body;
    bool keepAlive = true; // false: every answer says "Connection: close" and the connection closes after it
    QQueue<Action> script; // one action per request, in order; Serve once it is empty
    QList<Request> requests;

    // Offsets of the Range headers received so far ("bytes=A-B" gives A).
    QList<qint64> rangeStarts() const;
    int openConnections() const { return m_pending.size(); }

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Request &request);

    QTcpServer m_server;
    QMap<QTcpSocket *, QByteArray> m_pending;
    QMap<QTcpSocket *, int> m_connectionNumbers;
    QList<QTcpSocket *> m_silent;          // stalled: they answer nothing more
    QMap<QTcpSocket *, QByteArray> m_held; // the rest of a body, sent when the next request comes in
    int m_connections = 0;
};

#endif // SCRIPTEDHTTPSERVER_H
