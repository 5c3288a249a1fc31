// Phases of a run, second by second: alarms, final seconds and overtime,
// in count up and count down.
#include "engine_fixture.h"

#include <string>
#include <tuple>

namespace {

// Builds the three TIME keys of stage 1's standard time without carrying, so standard(1, 0, 1) is
// an hour and one second, 3601 s.
QString standard(int h, int m, int s) {
    return QString("Time_H_ST1=%1\nTime_M_ST1=%2\nTime_S_ST1=%3\n").arg(h).arg(m).arg(s);
}

// Writes one alarm of stage 1, with its time written even when switched off, so a disabled case
// differs from an enabled one only by the T flag.
QString alarm(int n, int h, int m, int s, bool enabled = true) {
    // Key suffix is the alarm number followed by the stage number: alarm 2 gives "21", so the keys
    // read T21, Time_H_A21 and so on.
    const QString ng = QString::number(n) + "1";
    return QString("T%1=%2\nTime_H_A%1=%3\nTime_M_A%1=%4\nTime_S_A%1=%5\n")
        .arg(ng)
        .arg(enabled ? 1 : 0)
        .arg(h)
        .arg(m)
        .arg(s);
}

// Final seconds are counted back from the end of the standard time: finalSeconds(0, 10) in a
// one-minute run begins at 50 s elapsed, and finalSeconds(1, 0) in three minutes begins at 120 s.
QString finalSeconds(int m, int s, bool enabled = true) {
    return QString("T61=%1\nTime_M_djs1=%2\nTime_S_djs1=%3\n").arg(enabled ? 1 : 0).arg(m).arg(s);
}

// One timeline, checked in both count modes against its own expected log for each.
struct PhaseCase {
    const char* name;
    QString stage; // TIME lines of stage 1
    // How long the run lasts, always past the standard time so that the entry into overtime is
    // seen too.
    int seconds;
    const char* countUp; // phases entered, "code@second"
    const char* countDown;
};

void PrintTo(const PhaseCase& c, std::ostream* os) {
    *os << c.name;
}

class RunTest : public EngineTest {};

// The parameter pairs a case with jsMode 0 (count up) or 1 (count down).
class PhaseTest : public EngineTest, public ::testing::WithParamInterface<std::tuple<PhaseCase, int>> {};

TEST_P(PhaseTest, EntersPhasesAtTheirSeconds) {
    const auto& [c, mode] = GetParam();
    // The file is written and applied before the start, because the engine works from the settings
    // applySettings loaded, not from the file during the run.
    writeIni(QString("[SYSTEM]\njsMode=%1\n[TIME]\n").arg(mode) + c.stage);
    applySettings();
    start();
    runSeconds(c.seconds);
    EXPECT_EQ(phaseLog.toStdString(), mode == 0 ? c.countUp : c.countDown);
}

// Sixty seconds of standard time, the base for most cases.
const QString kMinute = standard(0, 1, 0);

// Eighteen cases times two modes make 36 tests. The modes disagree in two ways only. Counting
// down, final seconds shorter than three seconds are never entered. Counting up, an alarm lying
// beyond the standard time enters overtime again at its own second (70 s). Alarms fire in order,
// and one that is passed without firing blocks all later ones. An alarm at zero, or alarm 2 set
// earlier than alarm 1, therefore also silences alarm 3. An alarm at or after the first final
// second is swallowed by the final seconds.
INSTANTIATE_TEST_SUITE_P(
    Runs, PhaseTest,
    ::testing::Combine(
        ::testing::Values(
            PhaseCase{"NoAlarms", kMinute, 62, "7@60", "7@60"},
            PhaseCase{"AlarmsOneAndThreeNotTwo",
                      kMinute + alarm(1, 0, 0, 10) + alarm(2, 0, 0, 15, false) + alarm(3, 0, 0, 20), 62,
                      "1@10 3@20 7@60", "1@10 3@20 7@60"},
            PhaseCase{"AllFourAlarms",
                      kMinute + alarm(1, 0, 0, 10) + alarm(2, 0, 0, 20) + alarm(3, 0, 0, 30) + alarm(4, 0, 0, 40), 62,
                      "1@10 2@20 3@30 4@40 7@60", "1@10 2@20 3@30 4@40 7@60"},
            PhaseCase{"AlarmFourAlone", kMinute + alarm(4, 0, 0, 10), 62, "4@10 7@60", "4@10 7@60"},
            PhaseCase{"SecondAlarmEarlierThanFirstNeverFires",
                      kMinute + alarm(1, 0, 0, 20) + alarm(2, 0, 0, 10) + alarm(3, 0, 0, 30), 62, "1@20 7@60",
                      "1@20 7@60"},
            PhaseCase{"AlarmAtZeroBlocksTheLaterOnes", kMinute + alarm(1, 0, 0, 0) + alarm(2, 0, 0, 10), 62, "7@60",
                      "7@60"},
            PhaseCase{"AlarmAtTheStandardTimeLosesToOvertime", kMinute + alarm(1, 0, 1, 0), 62, "7@60", "7@60"},
            PhaseCase{"AlarmBeyondTheStandardTime", kMinute + alarm(1, 0, 1, 10) + alarm(2, 0, 1, 20), 90, "7@60 7@70",
                      "7@60"},
            PhaseCase{"AlarmOnTheFirstFinalSecond", kMinute + finalSeconds(0, 10) + alarm(1, 0, 0, 50), 62, "6@50 7@60",
                      "6@50 7@60"},
            PhaseCase{"AlarmInsideFinalSeconds", kMinute + finalSeconds(0, 10) + alarm(1, 0, 0, 55), 62, "6@50 7@60",
                      "6@50 7@60"},
            PhaseCase{"AlarmJustBeforeFinalSeconds", kMinute + finalSeconds(0, 10) + alarm(1, 0, 0, 49), 62,
                      "1@49 6@50 7@60", "1@49 6@50 7@60"},
            PhaseCase{"FinalSecondsOne", kMinute + finalSeconds(0, 1), 62, "6@59 7@60", "7@60"},
            PhaseCase{"FinalSecondsTwo", kMinute + finalSeconds(0, 2), 62, "6@58 7@60", "7@60"},
            PhaseCase{"FinalSecondsThree", kMinute + finalSeconds(0, 3), 62, "6@57 7@60", "6@57 7@60"},
            PhaseCase{"FinalSecondsInMinutes", standard(0, 3, 0) + finalSeconds(1, 0), 182, "6@120 7@180",
                      "6@120 7@180"},
            PhaseCase{"FinalSecondsLongerThanTheRun", kMinute + finalSeconds(2, 0) + alarm(1, 0, 0, 10), 62, "6@1 7@60",
                      "6@1 7@60"},
            PhaseCase{"FinalSecondsSwitchedOff", kMinute + finalSeconds(0, 10, false), 62, "7@60", "7@60"},
            PhaseCase{"CarriesAcrossMinutesAndHours", standard(1, 0, 1) + alarm(1, 0, 59, 59) + alarm(2, 1, 0, 0), 3602,
                      "1@3599 2@3600 7@3601", "1@3599 2@3600 7@3601"}),
        ::testing::Values(0, 1)),
    [](const auto& info) {
        // Names read like "NoAlarms_CountDown", so a failure shows both the case and the mode.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == 0 ? "_CountUp" : "_CountDown");
    });

TEST_F(RunTest, ArmingTheNextAlarmMovesThePhaseAhead) {
    writeIni("[SYSTEM]\njsMode=1\n[TIME]\n" + kMinute + alarm(1, 0, 0, 10) + alarm(3, 0, 0, 20));
    applySettings();
    start();
    // Right after the start the phase field already holds the next armed alarm, not the phase that
    // has been entered; the alarm time triple holds its target of 10 s.
    EXPECT_EQ(st().phase, Phase::Alarm1);
    EXPECT_EQ(triple(st().alarmHours, st().alarmMinutes, st().alarmSeconds), "0:0:10");
    runSeconds(10);
    // Alarm 2 is not set, so passing alarm 1 at 10 s arms alarm 3 directly and keeps alarm 1 as
    // the previous phase.
    EXPECT_EQ(st().phase, Phase::Alarm3);
    EXPECT_EQ(st().previousPhase, Phase::Alarm1);
    runSeconds(10);
    EXPECT_EQ(st().phase, Phase::Alarm3);
    // With no alarm left after alarm 3 at 20 s, the phase stays on it and the armed time is
    // cleared to zero.
    EXPECT_EQ(triple(st().alarmHours, st().alarmMinutes, st().alarmSeconds), "0:0:0");
}

TEST_F(RunTest, FinalSecondsFlashFromTheArmedAlarm) {
    writeIni("[SYSTEM]\njsMode=1\n[TIME]\n" + kMinute + finalSeconds(0, 10) + alarm(3, 0, 0, 55));
    applySettings();
    start();
    // At 50 s the final seconds begin while alarm 3 (at 55 s) is still armed. The flash pairs the
    // final-seconds look with that armed alarm, even though alarm 3 never fires.
    runSeconds(50);
    ASSERT_FALSE(view.flashes.empty());
    EXPECT_EQ(view.flashes.back().first, "6");
    EXPECT_EQ(view.flashes.back().second, "3");
}

TEST_F(RunTest, NotesFollowThePhases) {
    writeIni(QString::fromUtf8("[SYSTEM]\njsMode=1\n[TIME]\n") + kMinute + alarm(2, 0, 0, 10) + finalSeconds(0, 5) +
             QString::fromUtf8("Note_ST1=开讲\nNote_A21=还有五十秒\nNote_D1=最后五秒\nNote_O1=超时了\n"));
    applySettings();
    start();
    EXPECT_EQ(view.noteText, QString::fromUtf8("开讲"));
    // Elapsed totals of 10, 55 and 60 s: alarm 2, the start of the five final seconds, and the end
    // of the standard time.
    runSeconds(10);
    EXPECT_EQ(view.noteText, QString::fromUtf8("还有五十秒"));
    runSeconds(45);
    EXPECT_EQ(view.noteText, QString::fromUtf8("最后五秒"));
    runSeconds(5);
    EXPECT_EQ(view.noteText, QString::fromUtf8("超时了"));
}

// ShowMode=1 keeps the note empty even though alarm 1 has a note of its own. The background still
// changes to the alarm's look.
TEST_F(RunTest, TimeOnlyWindowKeepsItsNoteThroughPhases) {
    writeIni("[SYSTEM]\njsMode=1\nShowMode=1\n[TIME]\n" + kMinute + alarm(1, 0, 0, 10) +
             QString::fromUtf8("Note_ST1=开讲\nNote_A11=报警\n"));
    applySettings();
    start();
    runSeconds(10);
    EXPECT_EQ(view.noteText, "");
    EXPECT_EQ(view.backgrounds.join(","), "1");
}

TEST_F(RunTest, CountDownBorrowsSecondsAndMinutes) {
    // One hour of standard time; one second later the count borrows from both hours and minutes to
    // give 0:59:59.
    writeIni("[SYSTEM]\njsMode=1\n[TIME]\n" + standard(1, 0, 0));
    applySettings();
    start();
    runSeconds(1);
    EXPECT_EQ(shown(), "0:59:59");
}

TEST_F(RunTest, CountDownShowsZeroThenCountsTheOvertime) {
    writeIni(QString::fromUtf8("[SYSTEM]\njsMode=1\n[TIME]\n") + standard(0, 0, 3));
    applySettings();
    start();
    QStringList seen;
    for (int i = 0; i < 5; ++i) {
        runSeconds(1);
        seen << view.timeText;
    }
    // The read-out falls to 00:00:00 at 3 s and then counts the overtime upward from there.
    EXPECT_EQ(seen.join(",").toStdString(), "00:00:02,00:00:01,00:00:00,00:00:01,00:00:02");
    // The overtime note comes back every second, with its default when the stage has none.
    EXPECT_EQ(view.noteText, QString::fromUtf8("超\u3000时："));
}

struct OvertimeCase {
    const char* name;
    int mode;
    // AutoStop=1 in the SYSTEM section; the run then ends itself at the standard time.
    bool autoStop;
    // Placed under NOTELABEL, where Text_AutoStop replaces the default auto-stop text.
    QString notelabel; // lines of NOTELABEL
    QString extra;     // more lines of TIME
    int seconds;
    const char* shown;
    const char* note;
    // Whether the tick and the run should still be going after the given seconds.
    bool running;
};

void PrintTo(const OvertimeCase& c, std::ostream* os) {
    *os << c.name;
}

class OvertimeTest : public EngineTest, public ::testing::WithParamInterface<OvertimeCase> {};

TEST_P(OvertimeTest, EndsAsExpected) {
    const OvertimeCase& c = GetParam();
    writeIni(QString("[SYSTEM]\njsMode=%1\nAutoStop=%2\n[NOTELABEL]\n").arg(c.mode).arg(c.autoStop ? 1 : 0) +
             c.notelabel + "[TIME]\n" + kMinute + c.extra);
    applySettings();
    start();
    runSeconds(c.seconds);
    EXPECT_EQ(shown().toStdString(), c.shown);
    EXPECT_EQ(view.noteText, QString::fromUtf8(c.note));
    EXPECT_EQ(engine.tickRunning(), c.running);
    EXPECT_EQ(view.tick, c.running);
    EXPECT_EQ(runState(), c.running ? RunState::Running : RunState::Stopped);
    // An automatic stop leaves the engine ready for a fresh start: the phase is back to Start,
    // start is enabled and stop is disabled.
    if (!c.running) {
        EXPECT_EQ(st().phase, Phase::Start);
        EXPECT_TRUE(engine.canStart());
        EXPECT_FALSE(engine.canStop());
    }
}

// At exactly 60 s a count down shows zero but no note yet when the stage has none; by 62 s the
// default overtime note appears. Counting up, the read-out keeps the elapsed time (65 s shows
// 0:1:5). AutoStop ends both modes exactly at 60 s.
INSTANTIATE_TEST_SUITE_P(
    Overtime, OvertimeTest,
    ::testing::Values(OvertimeCase{"CountDownAtZero", 1, false, "", "", 60, "0:0:0", "", true},
                      OvertimeCase{"CountDownCountsOn", 1, false, "", "", 62, "0:0:2", "超\u3000时：", true},
                      OvertimeCase{"CountDownStageNote", 1, false, "", QString::fromUtf8("Note_O1=加时\n"), 62, "0:0:2",
                                   "加时", true},
                      OvertimeCase{"CountDownAutoStop", 1, true, "", "", 60, "0:0:0", "时间到", false},
                      OvertimeCase{"CountDownAutoStopOwnText", 1, true, QString::fromUtf8("Text_AutoStop=到点\n"), "",
                                   60, "0:0:0", "到点", false},
                      OvertimeCase{"CountUpCountsOn", 0, false, "", "", 65, "0:1:5", "", true},
                      OvertimeCase{"CountUpAutoStop", 0, true, "", "", 60, "0:1:0", "时间到", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunTest, AutoStopInTheTimeOnlyWindowStillWritesTheNote) {
    // The time-only window keeps notes empty through the phases, yet the auto-stop text is written
    // all the same.
    writeIni("[SYSTEM]\njsMode=1\nAutoStop=1\nShowMode=1\n[TIME]\n" + kMinute);
    applySettings();
    start();
    runSeconds(60);
    EXPECT_EQ(view.noteText, QString::fromUtf8("时间到"));
}

TEST_F(RunTest, CountUpWithoutStandardTimeNeverReachesOvertime) {
    // A zero standard time counting up has no end to reach. Two hundred seconds give no phase
    // entry and show 0:3:20.
    writeIni("[SYSTEM]\njsMode=0\n[TIME]\n" + standard(0, 0, 0));
    applySettings();
    start();
    runSeconds(200);
    EXPECT_EQ(phaseLog, "");
    EXPECT_EQ(shown(), "0:3:20");
}

} // namespace
