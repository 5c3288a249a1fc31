// Taking up a run again after the program ended without stopping it.
#include "timer_engine.h"

#include "settings.h"
#include "time_format.h"

bool TimerEngine::restoreRun(const RunToRestore& run) {
    if (m_runState != RunState::Ready || s.mode == TimerMode::TimeOfDay)
        return false;
    if (run.stage != s.stage && !selectStage(run.stage))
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
    setCountersAt(elapsed);
    landAt(elapsed);
    showRunTime();
}
