// Throughput of the logging path: records per second written into the daily log file, from one thread and
// from four threads logging at once.

#include "logger/loggermanager.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

static void BM_LogRecordToFile(benchmark::State &state)
{
    int n = 0;
    for (auto _ : state)
        qWarning("SEND_COMMAND ID=%d tid=%d", state.thread_index(), ++n);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogRecordToFile)->Threads(1)->Threads(4)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tessaro"));
    QTemporaryDir dir;
    LoggerManager::setOutputSet(LoggerManager::ToFile);
    LoggerManager::initLog(dir.path(), 10, true, QtDebugMsg);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();

    LoggerManager::releaseLog();
    return 0;
}
