#include "run_query.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

namespace {

QString dayText(const QDate& day) {
    return day.toString(Qt::ISODate);
}

QDateTime wallTime(const QVariant& value) {
    return value.isNull() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(value.toLongLong());
}

bool readEvents(const QSqlDatabase& db, QList<RunRow>& runs) {
    if (runs.isEmpty())
        return true;
    QHash<qint64, qsizetype> indexOf;
    for (qsizetype i = 0; i < runs.size(); ++i)
        indexOf.insert(runs[i].id, i);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The runs listed lie between the first and the last id; one pass over their events.
    query.prepare(QStringLiteral("SELECT run_id, kind, wall, elapsed_ms, value, text FROM events"
                                 " WHERE run_id BETWEEN ? AND ? ORDER BY run_id, id"));
    qint64 low = runs.first().id, high = low;
    for (const RunRow& run : runs) {
        low = std::min(low, run.id);
        high = std::max(high, run.id);
    }
    query.addBindValue(low);
    query.addBindValue(high);
    if (!query.exec())
        return false;
    while (query.next()) {
        const auto found = indexOf.constFind(query.value(0).toLongLong());
        if (found == indexOf.constEnd())
            continue;
        runs[*found].events.append(RunEvent{query.value(1).toString(), wallTime(query.value(2)),
                                            query.value(3).toLongLong(), query.value(4).toLongLong(),
                                            query.value(5).toString()});
    }
    return true;
}

} // namespace

QList<RunRow> findRuns(const QSqlDatabase& db, const RunFilter& filter, bool withEvents, bool* ok) {
    QList<RunRow> runs;
    QString sql = QStringLiteral(
        "SELECT id, day, started_at, ended_at, stage, stage_name, title, speaker, mode, planned_s, adjusted_s,"
        " elapsed_ms, paused_ms, overtime_s, end_reason, restored FROM runs WHERE day BETWEEN ? AND ?");
    if (filter.stage > 0)
        sql += QStringLiteral(" AND stage = ?");
    if (!filter.text.isEmpty())
        sql += QStringLiteral(" AND (instr(lower(stage_name), lower(?)) > 0 OR instr(lower(title), lower(?)) > 0"
                              " OR instr(lower(speaker), lower(?)) > 0)");
    sql += QStringLiteral(" ORDER BY day, started_at, id");
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(sql);
    query.addBindValue(dayText(filter.from.isValid() ? filter.from : QDate(1, 1, 1)));
    query.addBindValue(dayText(filter.to.isValid() ? filter.to : QDate(9999, 12, 31)));
    if (filter.stage > 0)
        query.addBindValue(filter.stage);
    if (!filter.text.isEmpty())
        for (int i = 0; i < 3; ++i)
            query.addBindValue(filter.text);
    bool success = query.exec();
    while (success && query.next()) {
        RunRow run;
        run.id = query.value(0).toLongLong();
        run.day = QDate::fromString(query.value(1).toString(), Qt::ISODate);
        run.started = wallTime(query.value(2));
        run.ended = wallTime(query.value(3));
        run.stage = query.value(4).toInt();
        run.stageName = query.value(5).toString();
        run.title = query.value(6).toString();
        run.speaker = query.value(7).toString();
        run.mode = countModeFromName(query.value(8).toString());
        run.plannedSeconds = query.value(9).toInt();
        run.adjustedSeconds = query.value(10).toInt();
        run.actualSeconds = int(query.value(11).toLongLong() / 1000);
        run.pausedSeconds = int(query.value(12).toLongLong() / 1000);
        run.overtimeSeconds = query.value(13).toInt();
        run.endReason = query.value(14).toString();
        run.restored = query.value(15).toInt() > 0;
        runs.append(run);
    }
    if (success && withEvents)
        success = readEvents(db, runs);
    if (ok)
        *ok = success;
    return success ? runs : QList<RunRow>();
}

int removeOldRuns(const QSqlDatabase& db, int keepDays, const QDate& today) {
    if (keepDays <= 0)
        return 0;
    const QString cutoff = dayText(today.addDays(-keepDays));
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return -1;
    // Events first, so that this holds without the foreign key cascade as well;
    // a run still open is kept, whatever its age, until it has ended.
    query.prepare(QStringLiteral("DELETE FROM events WHERE run_id IN (SELECT id FROM runs WHERE day < ? AND ended_at IS NOT NULL)"));
    query.addBindValue(cutoff);
    bool success = query.exec();
    int removed = 0;
    if (success) {
        query.prepare(QStringLiteral("DELETE FROM runs WHERE day < ? AND ended_at IS NOT NULL"));
        query.addBindValue(cutoff);
        success = query.exec();
        removed = query.numRowsAffected();
    }
    if (!success || !query.exec(QStringLiteral("COMMIT"))) {
        query.exec(QStringLiteral("ROLLBACK"));
        return -1;
    }
    return removed;
}
