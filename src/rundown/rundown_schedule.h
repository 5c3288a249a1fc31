#pragma once

#include "rundown.h"

#include <QDateTime>

#include <optional>
#include <vector>

class Clock;

// The times of one item, in seconds since the epoch (QDateTime::fromSecsSinceEpoch).
struct ItemSchedule {
    qint64 plannedStart = 0;
    qint64 plannedEnd = 0;
    qint64 projectedStart = 0; // as it ran, or as it will run at the present pace
    qint64 projectedEnd = 0;
    std::optional<qint64> actualStart;
    std::optional<qint64> actualEnd;
    int plannedSeconds = 0;
    std::optional<qint64> actualSeconds;   // ended: its length; running: so far
    bool startsBeforePreviousEnds = false; // its planned start is earlier than the previous item's planned end
};

// The schedule of the whole event at one moment.
struct ScheduleFigures {
    std::vector<ItemSchedule> items;
    // Whether the planned times come from a planned start of some item; without
    // one they follow the first actual start (or the present, before any).
    bool anchored = false;
    int frontier = -1; // the furthest item that has started, -1 before any
    bool frontierRunning = false;
    qint64 offsetSeconds = 0;           // how far the event runs behind the plan; negative: ahead
    std::optional<qint64> plannedEnd;   // of the event; none without items
    std::optional<qint64> projectedEnd; // of the event at the present pace
};

// The figures of rundown at now. Planned starts that a time of day does not
// fix follow the previous item's planned end; items before the first fixed
// start are planned backwards from it. A fixed time of day falls on the day
// that puts it within twelve hours of the previous item's planned end, so an
// agenda runs on past midnight; the first fixed time falls on the day nearest
// to the first actual start, or before any start, to now. Linear in the items.
ScheduleFigures computeSchedule(const Rundown& rundown, const QDateTime& now);

// Seconds from now to the item's planned end: what a "至结束时间" item counts
// down; negative once past it.
qint64 countToEndSeconds(const ScheduleFigures& figures, int index, const QDateTime& now);

// Items whose planned start comes before the previous item's planned end, counted from 1.
QList<int> itemsStartingEarly(const ScheduleFigures& figures);

// The rundown's figures on the program's clock.
class RundownSchedule {
public:
    RundownSchedule(const Rundown& rundown, const Clock& clock) : m_rundown(rundown), m_clock(clock) {}
    ScheduleFigures figures() const;
    qint64 countToEndSeconds(int index) const;

private:
    const Rundown& m_rundown;
    const Clock& m_clock;
};
