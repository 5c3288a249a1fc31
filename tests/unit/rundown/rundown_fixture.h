#pragma once

#include "clock.h"
#include "rundown.h"
#include "rundown_fields.h"

#include <QDateTime>
#include <QString>

#include <vector>

// A clock that moves only when told; the event day is 2024-03-01.
class FakeClock : public Clock {
public:
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& t) { m_now = t; }

private:
    QDateTime m_now{QDate(2024, 3, 1), QTime(12, 0, 0)};
};

inline const QDate eventDay(2024, 3, 1);

// "HH:MM" or "HH:MM:SS" on the event day; "+1 HH:MM" on the next one.
inline QDateTime at(const QString& text) {
    const bool nextDay = text.startsWith(QLatin1String("+1 "));
    const QTime time = *startFromText(nextDay ? text.mid(3) : text);
    return QDateTime(eventDay.addDays(nextDay ? 1 : 0), time);
}

// The time of day of a moment as "HH:MM" (seconds when not zero), with "+1 " or "-1 " for another day.
inline QString dayText(qint64 secondsSinceEpoch) {
    const QDateTime t = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch);
    const qint64 days = eventDay.daysTo(t.date());
    const QString time = startText(t.time());
    return days == 0 ? time : QStringLiteral("%1%2 %3").arg(days > 0 ? "+" : "").arg(days).arg(time);
}

// An item of the tables: a planned start ("" to follow), minutes, a mode.
inline RundownItem plannedItem(const QString& start, int minutes, ItemCountMode mode = ItemCountMode::Down) {
    RundownItem item;
    item.title = QStringLiteral("项目");
    if (!start.isEmpty())
        item.plannedStart = startFromText(start);
    item.durationSeconds = minutes * 60;
    item.mode = mode;
    return item;
}

inline RundownItem titled(const QString& title) {
    RundownItem item;
    item.title = title;
    return item;
}

inline QStringList titlesOf(const Rundown& rundown) {
    QStringList titles;
    for (const RundownItem& item : rundown.items())
        titles << item.title;
    return titles;
}

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << list.join(u'|').toStdString();
}
