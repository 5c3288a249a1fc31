#include "tick_schedule.h"

void TickSchedule::start(qint64 nowMs) {
    m_origin = nowMs;
    m_next = 1;
    m_delivered = 0;
    m_dropped = 0;
}

bool TickSchedule::onWake(qint64 nowMs) {
    if (nowMs < nextDueMs())
        return false;                                    // woke early: wait for the rest
    const qint64 passed = (nowMs - m_origin) / m_period; // grid points due by now
    m_dropped += passed - m_next;
    m_next = passed + 1;
    ++m_delivered;
    return true;
}

qint64 TickSchedule::msUntilNext(qint64 nowMs) const {
    const qint64 wait = nextDueMs() - nowMs;
    return wait > 0 ? wait : 0;
}
