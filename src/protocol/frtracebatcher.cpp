/*
 * Gathers trace frames from the transports and emits them as one framesReady batch. The first
 * frame recorded after a flush arms a single-shot traceRefresh timer. Its timeout, or a direct
 * flush(), hands over everything pending.
 */
#include "frtracebatcher.h"

#include "src/core/intervals.h"

#include <QTimer>

FrTraceBatcher::FrTraceBatcher(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    // Registered so that the frame vector can travel through a queued connection to another
    // thread.
    qRegisterMetaType<QVector<FrTraceFrame>>("QVector<FrTraceFrame>");
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &FrTraceBatcher::flush);
}

FrTraceBatcher::~FrTraceBatcher() = default;

void FrTraceBatcher::record(const FrTraceFrame &frame)
{
    m_pending.append(frame);
    if (!m_timer->isActive())
        m_timer->start(Intervals::ms(Intervals::traceRefresh));
}

void FrTraceBatcher::flush()
{
    m_timer->stop();
    if (m_pending.isEmpty())
        return;
    QVector<FrTraceFrame> frames;
    // Swapping hands the batch over and leaves m_pending empty for the next record().
    frames.swap(m_pending);
    emit framesReady(frames);
}

FrTraceObserver FrTraceBatcher::observer()
{
    return [this](const FrTraceFrame &frame) {
        record(frame);
    };
}
