#include "record_fixture.h"
#include "run_query.h"

namespace {

// Three days of runs: two on the 14th, one on the 15th, one on the 20th.
class QueryTest : public RecordFixture {
protected:
    void SetUp() override {
        RecordFixture::SetUp();
        ASSERT_EQ(openLog(), RecordStatus::Ready);
        addRun(QDate(2026, 3, 14), 1, QStringLiteral("正方一辩"), QStringLiteral("立论"), 180, 200);
        addRun(QDate(2026, 3, 14), 2, QStringLiteral("反方一辩"), QStringLiteral("立论"), 180, 150);
        addRun(QDate(2026, 3, 15), 1, QStringLiteral("正方二辩"), QStringLiteral("Opening Talk"), 300, 300);
        addRun(QDate(2026, 3, 20), 3, QStringLiteral("自由辩论"), QString(), 600, 610);
    }

    void addRun(const QDate& day, int stage, const QString& name, const QString& title, int planned, int actual) {
        clock.wall = QDateTime(day, QTime(10, 0).addSecs(60 * ++m_count), Qt::UTC);
        RunStart start = countDown(planned, stage, name);
        start.title = title;
        recorder->runStarted(start);
        clock.advanceSeconds(actual);
        recorder->runEnded(EndReason::Stopped, actual);
    }

    QStringList namesOf(const RunFilter& filter) {
        QStringList names;
        for (const RunRow& run : findRuns(db.connection(), filter))
            names << run.stageName;
        return names;
    }

    int m_count = 0;
};

TEST_F(QueryTest, FiltersByDaysStageAndText) {
    EXPECT_EQ(namesOf({}), (QStringList{"正方一辩", "反方一辩", "正方二辩", "自由辩论"}));
    EXPECT_EQ(namesOf(runsBetween(QDate(2026, 3, 14), QDate(2026, 3, 14))), (QStringList{"正方一辩", "反方一辩"}));
    EXPECT_EQ(namesOf(runsBetween(QDate(2026, 3, 15), QDate(2026, 3, 31))), (QStringList{"正方二辩", "自由辩论"}));
    EXPECT_EQ(namesOf(runsBetween(QDate(2026, 3, 16), QDate(2026, 3, 19))), QStringList{});
    EXPECT_EQ(namesOf(runsBetween({}, {}, 1)), (QStringList{"正方一辩", "正方二辩"}));
    EXPECT_EQ(namesOf(runsBetween({}, {}, 0, QStringLiteral("正方"))), (QStringList{"正方一辩", "正方二辩"}));
    EXPECT_EQ(namesOf(runsBetween({}, {}, 0, QStringLiteral("立论"))), (QStringList{"正方一辩", "反方一辩"}));
    EXPECT_EQ(namesOf(runsBetween({}, {}, 0, QStringLiteral("opening"))), (QStringList{"正方二辩"})) << "case does not matter";
    EXPECT_EQ(namesOf(runsBetween({}, {}, 2, QStringLiteral("正方"))), QStringList{});
    EXPECT_EQ(namesOf(runsBetween({}, {}, 0, QStringLiteral("%"))), QStringList{}) << "no pattern characters";
}

TEST_F(QueryTest, TotalsPerDay) {
    const QList<DayTotals> days = totalsByDay(findRuns(db.connection(), {}));
    ASSERT_EQ(days.size(), 3);
    EXPECT_EQ(days[0].day, QDate(2026, 3, 14));
    EXPECT_EQ(days[0].runs, 2);
    EXPECT_EQ(days[0].plannedSeconds, 360);
    EXPECT_EQ(days[0].actualSeconds, 350);
    EXPECT_EQ(days[0].overtimeSeconds, 20);
    EXPECT_EQ(days[2].day, QDate(2026, 3, 20));
    EXPECT_EQ(days[2].overtimeSeconds, 10);
}

TEST_F(QueryTest, RetentionRemovesOldRunsWithTheirEvents) {
    const QDate today(2026, 3, 21);
    EXPECT_EQ(removeOldRuns(db.connection(), 0, today), 0) << "0 keeps everything";
    EXPECT_EQ(removeOldRuns(db.connection(), 6, today), 2); // keeps the 15th and later
    EXPECT_EQ(namesOf({}), (QStringList{"正方二辩", "自由辩论"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM events")).toInt(), 4);
    EXPECT_EQ(removeOldRuns(db.connection(), 6, today), 0);
}

TEST_F(QueryTest, RetentionKeepsARunStillOpen) {
    clock.wall = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
    recorder->runStarted(countDown(60));
    EXPECT_EQ(removeOldRuns(db.connection(), 30, QDate(2026, 3, 21)), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM events WHERE run_id = %1").arg(recorder->currentRunId()))
                  .toInt(),
              1);
}

} // namespace
