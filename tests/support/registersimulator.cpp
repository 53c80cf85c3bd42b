#include "registersimulator.h"

#include "src/frportsettings.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

QString RegisterSimulator::program()
{
    return QStringLiteral(TESSARO_BINARY_DIR "/simulator/tessaro-sim");
}

RegisterSimulator::RegisterSimulator(const QStringList &arguments, const QByteArray &stateJson)
{
    QStringList args{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0")};
    if (!stateJson.isEmpty()) {
        // Fields the simulator's state file would otherwise reset are kept at the simulator's own defaults.
        QJsonObject object = QJsonDocument::fromJson(stateJson).object();
        object.insert(QStringLiteral("format"), 1);
        if (!object.contains(QStringLiteral("factoryNumber")))
            object.insert(QStringLiteral("factoryNumber"), 10020030);
        QFile state(m_dir.filePath(QStringLiteral("state.json")));
        if (state.open(QIODevice::WriteOnly))
            state.write(QJsonDocument(object).toJson());
        args << QStringLiteral("--state") << state.fileName();
    }
    args << arguments;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program(), args);
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return;
    }
    static const QRegularExpression ready(QStringLiteral("^tcp 127\\.0\\.0\\.1:(\\d+)$"));
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        while (m_process.canReadLine()) {
            const auto match = ready.match(QString::fromLatin1(m_process.readLine().trimmed()));
            if (match.hasMatch()) {
                m_port = quint16(match.captured(1).toUInt());
                return;
            }
        }
        if (!m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
    }
    m_error = QStringLiteral("no ready line from the simulator");
}

RegisterSimulator::~RegisterSimulator()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

void RegisterSimulator::configureTcpLink() const
{
    FrPortSettings settings;
    settings.setTcpUse(true);
    settings.setTcpAddress(QStringLiteral("127.0.0.1"));
    settings.setTcpPort(m_port);
}
