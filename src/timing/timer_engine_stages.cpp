// Stages and the read-out.
#include "timer_engine.h"

#include "ini_file.h"
#include "settings_keys.h"
#include "time_format.h"

#include <algorithm>
#include <climits>

void TimerEngine::LoadStage() {
    const QString section = QString::fromLatin1(keys::time::section);
    s.std_h = m_ini.readInteger(section, stageKey(keys::time::Time_H_ST), 5);
    s.std_m = m_ini.readInteger(section, stageKey(keys::time::Time_M_ST), 5);
    s.std_s = m_ini.readInteger(section, stageKey(keys::time::Time_S_ST), 0);
    if (m_ini.readBool(section, stageKey(keys::time::T6), false)) {
        // Stored values are taken as they are; only an absurd sum is held within range.
        const qint64 secs = qint64(m_ini.readInteger(section, stageKey(keys::time::Time_M_djs), 0)) * 60 +
                            m_ini.readInteger(section, stageKey(keys::time::Time_S_djs), 0);
        s.djs_secs = int(std::clamp<qint64>(secs, INT_MIN, INT_MAX));
    } else {
        s.djs_secs = 0;
    }
    if (s.js_mode == 0 || s.js_mode == 1) // the time of day keeps its shown values
        setToStartingValue(s.shown_h, s.shown_m, s.shown_s);
    ShowTime();
    m_view.setGroupText(m_ini.readString(section, stageKey(keys::time::Name_), QString()));
}

void TimerEngine::BuildStageMenu() {
    const QString section = QString::fromLatin1(keys::time::section);
    for (int g = 1; g <= 8; ++g) {
        const QString digit = QString::number(g);
        QString caption = digit + QLatin1Char(' ') +
                          m_ini.readString(section, QString::fromLatin1(keys::time::Name_) + digit, QString());
        // An unnamed stage (empty or blank name) is hidden, and so is its shortcut; stage 1 is always offered.
        const bool visible = g == 1 || caption.trimmed().size() > 1;
        caption += QStringLiteral("  Ctrl+") + digit;
        m_view.setStageItem(g, caption, visible);
        if (g > 1)
            m_view.setStageActionEnabled(g, visible);
    }
}

void TimerEngine::g_1Execute(int tag) {
    if (s.timer1_enabled)
        return;
    const QString group = QString::number(tag);
    if (group == s.cur_group)
        return;
    s.cur_group = group;
    LoadStage();
    m_view.setDefaultStageItem(tag);
}

void TimerEngine::ShowTime() {
    if (s.js_mode == 2) {
        m_view.setTimeText(timeformat::FormatTimeOfDay(m_clock.now().time(), s.separator, s.maohao));
    } else if (const auto text =
                   timeformat::FormatShown(s.show_type, s.shown_h, s.shown_m, s.shown_s, s.separator, s.maohao)) {
        // Overtime reads as overtime when the user asks for a mark: "+05:00" rather than "05:00".
        m_view.setTimeText(s.phase == QLatin1String("7") ? s.over_sign + *text : *text);
    }
    m_view.setAppTitle(m_view.isMinimized() ? timeformat::FormatTitle(s.shown_h, s.shown_m, s.shown_s)
                                            : QStringLiteral("Horavox"));
}

void TimerEngine::ShowRunTime() {
    s.shown_h = s.run_h;
    s.shown_m = s.run_m;
    s.shown_s = s.run_s;
    ShowTime();
}
