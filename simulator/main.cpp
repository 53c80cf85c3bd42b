// tessaro-sim: a register on TCP, a pseudo-terminal (not on Windows) and HTTP, for working without hardware.
#include "simconfig.h"
#include "siminstance.h"
#include "simplatform.h"
#include "simrnm.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

int fail(const QString &text)
{
    std::fprintf(stderr, "tessaro-sim: %s\n", qPrintable(text));
    return 2;
}

// The registration number the tax service would give this register for that user.
int printRegistrationNumber(const SimConfig &config, const QString &inn)
{
    SimState state;
    QString error;
    if (!SimInstance::initialState(config, state, &error))
        return fail(error);
    const QByteArray number = SimRnm::make("1", inn.toLatin1(), state.factoryNumber);
    if (number.isEmpty())
        return fail(QStringLiteral("--print-rnm: \"%1\" is not a valid INN (10 or 12 digits with their check digits)")
                        .arg(inn));
    std::printf("%s\n", number.constData());
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // The plain Unix event dispatcher runs due timers on every pass. The GLib one runs a timer at idle
    // priority once it has fired, so a host that keeps the link busy would hold back the register's own
    // clocks: the paced line, the OFD exchange, the state file.
    qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessaro-sim"));

    const SimCommandLine::Parsed parsed = SimCommandLine::parse(app.arguments().mid(1));
    if (parsed.help) {
        std::printf("%s", qPrintable(SimCommandLine::helpText()));
        return 0;
    }
    if (!parsed.error.isEmpty())
        return fail(parsed.error);
    if (!parsed.printRnmInn.isEmpty())
        return printRegistrationNumber(parsed.config, parsed.printRnmInn);

    SimInstance sim;
    QString error;
    if (!sim.start(parsed.config, &error))
        return fail(error);

    SimPlatform::onStopRequest(&app, &QCoreApplication::quit);

    for (const QString &line : sim.readyLines())
        std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);

    const int rc = app.exec();
    sim.stop();
    std::fprintf(stderr, "tessaro-sim: %s\n", qPrintable(sim.summary()));
    return rc;
}
