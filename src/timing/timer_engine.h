#pragma once

#include "clock.h"
#include "sound_player.h"
#include "timer_view.h"

#include <QDateTime>
#include <QString>

#include <initializer_list>

class IniFile;

// The timing state of the window, under the names the program has always used.
struct TimingState {
    int js_mode = 1; // 0 count up, 1 count down, 2 time of day
    int run_h = 0, run_m = 0, run_s = 0;
    int std_h = 5, std_m = 5, std_s = 0;
    int alarm_h = 0, alarm_m = 0, alarm_s = 0;
    int djs_secs = 0;
    QString phase = "0";
    QString prev_phase = "0";
    bool counting_up = false;
    QDateTime last_time;
    bool auto_adjust = false;
    bool auto_stop = false;
    int shown_h = 0, shown_m = 0, shown_s = 0;
    QString separator = ":";
    int show_type = 0;
    bool maohao = true;
    QString zero_pad = "0";
    QString cur_group = "1";
    // Captions that carry the state of a run: N_start "开始"/"清零", N_pause "暂停"/"继续".
    QString start_caption = QStringLiteral("开始");
    QString pause_caption = QStringLiteral("暂停");
    bool timer1_enabled = false;
};

// The run: start, pause, stop and reset, the tick, phases, alarms and notes,
// the read-out text and the stages. Free of widgets: it reads settings
// through the settings file, takes the time of day from its clock, plays
// sounds through its player and shows everything through the TimerView.
//
// Applying the settings, the window calls, in this order:
//   LoadTimingSettings();  // first: the stage load below depends on js_mode
//   BuildStageMenu();
//   ResetPhase();
//   ... captions and fonts of the labels, empty lblnote ...
//   SelectFirstStage();    // renders the read-out: the labels must exist by now
//   ... geometry, backgrounds, hotkeys, hints ...
//   EnableTickForMode();   // last
// Timer1 is the window's PacedTimer: view.setTickEnabled(on) enables or
// disables it, and its tick() calls Timer1Timer(). The engine keeps its own
// record of whether Timer1 runs (timer1Enabled()) and ignores a tick that
// comes while it is off; the window must not switch the PacedTimer by itself.
// appDir is the settings file's folder with its trailing "/": bare sound file
// names are looked up there first, then in the program's directory. The window refuses to close while
// timer1Enabled() && state().js_mode != 2.
class TimerEngine {
public:
    TimerEngine(IniFile& ini, TimerView& view, const Clock& clock, SoundPlayer& player, QString appDir);

    TimingState& state() { return s; }
    const TimingState& state() const { return s; }

    // Commands of the menu, the buttons, the hotkeys and the double-clicks.
    void Action_startExecute();
    void Action_pauseExecute();
    void Action_stopExecute();
    void BGDblClick();  // start/stop toggle (the window clears its own hint first)
    void lblDblClick(); // the cases outside adjust mode
    void g_1Execute(int tag);

    // Timer1's event.
    void Timer1Timer();

    // The timing steps of applying the settings, in the order the window calls them.
    void LoadTimingSettings(); // jsMode, AutoStop, MaoHao, ShowType, AddZero, AutoAdjust
    void BuildStageMenu();
    void ResetPhase();        // phase := "0"
    void SelectFirstStage();  // cur_group := "1", default item, LoadStage, zero_pad rule
    void EnableTickForMode(); // Timer1 enabled exactly in time-of-day mode

    void LoadStage();
    void ArmNextAlarm();
    void EnterPhase();
    void ShowTime();
    void ShowRunTime();

    void PlaySlotSound(const QString& code);
    void PlayPhaseSound();
    void StopSound();

    bool timer1Enabled() const { return s.timer1_enabled; }

private:
    void setTimer1(bool enabled);
    void setCaptions(Item menuItem, Item button, const QString& caption);
    void setItemsEnabled(std::initializer_list<Item> items, bool enabled);
    void advanceCountUp();
    void advanceCountDown();
    void enterPhaseCode(const QString& code); // prev_phase := phase; phase := code; EnterPhase
    void fireArmedAlarm();
    QString stageKey(const char* key) const; // key + cur_group
    QString noteOf(const QString& code) const;
    // The value a run starts from: 0:00:00 counting up, the standard time counting down.
    void setToStartingValue(int& h, int& m, int& sec) const;

    IniFile& m_ini;
    TimerView& m_view;
    const Clock& m_clock;
    SoundPlayer& m_player;
    QString m_appDir;
    TimingState s;
};
