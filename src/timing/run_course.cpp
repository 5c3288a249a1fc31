#include "run_course.h"


#include <algorithm>

namespace {

void carryUp(int& h, int& m, int& s) {
    if (++s == 60) {
        s = 0;
        if (++m == 60) {
            m = 0;
            ++h;
        }
    }
}

SecondEvent countUpOneSecond(TimingState& s) {
    carryUp(s.countHours, s.countMinutes, s.countSeconds);
    // Triples are compared field by field, as stored.
    if (s.countHours == s.targetHours && s.countMinutes == s.targetMinutes && s.countSeconds == s.targetSeconds)
        return SecondEvent::Overtime;
    if (s.phase == Phase::FinalSeconds)
        return SecondEvent::FinalSecondGoesOn;
    const qint64 left = TotalSeconds(s.targetHours, s.targetMinutes, s.targetSeconds) - TotalSeconds(s.countHours, s.countMinutes, s.countSeconds);
    if (InFinalSeconds(TimerMode::CountUp, s.finalSeconds, left))
        return SecondEvent::FinalSeconds;
    if (s.countHours == s.alarmHours && s.countMinutes == s.alarmMinutes && s.countSeconds == s.alarmSeconds)
        return SecondEvent::Alarm;
    return SecondEvent::None;
}

SecondEvent countDownOneSecond(TimingState& s) {
    if (s.countingUp) {
        carryUp(s.countHours, s.countMinutes, s.countSeconds);
        return SecondEvent::OvertimeGoesOn;
    }
    --s.countSeconds;
    // Zero is tested before the borrow.
    if (s.countHours == 0 && s.countMinutes == 0 && s.countSeconds == 0)
        return SecondEvent::Overtime;
    if (s.countSeconds == -1) {
        s.countSeconds = 59;
        if (--s.countMinutes == -1) {
            s.countMinutes = 59;
            --s.countHours;
        }
    }
    if (s.phase == Phase::FinalSeconds)
        return SecondEvent::FinalSecondGoesOn;
    const qint64 R = TotalSeconds(s.countHours, s.countMinutes, s.countSeconds);
    if (InFinalSeconds(TimerMode::CountDown, s.finalSeconds, R))
        return SecondEvent::FinalSeconds;
    const qint64 A = TotalSeconds(s.alarmHours, s.alarmMinutes, s.alarmSeconds);
    const qint64 T = TotalSeconds(s.targetHours, s.targetMinutes, s.targetSeconds);
    if (qint64(s.alarmHours) + s.alarmMinutes + s.alarmSeconds != 0 && A + R == T)
        return SecondEvent::Alarm;
    return SecondEvent::None;
}

} // namespace

bool InFinalSeconds(TimerMode mode, int finalSeconds, qint64 left) {
    if (left <= 0)
        return false;
    if (mode == TimerMode::CountDown && finalSeconds <= 2)
        return false;
    return left <= finalSeconds;
}

SecondEvent CountOneSecond(TimingState& s) {
    switch (s.mode) {
    case TimerMode::CountUp:
        return countUpOneSecond(s);
    case TimerMode::CountDown:
        return countDownOneSecond(s);
    default:
        return SecondEvent::None;
    }
}

void armNextAlarm(TimingState& s, const std::array<AlarmPlan, 4>& alarms) {
    s.alarmHours = s.alarmMinutes = s.alarmSeconds = 0;
    // After the final seconds or overtime there is no alarm left to arm.
    for (int n = int(s.phase) + 1; n <= 4; ++n) {
        const AlarmPlan& alarm = alarms[n - 1];
        if (!alarm.enabled)
            continue;
        s.alarmHours = alarm.hours;
        s.alarmMinutes = alarm.minutes;
        s.alarmSeconds = alarm.seconds;
        s.previousPhase = s.phase;
        s.phase = alarmPhase(n);
        return;
    }
}

CoursePoint WalkCourse(TimingState s, const std::array<AlarmPlan, 4>& alarms, qint64 seconds) {
    s.countingUp = s.mode == TimerMode::CountUp;
    s.phase = Phase::Start;
    armNextAlarm(s, alarms);
    if (s.mode == TimerMode::CountUp) {
        s.countHours = s.countMinutes = s.countSeconds = 0;
    } else {
        s.countHours = s.targetHours;
        s.countMinutes = s.targetMinutes;
        s.countSeconds = s.targetSeconds;
    }
    // Past the end and the last alarm point nothing changes any more but the counters.
    qint64 lastMoment = TotalSeconds(s.targetHours, s.targetMinutes, s.targetSeconds);
    for (const AlarmPlan& alarm : alarms)
        lastMoment = std::max(lastMoment, alarm.totalSeconds());
    const qint64 steps = std::clamp<qint64>(seconds, 0, lastMoment + 1);

    Phase entered = Phase::Start;
    for (qint64 i = 0; i < steps; ++i) {
        if (entered == Phase::Overtime) {
            // From here on only an alarm still ahead (counting up) can bring anything.
            const bool alarmAhead = s.mode == TimerMode::CountUp && TotalSeconds(s.alarmHours, s.alarmMinutes, s.alarmSeconds) >
                                                                        TotalSeconds(s.countHours, s.countMinutes, s.countSeconds);
            if (!alarmAhead)
                break;
        }
        switch (CountOneSecond(s)) {
        case SecondEvent::Overtime:
            s.previousPhase = s.phase;
            s.phase = entered = Phase::Overtime;
            if (s.mode == TimerMode::CountDown)
                s.countingUp = true;
            break;
        case SecondEvent::FinalSeconds:
            s.previousPhase = s.phase;
            s.phase = entered = Phase::FinalSeconds;
            break;
        case SecondEvent::Alarm:
            entered = s.phase;
            if (s.phase != Phase::Alarm4)
                armNextAlarm(s, alarms);
            break;
        default:
            break;
        }
    }
    return {entered, s.phase, s.alarmHours, s.alarmMinutes, s.alarmSeconds};
}
