/*
 * Writes one JSON line per frame to the file opened by open, timing each line from the moment of
 * opening. Lines go into QFile's buffer, and a single-shot timer flushes them at most FlushDelayMs
 * after the first unflushed line. The destructor flushes whatever remains. Calls to record before
 * a successful open do nothing.
 */
#include "simtrace.h"

#include <QTimer>

namespace {
// Lines reach the disk at most this long after their frame, without a write per frame.
constexpr int FlushDelayMs = 100;
} // namespace

SimTrace::SimTrace(QObject *parent)
    : QObject(parent)
    , m_flushTimer(new QTimer(this))
{
    m_flushTimer->setSingleShot(true);
    m_flushTimer->setInterval(FlushDelayMs);
    connect(m_flushTimer, &QTimer::timeout, this, &SimTrace::flush);
}

SimTrace::~SimTrace()
{
    // Flushes the lines written within the last delay, which the timer would not reach once the
    // object is gone.
    flush();
}

bool SimTrace::open(const QString &path, QString *error)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = m_file.errorString();
        return false;
    }
    // Starts the clock at opening, so "t" counts from here.
    m_clock.start();
    return true;
}

void SimTrace::record(Direction direction, quint8 frameId, const QByteArray &data)
{
    if (!m_file.isOpen())
        return;
    QByteArray line;
    line.reserve(48 + 2 * data.size());
    // Time in microseconds: 1234567 µs becomes the seconds part "1" and, after padding, the
    // fraction "234567".
    const qint64 us = m_clock.nsecsElapsed() / 1000;
    line += "{\"t\": ";
    line += QByteArray::number(us / 1000000);
    line += '.';
    // Zero-padded to six digits, so 5 µs gives "0.000005" rather than "0.5".
    line += QByteArray::number(us % 1000000).rightJustified(6, '0');
    line += direction == In ? ", \"dir\": \"in\", \"id\": " : ", \"dir\": \"out\", \"id\": ";
    line += QByteArray::number(frameId);
    line += ", \"hex\": \"";
    line += data.toHex();
    line += "\"}\n";
    m_file.write(line);
    // The timer is not restarted while it runs, so steady traffic cannot postpone the flush: a
    // burst is flushed 100 ms after its first line.
    if (!m_flushTimer->isActive())
        m_flushTimer->start();
}

void SimTrace::flush()
{
    if (m_file.isOpen())
        m_file.flush();
}
