// Live changes to a run: more or less time while it runs or pauses, and a
// message to the speaker on the note line.
#include "timer_engine.h"

#include "run_course.h"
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
        m_stageStandard = {s.targetHours, s.targetMinutes, s.targetSeconds};

    // The run goes on as if its standard time had been longer or shorter: the
    // time counted so far stays, the end moves. Counting up the alarms stay at
    // their elapsed times; counting down they keep their distance to the end,
    // so time taken away can carry the run over them.
    const qint64 elapsed = elapsedSeconds();
    const qint64 T = TotalSeconds(s.targetHours, s.targetMinutes, s.targetSeconds);
    const qint64 newT = std::max<qint64>(0, T + seconds);
    SplitSeconds(newT, s.targetHours, s.targetMinutes, s.targetSeconds);
    setCountersAt(elapsed);

    // Told before the phase it leads to, which may stop the run at once.
    if (newT != T)
        emit adjusted(int(newT - T));
    // A paused run stays silent.
    const bool quiet = m_quiet;
    m_quiet = quiet || m_runState == RunState::Paused;
    landAt(elapsed);
    m_quiet = quiet;
    if (m_runState != RunState::Stopped) // an automatic stop has shown its own values
        showRunTime();
    return true;
}

qint64 TimerEngine::elapsedSeconds() const {
    const qint64 T = TotalSeconds(s.targetHours, s.targetMinutes, s.targetSeconds);
    const qint64 R = TotalSeconds(s.countHours, s.countMinutes, s.countSeconds);
    if (s.mode != TimerMode::CountDown)
        return R;
    return s.countingUp ? T + R : T - R; // in overtime R is the overtime
}

void TimerEngine::setCountersAt(qint64 elapsed) {
    if (s.mode != TimerMode::CountDown) {
        SplitSeconds(elapsed, s.countHours, s.countMinutes, s.countSeconds);
        return;
    }
    const qint64 left = TotalSeconds(s.targetHours, s.targetMinutes, s.targetSeconds) - elapsed;
    s.countingUp = left <= 0;
    SplitSeconds(left > 0 ? left : -left, s.countHours, s.countMinutes, s.countSeconds);
}

qint64 TimerEngine::endShift() const {
    if (s.mode != TimerMode::CountDown || !m_stageStandard)
        return 0;
    const auto& [h, m, sec] = *m_stageStandard;
    return TotalSeconds(s.targetHours, s.targetMinutes, s.targetSeconds) - TotalSeconds(h, m, sec);
}

TimingState TimerEngine::stageCourse() const {
    TimingState course = s;
    if (s.mode == TimerMode::CountDown && m_stageStandard) {
        course.targetHours = (*m_stageStandard)[0];
        course.targetMinutes = (*m_stageStandard)[1];
        course.targetSeconds = (*m_stageStandard)[2];
    }
    return course;
}

void TimerEngine::measureArmedAlarmFromTheEnd() {
    const qint64 shift = endShift();
    if (shift == 0 || qint64(s.alarmHours) + s.alarmMinutes + s.alarmSeconds == 0)
        return;
    // An alarm whose moment lies before this run's start can no longer come: none is armed.
    const qint64 point = TotalSeconds(s.alarmHours, s.alarmMinutes, s.alarmSeconds) + shift;
    SplitSeconds(std::max<qint64>(0, point), s.alarmHours, s.alarmMinutes, s.alarmSeconds);
}

// The run has counted `elapsed` seconds of its (adjusted) standard time: it
// stands in the phase a run of its course would have reached there, and the
// alarm after that is armed.
void TimerEngine::landAt(qint64 elapsed) {
    const CoursePoint point = WalkCourse(stageCourse(), plan().alarms, elapsed - endShift());
    const Phase was = m_entered;
    const bool inEnd = was == Phase::FinalSeconds || was == Phase::Overtime;
    const bool intoEnd = !inEnd && (point.entered == Phase::FinalSeconds || point.entered == Phase::Overtime);
    if (point.entered != was)
        landIn(point.entered);
    if (m_runState == RunState::Stopped)
        return; // stopped on entering overtime
    // The final seconds and overtime come whatever alarm is armed; one still
    // ahead stays armed, as the tick leaves it (counting up it can come in overtime).
    const qint64 armed = TotalSeconds(s.alarmHours, s.alarmMinutes, s.alarmSeconds);
    if (intoEnd && armed > elapsed)
        return;
    if (inEnd && point.entered == was)
        return; // the final seconds or overtime go on
    s.alarmHours = point.alarmHours;
    s.alarmMinutes = point.alarmMinutes;
    s.alarmSeconds = point.alarmSeconds;
    if (point.armedCode != s.phase) {
        s.previousPhase = s.phase;
        s.phase = point.armedCode;
    }
    measureArmedAlarmFromTheEnd();
}

// Entering a phase by an adjustment or a restore: its look and note at once,
// its sound if the run has not played it yet.
void TimerEngine::landIn(Phase phase) {
    s.previousPhase = m_entered;
    s.phase = phase;
    if (phase == Phase::Start)
        setLook(Phase::Start); // enterPhase keeps the look a start finds
    enterPhase();
}

void TimerEngine::restoreStageStandard() {
    if (!m_stageStandard)
        return;
    s.targetHours = (*m_stageStandard)[0];
    s.targetMinutes = (*m_stageStandard)[1];
    s.targetSeconds = (*m_stageStandard)[2];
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
