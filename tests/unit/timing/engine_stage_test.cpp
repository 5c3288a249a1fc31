// Stages: the stage menu, choosing a stage and loading it.
#include "engine_fixture.h"

#include <string>

namespace {

class StageTest : public EngineTest {
protected:
    void setUp(int mode, const QString& time) {
        writeIni(QString("[SYSTEM]\njsMode=%1\n[TIME]\n").arg(mode) + time);
        applySettings();
    }
};

const QString kTwoStages = QString::fromUtf8("Name_1=开场\nTime_H_ST1=0\nTime_M_ST1=10\nTime_S_ST1=0\n"
                                             "Name_3=辩论\nTime_H_ST3=0\nTime_M_ST3=3\nTime_S_ST3=30\n"
                                             "T63=1\nTime_M_djs3=0\nTime_S_djs3=20\n");

TEST_F(StageTest, MenuShowsNamedStagesOnly) {
    setUp(1, kTwoStages + "Name_5=   \nName_6=x\n");
    const auto& stages = engine.stages();
    EXPECT_EQ(StageMenuCaption(1, stages[0].name), QString::fromUtf8("1 开场  Ctrl+1"));
    EXPECT_EQ(StageMenuCaption(3, stages[2].name), QString::fromUtf8("3 辩论  Ctrl+3"));
    EXPECT_EQ(StageMenuCaption(6, stages[5].name), "6 x  Ctrl+6");
    for (int g = 1; g <= 8; ++g) {
        const bool named = g == 1 || g == 3 || g == 6;
        EXPECT_EQ(stages[g - 1].offered, named) << g;
        EXPECT_EQ(engine.canSelectStage(g), named) << g;
    }
}

// A paused run keeps its stage: the read-out never shows a time that is not the run's.
TEST_F(StageTest, APausedRunKeepsItsStageAndItsTime) {
    setUp(1, kTwoStages);
    ASSERT_TRUE(engine.selectStage(3));
    start();
    runSeconds(3);
    engine.pauseOrResume();
    const QString shownBefore = view.timeText;
    EXPECT_FALSE(engine.canSelectStage(1));
    EXPECT_FALSE(engine.selectStage(1));
    EXPECT_EQ(engine.snapshot().stage, 3);
    EXPECT_EQ(view.timeText, shownBefore);
    engine.pauseOrResume();
    runSeconds(1);
    EXPECT_EQ(shown(), "0:3:26"); // the run goes on from where it paused, in its own stage
    engine.stop();
    EXPECT_TRUE(engine.selectStage(1)); // after the stop the next stage may be chosen
}

TEST_F(StageTest, UnnamedFirstStageIsStillOffered) {
    setUp(1, "");
    const auto& stages = engine.stages();
    EXPECT_EQ(StageMenuCaption(1, stages[0].name), "1   Ctrl+1");
    EXPECT_TRUE(stages[0].offered);
    EXPECT_EQ(StageMenuCaption(2, stages[1].name), "2   Ctrl+2");
    EXPECT_FALSE(stages[1].offered);
}

TEST_F(StageTest, FirstStageWithoutKeysCountsDownFromFiveHoursFiveMinutes) {
    setUp(1, "");
    EXPECT_EQ(triple(st().targetHours, st().targetMinutes, st().targetSeconds), "5:5:0");
    EXPECT_EQ(st().finalSeconds, 0);
    EXPECT_EQ(view.timeText, "05:05:00");
    EXPECT_EQ(view.defaultStage, 1);
    EXPECT_EQ(view.groupText, "");
}

TEST_F(StageTest, ChoosingAStageLoadsIt) {
    setUp(1, kTwoStages);
    EXPECT_EQ(view.groupText, QString::fromUtf8("开场"));
    engine.selectStage(3);
    EXPECT_EQ(st().stage, 3);
    EXPECT_EQ(triple(st().targetHours, st().targetMinutes, st().targetSeconds), "0:3:30");
    EXPECT_EQ(st().finalSeconds, 20);
    EXPECT_EQ(view.timeText, "00:03:30");
    EXPECT_EQ(view.groupText, QString::fromUtf8("辩论"));
    EXPECT_EQ(view.defaultStage, 3);
}

TEST_F(StageTest, CountUpShowsZeroForAnyStage) {
    setUp(0, kTwoStages);
    engine.selectStage(3);
    EXPECT_EQ(view.timeText, "00:00:00");
}

TEST_F(StageTest, ChoosingTheCurrentStageDoesNotReload) {
    setUp(1, kTwoStages);
    writeIni("[SYSTEM]\njsMode=1\n[TIME]\nTime_M_ST1=20\n");
    engine.selectStage(1);
    EXPECT_EQ(st().targetMinutes, 10);
}

TEST_F(StageTest, ChoiceIgnoredWhileRunning) {
    setUp(1, kTwoStages);
    start();
    engine.selectStage(3);
    EXPECT_EQ(st().stage, 1);
    EXPECT_EQ(st().targetMinutes, 10);
}

TEST_F(StageTest, ChoiceIgnoredInTimeOfDayMode) {
    setUp(2, kTwoStages);
    engine.selectStage(3);
    EXPECT_EQ(st().stage, 1);
}

TEST_F(StageTest, ChoiceWhileStoppedReplacesTheResult) {
    setUp(1, kTwoStages);
    start();
    runSeconds(5);
    engine.stop();
    EXPECT_EQ(view.timeText, "00:00:05");
    engine.selectStage(3);
    EXPECT_EQ(view.timeText, "00:03:30");
    EXPECT_EQ(runState(), RunState::Stopped);
    EXPECT_EQ(view.noteText, QString::fromUtf8("实际用时"));
}

TEST_F(StageTest, ApplyingTheSettingsReturnsToStageOne) {
    setUp(1, kTwoStages);
    engine.selectStage(3);
    applySettings();
    EXPECT_EQ(st().stage, 1);
    EXPECT_EQ(view.defaultStage, 1);
    EXPECT_EQ(st().targetMinutes, 10);
}

struct PadCase {
    const char* name;
    const char* addZero; // nullptr: key absent
    int stdMinutes;
    const char* pad;
};

void PrintTo(const PadCase& c, std::ostream* os) {
    *os << c.name;
}

class ZeroPadTest : public EngineTest, public ::testing::WithParamInterface<PadCase> {};

TEST_P(ZeroPadTest, FollowsAddZeroAndTheMinutes) {
    const PadCase& c = GetParam();
    writeIni(QString("[SYSTEM]\n") + (c.addZero ? QString("AddZero=%1\n").arg(c.addZero) : QString()) +
             QString("[TIME]\nTime_M_ST1=%1\n").arg(c.stdMinutes));
    applySettings();
    EXPECT_EQ(st().zeroPad.toStdString(), c.pad);
}

INSTANTIATE_TEST_SUITE_P(Pads, ZeroPadTest,
                         ::testing::Values(PadCase{"Absent", nullptr, 5, "0"}, PadCase{"Zero", "0", 5, "0"},
                                           PadCase{"Blank", "1", 5, " "}, PadCase{"None", "2", 5, ""},
                                           PadCase{"OtherKeepsThePrevious", "7", 5, "0"},
                                           PadCase{"TenMinutesGiveABlank", "2", 10, " "}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
