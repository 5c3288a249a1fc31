#include "record_fixture.h"
#include "restore_point.h"

#include <ostream>

namespace {

// A run's checkpoint, and the same run 90 s of monotonic time later with the
// time of day doing what each case says.
struct RestoreCase {
    const char* name;
    CountMode mode;
    int targetSeconds;
    qint64 elapsedMs;
    bool paused;
    qint64 wallStepMs; // how far the time of day moved
    qint64 monoStepMs; // how far the monotonic clock moved
    bool sameBoot;
    RunPosition expected;
};

void PrintTo(const RestoreCase& c, std::ostream* os) {
    *os << c.name;
}

const QDateTime kCheckpointWall(QDate(2026, 3, 14), QTime(10, 0), Qt::UTC);
constexpr qint64 kHour = 3'600'000;

class RestorePositionTest : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(RestorePositionTest, WhereTheRunStandsNow) {
    const RestoreCase& c = GetParam();
    const RunCheckpoint checkpoint{c.mode, c.targetSeconds, c.elapsedMs, c.paused,
                                   RecordMoment{kCheckpointWall, 500'000, QStringLiteral("boot-a")}};
    const RecordMoment now{kCheckpointWall.addMSecs(c.wallStepMs),
                           c.sameBoot ? 500'000 + c.monoStepMs : c.monoStepMs,
                           c.sameBoot ? QStringLiteral("boot-a") : QStringLiteral("boot-b")};
    EXPECT_EQ(positionNow(checkpoint, now), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RestorePositionTest,
    ::testing::Values(
        // {elapsed, shown, overtime, paused}
        RestoreCase{"CountDownWithFourMinutesLeftShowsTwoThirty", CountMode::Down, 300, 60'000, false, 90'000, 90'000,
                    true, {150, 150, false, false}},
        RestoreCase{"CountDownRunsIntoOvertime", CountMode::Down, 300, 270'000, false, 90'000, 90'000, true,
                    {360, 60, true, false}},
        RestoreCase{"CountDownAlreadyInOvertime", CountMode::Down, 300, 330'000, false, 90'000, 90'000, true,
                    {420, 120, true, false}},
        RestoreCase{"CountUpGoesOn", CountMode::Up, 300, 60'000, false, 90'000, 90'000, true, {150, 150, false, false}},
        RestoreCase{"CountUpPastItsStandardTime", CountMode::Up, 300, 280'000, false, 90'000, 90'000, true,
                    {370, 370, true, false}},
        RestoreCase{"PausedRunStaysAtItsShownTime", CountMode::Down, 300, 180'000, true, kHour, kHour, true,
                    {180, 120, false, true}},
        RestoreCase{"TimeOfDaySetBackAnHourMeanwhile", CountMode::Down, 300, 60'000, false, 90'000 - kHour, 90'000,
                    true, {150, 150, false, false}},
        RestoreCase{"TimeOfDaySetAheadAnHourMeanwhile", CountMode::Down, 300, 60'000, false, 90'000 + kHour, 90'000,
                    true, {150, 150, false, false}},
        RestoreCase{"AfterARebootTheTimeOfDayTells", CountMode::Down, 300, 60'000, false, 90'000, 20'000, false,
                    {150, 150, false, false}},
        RestoreCase{"AfterARebootATimeOfDayBeforeTheCheckpointCountsNothing", CountMode::Down, 300, 60'000, false,
                    -kHour, 20'000, false, {60, 240, false, false}},
        RestoreCase{"PartSecondsAreNotShownYet", CountMode::Down, 300, 60'500, false, 90'400, 90'400, true,
                    {150, 150, false, false}}),
    [](const ::testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

// The program ends without a word (a crash, a power cut): the recorder is
// never destroyed, and a new one on a new connection finds the run.
class InterruptedRunTest : public RecordFixture {
protected:
    void crash() {
        (void)recorder.release(); // as after kill -9: nothing of the old program runs again
        db.close();
    }
};

TEST_F(InterruptedRunTest, RunningCountDownIsFoundWhereTheClockSaysAndGoesOn) {
    ASSERT_EQ(openLog(), RecordStatus::Ready);
    RunStart start = countDown(300, 3, QStringLiteral("嘉宾发言"));
    start.title = QStringLiteral("开幕致辞");
    recorder->runStarted(start);
    clock.advanceSeconds(50);
    recorder->adjusted(30);
    recorder->messageSent(QStringLiteral("还剩两分钟"));
    recorder->phaseEntered(1);
    clock.advanceSeconds(10);
    recorder->paused(60);
    clock.advanceSeconds(5);
    recorder->resumed(); // the last event: 60 s counted
    crash();

    clock.advanceSeconds(90);
    ASSERT_EQ(openLog(), RecordStatus::Ready);
    const std::optional<RestorePoint> point = recorder->interruptedRun();
    ASSERT_TRUE(point);
    EXPECT_EQ(point->start.stage, 3);
    EXPECT_EQ(point->start.stageName, QStringLiteral("嘉宾发言"));
    EXPECT_EQ(point->start.title, QStringLiteral("开幕致辞"));
    EXPECT_EQ(point->start.plannedSeconds, 300);
    EXPECT_EQ(point->adjustedSeconds, 30);
    EXPECT_EQ(point->message, QStringLiteral("还剩两分钟"));
    EXPECT_EQ(point->phase, 1);
    EXPECT_EQ(point->position, (RunPosition{150, 180, false, false}));

    recorder->takeUp(*point);
    EXPECT_FALSE(recorder->interruptedRun()) << "a run taken up is no longer interrupted";
    clock.advanceSeconds(20);
    recorder->runEnded(EndReason::Stopped, 170);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM runs")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT restored FROM runs")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT end_reason FROM runs")).toString(), QStringLiteral("stopped"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT elapsed_ms FROM runs")).toInt(), 170'000);
    EXPECT_EQ(scalar(QStringLiteral("SELECT paused_ms FROM runs")).toInt(), 5'000);
    EXPECT_EQ(scalar(QStringLiteral("SELECT elapsed_ms FROM events WHERE kind = 'crash-restored'")).toInt(), 150'000);
}

TEST_F(InterruptedRunTest, RestoresInARowLoseNoPartSeconds) {
    ASSERT_EQ(openLog(), RecordStatus::Ready);
    recorder->runStarted(countDown(300));
    for (int crashes = 0; crashes < 5; ++crashes) {
        clock.advance(10'700);
        crash();
        ASSERT_EQ(openLog(), RecordStatus::Ready);
        const std::optional<RestorePoint> point = recorder->interruptedRun();
        ASSERT_TRUE(point);
        recorder->takeUp(*point);
    }
    clock.advance(10'700);
    crash();
    ASSERT_EQ(openLog(), RecordStatus::Ready);
    const std::optional<RestorePoint> point = recorder->interruptedRun();
    ASSERT_TRUE(point);
    EXPECT_EQ(point->position.elapsedSeconds, 64) << "6 x 10.7 s, not 6 x 10 s";
}

TEST_F(InterruptedRunTest, PausedRunIsFoundPausedAtItsShownTime) {
    ASSERT_EQ(openLog(), RecordStatus::Ready);
    recorder->runStarted(countDown(300));
    clock.advanceSeconds(121);
    recorder->paused(120);
    crash();
    clock.advanceSeconds(3600);
    ASSERT_EQ(openLog(), RecordStatus::Ready);
    const auto point = recorder->interruptedRun();
    ASSERT_TRUE(point);
    EXPECT_EQ(point->position, (RunPosition{120, 180, false, true}));
    recorder->takeUp(*point);
    clock.advanceSeconds(10);
    recorder->resumed();
    clock.advanceSeconds(10);
    recorder->runEnded(EndReason::Stopped, 130);
    EXPECT_EQ(scalar(QStringLiteral("SELECT elapsed_ms FROM runs")).toInt(), 130'000);
}

TEST_F(InterruptedRunTest, RunNotTakenUpEndsAsCrashedAtItsLastEvent) {
    ASSERT_EQ(openLog(), RecordStatus::Ready);
    recorder->runStarted(countDown(300));
    clock.advanceSeconds(40);
    recorder->messageSent(QStringLiteral("请注意时间"));
    const qint64 lastEvent = clock.wall.toMSecsSinceEpoch();
    crash();
    clock.advanceSeconds(600);
    ASSERT_EQ(openLog(), RecordStatus::Ready);
    ASSERT_TRUE(recorder->interruptedRun());
    recorder->closeInterrupted();
    EXPECT_FALSE(recorder->interruptedRun());
    EXPECT_EQ(scalar(QStringLiteral("SELECT end_reason FROM runs")).toString(), QStringLiteral("crashed"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ended_at FROM runs")).toLongLong(), lastEvent);
}

TEST_F(InterruptedRunTest, QuittingNormallyLeavesNothingToRestore) {
    ASSERT_EQ(openLog(), RecordStatus::Ready);
    recorder->runStarted(countDown(300));
    clock.advanceSeconds(30);
    recorder->paused(30);
    recorder.reset();
    db.close();
    ASSERT_EQ(openLog(), RecordStatus::Ready);
    EXPECT_FALSE(recorder->interruptedRun());
    EXPECT_EQ(scalar(QStringLiteral("SELECT end_reason FROM runs")).toString(), QStringLiteral("quit"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT elapsed_ms FROM runs")).toInt(), 30'000);
}

} // namespace
