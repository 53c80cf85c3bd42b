// The two figures of the command-line client, measured against simulator processes:
//   wire   "cashiers" over a simulator paced at 115200 baud: seconds taken against the line time of the bytes
//          exchanged, counted from the simulator's frame trace with every frame framed as on the line, 10 bits a
//          byte; once for the first refresh, which switches the register to programming mode first, and as the
//          median of the refreshes after it, which find the register there (as when the user refreshes again);
//   fleet  "table set" on 1 simulator and on N (50) with --hosts --parallel N, fresh simulators each time so that
//          both include the switch to programming mode: wall time of the second over the first;
//   slow   "cash in" against a register that answers "in progress" before every result (--in-progress 1), with
//          its results sent at once and only when polled (--no-async), against one that answers at once: the
//          median wall time of each, and what the polls add to every task of the run.
// Usage: bench_cli_figures [wire|fleet|slow|all] [--cli PATH] [--sim PATH] [--registers N] [--runs N]
#include "src/protocol/ptransport31.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int baud = 115200;
constexpr int bitsPerByte = 10; // start bit, eight data bits, stop bit

QString g_cli = QStringLiteral(TESSARO_BINARY_DIR "/cli/tessaro-cli");
QString g_sim = QStringLiteral(TESSARO_BINARY_DIR "/simulator/tessaro-sim");

class Sim
{
public:
    explicit Sim(const QStringList &extra = {})
    {
        m_process.start(g_sim, QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0")} + extra);
        m_process.waitForStarted(10000);
        while (m_address.isEmpty() && (m_process.canReadLine() || m_process.waitForReadyRead(10000))) {
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (line.startsWith(QLatin1String("tcp ")))
                m_address = line.mid(4);
        }
        m_clock.start();
    }
    ~Sim() { stop(); }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_process.processId()), SIGTERM);
        m_process.waitForFinished(10000);
    }
    QString address() const { return m_address; }
    // Seconds since the simulator said it was ready (its trace clock starts a moment before).
    double now() const { return m_clock.nsecsElapsed() / 1e9; }

private:
    QProcess m_process;
    QString m_address;
    QElapsedTimer m_clock;
};

// Runs the client; its wall time in seconds, or a negative number when it failed.
double timeCli(const QStringList &args)
{
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(g_cli, args);
    process.waitForFinished(600000);
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "tessaro-cli %s failed (%d):\n%s%s\n", qPrintable(args.join(QLatin1Char(' '))),
                     process.exitCode(), process.readAllStandardOutput().constData(),
                     process.readAllStandardError().constData());
        return -1;
    }
    return seconds;
}

int wire(int runs)
{
    QTemporaryDir dir;
    const QString trace = dir.filePath(QStringLiteral("trace.jsonl"));
    Sim sim({QStringLiteral("--baud"), QString::number(baud), QStringLiteral("--trace"), trace});
    if (sim.address().isEmpty())
        return 1;
    const QStringList args{QStringLiteral("--tcp"), sim.address(), QStringLiteral("--json"),
                           QStringLiteral("cashiers")};
    struct Window
    {
        double from = 0;
        double to = 0;
        double wall = 0;
        qint64 bytes = 0;
        int frames = 0;
        double first = -1;
        double last = 0;
    };
    // The first refresh switches the register to programming mode; the ones after it find it there.
    std::vector<Window> windows;
    for (int i = 0; i <= runs; ++i) {
        QThread::msleep(300);
        Window w;
        w.from = sim.now() - 0.15;
        w.wall = timeCli(args);
        if (w.wall < 0)
            return 1;
        w.to = sim.now() + 0.05;
        windows.push_back(w);
    }
    sim.stop();

    QFile file(trace);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QJsonObject frame = QJsonDocument::fromJson(line).object();
        if (frame.isEmpty())
            continue;
        const double t = frame.value(QStringLiteral("t")).toDouble();
        for (Window &w : windows) {
            if (t < w.from || t > w.to)
                continue;
            const QByteArray data = QByteArray::fromHex(frame.value(QStringLiteral("hex")).toString().toLatin1());
            const int length =
                PTransport31::encodeFrame(quint8(frame.value(QStringLiteral("id")).toInt()), data).size();
            w.bytes += length;
            ++w.frames;
            // A frame coming in is traced when its last byte has arrived: it began that much line time earlier.
            const bool in = frame.value(QStringLiteral("dir")).toString() == QLatin1String("in");
            const double start = t - (in ? double(length) * bitsPerByte / baud : 0);
            if (w.first < 0 || start < w.first)
                w.first = start;
            w.last = qMax(w.last, t);
        }
    }
    std::vector<double> spanRatios;
    std::vector<double> wallRatios;
    for (const Window &w : windows) {
        const double line = double(w.bytes) * bitsPerByte / baud;
        const bool first = &w == &windows.front();
        std::printf("cashiers at %d baud%s: %d frames, %lld bytes = %.3f s of line time; exchange %.3f s (ratio "
                    "%.2f), whole process %.3f s (ratio %.2f)\n",
                    baud, first ? " with the mode change" : "", w.frames, static_cast<long long>(w.bytes), line,
                    w.last - w.first, (w.last - w.first) / line, w.wall, w.wall / line);
        if (first) {
            std::printf("first refresh, with the mode change: exchange / line time %.2f (goal at most 1.5)\n",
                        (w.last - w.first) / line);
            continue;
        }
        spanRatios.push_back((w.last - w.first) / line);
        wallRatios.push_back(w.wall / line);
    }
    std::sort(spanRatios.begin(), spanRatios.end());
    std::sort(wallRatios.begin(), wallRatios.end());
    std::printf("median over %d refreshes: exchange / line time %.2f (goal at most 1.25); whole process / line "
                "time %.2f\n",
                runs, spanRatios[spanRatios.size() / 2], wallRatios[wallRatios.size() / 2]);
    return 0;
}

int fleet(int registers)
{
    QTemporaryDir dir;
    auto hostsFile = [&dir](const std::vector<std::unique_ptr<Sim>> &sims, const QString &name) {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        for (const auto &sim : sims)
            file.write(sim->address().toUtf8() + '\n');
        return path;
    };
    const QStringList command{QStringLiteral("table"), QStringLiteral("set"), QStringLiteral("3"),
                              QStringLiteral("1"),     QStringLiteral("2"),   QStringLiteral("Кассир"),
                              QStringLiteral("--text")};

    std::vector<std::unique_ptr<Sim>> one;
    one.push_back(std::make_unique<Sim>());
    const double single = timeCli(
        QStringList{QStringLiteral("--hosts"), hostsFile(one, QStringLiteral("one.txt")), QStringLiteral("--json")} +
        command);

    std::vector<std::unique_ptr<Sim>> many;
    for (int i = 0; i < registers; ++i)
        many.push_back(std::make_unique<Sim>());
    const double all =
        timeCli(QStringList{QStringLiteral("--hosts"), hostsFile(many, QStringLiteral("many.txt")),
                            QStringLiteral("--parallel"), QString::number(registers), QStringLiteral("--json")} +
                command);
    if (single < 0 || all < 0)
        return 1;
    std::printf("table set: 1 register %.3f s, %d registers with --parallel %d %.3f s, ratio %.2f (goal at most 2)\n",
                single, registers, registers, all, all / single);
    return 0;
}

int slow(int runs)
{
    struct Variant
    {
        const char *name;
        QStringList simArgs;
        double median = 0;
    };
    const QStringList shiftOpen{QStringLiteral("--preset"), QStringLiteral("shift-open")};
    const QStringList inProgress{QStringLiteral("--in-progress"), QStringLiteral("1")};
    std::vector<Variant> variants{{"answers at once", shiftOpen},
                                  {"--in-progress 1", shiftOpen + inProgress},
                                  {"--in-progress 1 --no-async", shiftOpen + inProgress + QStringList{"--no-async"}}};
    // The client's tasks for one cash-in: the buffer clear, the state, leaving and entering the mode (the password
    // is proven on every link), the state after each, and the cash-in.
    constexpr int tasks = 6;
    for (Variant &variant : variants) {
        Sim sim(variant.simArgs);
        if (sim.address().isEmpty())
            return 1;
        std::vector<double> walls;
        for (int i = 0; i < runs; ++i) {
            const double wall = timeCli({QStringLiteral("--tcp"), sim.address(), QStringLiteral("--json"),
                                         QStringLiteral("cash"), QStringLiteral("in"), QStringLiteral("1.00")});
            if (wall < 0)
                return 1;
            walls.push_back(wall);
        }
        std::sort(walls.begin(), walls.end());
        variant.median = walls[walls.size() / 2];
    }
    for (const Variant &variant : variants)
        std::printf("cash in, %s: median of %d runs %.3f s, %.0f ms a task more than answering at once\n", variant.name,
                    runs, variant.median, (variant.median - variants.front().median) * 1000 / tasks);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString what = QStringLiteral("all");
    int registers = 50;
    int runs = 5;
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--cli") && i + 1 < args.size())
            g_cli = args.at(++i);
        else if (args.at(i) == QLatin1String("--sim") && i + 1 < args.size())
            g_sim = args.at(++i);
        else if (args.at(i) == QLatin1String("--registers") && i + 1 < args.size())
            registers = qMax(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--runs") && i + 1 < args.size())
            runs = qMax(1, args.at(++i).toInt());
        else
            what = args.at(i);
    }
    int rc = 0;
    if (what == QLatin1String("wire") || what == QLatin1String("all"))
        rc |= wire(runs);
    if (what == QLatin1String("fleet") || what == QLatin1String("all"))
        rc |= fleet(registers);
    if (what == QLatin1String("slow") || what == QLatin1String("all"))
        rc |= slow(runs);
    return rc;
}
