#include "rundown_runner.h"

#include "clock.h"
#include "rundown.h"
#include "rundown_end_action.h"
#include "rundown_schedule.h"
#include "timer_engine.h"

#include <QTimer>

#include <algorithm>
#include <utility>

TimerMode engineModeFor(ItemCountMode mode) {
    switch (mode) {
    case ItemCountMode::Up:
        return TimerMode::CountUp;
    case ItemCountMode::Clock:
        return TimerMode::TimeOfDay;
    case ItemCountMode::Down:
    case ItemCountMode::ToEnd:
        break;
    }
    return TimerMode::CountDown;
}

RundownRunner::RundownRunner(Rundown& rundown, TimerEngine& engine, const Clock& clock, QObject* parent)
    : QObject(parent), m_rundown(rundown), m_engine(engine), m_clock(clock) {
    connect(&engine, &TimerEngine::startingRun, this, [this] { m_starting = true; });
    connect(&engine, &TimerEngine::runStateChanged, this, &RundownRunner::onRunStateChanged);
    // Queued: the window applies the rest of the settings after the engine's part.
    connect(&engine, &TimerEngine::settingsApplied, this, &RundownRunner::loadCurrent, Qt::QueuedConnection);
}

int RundownRunner::runningItem() const {
    const RunState state = m_engine.runState();
    return state == RunState::Running || state == RunState::Paused ? m_rundown.current() : -1;
}

LoadRefusal RundownRunner::canLoad(int index) const {
    if (!m_rundown.isValidIndex(index))
        return LoadRefusal::NoSuchItem;
    if (!m_engine.canLoadPlan())
        return LoadRefusal::RunActive;
    // The time of day set by the settings is the user's choice; only an item's gives way to another item.
    if (m_engine.runState() == RunState::Clock &&
        !(m_rundown.isValidIndex(m_rundown.current()) && m_rundown.item(m_rundown.current()).mode == ItemCountMode::Clock))
        return LoadRefusal::RunActive;
    return LoadRefusal::None;
}

LoadRefusal RundownRunner::load(int index) {
    if (const LoadRefusal refusal = canLoad(index); refusal != LoadRefusal::None)
        return refusal;
    const RundownItem& item = m_rundown.item(index);
    qint64 seconds = item.durationSeconds;
    if (item.mode == ItemCountMode::ToEnd) {
        const QDateTime now = m_clock.now();
        // An item under way (its run taken up after a crash, which brings its elapsed time) counts to the
        // end from its start, not from now.
        const ItemProgress& ran = m_rundown.progress(index);
        const bool underWay = ran.started && !ran.ended;
        const qint64 elapsed = underWay ? std::max<qint64>(0, now.toSecsSinceEpoch() - *ran.started) : 0;
        // Past its planned end it still runs, straight into overtime.
        seconds = std::max<qint64>(1, countToEndSeconds(computeSchedule(m_rundown, now), index, now) + elapsed);
    }
    seconds = std::min<qint64>(seconds, RundownLimits::maxDurationSeconds);
    // A time-of-day item loaded again (the settings applied) goes on from its start.
    const ItemProgress& progress = m_rundown.progress(index);
    const bool clockGoesOn =
        item.mode == ItemCountMode::Clock && index == m_rundown.current() && progress.started && !progress.ended;
    if (!clockGoesOn)
        leaveClockItem();
    if (!m_engine.loadPlan(item.stage, int(seconds), engineModeFor(item.mode)))
        return LoadRefusal::RunActive;
    m_rundown.setCurrent(index);
    if (item.mode == ItemCountMode::Clock && !clockGoesOn)
        m_rundown.markStarted(index, m_clock.now());
    emit loaded(index);
    return LoadRefusal::None;
}

LoadRefusal RundownRunner::next() {
    const int index = m_rundown.current() + 1;
    if (!m_rundown.isValidIndex(index))
        return LoadRefusal::NoNextItem;
    return load(index);
}

LoadRefusal RundownRunner::loadCurrent() {
    return load(m_rundown.current());
}

LoadRefusal RundownRunner::previous() {
    const int index = m_rundown.current() - 1;
    if (m_rundown.current() < 0 || !m_rundown.isValidIndex(index))
        return LoadRefusal::NoPreviousItem;
    return load(index);
}

void RundownRunner::leaveClockItem() {
    const int current = m_rundown.current();
    if (m_rundown.isValidIndex(current) && m_rundown.item(current).mode == ItemCountMode::Clock &&
        m_engine.runState() == RunState::Clock)
        m_rundown.markEnded(current, m_clock.now());
}

void RundownRunner::onRunStateChanged(RunState state) {
    if (state == RunState::Running && m_starting) {
        m_starting = false;
        const int current = m_rundown.current();
        m_itemRuns = m_rundown.isValidIndex(current);
        const bool takenUp = m_takingUp && m_itemRuns && m_rundown.progress(current).started &&
                             !m_rundown.progress(current).ended;
        if (!takenUp)
            m_rundown.markStarted(current, m_clock.now());
        return;
    }
    if (state != RunState::Stopped)
        return;
    m_starting = false;
    const int ended = m_rundown.current(); // followed through moves while it ran
    const bool itemRan = std::exchange(m_itemRuns, false);
    if (!itemRan || ended < 0)
        return; // a run of a stage chosen from the menu, or the item was removed
    m_rundown.markEnded(ended, m_clock.now());
    // The engine is still inside its stop (notes, the title): the next item comes after it.
    QTimer::singleShot(0, this, [this, ended] { afterEnd(ended); });
}

void RundownRunner::afterEnd(int ended) {
    if (m_rundown.current() != ended || m_engine.runState() != RunState::Stopped)
        return; // someone acted in between
    const StepAfterEnd step = stepAfterEnd(m_rundown, ended);
    if (step.kind == StepAfterEnd::Kind::Nothing || load(step.index) != LoadRefusal::None)
        return;
    if (step.kind == StepAfterEnd::Kind::LoadAndStart)
        startRun();
}

void RundownRunner::startRun() {
    if (m_engine.runState() == RunState::Stopped)
        m_engine.start(); // the reset ("清零")
    if (m_engine.runState() == RunState::Ready)
        m_engine.start();
}

void RundownRunner::resetProgress() {
    int underWay = runningItem();
    const int current = m_rundown.current();
    if (m_engine.runState() == RunState::Clock && m_rundown.isValidIndex(current) &&
        m_rundown.item(current).mode == ItemCountMode::Clock)
        underWay = current;
    m_rundown.clearProgress(underWay);
}

void RundownRunner::endRunningItem() {
    const int running = runningItem();
    if (m_itemRuns && running >= 0)
        m_rundown.markEnded(running, m_clock.now());
}
