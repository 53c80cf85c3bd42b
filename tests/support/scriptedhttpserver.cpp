/*
 * Accepts loopback connections, cuts each socket's incoming bytes into HTTP requests, records
 * every request and answers it with the next scripted action, or by serving a byte range of the
 * body once the script is empty. Per-socket state is kept in maps and lists keyed by socket
 * pointer: the unparsed buffer, the connection number, the stalled sockets and the held body
 * tails. The disconnected handler removes a socket from all of them before deleting it. A held
 * tail is flushed when any connection's next request is parsed, so a test resumes a half-sent body
 * by starting another request.
 */
#include "scriptedhttpserver.h"

#include <QRegularExpression>
#include <QTcpSocket>

ScriptedHttpServer::ScriptedHttpServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedHttpServer::onNewConnection);
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    // Closing a socket reports its disconnection; it must not reach this half-destroyed server.
    const QList<QTcpSocket *> sockets = m_pending.keys();
    m_pending.clear();
    for (QTcpSocket *socket : sockets) {
        socket->disconnect(this);
        delete socket;
    }
}

bool ScriptedHttpServer::listen()
{
    // Port 0 lets the system pick a free port, which port() and url() read back afterwards.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString ScriptedHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

QList<qint64> ScriptedHttpServer::rangeStarts() const
{
    // Only the start offset is captured, so "bytes=100-199" and "bytes=100-" both give 100, while
    // requests without a Range header, or with a form such as "bytes=-500", add nothing.
    static const QRegularExpression pattern(QStringLiteral("bytes=(\\d+)-"));
    QList<qint64> starts;
    for (const Request &request : requests) {
        const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(request.headers.value("range")));
        if (match.hasMatch())
            starts.append(match.captured(1).toLongLong());
    }
    return starts;
}

void ScriptedHttpServer::onNewConnection()
{
    // One signal can stand for several queued connections, so all of them are taken.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        m_pending.insert(socket, QByteArray());
        // The counter is incremented before use, so the first connection gets number 1.
        m_connectionNumbers.insert(socket, ++m_connections);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // The socket leaves every per-socket record, so openConnections() drops, and deletion
        // waits until the signal has returned.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            m_connectionNumbers.remove(socket);
            m_silent.removeAll(socket);
            m_held.remove(socket);
            socket->deleteLater();
        });
    }
}

void ScriptedHttpServer::onReadyRead(QTcpSocket *socket)
{
    // A reference into the map, so bytes after the last complete header block stay there for the
    // next read; a request ends at its blank line and no request body is consumed.
    QByteArray &buffer = m_pending[socket];
    buffer += socket->readAll();
    int end;
    while ((end = buffer.indexOf("\r\n\r\n")) >= 0) {
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        // Drops the header block with its four-byte blank-line terminator before the next search.
        buffer.remove(0, end + 4);
        Request request;
        // "GET /file HTTP/1.1" gives method "GET" and path "/file"; on a shorter line value()
        // yields empty arrays.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines.at(i).indexOf(':');
            // Lines with no colon or an empty name are skipped, names are lower-cased, and a
            // repeated name keeps its last value.
            if (colon > 0)
                request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                       lines.at(i).mid(colon + 1).trimmed());
        }
        request.connection = m_connectionNumbers.value(socket);
        requests.append(request);
        // Any request on any connection releases every held tail, each written to its own socket,
        // before this request is answered.
        for (auto held = m_held.begin(); held != m_held.end(); held = m_held.erase(held))
            held.key()->write(held.value());
        // A stalled socket still has its requests recorded, but it never reaches answer() and so
        // takes no script entry.
        if (!m_silent.contains(socket))
            answer(socket, request);
    }
}

void ScriptedHttpServer::answer(QTcpSocket *socket, const Request &request)
{
    const Action action = script.isEmpty() ? Action::Serve : script.dequeue();
    const QByteArray connectionHeader = keepAlive ? QByteArray() : QByteArray("Connection: close\r\n");
    // Each complete answer goes through here: Content-Length comes from the content, and without
    // keep-alive the socket closes after the write.
    auto send = [this, socket, connectionHeader](const QByteArray &status, const QList<QByteArray> &headers,
                                                 const QByteArray &content) {
        QByteArray out = "HTTP/1.1 " + status + "\r\n" + connectionHeader;
        for (const QByteArray &header : headers)
            out += header + "\r\n";
        out += "Content-Length: " + QByteArray::number(content.size()) + "\r\n\r\n" + content;
        socket->write(out);
        if (!keepAlive)
            socket->disconnectFromHost();
    };

    // Only a single "bytes=A-" or "bytes=A-B" is honoured; any other value counts as no range.
    static const QRegularExpression rangePattern(QStringLiteral("^bytes=(\\d+)-(\\d*)$"));
    const QRegularExpressionMatch range = rangePattern.match(QString::fromLatin1(request.headers.value("range")));
    const qint64 size = body.size();
    qint64 first = 0;
    // With a 1000-byte body, "bytes=200-" gives 200..999 and "bytes=200-5000" is clamped to
    // 200..999, so contentRange reads "bytes 200-999/1000".
    qint64 last = size - 1;
    if (range.hasMatch()) {
        first = range.captured(1).toLongLong();
        if (!range.captured(2).isEmpty())
            last = qMin(range.captured(2).toLongLong(), size - 1);
    }
    const QByteArray contentRange = "Content-Range: bytes " + QByteArray::number(first) + "-" +
                                    QByteArray::number(last) + "/" + QByteArray::number(size);

    switch (action) {
    case Action::Stall:
        m_silent.append(socket);
        return;
    case Action::NotFound:
        send("404 Not Found", {}, "missing");
        return;
    case Action::Unauthorized:
        send("401 Unauthorized", {"WWW-Authenticate: Basic realm=\"updates\""}, "who are you");
        return;
    case Action::NoContentRange:
        send("200 OK", {}, body);
        return;
    case Action::BadContentRange:
        send("206 Partial Content", {"Content-Range: bytes sometime/later"}, body.mid(first, last - first + 1));
        return;
    case Action::WrongStart: {
        // Asked "bytes=100-199", the answer claims and carries 101-199, which is 99 bytes.
        const qint64 shifted = first + 1;
        send("206 Partial Content",
             {"Content-Range: bytes " + QByteArray::number(shifted) + "-" + QByteArray::number(last) + "/" +
              QByteArray::number(size)},
             body.mid(shifted, last - shifted + 1));
        return;
    }
    // This is written by hand rather than through send: Content-Length promises the whole part,
    // only half goes out, and the socket closes whatever keepAlive says.
    case Action::DropMidBody: {
        const QByteArray part = body.mid(first, last - first + 1);
        QByteArray out = "HTTP/1.1 206 Partial Content\r\n" + contentRange +
                         "\r\nContent-Length: " + QByteArray::number(part.size()) + "\r\n\r\n" +
                         part.left(part.size() / 2);
        socket->write(out);
        socket->disconnectFromHost();
        return;
    }
    case Action::StallMidBody:
    case Action::HoldMidBody: {
        // The same half part as DropMidBody, but the connection stays open: StallMidBody then
        // silences the socket, and HoldMidBody keeps the second half until the next request is
        // parsed.
        const QByteArray part = body.mid(first, last - first + 1);
        socket->write("HTTP/1.1 206 Partial Content\r\n" + connectionHeader + contentRange + "\r\nContent-Length: " +
                      QByteArray::number(part.size()) + "\r\n\r\n" + part.left(part.size() / 2));
        if (action == Action::StallMidBody)
            m_silent.append(socket);
        else
            m_held.insert(socket, part.mid(part.size() / 2));
        return;
    }
    case Action::ShortRange: {
        // Asked "bytes=0-99" of 1000 bytes, shortLast is 49, so 50 bytes go out with "bytes
        // 0-49/1000".
        const qint64 shortLast = first + (last - first) / 2;
        send("206 Partial Content",
             {"Content-Range: bytes " + QByteArray::number(first) + "-" + QByteArray::number(shortLast) + "/" +
              QByteArray::number(size)},
             body.mid(first, shortLast - first + 1));
        return;
    }
    case Action::Serve:
        break;
    }
    if (!range.hasMatch()) {
        send("200 OK", {}, body);
    } else if (first >= size) {
        send("416 Range Not Satisfiable", {"Content-Range: bytes */" + QByteArray::number(size)}, QByteArray());
    } else {
        send("206 Partial Content", {contentRange}, body.mid(first, last - first + 1));
    }
}
