/*
 * Serves one in-memory firmware image over minimal HTTP/1.1 at /frcore, with GET, HEAD and single
 * byte ranges. Each connection's bytes collect in a socket property until the blank line that ends
 * the request head. respond then builds the whole answer, which is written before the socket is
 * closed, so one connection carries one request. The image starts as a generated 1 MiB block and
 * can be replaced with setImage.
 */
#include "simhttp.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace {
// A head still unfinished past this many bytes is answered with 400.
constexpr int MaxRequestHeader = 16 * 1024;

// Every code not listed falls through to the 416 line.
QByteArray statusLine(int code)
{
    switch (code) {
    case 200:
        return "HTTP/1.1 200 OK\r\n";
    case 206:
        return "HTTP/1.1 206 Partial Content\r\n";
    case 400:
        return "HTTP/1.1 400 Bad Request\r\n";
    case 404:
        return "HTTP/1.1 404 Not Found\r\n";
    case 405:
        return "HTTP/1.1 405 Method Not Allowed\r\n";
    default:
        return "HTTP/1.1 416 Range Not Satisfiable\r\n";
    }
}

// Content-Length always gives the body's size, even for HEAD, where the body itself is left out.
QByteArray message(int code, const QByteArray &extraHeaders, const QByteArray &body, bool head)
{
    QByteArray out = statusLine(code);
    out += extraHeaders;
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (!head)
        out += body;
    return out;
}

// Parses "bytes=FIRST-LAST", "bytes=FIRST-" or "bytes=-SUFFIX" against a body of `size` bytes. Returns false
// when the header is not a single byte range we serve (the whole body is sent then); `satisfiable` tells
// whether the range overlaps the body.
bool parseRange(const QByteArray &value, qint64 size, qint64 &first, qint64 &last, bool &satisfiable)
{
    const QByteArray v = value.trimmed();
    // Range lists and other units are not served, so the whole image goes out with 200.
    if (!v.startsWith("bytes=") || v.contains(','))
        return false;
    const QByteArray spec = v.mid(6).trimmed();
    const int dash = spec.indexOf('-');
    if (dash < 0)
        return false;
    const QByteArray a = spec.left(dash).trimmed();
    const QByteArray b = spec.mid(dash + 1).trimmed();
    bool okA = false;
    bool okB = false;
    // Suffix form, with size 1000: bytes=-100 gives 900-999, and bytes=-5000 clamps to 0-999.
    // bytes=-0, or any suffix on an empty body, is unsatisfiable.
    if (a.isEmpty()) {
        const qint64 suffix = b.toLongLong(&okB);
        if (!okB || suffix < 0)
            return false;
        satisfiable = suffix > 0 && size > 0;
        first = qMax<qint64>(0, size - suffix);
        last = size - 1;
        return true;
    }
    first = a.toLongLong(&okA);
    if (!okA || first < 0)
        return false;
    // With size 1000: bytes=500- gives 500-999, and bytes=500-5000 is clamped to 500-999.
    // bytes=1000- leaves first at the size, which is unsatisfiable and leads to 416.
    if (b.isEmpty()) {
        last = size - 1;
    } else {
        last = b.toLongLong(&okB);
        // A reversed range such as 9-5 is ignored, and the full body is sent.
        if (!okB || last < first)
            return false;
        last = qMin(last, size - 1);
    }
    satisfiable = first < size;
    return true;
}
} // namespace

SimHttpServer::SimHttpServer(QObject *parent)
    : QObject(parent)
    , m_image(builtInImage())
{}

QByteArray SimHttpServer::builtInImage()
{
    QByteArray image(1 << 20, '\0');
    // A fixed seed and a linear congruential step give the same bytes on every run; each byte is
    // the top eight bits of the state.
    quint32 x = 0x7E55A120u;
    for (int i = 0; i < image.size(); ++i) {
        x = x * 1664525u + 1013904223u;
        image[i] = char(x >> 24);
    }
    const QByteArray header("VARKO FRCORE 3.5.1042\n");
    image.replace(0, header.size(), header);
    return image;
}

bool SimHttpServer::listen(const QString &host, quint16 port)
{
    // The server object and its signal connection are made only once, so a failed listen can be
    // retried on another address.
    if (!m_server) {
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, &SimHttpServer::onNewConnection);
    }
    QHostAddress address;
    // Only literal IP addresses are accepted; host names are not resolved.
    if (!address.setAddress(host)) {
        m_error = QStringLiteral("not an IP address: %1").arg(host);
        return false;
    }
    if (!m_server->listen(address, port)) {
        m_error = m_server->errorString();
        return false;
    }
    return true;
}

QString SimHttpServer::address() const
{
    if (!m_server || !m_server->isListening())
        return QString();
    const QHostAddress address = m_server->serverAddress();
    // IPv6 hosts get brackets so the colon before the port stays unambiguous.
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("[%1]").arg(address.toString())
                             : address.toString();
    return QStringLiteral("%1:%2").arg(host).arg(m_server->serverPort());
}

quint16 SimHttpServer::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

void SimHttpServer::onNewConnection()
{
    // Sockets become children of this object and delete themselves after disconnecting, which
    // keeps the pointer captured by the lambda valid while it can be called.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void SimHttpServer::onReadable(QTcpSocket *socket)
{
    // A partial head survives between readyRead calls in the socket's "request" property; bytes
    // after the blank line are dropped along with the connection.
    QByteArray pending = socket->property("request").toByteArray() + socket->readAll();
    const int end = pending.indexOf("\r\n\r\n");
    if (end < 0) {
        if (pending.size() > MaxRequestHeader) {
            socket->write(message(400, {}, {}, false));
            socket->disconnectFromHost();
            return;
        }
        socket->setProperty("request", pending);
        return;
    }
    socket->setProperty("request", QByteArray());
    ++m_requests;
    socket->write(respond(pending.left(end)));
    socket->disconnectFromHost();
}

QByteArray SimHttpServer::respond(const QByteArray &request)
{
    // Lines are split on LF and then trimmed, which also strips each CR.
    const QList<QByteArray> lines = request.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    // The request line must be exactly method, target and version, separated by single spaces.
    if (requestLine.size() != 3)
        return message(400, {}, {}, false);
    const QByteArray method = requestLine[0];
    const bool head = method == "HEAD";
    if (method != "GET" && !head)
        return message(405, "Allow: GET, HEAD\r\n", {}, false);
    QByteArray path = requestLine[1];
    const int query = path.indexOf('?');
    if (query >= 0)
        path.truncate(query);
    if (path != "/frcore")
        return message(404, "Content-Type: text/plain\r\n", "not found\n", head);

    QByteArray range;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        // Header names match case-insensitively; if Range appears more than once, the last one
        // wins.
        if (colon > 0 && line.left(colon).trimmed().toLower() == "range")
            range = line.mid(colon + 1);
    }
    const qint64 size = m_image.size();
    const QByteArray type = "Content-Type: application/octet-stream\r\nAccept-Ranges: bytes\r\n";
    qint64 first = 0;
    qint64 last = 0;
    bool satisfiable = false;
    if (!range.isEmpty() && parseRange(range, size, first, last, satisfiable)) {
        if (!satisfiable)
            return message(416, "Content-Range: bytes */" + QByteArray::number(size) + "\r\n", {}, head);
        const QByteArray contentRange = "Content-Range: bytes " + QByteArray::number(first) + '-' +
                                        QByteArray::number(last) + '/' + QByteArray::number(size) + "\r\n";
        return message(206, type + contentRange, m_image.mid(int(first), int(last - first + 1)), head);
    }
    return message(200, type, m_image, head);
}
