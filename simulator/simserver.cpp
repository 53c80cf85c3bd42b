/*
 * Carries the register's frames between its links and the task buffer, with optional line pacing
 * and fault injection. Bytes from a TCP socket or the pseudo-terminal pass through that link's own
 * frame parser into handleFrame, which may drop or duplicate a frame before the buffer handles it.
 * The buffer answers through sendFrame, which may drop, corrupt or duplicate the encoded frame
 * before transmit writes it. With a baud rate set, received frames and sent pieces go into a
 * time-ordered queue that a precise single-shot timer and short sleeps drain when each byte would
 * have crossed the line.
 */
#include "simserver.h"

#include "simplatform.h"
#include "simregister.h"
#include "simtrace.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
// Actions due within this window are waited for by sleeping: a timer only keeps milliseconds, and a paced
// frame at 115200 baud lasts a few of them.
constexpr qint64 SleepWindowNs = 2000000;
} // namespace

SimServer::SimServer(SimRegister &reg, QObject *parent)
    : QObject(parent)
    , m_reg(reg)
    , m_buffer(reg, [this](quint64 link, quint8 frameId, const QByteArray &data) { sendFrame(link, frameId, data); })
    , m_random(1)
    , m_pacer(new QTimer(this))
{
    m_clock.start();
    m_pacer->setSingleShot(true);
    m_pacer->setTimerType(Qt::PreciseTimer);
    connect(m_pacer, &QTimer::timeout, this, &SimServer::runDue);
}

void SimServer::setBaud(int baud)
{
    // Negative speeds count as 0, no pacing; byteNs divides by m_baud and is reached only when it
    // is above 0.
    m_baud = qMax(0, baud);
    if (m_baud > 0)
        SimPlatform::preciseSleeps();
}

qint64 SimServer::byteNs() const
{
    // At 115200 baud: 10 * 10^9 / 115200 = 86805 ns a byte, the remainder dropped by integer
    // division.
    return 10 * 1000000000LL / m_baud; // start bit, eight data bits, stop bit
}

void SimServer::schedule(qint64 atNs, std::function<void()> action)
{
    // Only an action earlier than every queued one moves the timer; the order counter keeps
    // actions with equal times in the order they were scheduled.
    const bool earliest = m_due.empty() || atNs < m_due.begin()->first.first;
    m_due.emplace(std::make_pair(atNs, m_dueOrder++), std::move(action));
    if (earliest)
        armPacer();
}

void SimServer::armPacer()
{
    if (m_due.empty()) {
        m_pacer->stop();
        return;
    }
    const qint64 wait = m_due.begin()->first.first - nowNs();
    // Long waits leave half the sleep window to runDue's sleep: due in 5 ms, the timer gets
    // (5000000 - 1000000) / 1000000 = 4 ms; due within 2 ms, it fires at once.
    m_pacer->start(wait > SleepWindowNs ? int((wait - SleepWindowNs / 2) / 1000000) : 0);
}

void SimServer::runDue()
{
    while (!m_due.empty()) {
        const auto first = m_due.begin();
        const qint64 wait = first->first.first - nowNs();
        if (wait > SleepWindowNs)
            break;
        if (wait > 0)
            SimPlatform::sleepNs(wait);
        // Moved out and erased before it runs, since the action may schedule more and so change
        // the map.
        std::function<void()> action = std::move(first->second);
        m_due.erase(first);
        action();
    }
    armPacer();
}

SimServer::~SimServer()
{
    // The sockets are children of this object and are deleted after these members are gone;
    // cutting their connections keeps their signals from reaching handlers that use m_links.
    for (auto it = m_links.begin(); it != m_links.end(); ++it)
        if (it->socket)
            it->socket->disconnect(this);
}

void SimServer::setFaults(const SimFaults &faults)
{
    m_faults = faults;
    m_random.seed(faults.seed);
}

SimLinkStats SimServer::stats() const
{
    SimLinkStats s = m_stats;
    // Parsers of closed links no longer exist; their counts were added to m_rejectedOnClosedLinks
    // at disconnect.
    s.rejectedFrames = m_rejectedOnClosedLinks;
    for (const Link &link : m_links)
        s.rejectedFrames += link.parser.rejectedFrames();
    return s;
}

bool SimServer::chance(double probability)
{
    // A probability of 0 draws nothing, so faults that are off do not move the random sequence the
    // enabled ones use.
    if (probability <= 0)
        return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < probability;
}

bool SimServer::listenTcp(const QString &host, quint16 port)
{
    if (!m_tcp) {
        m_tcp = new QTcpServer(this);
        connect(m_tcp, &QTcpServer::newConnection, this, &SimServer::onNewConnection);
    }
    QHostAddress address;
    if (!address.setAddress(host)) {
        m_error = QStringLiteral("not an IP address: %1").arg(host);
        return false;
    }
    if (!m_tcp->listen(address, port)) {
        m_error = m_tcp->errorString();
        return false;
    }
    return true;
}

QString SimServer::tcpAddress() const
{
    if (!m_tcp || !m_tcp->isListening())
        return QString();
    const QHostAddress address = m_tcp->serverAddress();
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("[%1]").arg(address.toString())
                             : address.toString();
    return QStringLiteral("%1:%2").arg(host).arg(m_tcp->serverPort());
}

quint16 SimServer::tcpPort() const
{
    return m_tcp ? m_tcp->serverPort() : 0;
}

void SimServer::onNewConnection()
{
    // Drains every pending connection; each gets a fresh link id and its own parser.
    while (QTcpSocket *socket = m_tcp->nextPendingConnection()) {
        socket->setParent(this);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        const quint64 id = m_nextLinkId++;
        Link link;
        link.socket = socket;
        m_links.insert(id, link);
        connect(socket, &QTcpSocket::readyRead, this, [this, id, socket] { onBytes(id, socket->readAll()); });
        connect(socket, &QTcpSocket::disconnected, this, [this, id, socket] {
            auto it = m_links.find(id);
            if (it != m_links.end()) {
                m_rejectedOnClosedLinks += it->parser.rejectedFrames();
                m_links.erase(it);
            }
            socket->deleteLater();
        });
    }
}

bool SimServer::openPty(const QString &linkPath)
{
    auto *pty = new SimPty(this);
    // On failure the pty is deleted and m_pty keeps its former value; only a success records a
    // link under a new id.
    if (!pty->open(linkPath, &m_error)) {
        delete pty;
        return false;
    }
    m_pty = pty;
    m_ptyLinkId = m_nextLinkId++;
    Link link;
    link.pty = true;
    m_links.insert(m_ptyLinkId, link);
    connect(pty, &SimPty::bytesReceived, this, [this](const QByteArray &bytes) {
        // A register hears only the speed it is set to: at another one its receiver gets noise, which never forms
        // a frame. The speed is the one the host last set on the line.
        if (m_baud > 0 && m_pty->lineSpeed() != m_baud) {
            m_stats.wrongSpeedBytes += quint64(bytes.size());
            return;
        }
        onBytes(m_ptyLinkId, bytes);
    });
    return true;
}

QString SimServer::ptyPath() const
{
    return m_pty ? m_pty->linkPath() : QString();
}

void SimServer::onBytes(quint64 linkId, const QByteArray &bytes)
{
    auto it = m_links.find(linkId);
    if (it == m_links.end())
        return;
    // Unpaced: each frame the parser completes is handled at once, in arrival order.
    if (m_baud <= 0) {
        QList<SimFrame> frames;
        it->parser.feed(bytes, frames);
        for (const SimFrame &frame : frames)
            handleFrame(linkId, frame);
        return;
    }
    // On a paced line a frame is there once its last byte has come through.
    const qint64 perByte = byteNs();
    // Bytes queue behind those still on the line: a burst arriving before the previous one is
    // through starts at rxFreeNs.
    qint64 at = qMax(nowNs(), it->rxFreeNs);
    for (int i = 0; i < bytes.size(); ++i) {
        at += perByte;
        QList<SimFrame> frames;
        // Fed one byte at a time so each frame is timed by the byte that ends it: at 86805 ns a
        // byte, a frame ending on a burst's 3rd byte runs 260415 ns after its start.
        it->parser.feed(QByteArray::fromRawData(bytes.constData() + i, 1), frames);
        for (const SimFrame &frame : frames)
            schedule(at, [this, linkId, frame] { handleFrame(linkId, frame); });
    }
    it->rxFreeNs = at;
}

void SimServer::handleFrame(quint64 linkId, const SimFrame &frame)
{
    auto it = m_links.find(linkId);
    // Frames still queued for a link that is gone, or closing after a fault, are ignored.
    if (it == m_links.end() || it->closing)
        return;
    ++m_stats.framesIn;
    if (chance(m_faults.dropProbability)) {
        ++m_stats.dropped;
        return;
    }
    if (m_trace)
        m_trace->record(SimTrace::In, frame.id, frame.data);
    m_buffer.handleFrame(linkId, frame.id, frame.data);
    if (chance(m_faults.duplicateProbability)) {
        ++m_stats.duplicated;
        if (m_trace)
            m_trace->record(SimTrace::In, frame.id, frame.data);
        m_buffer.handleFrame(linkId, frame.id, frame.data);
    }
    if (m_reg.takeDirty())
        emit commandExecuted();
    it = m_links.find(linkId);
    if (it == m_links.end())
        return;
    ++it->framesSinceOpen;
    // Only frames past the drop check count: with closeEvery 3 a socket link closes after its 3rd,
    // 6th, ... frame; the pseudo-terminal never closes.
    if (m_faults.closeEvery > 0 && it->socket && it->framesSinceOpen % quint64(m_faults.closeEvery) == 0) {
        ++m_stats.closedConnections;
        it->closing = true;
        closeLink(linkId);
    }
}

void SimServer::closeLink(quint64 linkId)
{
    auto it = m_links.find(linkId);
    if (it == m_links.end() || !it->socket)
        return;
    // A guarded pointer, and the delayed disconnect uses the socket as its context, so it is
    // cancelled if the socket is deleted first.
    QPointer<QTcpSocket> socket = it->socket;
    // Let the answers already queued leave before the connection goes.
    if (m_faults.delayMs > 0)
        QTimer::singleShot(m_faults.delayMs, socket, [socket] { socket->disconnectFromHost(); });
    else
        socket->disconnectFromHost();
}

void SimServer::sendFrame(quint64 linkId, quint8 frameId, const QByteArray &data)
{
    if (chance(m_faults.dropProbability)) {
        ++m_stats.dropped;
        return;
    }
    QByteArray frame = SimFraming::encode(frameId, data);
    if (chance(m_faults.corruptProbability) && frame.size() > 4) {
        ++m_stats.corrupted;
        // Change one plain byte after the header, leaving the stuffing intact, so that only the checksum
        // catches it (a single changed byte never passes an 8-bit CRC).
        int at = 4 + int(m_random() % quint32(frame.size() - 4));
        // Bounded by the frame size, the search moves forward from a random byte, wrapping to byte
        // 4, until it finds one that is neither an escape byte nor the byte after one.
        for (int tries = 0; tries < frame.size(); ++tries) {
            if (quint8(frame[at]) != SimFraming::Esc && quint8(frame[at - 1]) != SimFraming::Esc)
                break;
            at = at + 1 < frame.size() ? at + 1 : 4;
        }
        quint8 b = quint8(frame[at]) ^ 0x21;
        // XOR with 0x21 can produce a framing byte; flipping 0x10 as well keeps the changed byte
        // from looking like frame structure.
        if (b == SimFraming::Stx || b == SimFraming::Esc)
            b ^= 0x10;
        frame[at] = char(b);
    }
    int copies = 1;
    if (chance(m_faults.duplicateProbability)) {
        ++m_stats.duplicated;
        copies = 2;
    }
    for (int i = 0; i < copies; ++i) {
        ++m_stats.framesOut;
        if (m_faults.delayMs > 0)
            QTimer::singleShot(m_faults.delayMs, this,
                               [this, linkId, frameId, data, frame] { transmit(linkId, frameId, data, frame); });
        else
            transmit(linkId, frameId, data, frame);
    }
}

void SimServer::transmit(quint64 linkId, quint8 frameId, const QByteArray &data, const QByteArray &wire)
{
    if (m_baud <= 0) {
        if (m_trace && m_links.contains(linkId))
            m_trace->record(SimTrace::Out, frameId, data);
        writeLink(linkId, wire);
        return;
    }
    auto it = m_links.find(linkId);
    if (it == m_links.end())
        return;
    // The frame leaves in pieces of about 10 ms of line time, each written when its last byte is through.
    const qint64 perByte = byteNs();
    // Pieces of baud/1000 bytes last about 10 ms: at 115200 baud, 115 bytes x 86805 ns = 9.98 ms;
    // below 1000 baud each piece is one byte.
    const int piece = qMax(1, m_baud / 1000);
    qint64 at = qMax(nowNs(), it->txFreeNs);
    for (int from = 0; from < wire.size(); from += piece) {
        const QByteArray part = wire.mid(from, piece);
        at += perByte * part.size();
        const bool last = from + piece >= wire.size();
        schedule(at, [this, linkId, part, last, frameId, data] {
            // The frame is traced as sent only when its last piece is written, and only if the
            // link still exists.
            if (last && m_trace && m_links.contains(linkId))
                m_trace->record(SimTrace::Out, frameId, data);
            writeLink(linkId, part);
        });
    }
    it->txFreeNs = at;
}

void SimServer::writeLink(quint64 linkId, const QByteArray &bytes)
{
    auto it = m_links.find(linkId);
    if (it == m_links.end())
        return;
    if (it->socket) {
        it->socket->write(bytes);
        return;
    }
    if (it->pty && m_pty)
        m_pty->write(bytes); // when nobody reads the port the answer is lost, as on a cable with no host
}
