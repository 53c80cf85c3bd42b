#ifndef FRTRACEFRAME_H
#define FRTRACEFRAME_H

#include <QByteArray>
#include <QMetaType>

#include <chrono>
#include <functional>

// One frame of the register link as the transport saw it, on its way to the trace view. The data is the
// frame's unstuffed data, secrets included: whoever shows or stores it masks it first (FrTraceModel).
struct FrTraceFrame
{
    enum Direction : quint8 { ToRegister, FromRegister };

    qint64 usecs = 0; // wall clock, microseconds since the epoch
    Direction direction = ToRegister;
    quint8 id = 0;
    // A received frame that failed a transport check: data holds the bytes read after the ID as they came
    // (still stuffed, up to where the frame broke).
    bool broken = false;
    QByteArray data;

    static qint64 now()
    {
        using namespace std::chrono;
        return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    }
};
Q_DECLARE_METATYPE(FrTraceFrame)

// Called by the transport for every frame it writes or reads, in the link worker's thread (FrTraceBatcher).
using FrTraceObserver = std::function<void(const FrTraceFrame &)>;

#endif // FRTRACEFRAME_H
