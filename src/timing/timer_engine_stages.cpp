// Stages and the read-out.
#include "timer_engine.h"

#include "settings.h"
#include "time_format.h"

#include <algorithm>
#include <climits>

QString StageMenuCaption(int g, const QString& name) {
    const QString digit = QString::number(g);
    return digit + QLatin1Char(' ') + name + QStringLiteral("  Ctrl+") + digit;
}

void TimerEngine::LoadStage() {
    m_stageStandard.reset(); // the stage's own standard time is read again
    const StagePlan& stage = plan();
    s.std_h = stage.hours;
    s.std_m = stage.minutes;
    s.std_s = stage.seconds;
    // Stored values are taken as they are; only an absurd sum is held within range.
    s.djs_secs = int(std::clamp<qint64>(stage.finalSecondsTotal(), INT_MIN, INT_MAX));
    if (s.js_mode == JsMode::CountUp || s.js_mode == JsMode::CountDown) // the time of day keeps its shown values
        setToStartingValue(s.shown_h, s.shown_m, s.shown_s);
    ShowTime();
    m_stageName = stage.name;
    emit stageChanged(s.cur_group.toInt(), m_stageName);
}

void TimerEngine::BuildStageMenu() {
    for (int g = 1; g <= 8; ++g) {
        StageEntry& stage = m_stages[g - 1];
        stage.name = m_settings.stage(g).name;
        stage.offered = m_settings.stage(g).offered(g);
    }
    emit stagesChanged();
}

bool TimerEngine::selectStage(int tag) {
    if (!canSelectStage(tag))
        return false;
    const QString group = QString::number(tag);
    if (group == s.cur_group)
        return true;
    s.cur_group = group;
    LoadStage();
    return true;
}

std::optional<QString> TimerEngine::readOutWith(const QString& separator, const QTime& timeOfDay) const {
    std::optional<QString> text;
    if (s.js_mode == JsMode::TimeOfDay)
        text = timeformat::FormatTimeOfDay(timeOfDay, separator, s.maohao);
    else
        text = timeformat::FormatShown(s.show_type, s.shown_h, s.shown_m, s.shown_s, separator, s.maohao);
    // Overtime reads as overtime when the user asks for a mark: "+05:00" rather than "05:00".
    if (text && s.phase == Phase::Overtime)
        text = s.over_sign + *text;
    return text;
}

void TimerEngine::ShowTime() {
    const QTime timeOfDay = s.js_mode == JsMode::TimeOfDay ? m_clock.now().time() : QTime();
    const std::optional<QString> text = readOutWith(s.separator, timeOfDay);
    // A layout without a text leaves the read-out as it is.
    if (text && *text != m_readOut) {
        m_readOut = *text;
        // What a remote shows: the same text with the separator that does not blink.
        const bool blank = s.separator != QLatin1String(":");
        m_steadyReadOut = blank ? readOutWith(QStringLiteral(":"), timeOfDay).value_or(m_readOut) : m_readOut;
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
