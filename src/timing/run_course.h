#pragma once

#include "stage_plan.h"
#include "timing_state.h"

#include <array>

// The rules by which a run passes its phases, free of any effect: the tick
// applies them second by second, and an adjustment or a restored run walks
// them to learn where a run stands.

// What one counted second brings, in the order the tick tests it.
enum class SecondEvent {
    None,
    OvertimeGoesOn,    // counting down past the end: one more second of overtime
    Overtime,          // the end is reached
    FinalSecondGoesOn, // one more second of the final seconds
    FinalSeconds,      // the final seconds begin
    Alarm,             // the armed alarm is reached
};

// The final seconds hold with `left` seconds to the end. Counting down, a
// threshold of one or two seconds never starts them.
bool InFinalSeconds(TimerMode mode, int finalSeconds, qint64 left);

// Advances the run counters of s by one second (up, or down until zero) and
// tells what the second brings; changes nothing else.
SecondEvent CountOneSecond(TimingState& s);

// Arms the next enabled alarm after the code in s.phase: its point into
// alarmHours/m/s and its code into phase (previousPhase keeps the old one). With
// none left the alarm is 0:0:0 and the phase stays.
void armNextAlarm(TimingState& s, const std::array<AlarmPlan, 4>& alarms);

// Where a run stands after some counted seconds.
struct CoursePoint {
    Phase entered = Phase::Start; // the phase last entered
    Phase armedCode = Phase::Start; // the phase code, moved ahead to the armed alarm
    int alarmHours = 0, alarmMinutes = 0, alarmSeconds = 0; // the armed alarm, 0:0:0 for none
};

// The phase a run of the standard time in `course` (its mode, targetHours/m/s and
// finalSeconds) stands in after `seconds` counted seconds, had it run straight
// from its start with these alarms, as the tick would have brought it there.
CoursePoint WalkCourse(TimingState course, const std::array<AlarmPlan, 4>& alarms, qint64 seconds);
