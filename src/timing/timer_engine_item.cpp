// A run set up from outside the stage menu: an agenda item's stage plan with its own duration and count mode.
#include "timer_engine.h"

#include "time_format.h"

#include <algorithm>

bool TimerEngine::canLoadPlan() const {
    // As a stage is chosen: between runs. The time of day has no run to spoil, so it may give way to an item.
    return commands().chooseStage || m_runState == RunState::Clock;
}

bool TimerEngine::loadPlan(int stage, int seconds, JsMode mode) {
    if (stage < 1 || stage > 8 || seconds < 0 || !canLoadPlan())
        return false;
    const bool clockBefore = s.js_mode == JsMode::TimeOfDay;
    s.js_mode = mode;
    s.counting_up = mode == JsMode::CountUp;
    s.cur_group = QString::number(stage);
    LoadStage(); // the plan's look, alarms, final seconds and sounds; its standard time is replaced below
    SplitSeconds(std::min<qint64>(seconds, 99 * 3600 + 59 * 60 + 59), s.std_h, s.std_m, s.std_s);
    if (mode == JsMode::CountUp || mode == JsMode::CountDown)
        setToStartingValue(s.shown_h, s.shown_m, s.shown_s);
    // Into or out of the time of day: Timer1 and the state follow the mode, as when the settings are applied.
    if (clockBefore || mode == JsMode::TimeOfDay)
        EnableTickForMode();
    ShowTime();
    return true;
}
