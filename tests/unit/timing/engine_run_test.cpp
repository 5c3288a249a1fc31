// Commands of a run: start, pause, stop, reset, the double-clicks, the
// enabled items in each state, the pacing of the tick and the time of day.
#include "engine_fixture.h"

#include <string>
#include <vector>

namespace {

class CommandTest : public EngineTest {
protected:
    // The system lines go in before [TIME], so they may also close SYSTEM with a section of their
    // own, as "[TIMELABEL]\nMaoHao=0\n" does further down.
    void setUpRun(int mode, const QString& stage = "Time_H_ST1=0\nTime_M_ST1=10\nTime_S_ST1=0\n",
                  const QString& system = "") {
        writeIni(QString("[SYSTEM]\njsMode=%1\n").arg(mode) + system + "[TIME]\n" + stage);
        applySettings();
    }
};

// --- The state after each sequence of commands, and what may be done in it.

enum class Steps { None, Start, Pause, Stop, StopThenReset, AllCommands };

struct StateCase {
    const char* name;
    int mode;
    Steps steps;
    RunState state;
    // Whether the pause command reads as resume, which it does only while paused.
    bool pauseResumes;
    // Whether the tick should be running, checked both in the engine and in the view.
    bool timer;
    bool canStart, canPause, canStop, canConfigure, canClose;
};

void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.name;
}

class StateTest : public CommandTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StateTest, FollowsTheCommands) {
    const StateCase& c = GetParam();
    setUpRun(c.mode);
    switch (c.steps) {
    case Steps::None:
        break;
    case Steps::Start:
        start();
        break;
    case Steps::Pause:
        start();
        engine.pauseOrResume();
        break;
    case Steps::Stop:
        start();
        engine.stop();
        break;
    case Steps::StopThenReset:
        start();
        engine.stop();
        engine.start();
        break;
    case Steps::AllCommands:
        // Calls the engine directly rather than the fixture's start(); in time-of-day mode each of
        // these commands is refused.
        engine.start();
        engine.pauseOrResume();
        engine.stop();
        engine.backgroundDoubleClick();
        break;
    }
    EXPECT_EQ(runState(), c.state);
    EXPECT_EQ(engine.snapshot().pauseResumes, c.pauseResumes);
    EXPECT_EQ(engine.tickRunning(), c.timer);
    EXPECT_EQ(view.tick, c.timer);
    EXPECT_EQ(engine.canStart(), c.canStart);
    EXPECT_EQ(engine.canPause(), c.canPause);
    EXPECT_EQ(engine.canStop(), c.canStop);
    EXPECT_EQ(engine.canConfigure(), c.canConfigure);
    EXPECT_EQ(engine.canClose(), c.canClose);
    // A stage is chosen between runs only: never while one counts or is paused.
    EXPECT_EQ(engine.canSelectStage(1), c.state == RunState::Ready || c.state == RunState::Stopped);
}

// Only Ready (fresh or after a reset) allows configuring. A paused run may be closed but a running
// one may not. Time of day keeps its tick on and refuses every run command, whatever was tried
// before.
INSTANTIATE_TEST_SUITE_P(
    States, StateTest,
    ::testing::Values(
        StateCase{"Ready", 1, Steps::None, RunState::Ready, false, false, true, false, false, true, true},
        StateCase{"Running", 1, Steps::Start, RunState::Running, false, true, false, true, true, false, false},
        StateCase{"Paused", 1, Steps::Pause, RunState::Paused, true, false, false, true, true, false, true},
        StateCase{"Stopped", 1, Steps::Stop, RunState::Stopped, false, false, true, false, false, false, true},
        StateCase{"Reset", 1, Steps::StopThenReset, RunState::Ready, false, false, true, false, false, true, true},
        StateCase{"TimeOfDay", 2, Steps::None, RunState::Clock, false, true, false, false, false, true, true},
        StateCase{"TimeOfDayAfterCommands", 2, Steps::AllCommands, RunState::Clock, false, true, false, false, false,
                  true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandTest, CommandsRefusedInTheirStateDoNothingAndSaySo) {
    setUpRun(1);
    EXPECT_FALSE(engine.pauseOrResume());
    EXPECT_FALSE(engine.stop());
    EXPECT_FALSE(engine.readOutDoubleClick());
    // Refused because stage 2 has no name here, which is not the same as stage 9, which lies out
    // of range.
    EXPECT_FALSE(engine.selectStage(2)); // stage 2 has no name
    EXPECT_FALSE(engine.selectStage(9));
    EXPECT_EQ(runState(), RunState::Ready);
    EXPECT_TRUE(engine.start());
    // A second start while running is refused, and so is choosing a stage; the counters stay at
    // 0:10:0 and nothing is played.
    EXPECT_FALSE(engine.start());
    EXPECT_FALSE(engine.selectStage(1));
    EXPECT_EQ(run(), "0:10:0");
    EXPECT_TRUE(player.log.isEmpty());

    setUpRun(2);
    // The braced list evaluates every call, in order, before the loop starts, so each command
    // really is issued in clock mode and each one must return false.
    for (bool allowed : {engine.start(), engine.pauseOrResume(), engine.stop(),
                         engine.backgroundDoubleClick(), engine.readOutDoubleClick()})
        EXPECT_FALSE(allowed);
    EXPECT_EQ(runState(), RunState::Clock);
}

// --- Start, reset and the double-clicks.

TEST_F(CommandTest, StartLoadsTheCounters) {
    setUpRun(1);
    start();
    // Counts how often a start began; a refused start would leave the count unchanged.
    EXPECT_EQ(view.startsBegun, 1); // the window leaves adjust mode on this
    EXPECT_EQ(run(), "0:10:0");
    // The start stamps the current clock time as the last tick.
    EXPECT_EQ(st().lastTick, clock.now());
    EXPECT_EQ(view.timeText, "00:10:00");
}

// Every counted second takes two ticks. The first only blanks the separator, and the second counts
// the second and puts the colon back.
TEST_F(CommandTest, FirstSecondComesAtTheSecondTick) {
    setUpRun(0);
    start();
    tick();
    EXPECT_EQ(run(), "0:0:0");
    EXPECT_EQ(st().separator, " ");
    tick();
    EXPECT_EQ(run(), "0:0:1");
    EXPECT_EQ(st().separator, ":");
    EXPECT_EQ(view.timeText, "00:00:01");
}

// A count down from zero is refused with a message box, and no tick is started.
TEST_F(CommandTest, CountDownFromZeroIsRefused) {
    setUpRun(1, "Time_H_ST1=0\nTime_M_ST1=0\nTime_S_ST1=0\nNote_ST1=go\n");
    EXPECT_FALSE(engine.start());
    ASSERT_EQ(view.messages.size(), 1);
    EXPECT_EQ(view.messages[0], QString::fromUtf8("标准时间不能为零！"));
    EXPECT_FALSE(engine.tickRunning());
    EXPECT_FALSE(view.tick);
    EXPECT_EQ(runState(), RunState::Ready);
    // What the start did before the check stays.
    EXPECT_EQ(view.noteText, "go");
}

// Counting up needs no standard time, so a zero one starts without a message.
TEST_F(CommandTest, CountUpFromZeroStandardTimeRuns) {
    setUpRun(0, "Time_H_ST1=0\nTime_M_ST1=0\nTime_S_ST1=0\n");
    start();
    EXPECT_TRUE(view.messages.isEmpty());
    EXPECT_TRUE(engine.tickRunning());
}

TEST_F(CommandTest, ResetReturnsToTheStartingValue) {
    setUpRun(1, "Time_H_ST1=0\nTime_M_ST1=10\nTime_S_ST1=0\nNote_ST1=go\n");
    start();
    runSeconds(30);
    engine.stop();
    view.backgrounds.clear();
    // Start after a stop acts as a reset: the display goes back to the standard time, the note is
    // cleared, the background returns to "0", the phase returns to Start, and the tick stays off.
    engine.start();
    EXPECT_EQ(shown(), "0:10:0");
    EXPECT_EQ(view.timeText, "00:10:00");
    EXPECT_EQ(view.noteText, "");
    EXPECT_EQ(view.backgrounds.join(","), "0");
    EXPECT_EQ(st().phase, Phase::Start);
    EXPECT_FALSE(engine.tickRunning());
    // The run counters are left as the run ended.
    EXPECT_EQ(run(), "0:9:30");
}

TEST_F(CommandTest, BackgroundDoubleClickTogglesStartAndStop) {
    setUpRun(1);
    // From Ready the double-click starts, from Running it stops, and from Stopped it resets; each
    // needs a separate click.
    engine.backgroundDoubleClick();
    EXPECT_TRUE(engine.tickRunning());
    runSeconds(3);
    engine.backgroundDoubleClick();
    EXPECT_FALSE(engine.tickRunning());
    EXPECT_EQ(runState(), RunState::Stopped);
    engine.backgroundDoubleClick(); // reset
    EXPECT_EQ(runState(), RunState::Ready);
    EXPECT_FALSE(engine.tickRunning());
}

TEST_F(CommandTest, ReadOutDoubleClickPausesOutsideTheTimeOnlyWindow) {
    setUpRun(1);
    // Outside the time-only window this double-click is the pause command, so in Ready it does
    // what a disabled pause does: nothing.
    engine.readOutDoubleClick(); // Ready: pause is disabled, nothing happens
    EXPECT_FALSE(engine.tickRunning());
    EXPECT_EQ(runState(), RunState::Ready);
    start();
    engine.readOutDoubleClick();
    EXPECT_EQ(runState(), RunState::Paused);
    EXPECT_FALSE(engine.tickRunning());
    engine.readOutDoubleClick();
    EXPECT_EQ(runState(), RunState::Running);
    EXPECT_TRUE(engine.tickRunning());
}

TEST_F(CommandTest, ReadOutDoubleClickTogglesInTheTimeOnlyWindow) {
    // In the time-only window (ShowMode=1) the same double-click acts as start and stop instead.
    setUpRun(1, "Time_H_ST1=0\nTime_M_ST1=10\nTime_S_ST1=0\n", "ShowMode=1\n");
    engine.readOutDoubleClick();
    EXPECT_TRUE(engine.tickRunning());
    engine.readOutDoubleClick();
    EXPECT_FALSE(engine.tickRunning());
    EXPECT_EQ(runState(), RunState::Stopped);
}

// --- Pause and resume.

TEST_F(CommandTest, PauseHoldsTheCountersAndResumeGoesOn) {
    setUpRun(0);
    start();
    runSeconds(5);
    tick(); // separator now blank
    // The pause puts back the colon that the odd tick had blanked, so a paused read-out always
    // shows its colons.
    engine.pauseOrResume();
    EXPECT_EQ(st().separator, ":");
    EXPECT_EQ(view.timeText, "00:00:05");
    EXPECT_EQ(runState(), RunState::Paused);
    // Ticks while paused count nothing; resuming goes on from the held 5 s.
    tick(); // the tick is off: nothing moves
    tick();
    EXPECT_EQ(run(), "0:0:5");
    engine.pauseOrResume();
    EXPECT_EQ(runState(), RunState::Running);
    EXPECT_TRUE(view.tick);
    runSeconds(1);
    EXPECT_EQ(run(), "0:0:6");
}

TEST_F(CommandTest, BackgroundDoubleClickWhilePausedRestartsTheRun) {
    setUpRun(1, "Time_H_ST1=0\nTime_M_ST1=1\nTime_S_ST1=0\nT11=1\nTime_S_A11=5\nNote_ST1=go\n");
    start();
    runSeconds(10);
    engine.pauseOrResume();
    view.backgrounds.clear();
    // A double-click while paused restarts the run. The counters reload to 1:00 and the start note
    // returns, but the colours and the read-out keep the old run until the first new second is
    // counted.
    engine.backgroundDoubleClick();
    EXPECT_TRUE(engine.tickRunning());
    EXPECT_EQ(view.noteText, "go");
    EXPECT_EQ(run(), "0:1:0");
    EXPECT_TRUE(view.backgrounds.isEmpty()); // the colours of alarm 1 stay
    EXPECT_EQ(view.timeText, "00:00:50");    // until the first second of the new run
    EXPECT_EQ(runState(), RunState::Running);
    EXPECT_TRUE(engine.snapshot().pauseResumes); // the pause command still reads "继续"
    tick();
    tick();
    // Two ticks make the first second of the new run, so the read-out is 00:00:59.
    EXPECT_EQ(view.timeText, "00:00:59");
    // The pause command only turns the caption back while the run goes on.
    engine.pauseOrResume();
    EXPECT_FALSE(engine.snapshot().pauseResumes);
    EXPECT_EQ(runState(), RunState::Running);
    EXPECT_TRUE(engine.tickRunning());
}

// --- Stop: the note and the shown result.

struct StopCase {
    const char* name;
    int mode;
    QString stage;
    QString notelabel;
    int seconds;
    const char* note;
    const char* shown;
    // The ShowType layout of the read-out: 0 gives HH:MM:SS, 1 gives MM:SS and 3 gives total
    // seconds, as the table shows.
    int showType;
    // The expected text of the read-out after the stop, in that layout.
    const char* text;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class StopTest : public CommandTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, ShowsTheResult) {
    const StopCase& c = GetParam();
    writeIni(QString("[SYSTEM]\njsMode=%1\nShowType=%2\n[NOTELABEL]\n").arg(c.mode).arg(c.showType) + c.notelabel +
             "[TIME]\n" + c.stage);
    applySettings();
    start();
    runSeconds(c.seconds);
    // The stop comes right after a tick that blanked the separator, to show that the stop restores
    // the colon and the plain window title.
    tick(); // stopped on a blank separator
    engine.stop();
    EXPECT_EQ(view.noteText, QString::fromUtf8(c.note));
    EXPECT_EQ(shown().toStdString(), c.shown);
    EXPECT_EQ(view.timeText.toStdString(), c.text);
    EXPECT_EQ(st().separator, ":");
    EXPECT_EQ(view.title, "Horavox");
    EXPECT_EQ(runState(), RunState::Stopped);
}

const QString kTenMinutes = "Time_H_ST1=0\nTime_M_ST1=10\nTime_S_ST1=0\n";
const QString kOneMinute = "Time_H_ST1=0\nTime_M_ST1=1\nTime_S_ST1=0\n";
const QString k58Minutes = "Time_H_ST1=0\nTime_M_ST1=58\nTime_S_ST1=0\n";
const QString kNoStandard = "Time_H_ST1=0\nTime_M_ST1=0\nTime_S_ST1=0\n";

// Before the end, a count down shows the time used: 400 s gives 6:40 under the note 实际用时. In
// overtime it shows the overtime only: 75 − 60 gives 15 s. Counting up, 3900 − 3480 (58 minutes)
// gives 420 s, which is 7:00. Stopping exactly at the standard time already counts as overtime,
// with zero shown.
INSTANTIATE_TEST_SUITE_P(
    Stops, StopTest,
    ::testing::Values(
        StopCase{"CountDownBeforeZero", 1, kTenMinutes, "", 400, "实际用时", "0:6:40", 1, "06:40"},
        StopCase{"CountDownAtOnce", 1, kTenMinutes, "", 0, "实际用时", "0:0:0", 0, "00:00:00"},
        StopCase{"CountDownOwnText", 1, kTenMinutes, QString::fromUtf8("Text_Stop1=用时\n"), 400, "用时", "0:6:40", 1,
                 "06:40"},
        StopCase{"CountDownHoursUsed", 1, "Time_H_ST1=2\nTime_M_ST1=0\nTime_S_ST1=0\n", "", 3725, "实际用时", "1:2:5",
                 0, "01:02:05"},
        StopCase{"CountDownInOvertime", 1, kOneMinute, "", 75, "超\u3000时：", "0:0:15", 0, "00:00:15"},
        StopCase{"CountDownOvertimeOwnText", 1, kOneMinute, QString::fromUtf8("Text_Stop2=超时\n"), 75, "超时",
                 "0:0:15", 0, "00:00:15"},
        StopCase{"CountUpOvertime", 0, k58Minutes, "", 3900, "超\u3000时：", "0:7:0", 0, "00:07:00"},
        StopCase{"CountUpExactlyAtStandard", 0, kOneMinute, "", 60, "超\u3000时：", "0:0:0", 0, "00:00:00"},
        StopCase{"CountUpWithinStandard", 0, k58Minutes, "", 100, "实际用时", "0:1:40", 0, "00:01:40"},
        StopCase{"CountUpWithoutStandard", 0, kNoStandard, "", 100, "实际用时", "0:1:40", 0, "00:01:40"},
        StopCase{"CountUpTotalSecondsLayout", 0, k58Minutes, "", 3900, "超\u3000时：", "0:7:0", 3, "420"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandTest, UserStopInOvertimeSilencesTheSound) {
    setUpRun(1, kOneMinute);
    start();
    // A user stop in overtime sends a stop to the player, which is not done when the run is
    // stopped earlier.
    runSeconds(61);
    player.log.clear();
    engine.stop();
    EXPECT_EQ(player.log.join(","), "stop");
}

TEST_F(CommandTest, StopBeforeOvertimeLeavesTheSound) {
    setUpRun(1, kOneMinute);
    start();
    runSeconds(30);
    player.log.clear();
    engine.stop();
    EXPECT_TRUE(player.log.isEmpty());
}

// --- AutoAdjust: seconds follow the changes of the clock's second.

struct PacingCase {
    const char* name;
    // The clock is set to a whole second plus this offset, so each tick's wall-clock second can be
    // worked out.
    int startMs;             // milliseconds into the second when the run starts
    std::vector<int> ticks;  // times of the ticks, ms after the start
    std::vector<int> counts; // counted seconds after each tick
};

void PrintTo(const PacingCase& c, std::ostream* os) {
    *os << c.name;
}

class AutoAdjustTest : public CommandTest, public ::testing::WithParamInterface<PacingCase> {};

// With AutoAdjust, a second is counted when the clock's second changes, not every second tick. At
// most one second is counted per tick, and the colon shows exactly on ticks that counted.
TEST_P(AutoAdjustTest, CountsChangesOfTheSecond) {
    const PacingCase& c = GetParam();
    setUpRun(0, kOneMinute, "AutoAdjust=1\n");
    clock.set(QDateTime(QDate(2024, 3, 1), QTime(12, 0, 0).addMSecs(c.startMs)));
    const QDateTime t0 = clock.now();
    start();
    ASSERT_EQ(c.ticks.size(), c.counts.size());
    for (size_t i = 0; i < c.ticks.size(); ++i) {
        clock.set(t0.addMSecs(c.ticks[i]));
        const int before = st().countSeconds;
        engine.tick();
        EXPECT_EQ(st().countSeconds, c.counts[i]) << "tick " << i;
        EXPECT_EQ(st().separator, st().countSeconds != before ? ":" : " ") << "tick " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pacing, AutoAdjustTest,
    ::testing::Values(PacingCase{"SteadyTicks", 300, {500, 1000, 1500, 2000, 2500}, {0, 1, 1, 2, 2}},
                      PacingCase{"FirstTickAfterTheChangeCounts", 900, {500, 1000, 1500}, {1, 1, 2}},
                      PacingCase{"LateTickSeesTwoChangesCountsOne", 300, {500, 2100, 2600}, {0, 1, 1}},
                      PacingCase{"EarlyTicksInOneSecondCountOnce", 0, {100, 200, 999, 1000, 1001}, {0, 0, 0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandTest, AutoAdjustCountsAtOnceAfterAResume) {
    setUpRun(0, kOneMinute, "AutoAdjust=1\n");
    start();
    tick();
    tick();
    EXPECT_EQ(run(), "0:0:1");
    engine.pauseOrResume();
    // A pause of 60 s on the clock, then a resume followed 10 ms later by a tick. That tick counts
    // a second at once, and the minute spent paused adds nothing.
    clock.advanceMs(60000);
    engine.pauseOrResume();
    clock.advanceMs(10);
    engine.tick();
    EXPECT_EQ(run(), "0:0:2");
}

// --- Time of day.

TEST_F(CommandTest, TimeOfDayShowsTheClockAndBlinks) {
    // Time of day shows the clock with hours unpadded. Each tick blinks the colons, and the
    // seconds follow the clock: after 1000 ms in all, 03 becomes 04.
    clock.set(QDateTime(QDate(2024, 3, 1), QTime(9, 5, 3)));
    setUpRun(2);
    EXPECT_TRUE(view.tick);
    EXPECT_EQ(view.timeText, "9:05:03");
    engine.tick();
    EXPECT_EQ(view.timeText, "9 05 03");
    clock.advanceMs(500);
    engine.tick();
    EXPECT_EQ(view.timeText, "9:05:03");
    clock.advanceMs(500);
    engine.tick();
    EXPECT_EQ(view.timeText, "9 05 04");
}

TEST_F(CommandTest, TimeOfDayWithoutMaoHaoKeepsTheColons) {
    clock.set(QDateTime(QDate(2024, 3, 1), QTime(21, 0, 9)));
    // With MaoHao=0 under TIMELABEL, the tick leaves the colons in place instead of blinking them.
    setUpRun(2, kOneMinute, "[TIMELABEL]\nMaoHao=0\n");
    engine.tick();
    EXPECT_EQ(view.timeText, "21:00:09");
}

TEST_F(CommandTest, TimeOfDayIgnoresTheLayout) {
    clock.set(QDateTime(QDate(2024, 3, 1), QTime(9, 5, 3)));
    // ShowType=3 would show total seconds in a count, but time of day keeps its own h:mm:ss form.
    setUpRun(2, kOneMinute, "ShowType=3\n");
    EXPECT_EQ(view.timeText, "9:05:03");
}

TEST_F(CommandTest, ApplyingCountModeStopsTheClockTick) {
    setUpRun(2);
    EXPECT_TRUE(engine.tickRunning());
    // Applying a count mode after time of day turns off the clock tick, and countingUp follows
    // jsMode: false for 1, true for 0.
    setUpRun(1);
    EXPECT_FALSE(engine.tickRunning());
    EXPECT_FALSE(view.tick);
    EXPECT_FALSE(st().countingUp);
    setUpRun(0);
    EXPECT_TRUE(st().countingUp);
}

// --- The taskbar title and the read-out layouts through the engine.

TEST_F(CommandTest, MinimisedTitleFollowsTheShownValues) {
    setUpRun(1, "Time_H_ST1=0\nTime_M_ST1=10\nTime_S_ST1=0\n", "ShowType=4\n");
    // While minimised, the title carries the read-out in its layout (ShowType=4 gives 00:09:59),
    // even through a tick that blanks the separator. Restoring the window brings back the plain
    // title on the next tick.
    engine.setMinimized(true);
    start();
    runSeconds(1);
    EXPECT_EQ(view.title, "00:09:59");
    tick();
    EXPECT_EQ(view.title, "00:09:59");
    engine.setMinimized(false);
    tick();
    EXPECT_EQ(view.title, "Horavox");
}

TEST_F(CommandTest, MinimisedTimeOfDayTitleShowsTheShownValues) {
    setUpRun(2);
    engine.setMinimized(true);
    engine.tick();
    // Minimised in time of day, the title comes from the count values, which stay at zero, not
    // from the clock text.
    EXPECT_EQ(view.title, "00:00:00");
}

TEST_F(CommandTest, UnknownLayoutLeavesTheReadOut) {
    // ShowType=7 matches no layout, so the ticks leave the read-out text as it was.
    setUpRun(1, kTenMinutes, "ShowType=7\n");
    view.timeText = "untouched";
    start();
    runSeconds(3);
    EXPECT_EQ(view.timeText, "untouched");
}

TEST_F(CommandTest, MinutesOnlyLayoutCountingDownFromAnHourAndAHalf) {
    // An hour and a half in the minutes-only layout shows 30:00, not 90:00. The hour is neither
    // shown nor carried into the minutes.
    setUpRun(1, "Time_H_ST1=1\nTime_M_ST1=30\nTime_S_ST1=0\n", "ShowType=1\n");
    EXPECT_EQ(view.timeText, "30:00");
    start();
    runSeconds(1);
    EXPECT_EQ(view.timeText, "29:59");
}

} // namespace
