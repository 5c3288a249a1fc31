#include "timer_engine.h"

#include "ini_file.h"
#include "settings_keys.h"

#include <utility>

namespace {

const QString kStart = QStringLiteral("开始");
const QString kReset = QStringLiteral("清零");
const QString kPause = QStringLiteral("暂停");
const QString kResume = QStringLiteral("继续");
const QString kOvertime = QStringLiteral("超\u3000时：");

// Totals are taken in 64 bits: stored times are used as they are, however large.
qint64 total(int h, int m, int s) {
    return qint64(h) * 3600 + qint64(m) * 60 + s;
}

void carryUp(int& h, int& m, int& s) {
    if (++s == 60) {
        s = 0;
        if (++m == 60) {
            m = 0;
            ++h;
        }
    }
}

} // namespace

TimerEngine::TimerEngine(IniFile& ini, TimerView& view, const Clock& clock, SoundPlayer& player, QString appDir)
    : m_ini(ini), m_view(view), m_clock(clock), m_player(player), m_appDir(std::move(appDir)) {}

void TimerEngine::setToStartingValue(int& h, int& m, int& sec) const {
    if (s.js_mode == 0) {
        h = m = sec = 0;
    } else {
        h = s.std_h;
        m = s.std_m;
        sec = s.std_s;
    }
}

void TimerEngine::setTimer1(bool enabled) {
    s.timer1_enabled = enabled;
    m_view.setTickEnabled(enabled);
}

void TimerEngine::setCaptions(Item menuItem, Item button, const QString& caption) {
    m_view.setItemCaption(menuItem, caption);
    m_view.setItemCaption(button, caption);
}

void TimerEngine::setItemsEnabled(std::initializer_list<Item> items, bool enabled) {
    for (Item item : items)
        m_view.setItemEnabled(item, enabled);
}

QString TimerEngine::stageKey(const char* key) const {
    return QString::fromLatin1(key) + s.cur_group;
}

void TimerEngine::Action_startExecute() {
    if (s.js_mode == 2)
        return;
    if (s.start_caption == kStart) {
        if (m_view.isAdjustChecked())
            m_view.clickAdjust();
        s.counting_up = s.js_mode == 0;
        s.phase = QStringLiteral("0");
        PlaySlotSound(QStringLiteral("0"));
        EnterPhase();
        ArmNextAlarm();
        setToStartingValue(s.run_h, s.run_m, s.run_s);
        if (s.js_mode != 0 && s.std_h == 0 && s.std_m == 0 && s.std_s == 0) {
            // What the start has done so far stays; the next start redoes it.
            m_view.showMessage(QStringLiteral("标准时间不能为零！"));
            return;
        }
        s.last_time = m_clock.now();
        setItemsEnabled({Item::N_stop, Item::cmdstop, Item::N_pause, Item::cmdpause}, true);
        setItemsEnabled({Item::N_start, Item::cmdstart, Item::N_quit, Item::N_adjust, Item::N_smart, Item::cmdquit,
                         Item::N_set, Item::cmdset, Item::N_about, Item::N_Help},
                        false);
        if (m_view.isItemEnabled(Item::cmdstop) && m_view.isItemVisible(Item::cmdstop))
            m_view.focusItem(Item::cmdstop);
        setTimer1(true);
        // The shown values already hold the starting value here.
        ShowTime();
    } else {
        s.phase = QStringLiteral("0");
        setToStartingValue(s.shown_h, s.shown_m, s.shown_s);
        s.start_caption = kStart;
        setCaptions(Item::N_start, Item::cmdstart, kStart);
        m_view.ApplyPhaseBackground(QStringLiteral("0"));
        setItemsEnabled({Item::N_set, Item::cmdset}, true);
        m_view.setNoteText(QString());
        ShowTime();
    }
}

void TimerEngine::Action_pauseExecute() {
    if (s.js_mode == 2)
        return;
    if (s.pause_caption == kPause) {
        s.separator = QStringLiteral(":");
        setTimer1(false);
        s.pause_caption = kResume;
        setCaptions(Item::N_pause, Item::cmdpause, kResume);
        StopSound();
    } else {
        // The counters and last_time go on from where they stood.
        s.pause_caption = kPause;
        setCaptions(Item::N_pause, Item::cmdpause, kPause);
        setTimer1(true);
    }
    ShowTime();
}

void TimerEngine::Action_stopExecute() {
    if (s.js_mode == 2)
        return;
    setTimer1(false);
    // The automatic stop leaves the overtime sound that has just started.
    if (!s.auto_stop && s.phase == QLatin1String("7"))
        StopSound();

    const qint64 T = total(s.std_h, s.std_m, s.std_s);
    const qint64 R = total(s.run_h, s.run_m, s.run_s);
    const QString section = QString::fromLatin1(keys::notelabel::section);
    const auto stop1 = [&] {
        return m_ini.readString(section, QString::fromLatin1(keys::notelabel::Text_Stop1), QStringLiteral("实际用时"));
    };
    const auto stop2 = [&] {
        return m_ini.readString(section, QString::fromLatin1(keys::notelabel::Text_Stop2), kOvertime);
    };
    if (s.js_mode == 1) {
        if (!s.counting_up) {
            m_view.setNoteText(stop1());
            const qint64 used = T - R;
            s.shown_h = int(used / 3600);
            s.shown_m = int((used - qint64(s.shown_h) * 3600) / 60);
            s.shown_s = int(used - qint64(s.shown_h) * 3600 - qint64(s.shown_m) * 60);
        } else {
            // The shown values are the overtime the last tick left.
            m_view.setNoteText(stop2());
        }
    } else if (s.js_mode == 0) {
        if (R >= T && !(s.std_h == 0 && s.std_m == 0 && s.std_s == 0)) {
            m_view.setNoteText(stop2());
            const qint64 over = R - T;
            s.shown_h = int(over / 3600);
            s.shown_m = int((over % 3600) / 60);
            s.shown_s = int(over % 60);
        } else {
            m_view.setNoteText(stop1());
        }
    }
    s.separator = QStringLiteral(":");
    ShowTime();

    setItemsEnabled({Item::N_start, Item::cmdstart}, true);
    setItemsEnabled({Item::N_pause, Item::cmdpause}, false);
    setItemsEnabled({Item::N_quit, Item::cmdquit, Item::N_about, Item::N_Help, Item::N_adjust, Item::N_smart}, true);
    s.pause_caption = kPause;
    setCaptions(Item::N_pause, Item::cmdpause, kPause);
    s.start_caption = kReset;
    setCaptions(Item::N_start, Item::cmdstart, kReset);
    if (m_view.isItemVisible(Item::cmdstart) && m_view.isItemEnabled(Item::cmdstart))
        m_view.focusItem(Item::cmdstart);
    setItemsEnabled({Item::N_stop, Item::cmdstop}, false);
    s.phase = QStringLiteral("0");
    m_view.setAppTitle(QStringLiteral("Horavox"));
}

void TimerEngine::BGDblClick() {
    if (s.timer1_enabled)
        Action_stopExecute();
    else
        Action_startExecute();
}

void TimerEngine::lblDblClick() {
    if (m_view.showMode() == 1)
        BGDblClick();
    else if (m_view.isItemEnabled(Item::cmdpause))
        Action_pauseExecute();
}

void TimerEngine::Timer1Timer() {
    if (!s.timer1_enabled)
        return; // a tick that was already on its way when Timer1 stopped
    if (!s.auto_adjust) {
        if (s.separator == QLatin1String(":")) {
            s.separator = QStringLiteral(" ");
            ShowTime();
            return;
        }
        s.separator = QStringLiteral(":");
    } else {
        s.separator = QStringLiteral(" ");
        const QDateTime now = m_clock.now();
        const QTime last = s.last_time.time();
        const QTime current = now.time();
        // A late tick that saw two second changes counts one.
        if (last.hour() == current.hour() && last.minute() == current.minute() && last.second() == current.second()) {
            ShowTime();
            return;
        }
        s.last_time = now;
        s.separator = QStringLiteral(":");
    }

    switch (s.js_mode) {
    case 0:
        advanceCountUp();
        break;
    case 1:
        advanceCountDown();
        break;
    default:
        ShowRunTime();
        break;
    }
}

void TimerEngine::enterPhaseCode(const QString& code) {
    s.prev_phase = s.phase;
    s.phase = code;
    EnterPhase();
}

void TimerEngine::fireArmedAlarm() {
    // phase already holds the armed alarm's code.
    EnterPhase();
    ShowRunTime();
    if (s.phase != QLatin1String("4"))
        ArmNextAlarm();
}

void TimerEngine::advanceCountUp() {
    carryUp(s.run_h, s.run_m, s.run_s);
    // Overtime, then final seconds, then the armed alarm: the first that holds ends the second.
    if (s.run_h == s.std_h && s.run_m == s.std_m && s.run_s == s.std_s) {
        enterPhaseCode(QStringLiteral("7"));
        ShowRunTime();
        return;
    }
    if (s.phase == QLatin1String("6")) {
        PlayPhaseSound();
        ShowRunTime();
        return;
    }
    const qint64 T = total(s.std_h, s.std_m, s.std_s);
    const qint64 R = total(s.run_h, s.run_m, s.run_s);
    if (T > R && T <= R + s.djs_secs) {
        enterPhaseCode(QStringLiteral("6"));
        ShowRunTime();
        return;
    }
    if (s.run_h == s.alarm_h && s.run_m == s.alarm_m && s.run_s == s.alarm_s) {
        fireArmedAlarm();
        return;
    }
    ShowRunTime();
}

void TimerEngine::advanceCountDown() {
    if (s.counting_up) {
        m_view.setNoteText(
            m_ini.readString(QString::fromLatin1(keys::time::section), stageKey(keys::time::Note_O), kOvertime));
        carryUp(s.run_h, s.run_m, s.run_s);
        ShowRunTime();
        return;
    }
    --s.run_s;
    // Zero is tested before the borrow.
    if (s.run_h == 0 && s.run_m == 0 && s.run_s == 0) {
        enterPhaseCode(QStringLiteral("7"));
        s.counting_up = true;
        ShowRunTime();
        return;
    }
    if (s.run_s == -1) {
        s.run_s = 59;
        if (--s.run_m == -1) {
            s.run_m = 59;
            --s.run_h;
        }
    }
    if (s.phase == QLatin1String("6")) {
        PlayPhaseSound();
        ShowRunTime();
        return;
    }
    const qint64 R = total(s.run_h, s.run_m, s.run_s);
    // A threshold of one or two seconds never starts the final seconds when counting down.
    if (s.djs_secs > 2 && R <= s.djs_secs) {
        enterPhaseCode(QStringLiteral("6"));
        ShowRunTime();
        return;
    }
    const qint64 A = total(s.alarm_h, s.alarm_m, s.alarm_s);
    const qint64 T = total(s.std_h, s.std_m, s.std_s);
    if (qint64(s.alarm_h) + s.alarm_m + s.alarm_s != 0 && A + R == T) {
        fireArmedAlarm();
        return;
    }
    ShowRunTime();
}

void TimerEngine::LoadTimingSettings() {
    const QString sys = QString::fromLatin1(keys::system::section);
    s.js_mode = m_ini.readInteger(sys, QString::fromLatin1(keys::system::jsMode), 1);
    s.counting_up = s.js_mode == 0;
    s.auto_stop = m_ini.readBool(sys, QString::fromLatin1(keys::system::AutoStop), false);
    s.maohao = m_ini.readBool(QString::fromLatin1(keys::timelabel::section),
                              QString::fromLatin1(keys::timelabel::MaoHao), true);
    s.show_type = m_ini.readInteger(sys, QString::fromLatin1(keys::system::ShowType), 0);
    switch (m_ini.readInteger(sys, QString::fromLatin1(keys::system::AddZero), 0)) {
    case 0:
        s.zero_pad = QStringLiteral("0");
        break;
    case 1:
        s.zero_pad = QStringLiteral(" ");
        break;
    case 2:
        s.zero_pad = QString();
        break;
    default:
        break; // keeps the previous padding
    }
    s.auto_adjust = m_ini.readBool(sys, QString::fromLatin1(keys::system::AutoAdjust), false);
    s.over_sign = m_ini.readString(QString::fromLatin1(keys::timelabel::section),
                                   QString::fromLatin1(keys::timelabel::OverSign), QString());
}

void TimerEngine::ResetPhase() {
    s.phase = QStringLiteral("0");
}

void TimerEngine::SelectFirstStage() {
    s.cur_group = QStringLiteral("1");
    m_view.setDefaultStageItem(1);
    LoadStage();
    if (s.std_m > 9)
        s.zero_pad = QStringLiteral(" ");
}

void TimerEngine::EnableTickForMode() {
    setTimer1(s.js_mode == 2);
}
