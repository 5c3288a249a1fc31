// Stages and the read-out.
#include "timer_engine.h"

#include "ini_file.h"
#include "settings_keys.h"
#include "time_format.h"

#include <algorithm>
#include <climits>

QString StageMenuCaption(int g, const QString& name) {
    const QString digit = QString::number(g);
    return digit + QLatin1Char(' ') + name + QStringLiteral("  Ctrl+") + digit;
}

void TimerEngine::LoadStage() {
    m_stageStandard.reset(); // the stage's own standard time is read again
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
    if (s.js_mode == JsMode::CountUp || s.js_mode == JsMode::CountDown) // the time of day keeps its shown values
        setToStartingValue(s.shown_h, s.shown_m, s.shown_s);
    ShowTime();
    m_stageName = m_ini.readString(section, stageKey(keys::time::Name_), QString());
    emit stageChanged(s.cur_group.toInt(), m_stageName);
}

void TimerEngine::BuildStageMenu() {
    const QString section = QString::fromLatin1(keys::time::section);
    for (int g = 1; g <= 8; ++g) {
        StageEntry& stage = m_stages[g - 1];
        stage.name = m_ini.readString(section, QString::fromLatin1(keys::time::Name_) + QString::number(g), QString());
        // An unnamed stage (empty or blank name) is not offered; stage 1 always is.
        stage.offered = g == 1 || !stage.name.trimmed().isEmpty();
    }
    emit stagesChanged();
}

bool TimerEngine::g_1Execute(int tag) {
    if (!canSelectStage(tag))
        return false;
    const QString group = QString::number(tag);
    if (group == s.cur_group)
        return true;
    s.cur_group = group;
    LoadStage();
    return true;
}

void TimerEngine::ShowTime() {
    std::optional<QString> text;
    if (s.js_mode == JsMode::TimeOfDay)
        text = timeformat::FormatTimeOfDay(m_clock.now().time(), s.separator, s.maohao);
    else
        text = timeformat::FormatShown(s.show_type, s.shown_h, s.shown_m, s.shown_s, s.separator, s.maohao);
    // Overtime reads as overtime when the user asks for a mark: "+05:00" rather than "05:00".
    if (text && s.phase == Phase::Overtime)
        text = s.over_sign + *text;
    // A layout without a text leaves the read-out as it is.
    if (text && *text != m_readOut) {
        m_readOut = *text;
        emit readOutChanged(m_readOut);
    }
    setTitle(m_minimized ? timeformat::FormatTitle(s.shown_h, s.shown_m, s.shown_s) : QStringLiteral("Horavox"));
}

void TimerEngine::ShowRunTime() {
    s.shown_h = s.run_h;
    s.shown_m = s.run_m;
    s.shown_s = s.run_s;
    ShowTime();
}
