#pragma once

#include "run_types.h"

#include <QDateTime>
#include <QString>

// The counters and settings of the run in progress.
struct TimingState {
    TimerMode mode = TimerMode::CountDown;
    int countHours = 0, countMinutes = 0, countSeconds = 0;
    int targetHours = 5, targetMinutes = 5, targetSeconds = 0;
    int alarmHours = 0, alarmMinutes = 0, alarmSeconds = 0;
    int finalSeconds = 0;
    // The current phase code; armNextAlarm moves it ahead to the armed alarm before that alarm fires.
    Phase phase = Phase::Start;
    Phase previousPhase = Phase::Start;
    bool countingUp = false;
    QDateTime lastTick;
    bool autoAdjust = false;
    bool autoStop = false;
    int shownHours = 0, shownMinutes = 0, shownSeconds = 0;
    QString separator = ":";
    int readOutLayout = 0;
    bool separatorBlinks = true;
    QString zeroPad = "0";
    QString overSign; // put before the digits in overtime (TIMELABEL/OverSign)
    int stage = 1; // the stage plan in use, 1 to 8
    ShowMode showMode = ShowMode::FullScreen;
};
