// More or less time against the alarms: an adjustment that carries the run
// over a phase's moment enters the phase it lands in at once, with its look,
// note and sound; a phase's sound plays at most once in a run, whichever way
// the run reached the phase.
#include "engine_fixture.h"

#include <string>
#include <vector>

namespace {

// Three minutes; alarm 1 at 1:00 elapsed (two minutes left), alarm 2 at 2:00
// (one minute left), final seconds from 10 s before the end. Every phase has
// a note, a sound and a time colour of its own (colour = 100 + code).
const char* kSetUp = "[TIME]\nTime_H_ST1=0\nTime_M_ST1=3\nTime_S_ST1=0\n"
                     "T11=1\nTime_M_A11=1\nT21=1\nTime_M_A21=2\nT61=1\nTime_S_djs1=10\n"
                     "Note_ST1=开始\nNote_A11=还有两分钟\nNote_A21=还有一分钟\nNote_D1=读秒\nNote_O1=超时\n"
                     "[Sound]\nSF0=s0.wav\nSF1=s1.wav\nSF2=s2.wav\nSF6=s6.wav\nSF7=s7.wav\n"
                     "[TIMELABEL]\nTLC0=100\nTLC1=101\nTLC2=102\nTLC6=106\nTLC7=107\n";

struct AlarmJumpCase {
    const char* name;
    int mode;               // 0 count up, 1 count down
    int before;             // seconds run first
    std::vector<int> steps; // the adjustments, one after the other
    Phase phase;            // the phase entered after the last one
    const char* note;       // and the note line
    const char* sounds;     // the sounds all the adjustments played, as slot digits
    int after;              // seconds run on afterwards
    const char* later;      // the phases those seconds enter, "code@second since the adjustments"
    const char* laterSounds; // and the sounds they play (the final seconds sound each second)
};

void PrintTo(const AlarmJumpCase& c, std::ostream* os) {
    *os << c.name;
}

class AlarmJumpTest : public EngineTest, public ::testing::WithParamInterface<AlarmJumpCase> {};

TEST_P(AlarmJumpTest, EntersThePhaseItLandsInAndPlaysEachSoundOnce) {
    const AlarmJumpCase& c = GetParam();
    for (const char* slot : {"0", "1", "2", "6", "7"})
        makeFile(QString("s%1.wav").arg(slot));
    writeIni(QString("[SYSTEM]\njsMode=%1\n").arg(c.mode) + QString::fromUtf8(kSetUp));
    applySettings();
    start();
    for (int k = 0; k < c.before; ++k) { // not logged: the log counts the seconds after the adjustments
        tick();
        tick();
    }
    sounds();

    for (int seconds : c.steps)
        ASSERT_TRUE(engine.adjust(seconds));
    const RunSnapshot snap = engine.snapshot();
    EXPECT_EQ(snap.phase, c.phase);
    EXPECT_EQ(snap.look, c.phase) << "the look of the phase landed in";
    EXPECT_EQ(snap.timeColor, 100 + int(c.phase));
    EXPECT_EQ(view.noteText.toStdString(), c.note);
    EXPECT_EQ(sounds().toStdString(), c.sounds);

    runSeconds(c.after);
    EXPECT_EQ(phaseLog.toStdString(), c.later);
    EXPECT_EQ(sounds().toStdString(), c.laterSounds);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AlarmJumpTest,
    ::testing::Values(
        // Counting down the alarms keep their distance to the end: 2:00 and 1:00 left.
        AlarmJumpCase{"DownOverOneAlarm", 1, 30, {-60}, Phase::Alarm1, "还有两分钟", "1", 40, "2@30", "2"},
        AlarmJumpCase{"DownOverTwoAlarms", 1, 30, {-100}, Phase::Alarm2, "还有一分钟", "2", 52, "6@40 7@50",
                      "6 6 6 6 6 6 6 6 6 6 7"},
        AlarmJumpCase{"DownIntoFinalSeconds", 1, 30, {-145}, Phase::FinalSeconds, "读秒", "6", 6, "7@5",
                      "6 6 6 6 7"},
        AlarmJumpCase{"DownIntoOvertime", 1, 30, {-160}, Phase::Overtime, "超时", "7", 3, "", ""},
        AlarmJumpCase{"DownOneMinuteAtATime", 1, 30, {-60, -60}, Phase::Alarm2, "还有一分钟", "1 2", 0, "", ""},
        // Back before both alarms: alarm 1, jumped over, is heard when it comes; alarm 2 is seen, not heard again.
        AlarmJumpCase{"DownOverTwoAndBackAgain", 1, 30, {-100, 100}, Phase::Start, "开始", "2", 95, "1@30 2@90",
                      "1"},
        // Out of overtime into alarm 2, never reached before: heard now; overtime comes again in silence.
        AlarmJumpCase{"DownBackOutOfOvertime", 1, 30, {-160, 40}, Phase::Alarm2, "还有一分钟", "7 2", 45,
                      "6@20 7@30", "6 6 6 6 6 6 6 6 6 6"},
        // Back out of the final seconds: entering them again is silent, their seconds still sound.
        AlarmJumpCase{"DownBackOutOfFinalSeconds", 1, 172, {30}, Phase::Alarm2, "还有一分钟", "", 40, "6@28 7@38",
                      "6 6 6 6 6 6 6 6 6 7"},
        AlarmJumpCase{"DownMoreTimeMovesTheAlarmsWithTheEnd", 1, 30, {60}, Phase::Start, "开始", "", 151,
                      "1@90 2@150", "1 2"},
        // Counting up the alarms stay at their elapsed times and the end moves.
        AlarmJumpCase{"UpEndMovedOntoAnAlarm", 0, 30, {-60}, Phase::Start, "开始", "", 95, "1@30 6@80 7@90",
                      "1 6 6 6 6 6 6 6 6 6 6 7"},
        AlarmJumpCase{"UpIntoFinalSeconds", 0, 100, {-75}, Phase::FinalSeconds, "读秒", "6", 25, "7@5 7@20",
                      "6 6 6 6 7"},
        AlarmJumpCase{"UpIntoOvertime", 0, 100, {-90}, Phase::Overtime, "超时", "7", 25, "7@20", ""},
        AlarmJumpCase{"UpBackOutOfOvertime", 0, 100, {-90, 90}, Phase::Alarm1, "还有两分钟", "7", 85,
                      "2@20 6@70 7@80", "2 6 6 6 6 6 6 6 6 6 6"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
