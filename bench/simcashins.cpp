// Cash-ins queued at once through the program's command controller and TCP link against a simulator process,
// with or without link faults: how many succeed without any retry by the caller, whether the drawer grew by
// exactly what succeeded (none ran twice, none was lost), and the wall time.
//
//   bench_simcashins SIM [COUNT] [-- SIMULATOR OPTIONS...]
//   bench_simcashins build/simulator/tessaro-sim 300 -- --close-every 50 --drop 0.1
//
// Every task is given an hour: the figure is about what the link costs, not about the deadline.
#include "src/protocol/fixnumber.h"
#include "src/protocol/frcommandscontroller.h"
#include "src/protocol/frfieldcodec.h"
#include "src/protocol/frmodeswitcher.h"
#include "src/protocol/froperationrunner.h"
#include "src/protocol/frprotocol.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// Pumps the event loop until done() holds or timeoutMs passes. WaitForMoreEvents with a 50 ms cap
// blocks while nothing is due instead of spinning. The final done() is checked again, so a
// condition met on the last pass still counts as met.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

// The drawer in kopecks, -1 when it cannot be read.
qint64 drawer(FrCommandsController &controller)
{
    QByteArray answer;
    bool ended = false;
    const quint8 tid = controller.sendGetFrMoneyCommand().tid;
    // An error or a dropped task for this TID also ends the wait, with an empty answer, so the
    // function returns -1 rather than waiting out the full 600 s.
    auto end = [&](quint8 t, const QByteArray &ba) {
        if (t == tid) {
            answer = ba;
            ended = true;
        }
    };
    QMetaObject::Connection a = QObject::connect(&controller, &FrCommandsController::assyncAnswer, end);
    QMetaObject::Connection e = QObject::connect(&controller, &FrCommandsController::assyncError,
                                                 [&](quint8 t, QByteArray) { end(t, QByteArray()); });
    QMetaObject::Connection d = QObject::connect(&controller, &FrCommandsController::taskDropped,
                                                 [&](quint8 t, QByteArray) { end(t, QByteArray()); });
    waitFor([&] { return ended; }, 600000);
    QObject::disconnect(a);
    QObject::disconnect(e);
    QObject::disconnect(d);
    // Only an answer of exactly 8 bytes is read. Its last 7 bytes hold the amount in BCD. An
    // error, a drop or the timeout leaves the answer empty and gives -1.
    return answer.size() == 8 ? FrFieldCodec::fromBcd(answer.mid(1, 7)) : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    // Both variables are set before QCoreApplication exists, so settings and locks go into the
    // temporary directory and are removed with it.
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    qputenv("TESSARO_LOCK_DIR", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    // Debug and warning output are silenced so that only the result lines print.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: bench_simcashins SIM [COUNT] [-- SIMULATOR OPTIONS...]\n");
        return 2;
    }
    const int separator = args.indexOf(QStringLiteral("--"));
    // COUNT is the second argument unless that argument is "--". For example, "SIM 50 -- --drop
    // 0.1" gives count 50 and simulator options ["--drop", "0.1"], while "SIM -- --drop 0.1" keeps
    // the default 300.
    const int count = args.size() > 1 && args.at(1) != QLatin1String("--") ? args.at(1).toInt() : 300;
    const QStringList simOptions = separator >= 0 ? args.mid(separator + 1) : QStringList();

    QProcess sim;
    // Port 0 lets the simulator choose a free port. It reports the port on a stdout line of the
    // form "tcp HOST:PORT".
    sim.start(args.at(0), QStringList{QStringLiteral("--preset"), QStringLiteral("shift-open"), QStringLiteral("--tcp"),
                                      QStringLiteral("127.0.0.1:0")} +
                              simOptions);
    QString address;
    // Reads lines until one starts with "tcp ". The loop gives up once the simulator has been
    // silent for 10 s.
    while (address.isEmpty() && sim.waitForReadyRead(10000))
        while (sim.canReadLine()) {
            const QString line = QString::fromUtf8(sim.readLine()).trimmed();
            if (line.startsWith(QLatin1String("tcp ")))
                address = line.mid(4);
        }
    if (address.isEmpty()) {
        std::fprintf(stderr, "the simulator did not start\n");
        return 1;
    }
    const int colon = address.lastIndexOf(QLatin1Char(':'));

    FrCommandsController controller;
    controller.setTcpEndpoint(address.left(colon), quint16(address.mid(colon + 1).toInt()));
    controller.setTaskDeadline(3600000);
    controller.start();
    if (!waitFor([&] { return controller.isConnected(); }, 10000)) {
        std::fprintf(stderr, "no connection to the simulator\n");
        return 1;
    }
    // The drawer is read once before any cash-in is queued. The final check measures growth
    // against this value.
    const qint64 before = drawer(controller);
    FrModeSwitcher switcher(&controller);
    bool inMode = false;
    QObject::connect(&switcher, &FrModeSwitcher::modeReached, [&] { inMode = true; });
    switcher.start(1);
    if (!waitFor([&] { return inMode; }, 120000)) {
        std::fprintf(stderr, "the register did not enter the registration mode\n");
        return 1;
    }

    int succeeded = 0;
    int refused = 0;
    int unknown = 0;
    int noLink = 0;
    // TID -> cash-ins open under it: more than 222 queued at once share TIDs (their results come in order).
    QHash<quint8, int> open;
    int remaining = count;
    // Returns false for a TID with no open cash-in, so answers to other tasks are ignored. Each
    // result decrements that TID's count, and the entry is erased at zero. A TID shared by two
    // queued cash-ins therefore accepts exactly two results.
    auto take = [&](quint8 tid) {
        auto it = open.find(tid);
        if (it == open.end())
            return false;
        if (--it.value() == 0)
            open.erase(it);
        --remaining;
        return true;
    };
    QObject::connect(&controller, &FrCommandsController::assyncAnswer, [&](quint8 tid, const QByteArray &ba) {
        if (!take(tid))
            return;
        // Result code 0 counts as a success; any other code counts as a refusal.
        if (FrOperationRunner::resultCode(FrProtocol::Command::cashIn, ba) == 0)
            ++succeeded;
        else
            ++refused;
    });
    auto failed = [&](quint8 tid, const QByteArray &ba) {
        if (!take(tid))
            return;
        // The code is taken from the second byte. A reply shorter than 2 bytes is treated as 0xFF
        // and falls through to refused.
        const quint8 code = ba.size() >= 2 ? quint8(ba.at(1)) : 0xFF;
        if (code == 0xFD)
            ++unknown;
        else if (code == 0xFE)
            ++noLink;
        else
            ++refused;
    };
    QObject::connect(&controller, &FrCommandsController::assyncError, failed);
    QObject::connect(&controller, &FrCommandsController::taskDropped, failed);

    QElapsedTimer clock;
    clock.start();
    // All cash-ins are queued before any result is awaited. For a new TID, open[tid] starts at 0.
    // Each cash-in is FixNumber(100, 100), that is 100 kopecks.
    for (int i = 0; i < count; ++i)
        ++open[controller.sendIntroductionCommand(FixNumber(100, qint64(100)))];
    waitFor([&] { return remaining == 0; }, 3600000);
    const qint64 wallMs = clock.elapsed();
    const qint64 after = drawer(controller);
    controller.stop();
    sim.terminate();
    sim.waitForFinished(5000);

    // Each success should add 100 kopecks. For example, 297 successes must grow the drawer by
    // 29700, printed as 297.00. Any other growth means a cash-in ran twice or was lost, and the
    // exit code is 1.
    const qint64 grown = after - before;
    std::printf("cash-ins %d: succeeded %d (%.1f%%), refused %d, not confirmed %d, no link %d\n", count, succeeded,
                100.0 * succeeded / count, refused, unknown, noLink);
    std::printf("drawer grew by %lld.%02lld for %d successes: %s\n", grown / 100, grown % 100, succeeded,
                grown == qint64(succeeded) * 100 ? "exact" : "NOT EXACT");
    std::printf("wall time %lld ms (%.1f ms a cash-in)\n", wallMs, double(wallMs) / count);
    return grown == qint64(succeeded) * 100 ? 0 : 1;
}
