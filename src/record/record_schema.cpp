#include "record_schema.h"

#include <QSqlQuery>

const QList<SchemaStep>& recordSchemaSteps() {
    // Times are milliseconds since the epoch (UTC) for the wall clock, and the
    // monotonic clock's milliseconds with the boot they belong to. The columns
    // after elapsed_ms hold where an open run stands, for a restart after a crash.
    static const QList<SchemaStep> steps = {
        {1,
         {QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"),
          QStringLiteral("INSERT INTO schema_version (version) VALUES (0)"),
          QStringLiteral("CREATE TABLE runs ("
                         " id INTEGER PRIMARY KEY,"
                         " day TEXT NOT NULL,"
                         " started_at INTEGER NOT NULL,"
                         " ended_at INTEGER,"
                         " stage INTEGER NOT NULL,"
                         " stage_name TEXT NOT NULL DEFAULT '',"
                         " title TEXT NOT NULL DEFAULT '',"
                         " speaker TEXT NOT NULL DEFAULT '',"
                         " mode TEXT NOT NULL,"
                         " planned_s INTEGER NOT NULL,"
                         " adjusted_s INTEGER NOT NULL DEFAULT 0,"
                         " elapsed_ms INTEGER NOT NULL DEFAULT 0,"
                         " paused_ms INTEGER NOT NULL DEFAULT 0,"
                         " overtime_s INTEGER NOT NULL DEFAULT 0,"
                         " end_reason TEXT,"
                         " restored INTEGER NOT NULL DEFAULT 0,"
                         " state TEXT NOT NULL,"
                         " phase INTEGER NOT NULL DEFAULT 0,"
                         " message TEXT NOT NULL DEFAULT '',"
                         " last_wall INTEGER NOT NULL,"
                         " last_mono INTEGER,"
                         " boot_id TEXT NOT NULL DEFAULT '')"),
          QStringLiteral("CREATE INDEX runs_by_day ON runs (day)"),
          QStringLiteral("CREATE INDEX runs_open ON runs (id) WHERE ended_at IS NULL"),
          QStringLiteral("CREATE TABLE events ("
                         " id INTEGER PRIMARY KEY,"
                         " run_id INTEGER NOT NULL REFERENCES runs (id) ON DELETE CASCADE,"
                         " kind TEXT NOT NULL,"
                         " wall INTEGER NOT NULL,"
                         " mono INTEGER,"
                         " elapsed_ms INTEGER NOT NULL,"
                         " value INTEGER NOT NULL DEFAULT 0,"
                         " text TEXT NOT NULL DEFAULT '')"),
          QStringLiteral("CREATE INDEX events_by_run ON events (run_id)")}},
    };
    return steps;
}

int currentSchemaVersion() {
    return recordSchemaSteps().last().version;
}

int readSchemaVersion(const QSqlDatabase& db, QSqlError* error) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'schema_version'")) ||
        !query.next()) {
        *error = query.lastError();
        return -1;
    }
    if (query.value(0).toInt() == 0)
        return 0;
    if (!query.exec(QStringLiteral("SELECT max(version) FROM schema_version")) || !query.next()) {
        *error = query.lastError();
        return -1;
    }
    return query.value(0).toInt();
}

bool migrateSchema(QSqlDatabase& db, int from, const QList<SchemaStep>& steps, QSqlError* error) {
    QSqlQuery query(db);
    auto fail = [&] {
        *error = query.lastError();
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    };
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return fail();
    for (const SchemaStep& step : steps) {
        if (step.version <= from)
            continue;
        for (const QString& statement : step.statements)
            if (!query.exec(statement))
                return fail();
        query.prepare(QStringLiteral("UPDATE schema_version SET version = ?"));
        query.addBindValue(step.version);
        if (!query.exec())
            return fail();
    }
    if (!query.exec(QStringLiteral("COMMIT")))
        return fail();
    return true;
}
