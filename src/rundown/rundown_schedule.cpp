#include "rundown_schedule.h"

#include "clock.h"

#include <QTimeZone>

#include <algorithm>

namespace {

constexpr qint64 day = 24 * 3600;
constexpr qint64 halfDay = day / 2;

qint64 floorDiv(qint64 a, qint64 b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

struct RelativePlan {
    std::vector<qint64> starts; // seconds from the midnight that starts the event's first day
    std::vector<bool> early;
    bool anchored = false;
};

// The planned starts relative to one origin: fixed times of day placed within
// half a day of the previous end, the others following it, the items before
// the first fixed time planned backwards from it.
RelativePlan relativePlan(const Rundown& rundown) {
    const int n = rundown.count();
    RelativePlan plan;
    plan.starts.assign(std::size_t(n), 0);
    plan.early.assign(std::size_t(n), false);
    int firstFixed = -1;
    for (int i = 0; i < n && firstFixed < 0; ++i)
        if (rundown.item(i).plannedStart)
            firstFixed = i;
    plan.anchored = firstFixed >= 0;
    qint64 cursor = 0; // the previous item's planned end
    for (int i = std::max(firstFixed, 0); i < n; ++i) {
        const RundownItem& item = rundown.item(i);
        qint64 start = cursor;
        if (item.plannedStart) {
            const qint64 timeOfDay = item.plannedStart->msecsSinceStartOfDay() / 1000;
            start = i == firstFixed ? timeOfDay : timeOfDay + day * floorDiv(cursor - timeOfDay + halfDay, day);
            plan.early[std::size_t(i)] = i != firstFixed && start < cursor;
        }
        plan.starts[std::size_t(i)] = start;
        cursor = start + item.durationSeconds;
    }
    for (int i = firstFixed - 1; i >= 0; --i)
        plan.starts[std::size_t(i)] = plan.starts[std::size_t(i) + 1] - rundown.item(i).durationSeconds;
    return plan;
}

// Where the relative plan's zero falls, in seconds since the epoch.
qint64 planOrigin(const Rundown& rundown, const RelativePlan& plan, qint64 now, const QDateTime& nowTime) {
    int firstStarted = -1;
    for (int i = 0; i < rundown.count() && firstStarted < 0; ++i)
        if (rundown.progress(i).started)
            firstStarted = i;
    const int reference = std::max(firstStarted, 0);
    const qint64 referenceStart = plan.starts[std::size_t(reference)];
    const qint64 targetSeconds = firstStarted >= 0 ? *rundown.progress(firstStarted).started : now;
    const QDateTime target =
        firstStarted >= 0 ? QDateTime::fromSecsSinceEpoch(targetSeconds, nowTime.timeZone()) : nowTime;
    if (!plan.anchored)
        return targetSeconds - referenceStart;
    // The day that puts the reference item's planned start nearest to the target.
    const qint64 midnight = target.date().startOfDay(target.timeZone()).toSecsSinceEpoch();
    const qint64 shift = floorDiv(targetSeconds - (midnight + referenceStart) + halfDay, day);
    return midnight + shift * day;
}

qint64 naturalEnd(const RundownItem& item, const ItemSchedule& figures) {
    return item.mode == ItemCountMode::ToEnd ? std::max(figures.plannedEnd, figures.projectedStart)
                                         : figures.projectedStart + item.durationSeconds;
}

} // namespace

ScheduleFigures computeSchedule(const Rundown& rundown, const QDateTime& nowTime) {
    ScheduleFigures out;
    const int n = rundown.count();
    if (n == 0)
        return out;
    const qint64 now = nowTime.toSecsSinceEpoch();
    const RelativePlan plan = relativePlan(rundown);
    const qint64 origin = planOrigin(rundown, plan, now, nowTime);
    out.anchored = plan.anchored;
    out.items.resize(std::size_t(n));

    for (int i = 0; i < n; ++i) {
        ItemSchedule& s = out.items[std::size_t(i)];
        const RundownItem& item = rundown.item(i);
        const ItemProgress& progress = rundown.progress(i);
        s.plannedStart = origin + plan.starts[std::size_t(i)];
        s.plannedEnd = s.plannedStart + item.durationSeconds;
        s.plannedSeconds = item.durationSeconds;
        s.startsBeforePreviousEnds = plan.early[std::size_t(i)];
        if (progress.started) {
            s.actualStart = progress.started;
            out.frontier = i;
        }
        if (progress.started && progress.ended) {
            s.actualEnd = progress.ended;
            s.actualSeconds = *s.actualEnd - *s.actualStart;
        }
    }

    // Up to the furthest item started: as it ran (skipped items as planned).
    for (int i = 0; i <= out.frontier; ++i) {
        ItemSchedule& s = out.items[std::size_t(i)];
        s.projectedStart = s.actualStart.value_or(s.plannedStart);
        s.projectedEnd = s.actualEnd ? *s.actualEnd : s.actualStart ? naturalEnd(rundown.item(i), s) : s.plannedEnd;
    }
    if (out.frontier >= 0) {
        ItemSchedule& s = out.items[std::size_t(out.frontier)];
        out.frontierRunning = !s.actualEnd;
        if (out.frontierRunning) {
            s.projectedEnd = std::max(s.projectedEnd, now); // an overrun lengthens it as long as it lasts
            s.actualSeconds = now - *s.actualStart;
        }
    }
    // After it: at the present pace. Nothing starts before now, and an item
    // with a fixed start (or the first, when the plan is anchored) waits for it.
    for (int i = out.frontier + 1; i < n; ++i) {
        ItemSchedule& s = out.items[std::size_t(i)];
        const RundownItem& item = rundown.item(i);
        qint64 earliest = i == 0 ? now : out.items[std::size_t(i) - 1].projectedEnd;
        if (i == out.frontier + 1)
            earliest = std::max(earliest, now);
        const bool waits = item.plannedStart || (i == 0 && plan.anchored);
        s.projectedStart = waits ? std::max(earliest, s.plannedStart) : earliest;
        s.projectedEnd = naturalEnd(item, s);
    }

    const ItemSchedule& last = out.items.back();
    out.plannedEnd = last.plannedEnd;
    out.projectedEnd = last.projectedEnd;
    if (out.frontier < 0) {
        out.offsetSeconds = out.items.front().projectedStart - out.items.front().plannedStart;
    } else {
        const ItemSchedule& f = out.items[std::size_t(out.frontier)];
        if (out.frontierRunning) {
            out.offsetSeconds = f.projectedEnd - f.plannedEnd;
        } else {
            out.offsetSeconds = *f.actualEnd - f.plannedEnd;
            // Waiting for the next item: the wait counts once its planned start has passed.
            if (out.frontier + 1 < n)
                out.offsetSeconds =
                    std::max(out.offsetSeconds, now - out.items[std::size_t(out.frontier) + 1].plannedStart);
        }
    }
    return out;
}

qint64 countToEndSeconds(const ScheduleFigures& figures, int index, const QDateTime& now) {
    if (index < 0 || index >= qsizetype(figures.items.size()))
        return 0;
    return figures.items[std::size_t(index)].plannedEnd - now.toSecsSinceEpoch();
}

QList<int> itemsStartingEarly(const ScheduleFigures& figures) {
    QList<int> numbers;
    for (std::size_t i = 0; i < figures.items.size(); ++i)
        if (figures.items[i].startsBeforePreviousEnds)
            numbers.append(int(i) + 1);
    return numbers;
}

ScheduleFigures RundownSchedule::figures() const {
    return computeSchedule(m_rundown, m_clock.now());
}

qint64 RundownSchedule::countToEndSeconds(int index) const {
    const QDateTime now = m_clock.now();
    return ::countToEndSeconds(computeSchedule(m_rundown, now), index, now);
}
