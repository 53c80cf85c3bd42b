#include "clifleet.h"

#include "clisession.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

// A register's process gets this long beyond --timeout before it is ended from outside.
constexpr int processGraceMs = 10000;
constexpr int progressWidth = 30;

} // namespace

CliFleet::CliFleet(const CliOptions &options, QObject *parent)
    : QObject(parent)
    , m_options(options)
{
    m_progress = ::isatty(::fileno(stderr));
}

CliFleet::~CliFleet()
{
    for (Register &reg : m_registers) {
        if (reg.process) {
            reg.process->kill();
            reg.process->waitForFinished(1000);
        }
    }
}

bool CliFleet::load(QString *error)
{
    QFile file(m_options.hostsFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("--hosts: не удалось прочитать %1: %2").arg(m_options.hostsFile, file.errorString());
        return false;
    }
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        QString line = QString::fromUtf8(file.readLine());
        const int hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        QString host;
        int port = 0;
        if (!CliOptions::parseHostPort(line, &host, &port)) {
            *error = QStringLiteral("--hosts: строка %1: \"%2\" не имеет вида АДРЕС:ПОРТ").arg(lineNumber).arg(line);
            return false;
        }
        Register reg;
        reg.host = line;
        reg.line = lineNumber;
        m_registers.append(reg);
    }
    if (m_registers.isEmpty()) {
        *error = QStringLiteral("--hosts: в %1 нет ни одной ККТ").arg(m_options.hostsFile);
        return false;
    }
    return true;
}

void CliFleet::start()
{
    showProgress();
    for (int i = 0; i < m_options.parallel && m_next < m_registers.size(); ++i)
        launchNext();
}

void CliFleet::launchNext()
{
    const int index = m_next++;
    Register &reg = m_registers[index];
    auto *process = new QProcess(this);
    reg.process = process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The password travels in the environment, which only the owner can read, not in the argument list.
    if (!m_options.password.isEmpty())
        environment.insert(QString::fromLatin1(CliOptions::passwordVariable), m_options.password);
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::SeparateChannels);
    QStringList args{QStringLiteral("--tcp"), reg.host, QStringLiteral("--json"), QStringLiteral("--timeout"),
                     QString::number(m_options.timeoutSec)};
    args << QStringLiteral("--") << m_options.command;
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this, index](int, QProcess::ExitStatus) { onProcessFinished(index); });
    connect(process, &QProcess::errorOccurred, this, [this, index](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            onProcessFinished(index);
    });
    auto *guard = new QTimer(process);
    guard->setSingleShot(true);
    connect(guard, &QTimer::timeout, process, &QProcess::kill);
    guard->start(m_options.timeoutSec * 1000 + processGraceMs);
    ++m_running;
    process->start(QCoreApplication::applicationFilePath(), args);
}

void CliFleet::onProcessFinished(int index)
{
    Register &reg = m_registers[index];
    QProcess *process = reg.process;
    if (!process)
        return;
    reg.process = nullptr;
    const QByteArray out = process->readAllStandardOutput().trimmed();
    const QJsonDocument document = QJsonDocument::fromJson(out);
    if (process->error() == QProcess::FailedToStart || process->exitStatus() != QProcess::NormalExit ||
        !document.isObject()) {
        reg.exitCode = CliExit::link;
        reg.error = process->error() == QProcess::FailedToStart
                        ? QStringLiteral("не удалось запустить: %1").arg(process->errorString())
                        : QStringLiteral("выполнение прервано");
        reg.output = QJsonObject{{QStringLiteral("ok"), false},
                                 {QStringLiteral("exit"), reg.exitCode},
                                 {QStringLiteral("error"), reg.error}};
    } else {
        reg.exitCode = process->exitCode();
        reg.output = document.object();
        reg.error = document.object().value(QStringLiteral("error")).toString();
    }
    process->deleteLater();
    --m_running;
    ++m_done;
    showProgress();
    if (m_next < m_registers.size())
        launchNext();
    else if (m_running == 0)
        report();
}

void CliFleet::showProgress()
{
    if (!m_progress)
        return;
    const int total = m_registers.size();
    const int filled = total ? m_done * progressWidth / total : 0;
    std::fprintf(stderr, "\r[%s%s] %d/%d", QByteArray(filled, '#').constData(),
                 QByteArray(progressWidth - filled, ' ').constData(), m_done, total);
    if (m_done == total)
        std::fputc('\n', stderr);
    std::fflush(stderr);
}

void CliFleet::report()
{
    int worst = CliExit::ok;
    int succeeded = 0;
    QJsonArray results;
    for (const Register &reg : m_registers) {
        worst = qMax(worst, reg.exitCode);
        if (reg.exitCode == CliExit::ok)
            ++succeeded;
        results.append(QJsonObject{{QStringLiteral("host"), reg.host},
                                   {QStringLiteral("exit"), reg.exitCode},
                                   {QStringLiteral("output"), reg.output}});
    }
    if (m_options.json) {
        const QJsonObject object{{QStringLiteral("results"), results}, {QStringLiteral("ok"), worst == CliExit::ok}};
        std::fputs(QJsonDocument(object).toJson(QJsonDocument::Compact).constData(), stdout);
        std::fputc('\n', stdout);
    } else {
        int width = 4;
        for (const Register &reg : m_registers)
            width = qMax(width, reg.host.size());
        QString table =
            QStringLiteral("%1  %2  %3\n")
                .arg(QStringLiteral("ККТ").leftJustified(width), QStringLiteral("Код"), QStringLiteral("Результат"));
        for (const Register &reg : m_registers)
            table += QStringLiteral("%1  %2  %3\n")
                         .arg(reg.host.leftJustified(width), QString::number(reg.exitCode).leftJustified(3),
                              reg.exitCode == CliExit::ok ? QStringLiteral("выполнено") : reg.error);
        table += QStringLiteral("Выполнено на %1 из %2 ККТ\n").arg(succeeded).arg(m_registers.size());
        std::fputs(table.toUtf8().constData(), stdout);
    }
    std::fflush(stdout);
    emit finished(worst);
}
