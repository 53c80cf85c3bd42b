#include "clifleet.h"

#include "clisession.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int progressWidth = 30;

} // namespace

CliFleet::CliFleet(const CliOptions &options, const CliCommandInfo &command, const QStringList &commandArgs,
                   QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_command(command)
    , m_commandArgs(commandArgs)
{
    m_progress = ::isatty(::fileno(stderr));
}

CliFleet::~CliFleet()
{
    for (Register *reg : qAsConst(m_registers)) {
        delete reg->session.data();
        delete reg;
    }
}

bool CliFleet::load(QString *error)
{
    QFile file(m_options.hostsFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QCoreApplication::translate("TessaroCli", "--hosts: не удалось прочитать %1: %2")
                     .arg(m_options.hostsFile, file.errorString());
        return false;
    }
    int lineNumber = 0;
    QHash<QString, int> seen; // register -> the line that named it first
    while (!file.atEnd()) {
        ++lineNumber;
        QString line = QString::fromUtf8(file.readLine());
        const int hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        auto *reg = new Register;
        if (!CliOptions::parseHostPort(line, &reg->host, &reg->port)) {
            delete reg;
            *error = QCoreApplication::translate("TessaroCli", "--hosts: строка %1: \"%2\" не имеет вида АДРЕС:ПОРТ")
                         .arg(lineNumber)
                         .arg(line);
            return false;
        }
        reg->name = line;
        const QString key = QStringLiteral("%1:%2").arg(reg->host.toLower()).arg(reg->port);
        if (seen.contains(key)) {
            m_warnings.append(
                QCoreApplication::translate("TessaroCli", "--hosts: строка %1: \"%2\" повторяет строку %3 и пропущена")
                    .arg(lineNumber)
                    .arg(line)
                    .arg(seen.value(key)));
            delete reg;
            continue;
        }
        seen.insert(key, lineNumber);
        m_registers.append(reg);
    }
    if (m_registers.isEmpty()) {
        *error = QCoreApplication::translate("TessaroCli", "--hosts: в %1 нет ни одной ККТ").arg(m_options.hostsFile);
        return false;
    }
    return true;
}

void CliFleet::start()
{
    m_options.applyPassword();
    showProgress();
    for (int i = 0; i < m_options.parallel && m_next < m_registers.size(); ++i)
        launchNext();
}

void CliFleet::launchNext()
{
    const int index = m_next++;
    Register *reg = m_registers.at(index);
    CliOptions options = m_options;
    options.link = CliOptions::Link::Tcp;
    options.host = reg->host;
    options.port = reg->port;
    options.hostsFile.clear();
    reg->command = m_command.make();
    QString error;
    // The arguments were checked once before the run; a command keeps what it parsed, so each register gets
    // its own.
    reg->command->parseArguments(m_commandArgs, &error);
    auto *session = new CliSession(options, this);
    reg->session = session;
    connect(
        session, &CliSession::finished, this, [this, index](int exitCode) { onSessionFinished(index, exitCode); },
        Qt::QueuedConnection);
    ++m_running;
    session->start(reg->command.get());
}

void CliFleet::onSessionFinished(int index, int exitCode)
{
    Register *reg = m_registers.at(index);
    if (!reg->session || reg->finished)
        return;
    reg->exitCode = exitCode;
    reg->output = reg->session->resultJson();
    reg->text = reg->session->resultText();
    // The link closes now; the session itself goes with the fleet, outside any event delivery (stopping a
    // controller runs a nested event loop, which must not find sessions waiting to be deleted).
    reg->session->controller()->beginStopping();
    reg->finished = true;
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
    for (const Register *reg : qAsConst(m_registers)) {
        worst = qMax(worst, reg->exitCode);
        if (reg->exitCode == CliExit::ok)
            ++succeeded;
        results.append(QJsonObject{{QStringLiteral("host"), reg->name},
                                   {QStringLiteral("exit"), reg->exitCode},
                                   {QStringLiteral("output"), reg->output}});
    }
    if (m_options.json) {
        const QJsonObject object{{QStringLiteral("results"), results}, {QStringLiteral("ok"), worst == CliExit::ok}};
        std::fputs(QJsonDocument(object).toJson(QJsonDocument::Compact).constData(), stdout);
        std::fputc('\n', stdout);
    } else {
        int width = QCoreApplication::translate("TessaroCli", "ККТ").size();
        for (const Register *reg : qAsConst(m_registers))
            width = qMax(width, reg->name.size());
        // The column headings are translated: the code column is as wide as its heading.
        const QString codeHeading = QCoreApplication::translate("TessaroCli", "Код");
        const int codeWidth = qMax(3, codeHeading.size());
        QString table =
            QStringLiteral("%1  %2  %3\n")
                .arg(QCoreApplication::translate("TessaroCli", "ККТ").leftJustified(width),
                     codeHeading.leftJustified(codeWidth), QCoreApplication::translate("TessaroCli", "Результат"));
        // A register's result is what the command printed for it (a value read, the values written), its
        // lines under one another in the result column.
        const QString indent(width + 2 + codeWidth + 2, QLatin1Char(' '));
        for (const Register *reg : qAsConst(m_registers)) {
            QString result =
                reg->exitCode == CliExit::ok ? reg->text : reg->output.value(QStringLiteral("error")).toString();
            if (result.isEmpty())
                result = QCoreApplication::translate("TessaroCli", "выполнено");
            table += QStringLiteral("%1  %2  %3\n")
                         .arg(reg->name.leftJustified(width), QString::number(reg->exitCode).leftJustified(codeWidth),
                              result.split(QLatin1Char('\n')).join(QLatin1Char('\n') + indent));
        }
        table += QCoreApplication::translate("TessaroCli", "Выполнено на %1 из %2 ККТ\n")
                     .arg(succeeded)
                     .arg(m_registers.size());
        std::fputs(table.toUtf8().constData(), stdout);
    }
    std::fflush(stdout);
    emit finished(worst);
}
