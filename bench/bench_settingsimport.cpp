// Time of importing a settings file at the entry limit, every entry valid, into a settings store of its own
// in a temporary directory (the user's settings are never touched).
//
//   bench_settingsimport [RUNS]
//
// Prints the milliseconds of each run and their median.
#include "src/core/settingsexchange.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QJsonObject entry(const char *group, const char *key, const QJsonValue &value)
{
    return QJsonObject{{QStringLiteral("group"), QLatin1String(group)},
                       {QStringLiteral("key"), QLatin1String(key)},
                       {QStringLiteral("value"), value}};
}

// Valid entries of both groups, the same keys over and over with changing values, up to the limit.
QByteArray document()
{
    QJsonArray list;
    for (int i = 0; list.size() < SettingsExchange::maxEntries; ++i) {
        list << entry("FRPORTSETTINGS", "tcpPost", 1000 + i) << entry("FRPORTSETTINGS", "baudrate", 9600 + i)
             << entry("FRPORTSETTINGS", "tcpAddress", QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250))
             << entry("TESSARO", "positionAgentKind", i % 256)
             << entry("TESSARO", "rekvHistory", QJsonObject{{QString::number(1000 + i), QStringLiteral("text")}});
    }
    while (list.size() > SettingsExchange::maxEntries)
        list.removeLast();
    return QJsonDocument(list).toJson();
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const QByteArray doc = document();
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        const SettingsExchange::ImportReport report = SettingsExchange::importDocument(doc);
        const double ms = clock.nsecsElapsed() / 1e6;
        if (!report.isDocument || report.applied.size() != SettingsExchange::maxEntries) {
            std::fprintf(stderr, "import applied %lld of %d entries\n", static_cast<long long>(report.applied.size()),
                         SettingsExchange::maxEntries);
            return 1;
        }
        std::printf("run %d: %d entries imported in %.1f ms\n", run + 1, SettingsExchange::maxEntries, ms);
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("settings import of %d entries: median %.1f ms\n", SettingsExchange::maxEntries,
                times[times.size() / 2]);
    return 0;
}
