#pragma once

#include "tick_schedule.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// The tick: a periodic tick on the thread of the object (the GUI thread),
// kept on a fixed grid of the monotonic clock so that an hour of ticks
// takes an hour of wall time, also when the event loop runs late. The tick
// is never re-entered: a tick that falls due while one is being handled
// (in a nested event loop) is dropped, as is one that a thread blocked for
// longer than a period has overslept.
class PacedTimer : public QObject {
    Q_OBJECT
public:
    explicit PacedTimer(QObject* parent = nullptr, int intervalMs = 500);

    // Enabling a stopped timer restarts the grid from now; enabling a running one changes nothing.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // The grid; its delivered() also counts the ticks dropped inside a nested event loop.
    const TickSchedule& schedule() const { return m_schedule; }

signals:
    void tick();

private:
    void onTimeout();
    void arm();

    QTimer m_timer;
    QElapsedTimer m_clock;
    TickSchedule m_schedule;
    bool m_enabled = false;
    bool m_inTick = false;
};
