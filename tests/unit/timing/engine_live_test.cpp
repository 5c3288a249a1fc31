// Live adjustment of a run (more or less time while it runs or pauses) and
// messages to the speaker on the note line.
#include "engine_fixture.h"

#include <QSignalSpy>

#include <tuple>

namespace {

// A minute with alarm 1 at 10 s, alarm 2 at 40 s and the final seconds from
// 10 s before the end, each phase with a sound file of its own.
const char* kStage = "Time_H_ST1=0\nTime_M_ST1=1\nTime_S_ST1=0\n"
                     "T11=1\nTime_S_A11=10\nT21=1\nTime_S_A21=40\n"
                     "T61=1\nTime_S_djs1=10\n"
                     "Note_ST1=开始了\nNote_A11=提醒一\nNote_A21=提醒二\nNote_D1=读秒\nNote_O1=超时了\n";

class LiveTest : public EngineTest {
protected:
    void setUp(int mode, const QString& extraSystem = {}) {
        for (const char* slot : {"0", "1", "2", "6", "7"})
            makeFile(QString("s%1.wav").arg(slot));
        writeIni(QString("[SYSTEM]\njsMode=%1\n%2[TIME]\n%3[Sound]\nSF0=s0.wav\nSF1=s1.wav\nSF2=s2.wav\n"
                         "SF6=s6.wav\nSF7=s7.wav\n")
                     .arg(mode)
                     .arg(extraSystem, QString::fromUtf8(kStage)));
        applySettings();
        start();
    }
    QString look() const { return view.backgrounds.isEmpty() ? "0" : view.backgrounds.last(); }
};

struct AdjustCase {
    const char* name;
    int mode;           // 0 count up, 1 count down
    int before;         // seconds run before the adjustment
    bool paused;        // adjusted while paused (and continued after)
    int seconds;        // the adjustment
    const char* shown;  // h:m:s right after it
    const char* look;   // the phase look right after it
    const char* sounds; // played by the adjustment itself
    const char* later;  // phases the ticks enter afterwards, "code@second"
};

void PrintTo(const AdjustCase& c, std::ostream* os) {
    *os << c.name;
}

class AdjustTest : public LiveTest, public ::testing::WithParamInterface<AdjustCase> {};

TEST_P(AdjustTest, MovesTheRunAsIfTheStandardTimeDiffered) {
    const AdjustCase& c = GetParam();
    setUp(c.mode);
    runSeconds(c.before);
    if (c.paused) {
        ASSERT_TRUE(engine.pauseOrResume());
    }
    sounds();
    phaseLog.clear();

    ASSERT_TRUE(engine.adjust(c.seconds));
    EXPECT_EQ(shown(), c.shown);
    EXPECT_EQ(look(), c.look);
    EXPECT_EQ(sounds(), c.sounds);
    EXPECT_EQ(runState(), c.paused ? RunState::Paused : RunState::Running);

    if (c.paused) {
        ASSERT_TRUE(engine.pauseOrResume());
    }
    runSeconds(130 - c.before);
    EXPECT_EQ(phaseLog, c.later);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdjustTest,
    ::testing::Values(
        // Count down: the alarms keep their distance to the end (50 s and 20 s left).
        AdjustCase{"DownMoreBeforeTheAlarms", 1, 5, false, 60, "0:1:55", "0", "", "1@70 2@100 6@110 7@120"},
        AdjustCase{"DownLessBeforeTheAlarms", 1, 5, false, -20, "0:0:35", "1", "1", "2@20 6@30 7@40"},
        AdjustCase{"DownLessAcrossAnAlarmIntoFinalSeconds", 1, 15, false, -40, "0:0:5", "6", "6", "7@20"},
        AdjustCase{"DownBelowZeroEntersOvertime", 1, 15, false, -50, "0:0:5", "7", "7", ""},
        AdjustCase{"DownToExactlyZeroIsOvertime", 1, 15, false, -45, "0:0:0", "7", "7", ""},
        AdjustCase{"DownOutOfFinalSecondsBackToTheAlarm", 1, 52, false, 20, "0:0:28", "1", "", "2@60 6@70 7@80"},
        AdjustCase{"DownOutOfOvertimeBeforeZero", 1, 65, false, 30, "0:0:25", "1", "", "2@70 6@80 7@90"},
        AdjustCase{"DownInOvertimeAddingLessStaysOver", 1, 65, false, 3, "0:0:2", "7", "", ""},
        AdjustCase{"DownInOvertimeAddingAllOfItStaysAtZero", 1, 65, false, 5, "0:0:0", "7", "", ""},
        AdjustCase{"DownInOvertimeTakingMore", 1, 65, false, -10, "0:0:15", "7", "", ""},
        AdjustCase{"DownPausedIntoOvertimeIsSilent", 1, 15, true, -50, "0:0:5", "7", "", ""},
        AdjustCase{"DownPausedOutOfOvertime", 1, 65, true, 30, "0:0:25", "1", "", "2@70 6@80 7@90"},
        AdjustCase{"DownNoMoreThanTheWholeStandardTime", 1, 5, false, -1000, "0:0:5", "7", "7", ""},
        // Count up: the read-out is the elapsed time and stays; the end moves.
        AdjustCase{"UpMoreBeforeTheAlarms", 0, 5, false, 60, "0:0:5", "0", "", "1@10 2@40 6@110 7@120"},
        AdjustCase{"UpLessAcrossAnAlarm", 0, 5, false, -20, "0:0:5", "0", "", "1@10 6@30 7@40"},
        // Counting up, an alarm point after the end re-enters overtime, as with a shorter standard time.
        AdjustCase{"UpLessIntoOvertime", 0, 15, false, -50, "0:0:15", "7", "7", "7@40"},
        AdjustCase{"UpOutOfOvertime", 0, 65, false, 60, "0:1:5", "2", "", "6@110 7@120"},
        AdjustCase{"UpPausedIntoFinalSeconds", 0, 45, true, -10, "0:0:45", "6", "", "7@50"}));

TEST_F(LiveTest, OnlyARunningOrPausedRunCanBeAdjusted) {
    setUp(1);
    engine.stop();
    EXPECT_FALSE(engine.canAdjust());
    EXPECT_FALSE(engine.adjust(60));
    EXPECT_EQ(shown(), "0:0:0") << "the stop shows the time used";
    engine.start(); // reset
    EXPECT_EQ(runState(), RunState::Ready);
    EXPECT_FALSE(engine.adjust(60));
    EXPECT_EQ(shown(), "0:1:0");
    start();
    EXPECT_TRUE(engine.canAdjust());
}

TEST_F(LiveTest, StopShowsTheTimeUsedAndResetRestoresTheStandardTime) {
    setUp(1);
    runSeconds(5);
    ASSERT_TRUE(engine.adjust(60));
    ASSERT_TRUE(engine.adjust(-30));
    engine.stop();
    EXPECT_EQ(shown(), "0:0:5");
    EXPECT_EQ(view.noteText, "实际用时");
    engine.start(); // reset
    EXPECT_EQ(shown(), "0:1:0");
    start();
    runSeconds(1);
    EXPECT_EQ(shown(), "0:0:59");
}

TEST_F(LiveTest, AnAutomaticStopHappensAsTheTickWouldDoIt) {
    setUp(1, "AutoStop=1\n");
    runSeconds(5);
    ASSERT_TRUE(engine.adjust(-60));
    EXPECT_EQ(runState(), RunState::Stopped);
    EXPECT_EQ(view.noteText, "时间到");
}

TEST_F(LiveTest, TheReadOutAndNoteFollowAtOnce) {
    setUp(1);
    runSeconds(52); // final seconds
    EXPECT_EQ(view.noteText, "读秒");
    ASSERT_TRUE(engine.adjust(10));
    EXPECT_EQ(view.noteText, "提醒二");
    EXPECT_EQ(view.timeText, engine.snapshot().readOut);
    EXPECT_EQ(engine.snapshot().phase, Phase::Alarm2);
}

TEST_F(LiveTest, AMessageReplacesTheNoteUntilCleared) {
    setUp(1);
    EXPECT_EQ(view.noteText, "开始了");
    QSignalSpy messages(&engine, &TimerEngine::messageChanged);
    ASSERT_TRUE(engine.message("请加快"));
    EXPECT_EQ(view.noteText, "请加快");
    EXPECT_EQ(engine.snapshot().message, "请加快");
    EXPECT_EQ(messages.count(), 1);
    runSeconds(12); // alarm 1 comes while the message shows
    EXPECT_EQ(view.noteText, "请加快");
    EXPECT_EQ(engine.snapshot().phase, Phase::Alarm1);
    ASSERT_TRUE(engine.message(""));
    EXPECT_EQ(view.noteText, "提醒一") << "the phase's note as it would have been";
    EXPECT_EQ(engine.snapshot().message, "");
}

TEST_F(LiveTest, AMessageSurvivesPauseAndStopAndResetClearsIt) {
    setUp(1);
    runSeconds(3);
    ASSERT_TRUE(engine.message("请加快"));
    engine.pauseOrResume();
    EXPECT_EQ(view.noteText, "请加快");
    engine.pauseOrResume();
    engine.stop();
    EXPECT_EQ(view.noteText, "请加快");
    EXPECT_EQ(engine.snapshot().message, "请加快");
    engine.start(); // reset
    EXPECT_EQ(engine.snapshot().message, "");
    EXPECT_EQ(view.noteText, "");
}

TEST_F(LiveTest, AMessageIsCutAtFiveHundredCharacters) {
    setUp(1);
    ASSERT_TRUE(engine.message(QString(600, QChar(u'字'))));
    EXPECT_EQ(engine.snapshot().message.size(), 500);
    // An emoji across the cut is left out whole, never halved.
    ASSERT_TRUE(engine.message(QString(499, QChar(u'a')) + QString::fromUtf8("😀")));
    EXPECT_EQ(engine.snapshot().message, QString(499, QChar(u'a')));
}

TEST_F(LiveTest, AMessageCanBeSetBeforeAndAfterARun) {
    writeIni("[SYSTEM]\njsMode=1\n");
    applySettings();
    EXPECT_TRUE(engine.message("稍等"));
    EXPECT_EQ(view.noteText, "稍等");
    start();
    EXPECT_EQ(view.noteText, "稍等") << "a start enters the start phase, the message stays";
}

} // namespace

TEST_F(LiveTest, AnAdjustmentTellsHowMuchTheStandardTimeMoved) {
    setUp(1);
    runSeconds(20);
    QSignalSpy adjusted(&engine, &TimerEngine::adjusted);
    ASSERT_TRUE(engine.adjust(30));
    ASSERT_TRUE(engine.adjust(0)); // no change, nothing told
    ASSERT_TRUE(engine.adjust(-500)); // the standard time stops at zero: 1:30 shrank by 1:30
    ASSERT_EQ(adjusted.count(), 2);
    EXPECT_EQ(adjusted[0][0].toInt(), 30);
    EXPECT_EQ(adjusted[1][0].toInt(), -90);
    EXPECT_EQ(engine.snapshot().phase, Phase::Overtime);
}
