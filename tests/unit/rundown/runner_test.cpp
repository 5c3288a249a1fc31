// The rundown on the real timing engine, on a fake clock: loading items, runs reported back, end actions.
#include "runner_fixture.h"

#include <QCoreApplication>

namespace {

// One row of the load table: the item placed second in the rundown and what loading it is expected
// to give, namely the timer mode, run state, shown text and default stage. The shown text is
// ignored for the TimeOfDay mode, so the Clock row leaves it empty.
struct LoadCase {
    const char* name;
    RundownItem item;
    TimerMode mode;
    RunState state;
    const char* shown;
    int stage;
};

class RunnerLoadTest : public RunnerTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(RunnerLoadTest, SetsTheRunUpFromTheItem) {
    const LoadCase& c = GetParam();
    // A first item is appended so that the item under test sits at index 1; the checks on
    // current() then show that load takes the index it is given rather than the first row.
    ASSERT_TRUE(rundown.append(item("前一项", 60)));
    ASSERT_TRUE(rundown.append(c.item));
    EXPECT_EQ(runner.load(1), LoadRefusal::None);
    EXPECT_EQ(rundown.current(), 1);
    EXPECT_EQ(st().mode, c.mode);
    EXPECT_EQ(runState(), c.state);
    EXPECT_EQ(view.defaultStage, c.stage);
    if (c.mode != TimerMode::TimeOfDay) {
        EXPECT_EQ(shown(), c.shown);
    }
}

// Worked rows: 90 seconds counting down shows 0:1:30, and counting up starts at 0:0:0. The Hours
// row is 99*3600+59*60+59 = 359999 seconds, one second short of 100 hours, and shows 99:59:59 on
// stage 2. The last lambda names each instance after the row's name field.
INSTANTIATE_TEST_SUITE_P(
    Modes, RunnerLoadTest,
    ::testing::Values(LoadCase{"Down", item("讲", 90), TimerMode::CountDown, RunState::Ready, "0:1:30", 1},
                      LoadCase{"Up", item("讲", 90, ItemCountMode::Up), TimerMode::CountUp, RunState::Ready, "0:0:0", 1},
                      LoadCase{"Clock", item("茶歇", 900, ItemCountMode::Clock), TimerMode::TimeOfDay, RunState::Clock,
                               "", 1},
                      LoadCase{"Hours", item("长", 99 * 3600 + 59 * 60 + 59, ItemCountMode::Down, EndAction::None, 2),
                               TimerMode::CountDown, RunState::Ready, "99:59:59", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// An item on stage 2 is expected to take that stage's group text, final-seconds value of 5 and
// start note, none of which the item itself carries; the run still counts the item's own 20
// seconds.
TEST_F(RunnerTest, ItemOfAStageUsesThatStagesPlan) {
    ASSERT_TRUE(rundown.append(item("讨论", 20, ItemCountMode::Down, EndAction::None, 2)));
    ASSERT_EQ(runner.load(0), LoadRefusal::None);
    EXPECT_EQ(view.groupText, "讨论");
    EXPECT_EQ(st().finalSeconds, 5);
    start();
    EXPECT_EQ(view.noteText, "讨论开始");
    EXPECT_EQ(run(), "0:0:20");
}

// A chain of 3 s counting down, 2 s counting up and 2 s counting down, linked by StartNext. Each
// item starts the second the previous one ends, so the progress texts join at 12:00:03 and
// 12:00:05. The last item, with no end action, stops at 12:00:07 and leaves the timer in its own
// count-down mode.
TEST_F(RunnerTest, ThreeItemsThatStartTheNextRunThroughOnTheirOwn) {
    ASSERT_TRUE(rundown.replaceAll({item("开场", 3, ItemCountMode::Down, EndAction::StartNext),
                                    item("主讲", 2, ItemCountMode::Up, EndAction::StartNext, 2),
                                    item("结束", 2, ItemCountMode::Down)}));
    ASSERT_EQ(runner.load(0), LoadRefusal::None);
    start();
    EXPECT_EQ(runner.runningItem(), 0);
    // Ten seconds is more than the 3+2+2 = 7 the chain needs, so the last run has ended and
    // stopped before the checks.
    runFor(10);
    EXPECT_EQ(rundown.current(), 2);
    EXPECT_EQ(runState(), RunState::Stopped);
    EXPECT_EQ(progressText(0), "12:00:00→12:00:03");
    EXPECT_EQ(progressText(1), "12:00:03→12:00:05");
    EXPECT_EQ(progressText(2), "12:00:05→12:00:07");
    EXPECT_EQ(st().mode, TimerMode::CountDown); // the last item's mode, after the count-up one
}

// LoadNext after a stop by hand makes the next item current in count-up mode without starting it.
// EndAction::None on that item then leaves it current after its own run is stopped.
TEST_F(RunnerTest, EndActionsAfterAStopByHand) {
    ASSERT_TRUE(rundown.replaceAll({item("一", 60, ItemCountMode::Down, EndAction::LoadNext),
                                    item("二", 30, ItemCountMode::Up, EndAction::None), item("三", 60)}));
    ASSERT_EQ(runner.load(0), LoadRefusal::None);
    start();
    runFor(5);
    ASSERT_TRUE(engine.stop());
    // End actions arrive through the event loop, so pending events are processed before the
    // rundown is read.
    QCoreApplication::processEvents();
    // Loaded, not started: the stopped run waits for the operator.
    EXPECT_EQ(rundown.current(), 1);
    EXPECT_EQ(runState(), RunState::Stopped);
    EXPECT_EQ(st().mode, TimerMode::CountUp);
    EXPECT_EQ(progressText(0), "12:00:00→12:00:05");
    // The item just loaded has no run yet, so both ends show as -.
    EXPECT_EQ(progressText(1), "-→-");
    ASSERT_TRUE(engine.start()); // the reset
    // The fake clock has moved 5 seconds, so item 1 starts at 12:00:05, and after 2 more seconds
    // its recorded run is 12:00:05→12:00:07.
    start();
    runFor(2);
    ASSERT_TRUE(engine.stop());
    QCoreApplication::processEvents();
    EXPECT_EQ(rundown.current(), 1); // none: it stays
    EXPECT_EQ(progressText(1), "12:00:05→12:00:07");
}

// Loads are refused while a run is started or paused and accepted once it stops. Indices outside
// 0..count-1, here 3 and -1, give NoSuchItem.
TEST_F(RunnerTest, LoadsOnlyBetweenRuns) {
    ASSERT_TRUE(rundown.replaceAll({item("一", 60), item("二", 60), item("三", 60)}));
    EXPECT_EQ(runner.previous(), LoadRefusal::NoPreviousItem); // none loaded yet
    EXPECT_EQ(runner.load(3), LoadRefusal::NoSuchItem);
    EXPECT_EQ(runner.load(-1), LoadRefusal::NoSuchItem);
    // With nothing loaded, next loads the first item, index 0.
    ASSERT_EQ(runner.next(), LoadRefusal::None);
    EXPECT_EQ(rundown.current(), 0);
    start();
    EXPECT_EQ(runner.next(), LoadRefusal::RunActive);
    EXPECT_EQ(runner.load(2), LoadRefusal::RunActive);
    ASSERT_TRUE(engine.pauseOrResume());
    // A paused run counts as active too; canLoad gives the same refusal without loading anything.
    EXPECT_EQ(runner.canLoad(1), LoadRefusal::RunActive);
    EXPECT_EQ(rundown.current(), 0);
    EXPECT_EQ(run(), "0:1:0"); // the run is untouched
    ASSERT_TRUE(engine.stop());
    // After load(2), next has no item past the last one, and previous steps back from 2 to 1.
    EXPECT_EQ(runner.load(2), LoadRefusal::None); // stopped: as a stage may be chosen
    EXPECT_EQ(runner.next(), LoadRefusal::NoNextItem);
    EXPECT_EQ(runner.previous(), LoadRefusal::None);
    EXPECT_EQ(rundown.current(), 1);
}

// The Clock item loads into time-of-day display with no end recorded. next ends it at the moment
// of the call, 30 fake seconds in, and readies the following item without a running tick. Once the
// ini written below puts the runner into RunState::Clock through the settings, loading is refused
// as RunActive.
TEST_F(RunnerTest, ATimeOfDayItemGivesWayToTheNextButTheSettingsClockDoesNot) {
    ASSERT_TRUE(rundown.replaceAll({item("茶歇", 600, ItemCountMode::Clock), item("下半场", 60)}));
    ASSERT_EQ(runner.load(0), LoadRefusal::None);
    EXPECT_EQ(progressText(0), "12:00:00→-");
    runFor(30);
    ASSERT_EQ(runner.next(), LoadRefusal::None);
    EXPECT_EQ(runState(), RunState::Ready);
    EXPECT_FALSE(engine.tickRunning());
    EXPECT_EQ(progressText(0), "12:00:00→12:00:30");

    writeIni("[SYSTEM]\njsMode=2\n");
    applySettings();
    ASSERT_EQ(runState(), RunState::Clock);
    EXPECT_EQ(runner.load(1), LoadRefusal::RunActive);
}

// The recorded run of 12:00:00→12:00:15 survives the reload, and the new stage-2 name and start
// note written to the ini are picked up by the item loaded again.
TEST_F(RunnerTest, TheCurrentItemIsLoadedAgainOnceTheSettingsAreApplied) {
    ASSERT_TRUE(rundown.replaceAll({item("开场", 60), item("讨论", 20, ItemCountMode::Up, EndAction::None, 2)}));
    ASSERT_EQ(runner.load(1), LoadRefusal::None);
    start();
    runFor(15);
    ASSERT_TRUE(engine.stop());

    // The dialog changed the stage plan the item uses; applying loads stage 1, then the item again.
    writeIni("[SYSTEM]\njsMode=1\nAutoStop=1\n[TIME]\nName_2=答问\nNote_ST2=答问开始\nT62=1\nTime_S_djs2=5\n");
    applySettings();
    // Straight after applySettings the default stage is still 1; the item is loaded again only
    // when queued events run.
    EXPECT_EQ(view.defaultStage, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(rundown.current(), 1);
    EXPECT_EQ(runState(), RunState::Ready);
    EXPECT_EQ(view.defaultStage, 2);
    EXPECT_EQ(view.groupText, "答问");
    EXPECT_EQ(st().mode, TimerMode::CountUp);
    EXPECT_EQ(progressText(1), "12:00:00→12:00:15"); // its run is kept until it runs again
    start();
    EXPECT_EQ(view.noteText, "答问开始");
}

// With no current item (-1), applying the settings loads nothing, so the item's count-up mode is
// not taken and the defaults of stage 1, count down and Ready remain.
TEST_F(RunnerTest, ApplyingTheSettingsWithoutACurrentItemLeavesStageOne) {
    ASSERT_TRUE(rundown.replaceAll({item("开场", 60, ItemCountMode::Up)})); // none loaded
    applySettings();
    QCoreApplication::processEvents();
    EXPECT_EQ(rundown.current(), -1);
    EXPECT_EQ(view.defaultStage, 1);
    EXPECT_EQ(st().mode, TimerMode::CountDown);
    EXPECT_EQ(runState(), RunState::Ready);
}

// A Clock item reloaded by applying the settings keeps its start of 12:00:00 and stays open-ended
// rather than starting again at 12:00:30.
TEST_F(RunnerTest, ATimeOfDayItemGoesOnFromItsStartWhenTheSettingsAreApplied) {
    ASSERT_TRUE(rundown.replaceAll({item("茶歇", 600, ItemCountMode::Clock), item("下半场", 60)}));
    ASSERT_EQ(runner.load(0), LoadRefusal::None);
    runFor(30);
    applySettings();
    QCoreApplication::processEvents();
    EXPECT_EQ(runState(), RunState::Clock);
    EXPECT_EQ(progressText(0), "12:00:00→-");
}

// Row of the ToEnd table: loadAt is the fake wall time, in HH:mm:ss, at which item 1 is loaded,
// and shown is the expected countdown.
struct ToEndCase {
    const char* name;
    const char* loadAt;
    const char* shown;
};

class RunnerToEndTest : public RunnerTest, public ::testing::WithParamInterface<ToEndCase> {};

// "开场" is planned 12:00–12:05, "讨论" to count down to its planned end at 12:15.
TEST_P(RunnerToEndTest, CountsDownToThePlannedEnd) {
    // The first item is fixed at 12:00 for 300 s, so item 1 is planned to start at 12:05 and, with
    // 600 s, to end at 12:15. The countdown runs from the load time to 12:15.
    RundownItem first = item("开场", 300);
    first.plannedStart = QTime(12, 0);
    ASSERT_TRUE(rundown.replaceAll({first, item("讨论", 600, ItemCountMode::ToEnd)}));
    clock.set(QDateTime(QDate(2024, 3, 1), QTime::fromString(GetParam().loadAt, "HH:mm:ss")));
    ASSERT_EQ(runner.load(1), LoadRefusal::None);
    EXPECT_EQ(st().mode, TimerMode::CountDown);
    EXPECT_EQ(shown(), GetParam().shown);
}

// A run of "讨论" begun at 12:06 and taken up at 12:11 after a crash: the taken-up run brings its five
// minutes, so the item counts from its start, to end at 12:15 as it would have.
TEST_F(RunnerTest, AnItemToTheEndTakenUpAfterACrashCountsFromItsStart) {
    RundownItem first = item("开场", 300);
    first.plannedStart = QTime(12, 0);
    ASSERT_TRUE(rundown.replaceAll({first, item("讨论", 600, ItemCountMode::ToEnd)}));
    const QDate day(2024, 3, 1);
    rundown.markStarted(0, QDateTime(day, QTime(12, 0)));
    rundown.markEnded(0, QDateTime(day, QTime(12, 6)));
    rundown.markStarted(1, QDateTime(day, QTime(12, 6)));
    clock.set(QDateTime(day, QTime(12, 11)));
    // The value shown is the span from the recorded start at 12:06 to the planned end at 12:15,
    // nine minutes, not the four left from the load time of 12:11.
    ASSERT_EQ(runner.load(1), LoadRefusal::None);
    EXPECT_EQ(shown(), "0:9:0");
}

// OnTime at 12:05 leaves 10:00 to 12:15, and Late at 12:07:30 leaves 7:30. Early at 12:01 gives
// 14:00, more than the item's 600 s. PastItsEnd at 12:20 shows one second rather than zero or
// less.
INSTANTIATE_TEST_SUITE_P(Table, RunnerToEndTest,
                         ::testing::Values(ToEndCase{"OnTime", "12:05:00", "0:10:0"},
                                           ToEndCase{"Late", "12:07:30", "0:7:30"},
                                           ToEndCase{"Early", "12:01:00", "0:14:0"},
                                           ToEndCase{"PastItsEnd", "12:20:00", "0:0:1"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
