#include "simserver.h"

#include "simregister.h"
#include "simtrace.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <pty.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

namespace {
// Actions due within this window are waited for by sleeping: a timer only keeps milliseconds, and a paced
// frame at 115200 baud lasts a few of them.
constexpr qint64 SleepWindowNs = 2000000;

void sleepNs(qint64 ns)
{
    timespec t{time_t(ns / 1000000000), long(ns % 1000000000)};
    while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}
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
    m_baud = qMax(0, baud);
    // The kernel may add up to 50 us to every sleep of this thread; a paced byte at 115200 baud lasts 87 us.
    if (m_baud > 0)
        ::prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
}

qint64 SimServer::byteNs() const
{
    return 10 * 1000000000LL / m_baud; // start bit, eight data bits, stop bit
}

void SimServer::schedule(qint64 atNs, std::function<void()> action)
{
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
            sleepNs(wait);
        std::function<void()> action = std::move(first->second);
        m_due.erase(first);
        action();
    }
    armPacer();
}

SimServer::~SimServer()
{
    for (auto it = m_links.begin(); it != m_links.end(); ++it)
        if (it->socket)
            it->socket->disconnect(this);
    if (m_ptyMaster >= 0)
        ::close(m_ptyMaster);
    if (m_ptySlave >= 0)
        ::close(m_ptySlave);
    if (!m_ptyLink.isEmpty())
        QFile::remove(m_ptyLink);
}

void SimServer::setFaults(const SimFaults &faults)
{
    m_faults = faults;
    m_random.seed(faults.seed);
}

SimLinkStats SimServer::stats() const
{
    SimLinkStats s = m_stats;
    s.rejectedFrames = m_rejectedOnClosedLinks;
    for (const Link &link : m_links)
        s.rejectedFrames += link.parser.rejectedFrames();
    return s;
}

bool SimServer::chance(double probability)
{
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
    int master = -1;
    int slave = -1;
    char name[256] = {0};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        m_error = QStringLiteral("openpty failed: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    termios tio{};
    if (::tcgetattr(slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    // Only a link left by an earlier run is replaced; any other file at that path stays untouched.
    const QFileInfo existing(linkPath);
    if (existing.isSymLink()) {
        QFile::remove(linkPath);
    } else if (existing.exists()) {
        m_error = QStringLiteral("%1 exists and is not a link").arg(linkPath);
        ::close(master);
        ::close(slave);
        return false;
    }
    if (!QFile::link(QString::fromLocal8Bit(name), linkPath)) {
        m_error = QStringLiteral("cannot link %1 at %2").arg(QString::fromLocal8Bit(name), linkPath);
        ::close(master);
        ::close(slave);
        return false;
    }
    // The slave side stays open here as well, so the master never sees a hang-up while the host has the
    // port closed.
    m_ptyMaster = master;
    m_ptySlave = slave;
    m_ptyLink = linkPath;
    m_ptyLinkId = m_nextLinkId++;
    Link link;
    link.ptyFd = master;
    m_links.insert(m_ptyLinkId, link);
    m_ptyReadNotifier = new QSocketNotifier(master, QSocketNotifier::Read, this);
    connect(m_ptyReadNotifier, &QSocketNotifier::activated, this, &SimServer::onPtyReadable);
    m_ptyWriteNotifier = new QSocketNotifier(master, QSocketNotifier::Write, this);
    m_ptyWriteNotifier->setEnabled(false);
    connect(m_ptyWriteNotifier, &QSocketNotifier::activated, this, &SimServer::onPtyWritable);
    return true;
}

int SimServer::ptyLineSpeed() const
{
    termios tio{};
    if (m_ptySlave < 0 || ::tcgetattr(m_ptySlave, &tio) != 0)
        return 0;
    static const std::pair<speed_t, int> speeds[] = {
        {B50, 50},           {B75, 75},           {B110, 110},         {B134, 134},         {B150, 150},
        {B200, 200},         {B300, 300},         {B600, 600},         {B1200, 1200},       {B1800, 1800},
        {B2400, 2400},       {B4800, 4800},       {B9600, 9600},       {B19200, 19200},     {B38400, 38400},
        {B57600, 57600},     {B115200, 115200},   {B230400, 230400},   {B460800, 460800},   {B500000, 500000},
        {B576000, 576000},   {B921600, 921600},   {B1000000, 1000000}, {B1152000, 1152000}, {B1500000, 1500000},
        {B2000000, 2000000}, {B2500000, 2500000}, {B3000000, 3000000}, {B3500000, 3500000}, {B4000000, 4000000}};
    const speed_t speed = ::cfgetispeed(&tio);
    for (const auto &entry : speeds)
        if (entry.first == speed)
            return entry.second;
    return 0;
}

void SimServer::onPtyReadable()
{
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(m_ptyMaster, buf, sizeof buf);
        if (n > 0) {
            // A register hears only the speed it is set to: at another one its receiver gets noise, which never
            // forms a frame. The speed is the one the host last set on the line.
            if (m_baud > 0 && ptyLineSpeed() != m_baud) {
                ++m_stats.wrongSpeedBytes;
                continue;
            }
            onBytes(m_ptyLinkId, QByteArray(buf, int(n)));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
}

void SimServer::onPtyWritable()
{
    auto it = m_links.find(m_ptyLinkId);
    if (it == m_links.end())
        return;
    while (!it->pendingOut.isEmpty()) {
        const ssize_t n = ::write(m_ptyMaster, it->pendingOut.constData(), size_t(it->pendingOut.size()));
        if (n > 0) {
            it->pendingOut.remove(0, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    m_ptyWriteNotifier->setEnabled(!it->pendingOut.isEmpty());
}

void SimServer::onBytes(quint64 linkId, const QByteArray &bytes)
{
    auto it = m_links.find(linkId);
    if (it == m_links.end())
        return;
    if (m_baud <= 0) {
        QList<SimFrame> frames;
        it->parser.feed(bytes, frames);
        for (const SimFrame &frame : frames)
            handleFrame(linkId, frame);
        return;
    }
    // On a paced line a frame is there once its last byte has come through.
    const qint64 perByte = byteNs();
    qint64 at = qMax(nowNs(), it->rxFreeNs);
    for (int i = 0; i < bytes.size(); ++i) {
        at += perByte;
        QList<SimFrame> frames;
        it->parser.feed(QByteArray::fromRawData(bytes.constData() + i, 1), frames);
        for (const SimFrame &frame : frames)
            schedule(at, [this, linkId, frame] { handleFrame(linkId, frame); });
    }
    it->rxFreeNs = at;
}

void SimServer::handleFrame(quint64 linkId, const SimFrame &frame)
{
    auto it = m_links.find(linkId);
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
        for (int tries = 0; tries < frame.size(); ++tries) {
            if (quint8(frame[at]) != SimFraming::Esc && quint8(frame[at - 1]) != SimFraming::Esc)
                break;
            at = at + 1 < frame.size() ? at + 1 : 4;
        }
        quint8 b = quint8(frame[at]) ^ 0x21;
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
    const int piece = qMax(1, m_baud / 1000);
    qint64 at = qMax(nowNs(), it->txFreeNs);
    for (int from = 0; from < wire.size(); from += piece) {
        const QByteArray part = wire.mid(from, piece);
        at += perByte * part.size();
        const bool last = from + piece >= wire.size();
        schedule(at, [this, linkId, part, last, frameId, data] {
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
    if (it->ptyFd >= 0) {
        constexpr int MaxQueued = 1 << 20;
        if (it->pendingOut.size() + bytes.size() > MaxQueued)
            return; // nobody reads the port: the answer is lost, as on a cable with no host
        it->pendingOut.append(bytes);
        onPtyWritable();
    }
}
