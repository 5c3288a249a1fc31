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

void TimerEngine::loadStage() {
    m_stageStandard.reset(); // the stage's own standard time is read again
    const StagePlan& stage = plan();
    s.targetHours = stage.hours;
    s.targetMinutes = stage.minutes;
    s.targetSeconds = stage.seconds;
    // Stored values are taken as they are; only an absurd sum is held within range.
    s.finalSeconds = int(std::clamp<qint64>(stage.finalSecondsTotal(), INT_MIN, INT_MAX));
    if (s.mode == TimerMode::CountUp || s.mode == TimerMode::CountDown) // the time of day keeps its shown values
        setToStartingValue(s.shownHours, s.shownMinutes, s.shownSeconds);
    showTime();
    m_stageName = stage.name;
    emit stageChanged(s.stage, m_stageName);
}

void TimerEngine::buildStageMenu() {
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
    if (tag == s.stage)
        return true;
    s.stage = tag;
    loadStage();
    return true;
}

std::optional<QString> TimerEngine::readOutWith(const QString& separator, const QTime& timeOfDay) const {
    std::optional<QString> text;
    if (s.mode == TimerMode::TimeOfDay)
        text = timeformat::FormatTimeOfDay(timeOfDay, separator, s.separatorBlinks);
    else
        text = timeformat::FormatShown(s.readOutLayout, s.shownHours, s.shownMinutes, s.shownSeconds, separator, s.separatorBlinks);
    // Overtime reads as overtime when the user asks for a mark: "+05:00" rather than "05:00".
    if (text && s.phase == Phase::Overtime)
        text = s.overSign + *text;
    return text;
}

void TimerEngine::showTime() {
    const QTime timeOfDay = s.mode == TimerMode::TimeOfDay ? m_clock.now().time() : QTime();
    const std::optional<QString> text = readOutWith(s.separator, timeOfDay);
    // A layout without a text leaves the read-out as it is.
    if (text && *text != m_readOut) {
        m_readOut = *text;
        // What a remote shows: the same text with the separator that does not blink.
        const bool blank = s.separator != QLatin1String(":");
        m_steadyReadOut = blank ? readOutWith(QStringLiteral(":"), timeOfDay).value_or(m_readOut) : m_readOut;
        emit readOutChanged(m_readOut);
    }
    setTitle(m_minimized ? timeformat::FormatTitle(s.shownHours, s.shownMinutes, s.shownSeconds) : QStringLiteral("Horavox"));
}

void TimerEngine::showRunTime() {
    s.shownHours = s.countHours;
    s.shownMinutes = s.countMinutes;
    s.shownSeconds = s.countSeconds;
    showTime();
}
