/*
 * Assembles and runs one simulated register from a SimConfig. start loads the state, firmware and
 * trace, builds the SimRegister with its commands, and then opens the link server, the optional
 * HTTP server and the optional OFD endpoint, noting each one in m_ready. State is saved through a
 * single-shot timer that executed commands and OFD tickets arm, and through an explicit save and
 * flush at the end of start and in stop.
 */
#include "siminstance.h"

#include "simhttp.h"
#include "simofd.h"
#include "simregister.h"
#include "simserver.h"
#include "simstatewriter.h"
#include "simtrace.h"

#include <QFile>
#include <QTimer>

namespace {

// Changes coming close together are written once; the write itself runs beside the commands.
constexpr int SaveDelayMs = 200;

// Splits at the last colon so IPv6 literals keep theirs: "[::1]:8080" gives host ::1 and port
// 8080. A port that is not a number gives 0.
void splitHostPort(const QString &text, QString &host, quint16 &port)
{
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    host = text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2); // [::1]:PORT
    port = quint16(text.mid(colon + 1).toUInt());
}

} // namespace

SimInstance::SimInstance(QObject *parent)
    : QObject(parent)
    , m_saveTimer(new QTimer(this))
{
    m_saveTimer->setSingleShot(true);
    m_saveTimer->setInterval(SaveDelayMs);
    connect(m_saveTimer, &QTimer::timeout, this, &SimInstance::save);
}

SimInstance::~SimInstance()
{
    // stop saves and flushes while the register still exists. The server and OFD are then deleted
    // by hand because, as children, ~QObject would delete them only after the member m_reg has
    // already been destroyed.
    stop();
    // The links go before the register they serve.
    delete m_server;
    m_server = nullptr;
    delete m_ofd;
    m_ofd = nullptr;
}

bool SimInstance::initialState(const SimConfig &config, SimState &state, QString *error)
{
    // Without a state file the preset is the whole state; with one, the preset is passed to the
    // loader along with the path.
    const SimState preset = SimPresets::state(config.preset);
    if (config.statePath.isEmpty()) {
        state = preset;
        return true;
    }
    QString why;
    if (!SimState::load(config.statePath, state, &why, preset)) {
        if (error)
            *error = QStringLiteral("--state %1: %2").arg(config.statePath, why);
        return false;
    }
    return true;
}

bool SimInstance::start(const SimConfig &config, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // A second start is refused before m_config is touched, so the first configuration stays in
    // force.
    if (m_started)
        return fail(QStringLiteral("already started"));
    m_config = config;

    // Everything that can be refused is refused before the first endpoint opens.
    SimState state;
    if (!initialState(config, state, error))
        return false;
    QByteArray firmware;
    // The firmware file is read only when named; even an empty file then replaces the built-in
    // HTTP image.
    if (!config.firmwarePath.isEmpty()) {
        QFile file(config.firmwarePath);
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("--firmware %1: %2").arg(config.firmwarePath, file.errorString()));
        firmware = file.readAll();
    }
    if (!config.tracePath.isEmpty()) {
        m_trace = new SimTrace(this);
        QString why;
        if (!m_trace->open(config.tracePath, &why))
            return fail(QStringLiteral("--trace %1: %2").arg(config.tracePath, why));
    }

    m_reg = std::make_unique<SimRegister>(state);
    installAllCommands(*m_reg);
    m_reg->tape().setPath(config.tapePath);
    m_reg->setModePassword(config.password);
    m_reg->setRefusals(config.refusals);
    m_reg->setPrinterFault(config.printerFault);
    m_reg->setErrorDataLength(config.errorDataLength);

    m_server = new SimServer(*m_reg, this);
    m_server->setFaults(config.faults);
    m_server->setBufferOptions(config.buffer);
    m_server->setBaud(config.baud);
    m_server->setTrace(m_trace);
    connect(m_server, &SimServer::commandExecuted, this, [this] {
        // The timer is not restarted while it is running. Under a steady stream of commands the
        // state is therefore still written 200 ms after the first change, instead of being put off
        // indefinitely.
        if (!m_saveTimer->isActive())
            m_saveTimer->start();
        // Each executed command also gives an existing OFD endpoint its chance to exchange.
        if (m_ofd)
            m_ofd->exchangeIfDue();
    });

    QString host;
    quint16 port = 0;
    if (!config.tcp.isEmpty()) {
        splitHostPort(config.tcp, host, port);
        if (!m_server->listenTcp(host, port))
            return fail(QStringLiteral("cannot listen on %1: %2").arg(config.tcp, m_server->errorString()));
        m_ready << QStringLiteral("tcp ") + m_server->tcpAddress();
    }
    if (!config.pty.isEmpty()) {
        if (!m_server->openPty(config.pty))
            return fail(m_server->errorString());
        m_ready << QStringLiteral("pty ") + m_server->ptyPath();
    }
    // Without an explicit list the register reports 127.0.0.1.
    QStringList addresses = config.ipListGiven ? config.ipList : QStringList{QStringLiteral("127.0.0.1")};
    if (!config.http.isEmpty()) {
        m_http = new SimHttpServer(this);
        if (!config.firmwarePath.isEmpty())
            m_http->setImage(firmware);
        splitHostPort(config.http, host, port);
        if (!m_http->listen(host, port))
            return fail(QStringLiteral("cannot listen on %1: %2").arg(config.http, m_http->errorString()));
        // The register's own web server is the first address it reports.
        addresses =
            config.ipListGiven ? QStringList{m_http->address()} + config.ipList : QStringList{m_http->address()};
        m_ready << QStringLiteral("http ") + m_http->address();
    }
    m_reg->setIpList(addresses);
    if (!config.ofd.isEmpty()) {
        m_ofd = new SimOfd(*m_reg, this);
        // Confirmed documents change the state too, so they arm the same save timer.
        connect(m_ofd, &SimOfd::ticketGiven, this, [this] {
            if (!m_saveTimer->isActive())
                m_saveTimer->start();
        });
        splitHostPort(config.ofd, host, port);
        if (!m_ofd->listen(host, port))
            return fail(QStringLiteral("cannot listen on %1: %2").arg(config.ofd, m_ofd->errorString()));
        m_ready << QStringLiteral("ofd ") + m_ofd->address();
    }
    // Set before the save below, since save writes nothing until m_started is true.
    m_started = true;
    if (!config.statePath.isEmpty())
        m_stateWriter = std::make_unique<SimStateWriter>(config.statePath);
    // Table 19 may have changed to point at the OFD stand-in; the file is there once the endpoints are named.
    save();
    // flushState pushes this first write through the writer before start returns.
    flushState();
    return true;
}

void SimInstance::save()
{
    // Nothing is written before a successful start or without a state path.
    if (m_started && m_stateWriter)
        m_stateWriter->write(m_reg->state());
}

void SimInstance::flushState()
{
    // A pending timed save is done now instead of waiting for the timer.
    if (m_saveTimer->isActive()) {
        m_saveTimer->stop();
        save();
    }
    if (m_stateWriter)
        m_stateWriter->flush();
}

void SimInstance::stop()
{
    if (!m_started)
        return;
    // Stopping the timer first keeps a timed save from running after this final one, so flushState
    // below only flushes the writer.
    m_saveTimer->stop();
    save();
    flushState();
    if (m_trace)
        m_trace->flush();
}

QString SimInstance::summary() const
{
    // Before start there is no server or register to read, so the summary is empty.
    if (!m_started)
        return QString();
    const SimLinkStats stats = m_server->stats();
    QString text =
        QStringLiteral("%1 commands executed, %2 repeated Add answered without running, %3 stalled, frames in %4 "
                       "out %5, rejected %6; faults: %7 dropped, %8 corrupted, %9 duplicated, %10 connections closed")
            .arg(m_reg->executedCommands())
            .arg(m_server->buffer().repeatedAdds())
            .arg(m_server->buffer().stalledTasks())
            .arg(stats.framesIn)
            .arg(stats.framesOut)
            .arg(stats.rejectedFrames)
            .arg(stats.dropped)
            .arg(stats.corrupted)
            .arg(stats.duplicated)
            .arg(stats.closedConnections);
    // The OFD counters are appended only when an OFD endpoint was configured.
    if (m_ofd)
        text += QStringLiteral("; OFD: %1 connections accepted, %2 documents confirmed")
                    .arg(m_ofd->acceptedConnections())
                    .arg(m_ofd->ticketsGiven());
    return text;
}
