// A run set up from outside the stage menu: an agenda item's stage plan with its own duration and count mode.
#include "timer_engine.h"

#include "time_format.h"

#include <algorithm>

bool TimerEngine::canLoadPlan() const {
    // As a stage is chosen: between runs. The time of day has no run to spoil, so it may give way to an item.
    return commands().chooseStage || m_runState == RunState::Clock;
}

bool TimerEngine::loadPlan(int stage, int seconds, TimerMode mode) {
    if (stage < 1 || stage > 8 || seconds < 0 || !canLoadPlan())
        return false;
    const bool clockBefore = s.mode == TimerMode::TimeOfDay;
    s.mode = mode;
    s.countingUp = mode == TimerMode::CountUp;
    s.stage = stage;
    loadStage(); // the plan's look, alarms, final seconds and sounds; its standard time is replaced below
    SplitSeconds(std::min<qint64>(seconds, 99 * 3600 + 59 * 60 + 59), s.targetHours, s.targetMinutes, s.targetSeconds);
    if (mode == TimerMode::CountUp || mode == TimerMode::CountDown)
        setToStartingValue(s.shownHours, s.shownMinutes, s.shownSeconds);
    // Into or out of the time of day: the tick and the state follow the mode, as when the settings are applied.
    if (clockBefore || mode == TimerMode::TimeOfDay)
        enableTickForMode();
    showTime();
    return true;
}
