// Commands per second through the program's own command controller and TCP link worker against the
// register simulator over loopback TCP: the whole path a screen's command takes.
//
//   bench_simcontroller [COMMANDS] [--trace]
//
// --trace  the protocol trace records every frame, as in the window (FrTraceModel): the link's cost of it.
//
// The simulator runs in a thread of its own. Runs with a settings store of its own in a temporary directory, so the
// user's settings are never touched.
#include "simulator/simregister.h"
#include "simulator/simserver.h"
#include "src/core/frportsettings.h"
#include "src/protocol/frcommandscontroller.h"
#include "src/protocol/frtracemodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    const QStringList args = app.arguments().mid(1);
    const bool trace = args.contains(QStringLiteral("--trace"));
    const QStringList counts = QStringList(args).filter(QRegularExpression(QStringLiteral("^[0-9]+$")));
    const int commands = counts.isEmpty() ? 10000 : counts.first().toInt();

    // The simulator gets a thread of its own, as it would be a process of its own beside the program.
    QThread simThread;
    SimRegister reg;
    installAllCommands(reg);
    std::unique_ptr<SimServer> server(new SimServer(reg));
    if (!server->listenTcp(QStringLiteral("127.0.0.1"), 0))
        return 1;
    FrPortSettings settings;
    settings.setTcpUse(true);
    settings.setTcpAddress(QStringLiteral("127.0.0.1"));
    settings.setTcpPort(server->tcpPort());
    server->moveToThread(&simThread);
    simThread.start();

    FrCommandsController controller;
    FrTraceModel traceModel;
    if (trace)
        QObject::connect(&controller, &FrCommandsController::framesTraced, &traceModel, &FrTraceModel::addFrames);
    QEventLoop loop;
    QObject::connect(&controller, &FrCommandsController::connectState, &loop, [&loop](bool up) {
        if (up)
            loop.quit();
    });
    controller.start();
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    if (!controller.isConnected()) {
        std::fprintf(stderr, "no connection to the simulator\n");
        return 1;
    }

    // Queue in batches smaller than the 222 task identifiers, as a screen never has more outstanding.
    int done = 0;
    QSet<quint8> waiting;
    QObject::connect(&controller, &FrCommandsController::assyncAnswer, &loop, [&](quint8 tid, QByteArray) {
        if (waiting.remove(tid) && ++done && waiting.isEmpty())
            loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    for (int sent = 0; sent < commands;) {
        const int batch = qMin(200, commands - sent);
        for (int i = 0; i < batch; ++i)
            waiting.insert(controller.sendGetFrStateCommand(false));
        sent += batch;
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        if (!waiting.isEmpty()) {
            std::fprintf(stderr, "%d commands unanswered\n", waiting.size());
            return 1;
        }
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    std::printf("program controller and TCP link worker against the simulator over loopback TCP%s: %d commands in "
                "%.3f s = %.0f commands/s\n",
                trace ? ", trace recording" : "", done, seconds, done / seconds);
    controller.stop();
    QMetaObject::invokeMethod(
        server.get(), [&server] { server.reset(); }, Qt::BlockingQueuedConnection);
    simThread.quit();
    simThread.wait();
    return 0;
}
