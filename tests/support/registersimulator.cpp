/*
 * Starts a register simulator for a test, either as the tessaro-sim program or inside this
 * process. Both forms get the same arguments: a TCP endpoint on a loopback port the system picks,
 * an optional state file in a temporary directory, then the caller's arguments. After start, the
 * announced endpoints are kept by kind and the TCP port is recorded. A port of 0 means the
 * simulator is not running, and errorText() gives the reason.
 */
#include "registersimulator.h"

#include "simulator/siminstance.h"
#include "simulator/simserver.h"
#include "src/core/frportsettings.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Port 0 lets the simulator bind any free port; the real port is read back after start.
const QString LoopbackAnyPort = QStringLiteral("127.0.0.1:0");
} // namespace

QString RegisterSimulator::program()
{
    return QStringLiteral(TESSARO_BINARY_DIR "/simulator/tessaro-sim");
}

RegisterSimulator::RegisterSimulator(const QStringList &arguments, const QByteArray &stateJson, Mode mode)
{
    QStringList args{QStringLiteral("--tcp"), LoopbackAnyPort};
    if (!stateJson.isEmpty())
        args << QStringLiteral("--state") << writeState(stateJson);
    args << arguments;
    if (mode == Mode::Process) {
        startProcess(args);
        return;
    }
    // In-process mode parses the same arguments the program would get, so every option behaves
    // alike in both modes.
    const SimCommandLine::Parsed parsed = SimCommandLine::parse(args);
    if (!parsed.error.isEmpty()) {
        m_error = parsed.error;
        return;
    }
    startInProcess(parsed.config);
}

std::unique_ptr<RegisterSimulator> RegisterSimulator::inProcess(SimConfig config, const QByteArray &stateJson)
{
    // The private Empty constructor builds the object without starting anything, so the TCP
    // endpoint and state path can be set first.
    std::unique_ptr<RegisterSimulator> sim(new RegisterSimulator(Empty{}));
    config.tcp = LoopbackAnyPort;
    if (!stateJson.isEmpty())
        config.statePath = sim->writeState(stateJson);
    sim->startInProcess(config);
    return sim;
}

QString RegisterSimulator::writeState(const QByteArray &stateJson)
{
    QJsonObject object = QJsonDocument::fromJson(stateJson).object();
    // Input that is not a JSON object yields an empty object, so the file then holds only the
    // format field.
    object.insert(QStringLiteral("format"), 1);
    QFile state(m_dir.filePath(QStringLiteral("state.json")));
    if (state.open(QIODevice::WriteOnly))
        state.write(QJsonDocument(object).toJson());
    return state.fileName();
}

void RegisterSimulator::startInProcess(const SimConfig &config)
{
    m_instance = std::make_unique<SimInstance>();
    if (!m_instance->start(config, &m_error)) {
        m_instance.reset();
        return;
    }
    for (const QString &line : m_instance->readyLines())
        m_endpoints.insert(line.section(QLatin1Char(' '), 0, 0), line.section(QLatin1Char(' '), 1));
    m_port = m_instance->server().tcpPort();
}

void RegisterSimulator::startProcess(const QStringList &arguments)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program(), arguments);
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return;
    }
    // The ready lines come together, the TCP line first.
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && !m_endpoints.contains(QStringLiteral("tcp"))) {
        // Waits for more output for the remaining time, but at least 1 ms, and gives up when none
        // comes.
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        while (m_process.canReadLine()) {
            const QString line = QString::fromLatin1(m_process.readLine().trimmed());
            m_endpoints.insert(line.section(QLatin1Char(' '), 0, 0), line.section(QLatin1Char(' '), 1));
        }
    }
    const QString tcp = m_endpoints.value(QStringLiteral("tcp"));
    if (!tcp.startsWith(QLatin1String("127."))) {
        m_error = QStringLiteral("no ready line from the simulator");
        return;
    }
    // The port is the part after the colon: 40123 in the example above.
    m_port = quint16(tcp.section(QLatin1Char(':'), 1).toUInt());
}

void RegisterSimulator::stop()
{
    // Clearing the port makes isRunning() false from here on.
    m_port = 0;
    m_instance.reset();
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

RegisterSimulator::~RegisterSimulator()
{
    stop();
}

void RegisterSimulator::configureTcpLink() const
{
    FrPortSettings settings;
    settings.setTcpUse(true);
    settings.setTcpAddress(QStringLiteral("127.0.0.1"));
    // Points the TCP link settings at the simulator's loopback port.
    settings.setTcpPort(m_port);
}

int RegisterSimulator::framesFromHost(const QString &tracePath)
{
    QFile file(tracePath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    int count = 0;
    // Counts trace lines whose "dir" field is "in"; lines that are not valid JSON, including an
    // empty last line, count as nothing.
    for (const QByteArray &line : file.readAll().split('\n'))
        count += QJsonDocument::fromJson(line).object().value(QStringLiteral("dir")).toString() == QLatin1String("in");
    return count;
}
