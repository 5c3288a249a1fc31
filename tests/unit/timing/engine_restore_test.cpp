// A run taken up again where it stands: the read-out, the phase and its look,
// the pause, the message, and nothing heard.
#include "engine_fixture.h"

#include <string>

namespace {

// A restore case holds the run as the cases fill it: stage, seconds added to the standard time,
// seconds elapsed, paused flag and message.
struct RestoreCase {
    const char* name;
    int mode; // jsMode
    RunToRestore run;
    const char* shown; // h:m:s
    Phase phase;
    RunState state;
    const char* note;
};

void PrintTo(const RestoreCase& c, std::ostream* os) {
    *os << c.name;
}

class RestoreTest : public EngineTest, public ::testing::WithParamInterface<RestoreCase> {};

// Stage 1: 5:00, alarm 1 at 1:00 ("一"), alarm 2 at 4:00, final seconds from 0:30 left.
// Stage 2 ("二"): 3:00 without alarms.
TEST_P(RestoreTest, TheRunGoesOnWhereItStands) {
    const RestoreCase& c = GetParam();
    writeIni(QString("[SYSTEM]\njsMode=%1\n").arg(c.mode) +
             "[TIME]\nTime_H_ST1=0\nTime_M_ST1=5\nTime_S_ST1=0\n"
             "T11=1\nTime_M_A11=1\nNote_A11=一\nT21=1\nTime_M_A21=4\nNote_A21=二号\n"
             "T61=1\nTime_S_djs1=30\nNote_D1=读\nNote_O1=超\n"
             "Name_2=二\nTime_H_ST2=0\nTime_M_ST2=3\nTime_S_ST2=0\n"
             "[Sound]\nSF0=s.wav\nSF1=a.wav\nSF7=o.wav\n");
    // Sound files exist for the start, alarm 1 and overtime, so an empty play log proves the
    // restore chose silence rather than having nothing to play.
    makeFile("s.wav");
    makeFile("a.wav");
    makeFile("o.wav");
    applySettings();

    // The run is restored with no start() call; restoreRun alone must bring the read-out, the
    // phase, the state and the note.
    ASSERT_TRUE(engine.restoreRun(c.run));
    EXPECT_EQ(shown(), c.shown);
    EXPECT_EQ(engine.snapshot().phase, c.phase);
    EXPECT_EQ(runState(), c.state);
    EXPECT_EQ(view.noteText.toStdString(), c.note);
    EXPECT_TRUE(player.log.filter(QStringLiteral("play")).isEmpty()) << "a restored run plays nothing";
}

// Stage 1 has 300 s of standard time. In overtime, 372 s elapsed shows 72 s, which is 1:12. At 285
// s elapsed 15 s are left, inside the last 30 s, so the final seconds apply. An adjustment of 60 s
// lengthens the standard time, so 360 − 150 shows 3:30. Stage 2 after 60 s shows 180 − 60, which
// is 2:00. Counting up, 250 s lies past alarm 2 at 4:00.
INSTANTIATE_TEST_SUITE_P(
    Runs, RestoreTest,
    ::testing::Values(
        // A count down with 4:00 left 90 s ago shows 2:30 (alarms 1 passed, 2 at 4:00 elapsed not yet).
        RestoreCase{"CountDownAfter150s", 1, {1, 0, 150, false, {}}, "0:2:30", Phase::Alarm1, RunState::Running,
                    "一"},
        RestoreCase{"CountDownBeforeAnyAlarm", 1, {1, 0, 20, false, {}}, "0:4:40", Phase::Start, RunState::Running,
                    ""},
        RestoreCase{"CountDownInTheFinalSeconds", 1, {1, 0, 285, false, {}}, "0:0:15", Phase::FinalSeconds,
                    RunState::Running, "读"},
        RestoreCase{"CountDownInOvertime", 1, {1, 0, 372, false, {}}, "0:1:12", Phase::Overtime, RunState::Running,
                    "超"},
        RestoreCase{"PausedStaysPaused", 1, {1, 0, 150, true, {}}, "0:2:30", Phase::Alarm1, RunState::Paused, "一"},
        RestoreCase{"AdjustedRunKeepsItsLongerTime", 1, {1, 60, 150, false, {}}, "0:3:30", Phase::Alarm1,
                    RunState::Running, "一"},
        RestoreCase{"MessageComesBack", 1, {1, 0, 150, false, QStringLiteral("请结束")}, "0:2:30", Phase::Alarm1,
                    RunState::Running, "请结束"},
        RestoreCase{"OtherStage", 1, {2, 0, 60, false, {}}, "0:2:0", Phase::Start, RunState::Running, ""},
        RestoreCase{"CountUp", 0, {1, 0, 250, false, {}}, "0:4:10", Phase::Alarm2, RunState::Running, "二号"},
        RestoreCase{"CountUpInOvertime", 0, {1, 0, 330, false, {}}, "0:5:30", Phase::Overtime, RunState::Running,
                    "超"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestoreTest, ARestoredRunCountsOnAndEntersItsNextAlarm) {
    writeIni("[TIME]\nTime_H_ST1=0\nTime_M_ST1=5\nTime_S_ST1=0\nT21=1\nTime_M_A21=4\nNote_A21=二号\n");
    applySettings();
    // Restored at 238 s elapsed, alarm 2 at 240 s is reached by the restored tick after two
    // counted seconds, with its note.
    ASSERT_TRUE(engine.restoreRun({1, 0, 238, false, {}}));
    runSeconds(2);
    EXPECT_EQ(st().phase, Phase::Alarm2);
    EXPECT_EQ(view.noteText, QStringLiteral("二号"));
}

TEST_F(RestoreTest, TimeOfDayHasNoRunToRestore) {
    writeIni("[SYSTEM]\njsMode=2\n");
    applySettings();
    // jsMode 2 shows the time of day and has no count to take up, so the restore is refused.
    EXPECT_FALSE(engine.restoreRun({1, 0, 10, false, {}}));
}

} // namespace
