#include "record_fixture.h"
#include "run_query.h"

#include <functional>

namespace {

QStringList eventKinds(const RunRow& run) {
    QStringList kinds;
    for (const RunEvent& event : run.events)
        kinds << event.kind;
    return kinds;
}

class RecorderTest : public RecordFixture {
protected:
    void SetUp() override {
        RecordFixture::SetUp();
        ASSERT_EQ(openLog(), RecordStatus::Ready);
    }
    QList<RunRow> runs() {
        bool ok = false;
        const QList<RunRow> rows = findRuns(db.connection(), RunFilter{}, true, &ok);
        EXPECT_TRUE(ok);
        return rows;
    }
};

TEST_F(RecorderTest, OneRowHoldsTheWholeRun) {
    RunStart start = countDown(300, 2, QStringLiteral("辩手陈词"));
    start.speaker = QStringLiteral("张三");
    recorder->runStarted(start);
    clock.advanceSeconds(100);
    recorder->paused(100);
    clock.advanceSeconds(30);
    recorder->resumed();
    clock.advanceSeconds(20);
    recorder->adjusted(60);
    recorder->messageSent(QStringLiteral("请总结"));
    recorder->messageSent(QStringLiteral("请总结")); // the same text again is no event
    recorder->phaseEntered(1);
    clock.advanceSeconds(240);
    recorder->overtimeBegan();
    clock.advanceSeconds(45);
    recorder->messageSent(QString());
    recorder->runEnded(EndReason::Stopped, 405);

    const QList<RunRow> rows = runs();
    ASSERT_EQ(rows.size(), 1);
    const RunRow& run = rows[0];
    EXPECT_EQ(run.stage, 2);
    EXPECT_EQ(run.stageName, QStringLiteral("辩手陈词"));
    EXPECT_EQ(run.speaker, QStringLiteral("张三"));
    EXPECT_EQ(run.day, QDate(2026, 3, 14));
    EXPECT_EQ(run.started, QDateTime(QDate(2026, 3, 14), QTime(9, 0), Qt::UTC));
    EXPECT_EQ(run.ended, run.started.addSecs(435));
    EXPECT_EQ(run.plannedSeconds, 300);
    EXPECT_EQ(run.adjustedSeconds, 60);
    EXPECT_EQ(run.actualSeconds, 405);
    EXPECT_EQ(run.pausedSeconds, 30);
    EXPECT_EQ(run.overtimeSeconds, 45);
    EXPECT_EQ(run.overUnderSeconds(), 45);
    EXPECT_EQ(run.endReason, QStringLiteral("stopped"));
    EXPECT_EQ(eventKinds(run), (QStringList{"start", "pause", "resume", "adjust", "message", "overtime", "message", "end"}));
    EXPECT_EQ(run.events[1].elapsedMs, 100'000);
    EXPECT_EQ(run.events[2].wall, run.started.addSecs(130));
    EXPECT_EQ(run.events[3].value, 60);
    EXPECT_EQ(run.events[4].text, QStringLiteral("请总结"));
    EXPECT_EQ(run.events[5].elapsedMs, 360'000);
    EXPECT_EQ(scalar(QStringLiteral("SELECT phase FROM runs")).toInt(), 1);
}

// Each way a run can end leaves one row with its reason.
class EndingTest;
struct EndingCase {
    const char* name;
    std::function<void(EndingTest&)> end;
    const char* reason;
    int rows; // runs in the log afterwards
};

void PrintTo(const EndingCase& c, std::ostream* os) {
    *os << c.name;
}

class EndingTest : public RecorderTest, public ::testing::WithParamInterface<EndingCase> {
public:
    RunRecorder& rec() { return *recorder; }
    void pauseFor(int seconds) {
        recorder->paused(70);
        clock.advanceSeconds(seconds);
    }
    void restart(bool crashed) {
        if (crashed)
            (void)recorder.release(); // killed: nothing of the old program runs again
        recorder.reset();
        db.close();
        openLog();
    }
};

TEST_P(EndingTest, EveryWayARunEndsLeavesOneRow) {
    recorder->runStarted(countDown(60));
    clock.advanceSeconds(70);
    GetParam().end(*this);
    const QList<RunRow> rows = runs();
    ASSERT_EQ(rows.size(), GetParam().rows);
    EXPECT_EQ(rows[0].endReason, QString::fromLatin1(GetParam().reason));
    EXPECT_TRUE(rows[0].ended.isValid());
    EXPECT_EQ(rows[0].actualSeconds, 70);
    EXPECT_EQ(rows[0].overtimeSeconds, 10);
    EXPECT_EQ(rows[0].events.last().kind, QLatin1String(GetParam().reason) == "crashed" ? "overtime" : "end");
}

INSTANTIATE_TEST_SUITE_P(
    Table, EndingTest,
    ::testing::Values(EndingCase{"Stop", [](EndingTest& t) { t.rec().runEnded(EndReason::Stopped, 70); }, "stopped", 1},
                      EndingCase{"AutoStop", [](EndingTest& t) { t.rec().runEnded(EndReason::AutoStop, 70); },
                                 "auto-stop", 1},
                      EndingCase{"ResetWhilePaused",
                                 [](EndingTest& t) {
                                     t.pauseFor(5);
                                     t.rec().runEnded(EndReason::Reset, 70);
                                 },
                                 "reset", 1},
                      EndingCase{"QuitWhilePaused",
                                 [](EndingTest& t) {
                                     t.pauseFor(5);
                                     t.rec().runEnded(EndReason::Quit, 70);
                                 },
                                 "quit", 1},
                      EndingCase{"QuitWithoutBeingTold", [](EndingTest& t) { t.restart(false); }, "quit", 1},
                      EndingCase{"NextRunWithoutAnEnd", [](EndingTest& t) { t.rec().runStarted(countDown(60)); },
                                 "reset", 2},
                      EndingCase{"CrashNotTakenUp",
                                 [](EndingTest& t) {
                                     t.rec().overtimeBegan(); // the last event before the crash
                                     t.restart(true);
                                     t.rec().closeInterrupted();
                                 },
                                 "crashed", 1}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

TEST_F(RecorderTest, SettingTheClockDuringARunChangesNoDuration) {
    recorder->runStarted(countDown(300));
    clock.advanceSeconds(60);
    clock.wall = clock.wall.addSecs(-3600); // the system time is set back an hour
    clock.advanceSeconds(30);
    recorder->overtimeBegan(); // any event: its counted time comes from the monotonic clock
    clock.advanceSeconds(30);
    recorder->runEnded(EndReason::Stopped, 120);
    const RunRow run = runs().value(0);
    EXPECT_EQ(run.events[1].elapsedMs, 90'000);
    // The log keeps the time of day as it was shown, jump and all.
    EXPECT_EQ(run.events[1].wall, run.started.addSecs(90 - 3600));
    EXPECT_EQ(run.actualSeconds, 120);
    EXPECT_EQ(scalar(QStringLiteral("SELECT mono FROM events WHERE kind = 'end'")).toLongLong() -
                  scalar(QStringLiteral("SELECT mono FROM events WHERE kind = 'start'")).toLongLong(),
              120'000);
}

TEST_F(RecorderTest, EventsOutsideARunAreIgnored) {
    recorder->paused(10);
    recorder->resumed();
    recorder->adjusted(5);
    recorder->messageSent(QStringLiteral("x"));
    recorder->overtimeBegan();
    recorder->runEnded(EndReason::Stopped, 10);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM runs")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM events")).toInt(), 0);
}

} // namespace
