#include "run_record.h"

#include <cstdlib>

QString countModeName(CountMode mode) {
    return mode == CountMode::Up ? QStringLiteral("up") : QStringLiteral("down");
}

CountMode countModeFromName(const QString& name) {
    return name == QLatin1String("up") ? CountMode::Up : CountMode::Down;
}

QString endReasonName(EndReason reason) {
    switch (reason) {
    case EndReason::Stopped:
        return QStringLiteral("stopped");
    case EndReason::AutoStop:
        return QStringLiteral("auto-stop");
    case EndReason::Reset:
        return QStringLiteral("reset");
    case EndReason::Quit:
        return QStringLiteral("quit");
    case EndReason::Crashed:
        return QStringLiteral("crashed");
    }
    return {};
}

QList<DayTotals> totalsByDay(const QList<RunRow>& runs) {
    QList<DayTotals> days;
    for (const RunRow& run : runs) {
        if (days.isEmpty() || days.last().day != run.day)
            days.append(DayTotals{run.day});
        DayTotals& day = days.last();
        ++day.runs;
        day.plannedSeconds += run.targetSeconds();
        day.actualSeconds += run.actualSeconds;
        day.overtimeSeconds += run.overtimeSeconds;
    }
    return days;
}

QString formatDuration(int seconds) {
    const int s = std::abs(seconds);
    const QString text = s >= 3600 ? QStringLiteral("%1:%2:%3")
                                         .arg(s / 3600)
                                         .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                                         .arg(s % 60, 2, 10, QLatin1Char('0'))
                                   : QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
    return seconds < 0 ? QLatin1Char('-') + text : text;
}

QString formatOverUnder(int seconds) {
    return seconds > 0 ? QLatin1Char('+') + formatDuration(seconds) : formatDuration(seconds);
}
