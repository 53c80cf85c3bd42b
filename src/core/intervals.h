#ifndef INTERVALS_H
#define INTERVALS_H

// Every timer interval of the program, in one place, with its production value in milliseconds.
// Code reads an interval only through Intervals::ms(), so that tests can shorten the waits
// (all at once with setScale(), or one by name with setOverride()) instead of sleeping through them.
// Protocol read timeouts of the transport are not timers and do not live here.

#include <QString>

struct Interval
{
    const char *name;
    int productionMs;
};

namespace Intervals {

// Link
inline constexpr Interval serialRetry{"serialRetry", 15000};
// A lost TCP link is connected again at once, then after linkBackoffFirst, doubling up to serialRetry.
inline constexpr Interval linkBackoffFirst{"linkBackoffFirst", 500};
// How often a session waiting for another session's register lock tries again.
inline constexpr Interval registerLockRetry{"registerLockRetry", 200};

// Command controller
inline constexpr Interval commandResend{"commandResend", 2000};
inline constexpr Interval commandPoll{"commandPoll", 3000};
// The first poll of an accepted task comes this soon; each "in progress" answer makes the next wait half as long
// again, up to commandPoll (30, 45, 67, 101 ... ms), so that a task that takes a while is seen done at most about
// half its time late, and a long one is not asked more often than commandPoll.
inline constexpr Interval commandPollFirst{"commandPollFirst", 30};
// How long a task may take from being queued to its result, waiting for the link to come back included; then
// it ends with "no link" (or, when it may have run, "not confirmed") and its task in the register is aborted.
inline constexpr Interval commandDeadline{"commandDeadline", 30000};

// Screens
inline constexpr Interval modeChangeGuard{"modeChangeGuard", 5000};
// A register that still reports the mode it is leaving is asked for its state again after this long.
inline constexpr Interval modeChangeStatePoll{"modeChangeStatePoll", 30};
// Quiet periods of the batches: how long after the last answer (or the sending) a batch waits before it
// starts a new round.
inline constexpr Interval cashierReadQuiet{"cashierReadQuiet", 2000};
inline constexpr Interval tableReadQuiet{"tableReadQuiet", 1500};
inline constexpr Interval tableWriteQuiet{"tableWriteQuiet", 1500};
inline constexpr Interval requisiteQuiet{"requisiteQuiet", 5000};
inline constexpr Interval tagReadQuiet{"tagReadQuiet", 2000};
// The OFD connection test gives up after this long.
inline constexpr Interval ofdConnectTest{"ofdConnectTest", 5000};

// Updates
inline constexpr Interval updatesFirstCheck{"updatesFirstCheck", 60000};
inline constexpr Interval updatesCheckPeriod{"updatesCheckPeriod", 3600000};
inline constexpr Interval downloadBlockTimeout{"downloadBlockTimeout", 180000};
inline constexpr Interval downloadRetryDelay{"downloadRetryDelay", 10000};
inline constexpr Interval downloadTimeoutRetryDelay{"downloadTimeoutRetryDelay", 2000};
inline constexpr Interval updatesPanelTick{"updatesPanelTick", 1000};
inline constexpr Interval updatesPanelStartDelay{"updatesPanelStartDelay", 2000};
inline constexpr Interval updatesRequestTimeout{"updatesRequestTimeout", 180000};

// How often the protocol trace hands the frames that came meanwhile to its view, in one batch.
inline constexpr Interval traceRefresh{"traceRefresh", 100};

// Settings: how long one keyring call may take before the keyring counts as unavailable.
inline constexpr Interval keyringTimeout{"keyringTimeout", 10000};

// Logger
inline constexpr Interval logCleanup{"logCleanup", 86400000};

// The value to use now: an override when one is set for this name, else the production value times the scale
// (never below 1 ms).
int ms(const Interval &interval);

// Test hooks. Production code never calls these.
void setScale(double factor);
double scale();
void setOverride(const Interval &interval, int ms);
void clearOverrides();

} // namespace Intervals

#endif // INTERVALS_H
