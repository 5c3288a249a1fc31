#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

// Where a run stands, as every front end shows it. Clock is the time-of-day
// mode, which has no run: the read-out shows the time and the commands do nothing.
enum class RunState { Ready, Running, Paused, Stopped, Clock };

// The phases of a run. The number is the phase code that ends the per-phase
// keys of the settings file (SF<p>, TLC<p>, ...); there is no 5.
enum class Phase { Start = 0, Alarm1 = 1, Alarm2 = 2, Alarm3 = 3, Alarm4 = 4, FinalSeconds = 6, Overtime = 7 };

// How a run counts (the stored count mode). A stored value outside these is kept as it is: it shows the
// run counters and never advances them.
enum class TimerMode { CountUp = 0, CountDown = 1, TimeOfDay = 2 };

// SYSTEM/ShowMode: the window mode.
enum class ShowMode { FullScreen = 0, TimeOnly = 1, CustomSize = 2 };

// The phase code of the settings keys: "0" to "7".
QString phaseCode(Phase phase);
// The phase of a code; nothing for a text that is no phase code.
std::optional<Phase> phaseFromCode(const QString& code);
// The alarm phase of alarm n (1 to 4).
inline Phase alarmPhase(int n) {
    return Phase(n);
}

Q_DECLARE_METATYPE(RunState)
Q_DECLARE_METATYPE(Phase)
