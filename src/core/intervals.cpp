/*
 * Holds the test hooks behind Intervals::ms(): a scale factor and per-name overrides, both guarded
 * by one mutex. An override for a name wins over the scale.
 */
#include "intervals.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace {
QMutex g_mutex;
double g_scale = 1.0;
QHash<QString, int> g_overrides;
} // namespace

namespace Intervals {

int ms(const Interval &interval)
{
    QMutexLocker lock(&g_mutex);
    const auto it = g_overrides.constFind(QString::fromLatin1(interval.name));
    if (it != g_overrides.constEnd())
        return *it;
    if (g_scale == 1.0)
        return interval.productionMs;
    // Rounded to nearest and never below 1 ms: 30 ms at scale 0.01 rounds to 0 and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(interval.productionMs * g_scale)));
}

void setScale(double factor)
{
    QMutexLocker lock(&g_mutex);
    // A zero or negative factor resets the scale to 1.0.
    g_scale = factor > 0 ? factor : 1.0;
}

double scale()
{
    QMutexLocker lock(&g_mutex);
    return g_scale;
}

void setOverride(const Interval &interval, int ms)
{
    QMutexLocker lock(&g_mutex);
    g_overrides.insert(QString::fromLatin1(interval.name), ms);
}

void clearOverrides()
{
    QMutexLocker lock(&g_mutex);
    g_overrides.clear();
}

} // namespace Intervals
