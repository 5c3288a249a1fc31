// Taking up a run again after the program ended without stopping it.
#include "timer_engine.h"

#include "settings.h"
#include "time_format.h"

bool TimerEngine::restoreRun(const RunToRestore& run) {
    if (m_runState != RunState::Ready || s.js_mode == JsMode::TimeOfDay)
        return false;
    if (run.stage != s.cur_group.toInt() && !selectStage(run.stage))
        return false;
    // Nothing is heard: the run's sounds were played when its phases began.
    m_quiet = true;
    const bool started = start();
    if (started && run.adjustedSeconds != 0)
        adjust(run.adjustedSeconds);
    if (started)
        moveTo(run.elapsedSeconds);
    m_quiet = false;
    if (!started)
        return false;
    if (!run.message.isEmpty())
        message(run.message);
    if (run.paused && m_runState == RunState::Running)
        pauseOrResume();
    return true;
}

void TimerEngine::moveTo(qint64 elapsed) {
    const qint64 T = TotalSeconds(s.std_h, s.std_m, s.std_s);
    const qint64 left = T - elapsed;
    if (s.js_mode == JsMode::CountDown) {
        s.counting_up = left <= 0;
        SplitSeconds(left > 0 ? left : -left, s.run_h, s.run_m, s.run_s);
    } else {
        SplitSeconds(elapsed, s.run_h, s.run_m, s.run_s);
    }
    // Counting up, overtime begins when the counters meet a standard time that is not zero.
    const bool overtime = s.js_mode == JsMode::CountDown ? left <= 0 : T > 0 && elapsed >= T;
    Phase target = Phase::Start;
    if (overtime) {
        target = Phase::Overtime;
    } else {
        const bool finalSeconds =
            s.js_mode == JsMode::CountUp ? left <= s.djs_secs : s.djs_secs > 2 && left <= s.djs_secs;
        if (finalSeconds) {
            target = Phase::FinalSeconds;
        } else {
            for (int n = 1; n <= 4; ++n)
                if (alarmEnabled(n) && alarmPoint(n) <= elapsed)
                    target = alarmPhase(n);
        }
    }
    if (target != Phase::Start)
        returnToPhase(target, elapsed);
    ShowRunTime();
}
