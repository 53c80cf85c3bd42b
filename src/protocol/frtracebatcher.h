#ifndef FRTRACEBATCHER_H
#define FRTRACEBATCHER_H

#include "frtraceframe.h"

#include <QObject>
#include <QVector>

class QTimer;

// A link worker's side of the trace: collects the frames its transport sees and hands them on in one batch per
// traceRefresh interval, so that a flood of frames costs the window's thread one queued call per interval rather
// than one per frame (and wakes it no more often). Lives in the worker's thread, as the worker's child.
class FrTraceBatcher : public QObject
{
    Q_OBJECT
public:
    explicit FrTraceBatcher(QObject *parent = nullptr);
    ~FrTraceBatcher() override;

    void record(const FrTraceFrame &frame);
    // Hands on what is pending now (the worker stops: its last frames must not wait for a timer that will not run).
    void flush();
    // What the worker gives its transports.
    FrTraceObserver observer();

signals:
    void framesReady(QVector<FrTraceFrame> frames);

private:
    QVector<FrTraceFrame> m_pending;
    QTimer *m_timer = nullptr;
};

#endif // FRTRACEBATCHER_H
