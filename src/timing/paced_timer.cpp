#include "paced_timer.h"

PacedTimer::PacedTimer(QObject* parent, int intervalMs) : QObject(parent), m_schedule(intervalMs) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PacedTimer::onTimeout);
    m_clock.start();
}

void PacedTimer::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled) {
        m_schedule.start(m_clock.elapsed());
        arm();
    } else {
        m_timer.stop();
    }
}

void PacedTimer::arm() {
    m_timer.start(int(m_schedule.msUntilNext(m_clock.elapsed())));
}

void PacedTimer::onTimeout() {
    if (!m_enabled)
        return;
    const bool due = m_schedule.onWake(m_clock.elapsed());
    if (!due || m_inTick) {
        // Early, or inside a handler that runs a nested event loop: that tick is lost.
        arm();
        return;
    }
    m_inTick = true;
    arm(); // keeps the grid going while the handler runs
    emit tick();
    m_inTick = false;
    if (m_enabled)
        arm(); // the handler may have taken a while
}
