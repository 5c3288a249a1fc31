#pragma once

#include <QtGlobal>

// The arithmetic of a steady periodic tick, free of any timer: the k-th tick
// is due at start + k × period on a monotonic clock, however late the
// previous ones were delivered, so lateness never accumulates. A wake-up
// that comes after later grid points have passed delivers one tick and drops
// the ones it overslept. Times are in milliseconds.
class TickSchedule {
public:
    explicit TickSchedule(qint64 periodMs = 500) : m_period(periodMs > 0 ? periodMs : 1) {}

    // Starts the grid at now; the first tick is due one period later.
    void start(qint64 nowMs);

    // Called when the timer wakes: true when a tick is to be delivered now.
    bool onWake(qint64 nowMs);

    // How long to wait from now until the next tick is due (0 when it is already due).
    qint64 msUntilNext(qint64 nowMs) const;

    qint64 nextDueMs() const { return m_origin + m_next * m_period; }
    qint64 periodMs() const { return m_period; }
    qint64 delivered() const { return m_delivered; }
    qint64 dropped() const { return m_dropped; }

private:
    qint64 m_period;
    qint64 m_origin = 0;
    qint64 m_next = 1; // index of the next grid point to deliver
    qint64 m_delivered = 0;
    qint64 m_dropped = 0;
};
