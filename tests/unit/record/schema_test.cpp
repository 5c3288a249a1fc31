#include "record_fixture.h"
#include "record_schema.h"

#include <QSqlRecord>

namespace {

QList<SchemaStep> stepsWith(const SchemaStep& extra) {
    QList<SchemaStep> steps = recordSchemaSteps();
    steps.append(extra);
    return steps;
}

class SchemaTest : public RecordFixture {};

TEST_F(SchemaTest, NewFileGetsTheCurrentSchemaInWriteAheadMode) {
    ASSERT_EQ(openLog(), RecordStatus::Ready);
    EXPECT_EQ(scalar(QStringLiteral("SELECT version FROM schema_version")).toInt(), currentSchemaVersion());
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM schema_version")).toInt(), 1);
    for (const char* table : {"runs", "events"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = '%1'").arg(table)).toInt(), 1)
            << table;
}

TEST_F(SchemaTest, ReopeningKeepsTheRuns) {
    ASSERT_EQ(openLog(), RecordStatus::Ready);
    recorder->runStarted(countDown(300));
    clock.advanceSeconds(10);
    recorder->runEnded(EndReason::Stopped, 10);
    db.close();
    ASSERT_EQ(openLog(), RecordStatus::Ready);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM runs")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT version FROM schema_version")).toInt(), currentSchemaVersion());
}

TEST_F(SchemaTest, LaterStepUpgradesAnOlderFileAndKeepsItsRows) {
    ASSERT_EQ(openLog(), RecordStatus::Ready);
    recorder->runStarted(countDown(300));
    recorder->runEnded(EndReason::Stopped, 0);
    QSqlDatabase connection = db.connection();
    QSqlError error;
    const int next = currentSchemaVersion() + 1;
    ASSERT_TRUE(migrateSchema(connection, currentSchemaVersion(),
                              stepsWith({next, {QStringLiteral("ALTER TABLE runs ADD COLUMN venue TEXT NOT NULL DEFAULT ''")}}),
                              &error))
        << error.text().toStdString();
    EXPECT_EQ(readSchemaVersion(connection, &error), next);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM runs WHERE venue = ''")).toInt(), 1);
}

TEST_F(SchemaTest, AFailingStepLeavesTheFileAsItWas) {
    ASSERT_EQ(openLog(), RecordStatus::Ready);
    QSqlDatabase connection = db.connection();
    QSqlError error;
    const int next = currentSchemaVersion() + 1;
    EXPECT_FALSE(migrateSchema(connection, currentSchemaVersion(),
                               stepsWith({next,
                                          {QStringLiteral("ALTER TABLE runs ADD COLUMN venue TEXT"),
                                           QStringLiteral("ALTER TABLE no_such_table ADD COLUMN x TEXT")}}),
                               &error));
    EXPECT_TRUE(error.isValid());
    EXPECT_EQ(readSchemaVersion(connection, &error), currentSchemaVersion());
    EXPECT_FALSE(connection.record(QStringLiteral("runs")).contains(QStringLiteral("venue")));
}

TEST_F(SchemaTest, AnEmptyFileIsAnEmptyLog) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(openLog(), RecordStatus::Ready);
    EXPECT_EQ(scalar(QStringLiteral("SELECT version FROM schema_version")).toInt(), currentSchemaVersion());
}

} // namespace
