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
    carryUp(s.run_h, s.run_m, s.run_s);
    // Triples are compared field by field, as stored.
    if (s.run_h == s.std_h && s.run_m == s.std_m && s.run_s == s.std_s)
        return SecondEvent::Overtime;
    if (s.phase == Phase::FinalSeconds)
        return SecondEvent::FinalSecondGoesOn;
    const qint64 left = TotalSeconds(s.std_h, s.std_m, s.std_s) - TotalSeconds(s.run_h, s.run_m, s.run_s);
    if (InFinalSeconds(JsMode::CountUp, s.djs_secs, left))
        return SecondEvent::FinalSeconds;
    if (s.run_h == s.alarm_h && s.run_m == s.alarm_m && s.run_s == s.alarm_s)
        return SecondEvent::Alarm;
    return SecondEvent::None;
}

SecondEvent countDownOneSecond(TimingState& s) {
    if (s.counting_up) {
        carryUp(s.run_h, s.run_m, s.run_s);
        return SecondEvent::OvertimeGoesOn;
    }
    --s.run_s;
    // Zero is tested before the borrow.
    if (s.run_h == 0 && s.run_m == 0 && s.run_s == 0)
        return SecondEvent::Overtime;
    if (s.run_s == -1) {
        s.run_s = 59;
        if (--s.run_m == -1) {
            s.run_m = 59;
            --s.run_h;
        }
    }
    if (s.phase == Phase::FinalSeconds)
        return SecondEvent::FinalSecondGoesOn;
    const qint64 R = TotalSeconds(s.run_h, s.run_m, s.run_s);
    if (InFinalSeconds(JsMode::CountDown, s.djs_secs, R))
        return SecondEvent::FinalSeconds;
    const qint64 A = TotalSeconds(s.alarm_h, s.alarm_m, s.alarm_s);
    const qint64 T = TotalSeconds(s.std_h, s.std_m, s.std_s);
    if (qint64(s.alarm_h) + s.alarm_m + s.alarm_s != 0 && A + R == T)
        return SecondEvent::Alarm;
    return SecondEvent::None;
}

} // namespace

bool InFinalSeconds(JsMode mode, int finalSeconds, qint64 left) {
    if (left <= 0)
        return false;
    if (mode == JsMode::CountDown && finalSeconds <= 2)
        return false;
    return left <= finalSeconds;
}

SecondEvent CountOneSecond(TimingState& s) {
    switch (s.js_mode) {
    case JsMode::CountUp:
        return countUpOneSecond(s);
    case JsMode::CountDown:
        return countDownOneSecond(s);
    default:
        return SecondEvent::None;
    }
}

void ArmNextAlarm(TimingState& s, const std::array<AlarmPlan, 4>& alarms) {
    s.alarm_h = s.alarm_m = s.alarm_s = 0;
    // After the final seconds or overtime there is no alarm left to arm.
    for (int n = int(s.phase) + 1; n <= 4; ++n) {
        const AlarmPlan& alarm = alarms[n - 1];
        if (!alarm.enabled)
            continue;
        s.alarm_h = alarm.hours;
        s.alarm_m = alarm.minutes;
        s.alarm_s = alarm.seconds;
        s.prev_phase = s.phase;
        s.phase = alarmPhase(n);
        return;
    }
}

CoursePoint WalkCourse(TimingState s, const std::array<AlarmPlan, 4>& alarms, qint64 seconds) {
    s.counting_up = s.js_mode == JsMode::CountUp;
    s.phase = Phase::Start;
    ArmNextAlarm(s, alarms);
    if (s.js_mode == JsMode::CountUp) {
        s.run_h = s.run_m = s.run_s = 0;
    } else {
        s.run_h = s.std_h;
        s.run_m = s.std_m;
        s.run_s = s.std_s;
    }
    // Past the end and the last alarm point nothing changes any more but the counters.
    qint64 lastMoment = TotalSeconds(s.std_h, s.std_m, s.std_s);
    for (const AlarmPlan& alarm : alarms)
        lastMoment = std::max(lastMoment, alarm.totalSeconds());
    const qint64 steps = std::clamp<qint64>(seconds, 0, lastMoment + 1);

    Phase entered = Phase::Start;
    for (qint64 i = 0; i < steps; ++i) {
        if (entered == Phase::Overtime) {
            // From here on only an alarm still ahead (counting up) can bring anything.
            const bool alarmAhead = s.js_mode == JsMode::CountUp && TotalSeconds(s.alarm_h, s.alarm_m, s.alarm_s) >
                                                                        TotalSeconds(s.run_h, s.run_m, s.run_s);
            if (!alarmAhead)
                break;
        }
        switch (CountOneSecond(s)) {
        case SecondEvent::Overtime:
            s.prev_phase = s.phase;
            s.phase = entered = Phase::Overtime;
            if (s.js_mode == JsMode::CountDown)
                s.counting_up = true;
            break;
        case SecondEvent::FinalSeconds:
            s.prev_phase = s.phase;
            s.phase = entered = Phase::FinalSeconds;
            break;
        case SecondEvent::Alarm:
            entered = s.phase;
            if (s.phase != Phase::Alarm4)
                ArmNextAlarm(s, alarms);
            break;
        default:
            break;
        }
    }
    return {entered, s.phase, s.alarm_h, s.alarm_m, s.alarm_s};
}
