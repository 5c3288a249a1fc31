#pragma once

#include "run_record.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// Which runs to show: the days from and to (the local dates of their starts,
// both included), one stage (0: all), and a text the stage name, title or
// speaker must contain (empty: any).
struct RunFilter {
    QDate from;
    QDate to;
    int stage = 0;
    QString text;
};

inline RunFilter runsBetween(const QDate& from, const QDate& to, int stage = 0, const QString& text = {}) {
    return RunFilter{from, to, stage, text};
}

// The runs the filter selects, by day and start. With events, each run carries
// its events in order. ok is false when the log could not be read.
QList<RunRow> findRuns(const QSqlDatabase& db, const RunFilter& filter, bool withEvents = false, bool* ok = nullptr);

// Removes the runs that started before the day `keepDays` days before today
// (0: keeps all), with their events. The number removed, or -1 when it failed.
int removeOldRuns(const QSqlDatabase& db, int keepDays, const QDate& today);
