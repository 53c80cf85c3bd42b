// discover: find the registers on this computer's serial ports and on the network.
#include "clicommand.h"
#include "clioptions.h"
#include "clisession.h"

#include "src/core/frportsettings.h"
#include "src/protocol/franswers.h"
#include "src/protocol/frdiscovery.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>

#include <unistd.h>

namespace {

// Writes one UTF-8 line and flushes at once, so each register found appears while the search still
// runs, even when the stream is a pipe.
void printLine(FILE *stream, const QString &text)
{
    std::fputs(text.toUtf8().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// Builds one JSON object per result. TCP results carry host and port, and serial ones carry
// device, plus baud when a speed is known. A busy result stops after "holder", since the register
// was not asked anything.
QJsonObject resultJson(const FrDiscoveryResult &r)
{
    QJsonObject o{{QStringLiteral("link"),
                   r.link == FrDiscoveryResult::Link::Tcp ? QStringLiteral("tcp") : QStringLiteral("serial")},
                  {QStringLiteral("busy"), r.busy}};
    if (r.link == FrDiscoveryResult::Link::Tcp) {
        o.insert(QStringLiteral("host"), r.host);
        o.insert(QStringLiteral("port"), r.port);
    } else {
        o.insert(QStringLiteral("device"), r.device);
        if (r.baud > 0)
            o.insert(QStringLiteral("baud"), r.baud);
    }
    if (r.busy) {
        o.insert(QStringLiteral("holder"), r.holder);
        return o;
    }
    o.insert(QStringLiteral("deviceName"), r.deviceName);
    o.insert(QStringLiteral("protocol"), r.protocolVersion);
    o.insert(QStringLiteral("type"), r.deviceType);
    o.insert(QStringLiteral("model"), r.model);
    if (r.stateKnown) {
        // The factory number is written as a string, not as a JSON number.
        o.insert(QStringLiteral("factoryNumber"), QString::number(r.factoryNumber));
        // The mode is the low four bits of modeByte, so 0x24 gives mode 4.
        o.insert(QStringLiteral("mode"), r.modeByte & 0x0F);
        o.insert(QStringLiteral("modeName"), modeName(r.modeByte & 0x0F));
    }
    if (!r.firmware.isEmpty())
        o.insert(QStringLiteral("firmware"), r.firmware);
    return o;
}

// What the register said of itself, for the comment after its line.
QString description(const FrDiscoveryResult &r)
{
    // A busy register is described only by who holds it.
    if (r.busy)
        return QCoreApplication::translate("TessaroCli", "занята: %1").arg(r.holder);
    // Without a device name the description starts with the generic register word. The factory
    // number, mode and firmware follow only when known.
    QStringList parts{r.deviceName.isEmpty() ? QCoreApplication::translate("TessaroCli", "ККТ") : r.deviceName};
    if (r.stateKnown)
        parts << QCoreApplication::translate("TessaroCli", "ЗН %1").arg(r.factoryNumber) << modeName(r.modeByte & 0x0F);
    if (!r.firmware.isEmpty())
        parts << QCoreApplication::translate("TessaroCli", "ПО %1").arg(r.firmware);
    return parts.join(QStringLiteral(", "));
}

// The plain output is a hosts file: a register on the network is its line, HOST:PORT, with what it said as a
// comment; everything else (registers on serial ports, ports passed over, the summary) is a comment.
QString plainLine(const FrDiscoveryResult &r)
{
    if (r.link == FrDiscoveryResult::Link::Tcp)
        return QStringLiteral("%1:%2  # %3").arg(r.host).arg(r.port).arg(description(r));
    // A serial register's line is a comment that names the options to reach it, with --baud only
    // when a speed is known.
    const QString link = r.baud > 0 ? QStringLiteral("--serial %1 --baud %2").arg(r.device).arg(r.baud)
                                    : QStringLiteral("--serial %1").arg(r.device);
    return QStringLiteral("# %1  %2").arg(link, description(r));
}

// needsRegister() is false, so main runs this command through runAlone without a session; parse
// has filled the plan by then.
class DiscoverCommand : public CliCommand
{
public:
    // Accepts only --network and --port, each taking the next argument as its value, and only
    // among the arguments before optionsEnd(). Anything else, including a bare word, is refused.
    bool parse(const QStringList &args, QString *error) override
    {
        QStringList networks;
        for (int i = 0; i < args.size(); ++i) {
            const QString &arg = args.at(i);
            const bool option = i < optionsEnd();
            if (option && (arg == QLatin1String("--network") || arg == QLatin1String("--port"))) {
                // The option is the last argument, so it has no value.
                if (i + 1 >= args.size()) {
                    *error = QCoreApplication::translate("TessaroCli", "%1: не задано значение").arg(arg);
                    return false;
                }
                (arg == QLatin1String("--network") ? networks : m_plan.serialPorts) << args.at(++i);
                continue;
            }
            *error = QCoreApplication::translate("TessaroCli", "лишний аргумент \"%1\"").arg(arg);
            return false;
        }
        // These two flags decide in runAlone whether the default ports and networks are used.
        m_givenNetworks = !networks.isEmpty();
        m_givenPorts = !m_plan.serialPorts.isEmpty();
        // Each network is parsed and merged here, so a bad one is a usage error before any port is
        // opened.
        for (const QString &network : qAsConst(networks))
            if (!addNetwork(network, error))
                return false;
        return true;
    }

    // main sends commands that need no register to runAlone, so this only reports a usage failure.
    void run(CliSession &session) override
    {
        session.fail(CliExit::usage,
                     QCoreApplication::translate("TessaroCli", "discover ищет ККТ сам и не связывается с одной ККТ"));
    }

    bool needsRegister() const override { return false; }

    // Keeps the options and the callback that ends the program, fills in the default plan, arms
    // the time limit and starts the search. Everything after that happens in the signal handlers.
    void runAlone(const CliOptions &options, std::function<void(int)> done) override
    {
        m_options = options;
        m_done = std::move(done);
        // Without options: every port the system lists and this computer's own networks.
        if (!m_givenNetworks && !m_givenPorts) {
            m_plan.serialPorts = FrDiscoveryPlan::systemSerialPorts();
            const QStringList local = FrDiscoveryPlan::localNetworks();
            // Local networks are searched only when a TCP port has been saved. A network the plan
            // cannot take is noted and skipped instead of ending the run.
            const int savedPort = FrPortSettings().tcpPort();
            if (savedPort > 0) {
                QString error;
                for (const QString &network : local)
                    if (!m_plan.addNetwork(network, &error))
                        note(error);
                m_plan.tcpPorts = {savedPort};
            } else if (!local.isEmpty()) {
                note(QCoreApplication::translate(
                    "TessaroCli", "сеть не просмотрена: порт ККТ не задан; задайте --network СЕТЬ:ПОРТ"));
            }
        }
        // Single-shot. On timeout it records m_timedOut before cancelling, so the summary and exit
        // code can tell an expired search from a finished one.
        m_limit.setSingleShot(true);
        // The handlers use m_discovery as their context object, so they are disconnected when it
        // is destroyed.
        QObject::connect(&m_limit, &QTimer::timeout, &m_discovery, [this] {
            m_timedOut = true;
            m_discovery.cancel();
        });
        QObject::connect(&m_discovery, &FrDiscovery::found, &m_discovery,
                         [this](const FrDiscoveryResult &r) { onFound(r); });
        QObject::connect(&m_discovery, &FrDiscovery::skipped, &m_discovery,
                         [this](const QString &link, const QString &reason) { onSkipped(link, reason); });
        QObject::connect(&m_discovery, &FrDiscovery::progress, &m_discovery,
                         [this](int done, int total) { showProgress(done, total); });
        QObject::connect(&m_discovery, &FrDiscovery::finished, &m_discovery, [this] { onFinished(); });
        // The progress line is drawn only when stderr is a terminal and neither --quiet nor --json
        // was given.
        m_progress = ::isatty(::fileno(stderr)) && !options.quiet && !options.json;
        m_clock.start();
        // timeoutSec is in seconds, and the timer takes milliseconds.
        m_limit.start(options.timeoutSec * 1000);
        m_discovery.start(m_plan);
    }

private:
    // NETWORK[:PORT[,PORT...]]; without a port the saved one.
    bool addNetwork(const QString &text, QString *error)
    {
        QString network = text;
        const int colon = text.indexOf(QLatin1Char(':'));
        FrDiscoveryPlan part;
        if (colon >= 0) {
            network = text.left(colon);
            if (!part.addPorts(text.mid(colon + 1), error)) {
                *error = QStringLiteral("--network: ") + *error;
                return false;
            }
        } else {
            const int savedPort = FrPortSettings().tcpPort();
            if (savedPort <= 0) {
                *error = QCoreApplication::translate(
                             "TessaroCli", "--network %1: не задан порт, и сохраненного порта нет; задайте %1:ПОРТ")
                             .arg(text);
                return false;
            }
            part.tcpPorts = {savedPort};
        }
        if (!part.addNetwork(network, error)) {
            *error = QStringLiteral("--network: ") + *error;
            return false;
        }
        // One plan searches every address at every port: networks given with other ports search the union.
        for (const QString &host : qAsConst(part.hosts))
            if (!m_plan.hosts.contains(host))
                m_plan.hosts << host;
        // Duplicates are skipped, so a port given with two networks is listed once.
        for (int port : qAsConst(part.tcpPorts))
            if (!m_plan.tcpPorts.contains(port))
                m_plan.tcpPorts << port;
        // The host limit is checked on the merged plan after each network, so several small
        // networks can exceed it together.
        if (m_plan.hosts.size() > FrDiscoveryPlan::maxHosts) {
            *error = QCoreApplication::translate("TessaroCli", "--network: больше %1 адресов; задайте сети поменьше")
                         .arg(FrDiscoveryPlan::maxHosts);
            return false;
        }
        return true;
    }

    // Under --json a note goes to stderr as plain text, so stdout stays one JSON object per line.
    // Otherwise it goes to stdout as a "#" comment, so the output stays a hosts file.
    void note(const QString &text)
    {
        if (m_options.json)
            printLine(stderr, text);
        else
            printLine(stdout, QStringLiteral("# ") + text);
    }

    // "\r\033[K" returns to the start of the line and erases it, which removes the progress text
    // before a result is printed in its place.
    void clearProgress()
    {
        if (m_progress && m_progressShown) {
            std::fputs("\r\033[K", stderr);
            std::fflush(stderr);
            m_progressShown = false;
        }
    }

    // The progress text begins with "\r" and has no newline, so each call overwrites the last one.
    // Nothing is drawn when progress is off or the total is not positive.
    void showProgress(int done, int total)
    {
        if (!m_progress || total <= 0)
            return;
        std::fputs((QStringLiteral("\r") + QCoreApplication::translate("TessaroCli", "поиск: %1 из %2, найдено %3"))
                       .arg(done)
                       .arg(total)
                       .arg(m_found)
                       .toUtf8()
                       .constData(),
                   stderr);
        std::fflush(stderr);
        m_progressShown = true;
    }

    // Busy registers count in m_found as well as in m_busy.
    void onFound(const FrDiscoveryResult &r)
    {
        clearProgress();
        ++m_found;
        if (r.busy)
            ++m_busy;
        if (m_options.json)
            printLine(stdout, QString::fromUtf8(QJsonDocument(resultJson(r)).toJson(QJsonDocument::Compact)));
        else
            printLine(stdout, plainLine(r));
    }

    // A skipped port is counted and reported in the same format as results: a JSON line or a "#"
    // comment.
    void onSkipped(const QString &link, const QString &reason)
    {
        clearProgress();
        ++m_skipped;
        if (m_options.json)
            printLine(stdout, QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("skipped"), link},
                                                                          {QStringLiteral("reason"), reason}})
                                                    .toJson(QJsonDocument::Compact)));
        else
            printLine(stdout, QCoreApplication::translate("TessaroCli", "# %1 пропущен: %2").arg(link, reason));
    }

    // Stops the time limit, clears the progress line, prints the summary and hands the exit code
    // to m_done.
    void onFinished()
    {
        m_limit.stop();
        clearProgress();
        // The JSON rounds the seconds to hundredths: 3.14159 s gives qRound(314.159) = 314, which
        // becomes 3.14.
        const double seconds = m_clock.elapsed() / 1000.0;
        // A search that found nothing says so in its status, as one that ran out of time does.
        const int exitCode = m_timedOut ? CliExit::link : (m_found > 0 ? CliExit::ok : CliExit::link);
        if (m_options.json) {
            QJsonObject summary{{QStringLiteral("found"), m_found},
                                {QStringLiteral("busy"), m_busy},
                                {QStringLiteral("skipped"), m_skipped},
                                {QStringLiteral("serialPorts"), m_plan.serialPorts.size()},
                                {QStringLiteral("addresses"), m_plan.hosts.size()},
                                {QStringLiteral("tcpPorts"), m_plan.tcpPorts.size()},
                                {QStringLiteral("seconds"), qRound(seconds * 100) / 100.0},
                                {QStringLiteral("complete"), !m_timedOut}};
            QJsonObject object{{QStringLiteral("summary"), summary},
                               {QStringLiteral("ok"), exitCode == CliExit::ok},
                               {QStringLiteral("exit"), exitCode}};
            // The JSON error names the timeout first, and "not found" only when the search ran to
            // its end with nothing found.
            if (m_timedOut)
                object.insert(QStringLiteral("error"), timeoutText());
            else if (m_found == 0)
                object.insert(QStringLiteral("error"), QCoreApplication::translate("TessaroCli", "ККТ не найдена"));
            printLine(stdout, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
        } else if (!m_options.quiet) {
            printLine(stdout, QCoreApplication::translate(
                                  "TessaroCli",
                                  "# найдено ККТ: %1 (занято: %2), портов пропущено: %3; просмотрено портов RS232: %4, "
                                  "адресов: %5 x портов TCP: %6; %7 с")
                                  .arg(m_found)
                                  .arg(m_busy)
                                  .arg(m_skipped)
                                  .arg(m_plan.serialPorts.size())
                                  .arg(m_plan.hosts.size())
                                  .arg(m_plan.tcpPorts.size())
                                  .arg(seconds, 0, 'f', 2));
        }
        // These go to stderr in both output modes, so stdout carries only results and the summary.
        if (m_timedOut)
            printLine(stderr, QCoreApplication::translate("TessaroCli", "Ошибка: ") + timeoutText());
        else if (m_found == 0)
            printLine(stderr, QCoreApplication::translate("TessaroCli", "ККТ не найдена"));
        // m_done receives the exit code; main's callback queues the application's exit with it.
        m_done(exitCode);
    }

    QString timeoutText() const
    {
        return QCoreApplication::translate("TessaroCli", "время поиска (--timeout %1 с) вышло, просмотрено не всё")
            .arg(m_options.timeoutSec);
    }

    // Filled in runAlone and read by note, onFinished and timeoutText.
    CliOptions m_options;
    // Filled by parse from the options and by runAlone with the defaults; its sizes go into the
    // summary.
    FrDiscoveryPlan m_plan;
    bool m_givenNetworks = false;
    bool m_givenPorts = false;
    FrDiscovery m_discovery;
    // The overall time limit of the search.
    QTimer m_limit;
    // Measures the seconds reported in the summary.
    QElapsedTimer m_clock;
    std::function<void(int)> m_done;
    int m_found = 0;
    int m_busy = 0;
    int m_skipped = 0;
    bool m_timedOut = false;
    // Set once in runAlone. m_progressShown tracks whether a progress line is on screen to be
    // erased.
    bool m_progress = false;
    bool m_progressShown = false;
};

// Registers the "discover" word with its synopsis, summary and help; the help states the exit
// statuses that onFinished sets.
const CliRegistration<DiscoverCommand> registration(
    {QStringLiteral("discover")}, QStringLiteral("[--network СЕТЬ[:ПОРТ]]... [--port УСТРОЙСТВО]..."),
    QT_TRANSLATE_NOOP("TessaroCli", "Поиск ККТ на последовательных портах и в сети"),
    QT_TRANSLATE_NOOP(
        "TessaroCli",
        "Ищет ККТ на последовательных портах (на скоростях 115200, 57600, 38400, 19200, 9600, 4800) и по TCP.\n"
        "Без параметров - на всех портах, которые называет система, и в сетях этого компьютера (в каждой - не\n"
        "больше /24 вокруг своего адреса) на сохраненном порту ККТ.\n"
        "  --network СЕТЬ[:ПОРТ[,ПОРТ]]  сеть (192.168.1.0/24), адрес или диапазон (192.168.1.20-40); без порта -\n"
        "                               сохраненный; можно повторять\n"
        "  --port УСТРОЙСТВО            последовательный порт, которого нет в списке системы (псевдотерминал,\n"
        "                               адаптер под необычным именем); можно повторять\n"
        "Если задан --network или --port, просматривается только заданное.\n"
        "\n"
        "ККТ только спрашивают: тип устройства, состояние и версию ПО; режим не меняется, ничего не записывается,\n"
        "пароль не передается. Одновременно открыто не больше 32 соединений. Порт, занятый другой программой,\n"
        "пропускается и называется. ККТ, с которой работает другой сеанс этого компьютера, называется занятой и\n"
        "не опрашивается.\n"
        "\n"
        "Каждая найденная ККТ выводится сразу. Обычный вывод - готовый файл для --hosts: ККТ в сети - строкой\n"
        "АДРЕС:ПОРТ с описанием в комментарии, ККТ на последовательных портах и пропущенные порты - комментариями.\n"
        "С --json - по строке JSON на ККТ ({\"link\", \"host\", \"port\" или \"device\", \"baud\", \"busy\",\n"
        "\"deviceName\", \"factoryNumber\", \"firmware\", \"mode\", \"modeName\"}) и на пропущенный порт\n"
        "({\"skipped\", \"reason\"}), последняя строка - итог ({\"summary\": {...}, \"ok\", \"exit\"}).\n"
        "Статус 0, если найдена хоть одна ККТ; 3, если ни одной или вышло время --timeout."));

} // namespace
