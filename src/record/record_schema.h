#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>

// The layout of the run log, as a list of steps from an empty file: step n
// brings a file at version n-1 to version n. A file records its version in
// schema_version; a new version of the program only ever appends steps.
struct SchemaStep {
    int version = 0;
    QStringList statements;
};

const QList<SchemaStep>& recordSchemaSteps();
int currentSchemaVersion(); // the last step's version

// The version a file's schema_version says; 0 for a file without the table;
// -1 when it cannot be read (error says why).
int readSchemaVersion(const QSqlDatabase& db, QSqlError* error);

// Applies the steps after `from`, all in one transaction: a step that fails
// leaves the file as it was.
bool migrateSchema(QSqlDatabase& db, int from, const QList<SchemaStep>& steps, QSqlError* error);
