#pragma once

#include "run_types.h"

#include <QDateTime>
#include <QString>

// The counters and settings of a run, under the names the program has always used.
struct TimingState {
    JsMode js_mode = JsMode::CountDown;
    int run_h = 0, run_m = 0, run_s = 0;
    int std_h = 5, std_m = 5, std_s = 0;
    int alarm_h = 0, alarm_m = 0, alarm_s = 0;
    int djs_secs = 0;
    // The current phase code; ArmNextAlarm moves it ahead to the armed alarm before that alarm fires.
    Phase phase = Phase::Start;
    Phase prev_phase = Phase::Start;
    bool counting_up = false;
    QDateTime last_time;
    bool auto_adjust = false;
    bool auto_stop = false;
    int shown_h = 0, shown_m = 0, shown_s = 0;
    QString separator = ":";
    int show_type = 0;
    bool maohao = true;
    QString zero_pad = "0";
    QString over_sign; // put before the digits in overtime (TIMELABEL/OverSign)
    QString cur_group = "1";
    ShowMode show_mode = ShowMode::FullScreen;
};
