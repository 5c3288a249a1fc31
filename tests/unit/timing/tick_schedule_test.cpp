// The tick grid, and an hour of it driving the engine with a late event loop.
#include "engine_fixture.h"
#include "tick_schedule.h"

#include <random>
#include <string>

namespace {

TEST(TickSchedule, TicksFallOnTheGridFromTheStart) {
    TickSchedule s(500);
    s.start(1000);
    EXPECT_EQ(s.nextDueMs(), 1500);
    EXPECT_EQ(s.msUntilNext(1200), 300);
    EXPECT_FALSE(s.onWake(1499)); // early wake: wait for the rest
    EXPECT_TRUE(s.onWake(1500));
    EXPECT_EQ(s.nextDueMs(), 2000);
}

TEST(TickSchedule, LateDeliveryDoesNotShiftTheGrid) {
    TickSchedule s(500);
    s.start(0);
    EXPECT_TRUE(s.onWake(930));
    EXPECT_EQ(s.nextDueMs(), 1000);
    EXPECT_EQ(s.msUntilNext(930), 70);
    EXPECT_TRUE(s.onWake(1001));
    EXPECT_EQ(s.nextDueMs(), 1500);
    EXPECT_EQ(s.dropped(), 0);
}

TEST(TickSchedule, OversleptTicksAreDroppedNotQueued) {
    TickSchedule s(500);
    s.start(0);
    EXPECT_TRUE(s.onWake(1700)); // ticks of 500, 1000 and 1500 were due: one is delivered
    EXPECT_EQ(s.dropped(), 2);
    EXPECT_EQ(s.delivered(), 1);
    EXPECT_EQ(s.nextDueMs(), 2000);
    EXPECT_EQ(s.msUntilNext(2100), 0);
}

TEST(TickSchedule, StartingAgainRestartsTheGridFromNow) {
    TickSchedule s(500);
    s.start(0);
    s.onWake(3000);
    s.start(3210);
    EXPECT_EQ(s.nextDueMs(), 3710);
    EXPECT_EQ(s.dropped(), 0);
    EXPECT_EQ(s.delivered(), 0);
}

// An hour of a run driven through the grid, the event loop waking each tick
// late by a random delay below one period.
struct HourCase {
    const char* name;
    unsigned seed;
    int startMsIntoSecond;
    bool autoAdjust;
};

void PrintTo(const HourCase& c, std::ostream* os) {
    *os << c.name;
}

class HourTest : public EngineTest, public ::testing::WithParamInterface<HourCase> {};

TEST_P(HourTest, CountsTheWallClockHour) {
    const HourCase& c = GetParam();
    writeIni(QString("[SYSTEM]\njsMode=0\nAutoAdjust=%1\n[TIME]\nTime_H_ST1=2\n").arg(c.autoAdjust ? 1 : 0));
    applySettings();
    const QDateTime wall0(QDate(2024, 3, 1), QTime(12, 0, 0).addMSecs(c.startMsIntoSecond));
    clock.set(wall0);
    start();
    TickSchedule grid(500);
    grid.start(0);
    std::mt19937 rng(c.seed);
    std::uniform_int_distribution<int> late(0, 499);
    qint64 lastTick = 0;
    for (;;) {
        const qint64 wake = grid.nextDueMs() + late(rng);
        if (wake >= 3600 * 1000 + 500) // the tick due half a second after the hour has not come yet
            break;
        clock.set(wall0.addMSecs(wake));
        if (grid.onWake(wake)) {
            engine.tick();
            lastTick = wake;
        }
    }
    const qint64 counted = qint64(st().countHours) * 3600 + st().countMinutes * 60 + st().countSeconds;
    EXPECT_EQ(grid.dropped(), 0);
    EXPECT_EQ(grid.delivered(), 7200);
    if (!c.autoAdjust) {
        EXPECT_EQ(counted, 3600);
    } else {
        // One count per change of the clock's second that a tick saw: each second is seen.
        const qint64 secondsChanged = (wall0.toMSecsSinceEpoch() + lastTick) / 1000 - wall0.toMSecsSinceEpoch() / 1000;
        EXPECT_EQ(counted, secondsChanged);
        EXPECT_GE(counted, 3600);
        EXPECT_LE(counted, 3601);
    }
}

INSTANTIATE_TEST_SUITE_P(Hours, HourTest,
                         ::testing::Values(HourCase{"Ticks", 1, 0, false}, HourCase{"TicksOtherSeed", 77, 613, false},
                                           HourCase{"ClockSeconds", 1, 0, true},
                                           HourCase{"ClockSecondsLateStart", 2024, 999, true},
                                           HourCase{"ClockSecondsMidSecond", 9, 437, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TickSchedule, BlockedThreadLosesOnlyTheTicksItOverslept) {
    TickSchedule grid(500);
    grid.start(0);
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> late(0, 499);
    qint64 now = 0;
    int blocks = 0;
    while (now < 3600 * 1000) {
        qint64 wake = grid.nextDueMs() + late(rng);
        if (++blocks % 100 == 0)
            wake += 1200; // a long handler elsewhere on the thread
        now = wake;
        grid.onWake(now);
    }
    // Every grid point up to the last wake is either delivered or dropped, never both or neither.
    EXPECT_EQ(grid.delivered() + grid.dropped(), now / 500);
    EXPECT_GT(grid.dropped(), 0);
    EXPECT_LE(grid.dropped(), 3 * (blocks / 100));
}

} // namespace
