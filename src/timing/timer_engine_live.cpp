// Live changes to a run: more or less time while it runs or pauses, and a
// message to the speaker on the note line.
#include "timer_engine.h"

#include "settings.h"
#include "time_format.h"

#include <algorithm>

namespace {

constexpr int kMaxMessageLength = 500;



} // namespace

bool TimerEngine::canAdjust() const {
    return commands().adjust;
}

bool TimerEngine::adjust(int seconds) {
    if (!canAdjust())
        return false;
    if (seconds == 0)
        return true;
    if (!m_stageStandard)
        m_stageStandard = {s.std_h, s.std_m, s.std_s};

    // The run moves as if its standard time had been longer or shorter: the
    // elapsed time stays, and with it every alarm point (they count from the start).
    const qint64 T = TotalSeconds(s.std_h, s.std_m, s.std_s);
    const qint64 R = TotalSeconds(s.run_h, s.run_m, s.run_s);
    qint64 elapsed = R; // counting up
    if (s.js_mode == JsMode::CountDown)
        elapsed = s.counting_up ? T + R : T - R; // in overtime R is the overtime
    const qint64 newT = std::max<qint64>(0, T + seconds);
    const qint64 left = newT - elapsed;
    SplitSeconds(newT, s.std_h, s.std_m, s.std_s);
    if (s.js_mode == JsMode::CountDown) {
        s.counting_up = left <= 0;
        SplitSeconds(left > 0 ? left : -left, s.run_h, s.run_m, s.run_s);
    }

    // Told before the phase it leads to, which may stop the run at once.
    if (newT != T)
        emit adjusted(int(newT - T));
    const Phase target = phaseAfterAdjust(elapsed, left);
    if (target != m_entered) {
        // A paused run stays silent; a running one hears the phase it enters as the tick would play it.
        m_quiet = m_runState == RunState::Paused;
        if (int(target) > int(m_entered))
            enterPhaseCode(target); // forward: the phases jumped over stay silent
        else
            returnToPhase(target, elapsed);
        m_quiet = false;
    }
    if (m_runState != RunState::Stopped) // an automatic stop has shown its own values
        ShowRunTime();
    return true;
}

// The phase a run is in at this elapsed time with this much time left.
Phase TimerEngine::phaseAfterAdjust(qint64 elapsed, qint64 left) const {
    if (left <= 0)
        return Phase::Overtime;
    // Counting down, a threshold of one or two seconds never starts the final seconds (as in the tick).
    const bool finalSeconds = s.js_mode == JsMode::CountUp ? left <= s.djs_secs : s.djs_secs > 2 && left <= s.djs_secs;
    if (finalSeconds)
        return Phase::FinalSeconds;
    if (m_entered != Phase::FinalSeconds && m_entered != Phase::Overtime)
        return m_entered; // the alarms stay where the run has reached
    // Back from the final seconds or overtime: the last alarm whose point has passed.
    Phase reached = Phase::Start;
    for (int n = 1; n <= 4; ++n)
        if (alarmEnabled(n) && alarmPoint(n) <= elapsed)
            reached = alarmPhase(n);
    return reached;
}

// Going back to a phase the run has been in (or passed by): its look and
// note return without its sound, and the next alarm still ahead is armed.
void TimerEngine::returnToPhase(Phase phase, qint64 elapsed) {
    s.prev_phase = m_entered;
    s.phase = phase;
    m_entered = phase;
    setLook(phase);
    emit phaseEntered(phase, s.prev_phase);
    if (s.show_mode != ShowMode::TimeOnly)
        setNote(noteOf(phase));
    s.alarm_h = s.alarm_m = s.alarm_s = 0;
    for (int n = int(phase) + 1; n <= 4; ++n) {
        // Alarms passed while the final seconds or overtime ran are not armed again.
        if (!alarmEnabled(n) || alarmPoint(n) <= elapsed)
            continue;
        SplitSeconds(alarmPoint(n), s.alarm_h, s.alarm_m, s.alarm_s);
        s.prev_phase = s.phase;
        s.phase = alarmPhase(n);
        return;
    }
}

bool TimerEngine::alarmEnabled(int n) const {
    return plan().alarms[n - 1].enabled;
}

qint64 TimerEngine::alarmPoint(int n) const {
    return plan().alarms[n - 1].totalSeconds();
}

void TimerEngine::restoreStageStandard() {
    if (!m_stageStandard)
        return;
    s.std_h = (*m_stageStandard)[0];
    s.std_m = (*m_stageStandard)[1];
    s.std_s = (*m_stageStandard)[2];
    m_stageStandard.reset();
}

bool TimerEngine::message(const QString& text) {
    QString cut = text.left(kMaxMessageLength);
    if (cut.size() == kMaxMessageLength && cut.back().isHighSurrogate())
        cut.chop(1); // never half a character
    if (cut == m_message)
        return true;
    m_message = cut;
    emit messageChanged(m_message);
    emit noteChanged(shownNote());
    return true;
}

QString TimerEngine::shownNote() const {
    return m_message.isEmpty() ? m_note : m_message;
}
