// tessaro-sim: a register on TCP, a pseudo-terminal and HTTP, for working without hardware.
#include "simhttp.h"
#include "simregister.h"
#include "simserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &c, 1);
}

bool splitHostPort(const QString &text, QString &host, quint16 &port)
{
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    bool ok = false;
    const uint p = text.mid(colon + 1).toUInt(&ok);
    if (!ok || p > 65535)
        return false;
    host = text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2); // [::1]:PORT
    port = quint16(p);
    return true;
}

bool probability(const QCommandLineParser &parser, const QString &name, double &out)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    out = parser.value(name).toDouble(&ok);
    return ok && out >= 0 && out <= 1;
}

bool count(const QCommandLineParser &parser, const QString &name, int &out)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    out = parser.value(name).toInt(&ok);
    return ok && out >= 0;
}

int fail(const QString &text)
{
    std::fprintf(stderr, "tessaro-sim: %s\n", qPrintable(text));
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessaro-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Register simulator: a stateful register on TCP, a serial "
                                                    "pseudo-terminal and HTTP."));
    parser.addHelpOption();
    parser.addOptions({
        {"tcp", "Listen for the register link on HOST:PORT (port 0 picks a free one).", "HOST:PORT"},
        {"pty", "Open a pseudo-terminal and link its serial side at LINK.", "LINK"},
        {"http", "Serve the firmware image /frcore on HOST:PORT (port 0 picks a free one).", "HOST:PORT"},
        {"state", "Load the register's state from FILE and keep it there.", "FILE"},
        {"tape", "Append every printed document to FILE.", "FILE"},
        {"password", "Mode password the register accepts (default 58).", "N"},
        {"firmware", "Serve FILE as the firmware image instead of the built-in one.", "FILE"},
        {"drop", "Probability of losing a received or sent frame.", "P"},
        {"corrupt", "Probability of changing a byte of a sent frame.", "P"},
        {"duplicate", "Probability of handling a received frame twice and of sending a frame twice.", "P"},
        {"delay", "Send every answer this many milliseconds late.", "MS"},
        {"close-every", "Close a TCP connection after every N received frames.", "N"},
        {"no-async", "Report results only through Req polling (no 0xA6/0xA7 messages)."},
        {"in-progress", "Answer \"in progress\" to K polls before a task's result.", "K"},
        {"errors-as-results", "Report refused commands as results with their error code, not as failed tasks."},
        {"seed", "Seed of the fault injection's random numbers.", "N"},
    });
    parser.process(app);

    if (!parser.isSet("tcp") && !parser.isSet("pty") && !parser.isSet("http"))
        return fail(QStringLiteral("give at least one of --tcp, --pty, --http (see --help)"));

    SimState state = SimState::defaults();
    const QString statePath = parser.value("state");
    if (!statePath.isEmpty()) {
        QString error;
        if (!SimState::load(statePath, state, &error))
            return fail(QStringLiteral("cannot read state file %1: %2").arg(statePath, error));
    }
    SimRegister reg(state);
    installAllCommands(reg);
    reg.tape().setPath(parser.value("tape"));
    if (parser.isSet("password")) {
        bool ok = false;
        const qulonglong password = parser.value("password").toULongLong(&ok);
        if (!ok || password > 99999999ULL)
            return fail(QStringLiteral("--password takes a number of at most 8 digits"));
        reg.setModePassword(quint32(password));
    }

    SimFaults faults;
    int closeEvery = 0;
    int delay = 0;
    int inProgress = 0;
    if (!probability(parser, "drop", faults.dropProbability) ||
        !probability(parser, "corrupt", faults.corruptProbability) ||
        !probability(parser, "duplicate", faults.duplicateProbability))
        return fail(QStringLiteral("--drop, --corrupt and --duplicate take a probability between 0 and 1"));
    if (!count(parser, "delay", delay) || !count(parser, "close-every", closeEvery) ||
        !count(parser, "in-progress", inProgress))
        return fail(QStringLiteral("--delay, --close-every and --in-progress take a non-negative number"));
    faults.delayMs = delay;
    faults.closeEvery = closeEvery;
    if (parser.isSet("seed"))
        faults.seed = parser.value("seed").toUInt();

    SimServer server(reg);
    server.setFaults(faults);
    SimBufferOptions bufferOptions;
    bufferOptions.asyncMessages = !parser.isSet("no-async");
    bufferOptions.inProgressPolls = inProgress;
    bufferOptions.errorsAsResults = parser.isSet("errors-as-results");
    server.setBufferOptions(bufferOptions);

    QStringList ready;
    if (parser.isSet("tcp")) {
        QString host;
        quint16 port = 0;
        if (!splitHostPort(parser.value("tcp"), host, port))
            return fail(QStringLiteral("--tcp takes HOST:PORT"));
        if (!server.listenTcp(host, port))
            return fail(QStringLiteral("cannot listen on %1: %2").arg(parser.value("tcp"), server.errorString()));
        ready << QStringLiteral("tcp ") + server.tcpAddress();
    }
    if (parser.isSet("pty")) {
        if (!server.openPty(parser.value("pty")))
            return fail(server.errorString());
        ready << QStringLiteral("pty ") + server.ptyPath();
    }
    SimHttpServer http;
    if (parser.isSet("http")) {
        QString host;
        quint16 port = 0;
        if (!splitHostPort(parser.value("http"), host, port))
            return fail(QStringLiteral("--http takes HOST:PORT"));
        if (parser.isSet("firmware")) {
            QFile file(parser.value("firmware"));
            if (!file.open(QIODevice::ReadOnly))
                return fail(QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString()));
            http.setImage(file.readAll());
        }
        if (!http.listen(host, port))
            return fail(QStringLiteral("cannot listen on %1: %2").arg(parser.value("http"), http.errorString()));
        reg.setIpList({http.address()});
        ready << QStringLiteral("http ") + http.address();
    }

    // The state is written shortly after commands change it, and once more on the way out.
    QTimer saveTimer;
    saveTimer.setSingleShot(true);
    saveTimer.setInterval(200);
    auto save = [&] {
        QString error;
        if (!statePath.isEmpty() && !reg.state().save(statePath, &error))
            std::fprintf(stderr, "tessaro-sim: cannot save state to %s: %s\n", qPrintable(statePath),
                         qPrintable(error));
    };
    QObject::connect(&saveTimer, &QTimer::timeout, save);
    QObject::connect(&server, &SimServer::commandExecuted, &saveTimer, [&saveTimer] {
        if (!saveTimer.isActive())
            saveTimer.start();
    });

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    }

    for (const QString &line : ready)
        std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);

    const int rc = app.exec();
    save();
    const SimLinkStats stats = server.stats();
    std::fprintf(stderr,
                 "tessaro-sim: %llu commands executed, %llu repeated Add answered without running, frames in %llu "
                 "out %llu, rejected %llu; faults: %llu dropped, %llu corrupted, %llu duplicated, %llu connections "
                 "closed\n",
                 (unsigned long long)reg.executedCommands(), (unsigned long long)server.buffer().repeatedAdds(),
                 (unsigned long long)stats.framesIn, (unsigned long long)stats.framesOut,
                 (unsigned long long)stats.rejectedFrames, (unsigned long long)stats.dropped,
                 (unsigned long long)stats.corrupted, (unsigned long long)stats.duplicated,
                 (unsigned long long)stats.closedConnections);
    return rc;
}
