// Which sound the run plays or stops at each event.
#include "engine_fixture.h"
#include "sounds_folder.h"
#include "text_helpers.h"

#include <string>

namespace {

class SoundTest : public EngineTest {
protected:
    // Count down from one minute with alarm 1 at 10 s, final seconds from 57 s
    // and a sound file in every slot.
    void setUpRun(bool autoStop = false, const QString& sounds = QString()) {
        for (const char* slot : {"0", "1", "6", "7"})
            makeFile(QString("s%1.wav").arg(slot));
        const QString soundLines =
            sounds.isNull() ? QString("SF0=%1s0.wav\nSF1=%1s1.wav\nSF6=%1s6.wav\nSF7=%1s7.wav\n").arg(appDir())
                            : sounds;
        writeIni(QString("[SYSTEM]\njsMode=1\nAutoStop=%1\n[SOUND]\n").arg(autoStop ? 1 : 0) + soundLines +
                 "[TIME]\nTime_H_ST1=0\nTime_M_ST1=1\nTime_S_ST1=0\n"
                 "T11=1\nTime_S_A11=10\nT61=1\nTime_S_djs1=3\n");
        applySettings();
    }
    QString played(const char* name) const { return "play " + appDir() + name; }
    QString log() const {
        QString text = player.log.join(",");
        return text.replace(appDir(), "");
    }
};

TEST_F(SoundTest, EachPhasePlaysItsSlot) {
    setUpRun();
    start();
    EXPECT_EQ(log(), "play s0.wav");
    runSeconds(10);
    EXPECT_EQ(log(), "play s0.wav,play s1.wav");
    player.log.clear();
    runSeconds(50);
    // Final seconds: the sound on entering and again on each following second, then overtime.
    EXPECT_EQ(log(), "play s6.wav,play s6.wav,play s6.wav,play s7.wav");
    player.log.clear();
    runSeconds(3);
    EXPECT_EQ(log(), "");
}

TEST_F(SoundTest, EveryAlarmPlaysItsOwnSlot) {
    QString lines = "[SYSTEM]\njsMode=0\n[SOUND]\n";
    QString alarms;
    for (int n = 1; n <= 4; ++n) {
        lines += QString("SF%1=%2\n").arg(n).arg(makeFile(QString("a%1.wav").arg(n)));
        alarms += QString("T%1=1\nTime_S_A%1=%2\n").arg(QString::number(n) + "1").arg(n * 10);
    }
    writeIni(lines + "[TIME]\nTime_H_ST1=0\nTime_M_ST1=1\nTime_S_ST1=0\n" + alarms);
    applySettings();
    start();
    runSeconds(45);
    EXPECT_EQ(log(), "play a1.wav,play a2.wav,play a3.wav,play a4.wav");
}

TEST_F(SoundTest, PauseStopsAndResumePlaysNothing) {
    setUpRun();
    start();
    player.log.clear();
    engine.pauseOrResume();
    EXPECT_EQ(log(), "stop");
    engine.pauseOrResume();
    EXPECT_EQ(log(), "stop");
}

TEST_F(SoundTest, UserStopInOvertimeStopsTheSound) {
    setUpRun();
    start();
    runSeconds(62);
    player.log.clear();
    engine.stop();
    EXPECT_EQ(log(), "stop");
}

TEST_F(SoundTest, AutomaticStopLeavesTheOvertimeSoundPlaying) {
    setUpRun(true);
    start();
    player.log.clear();
    runSeconds(60);
    EXPECT_EQ(log(), "play s1.wav,play s6.wav,play s6.wav,play s6.wav,play s7.wav");
    EXPECT_FALSE(engine.tickRunning());
}

TEST_F(SoundTest, MuteIsConsultedAtEveryPlay) {
    setUpRun();
    engine.setMuted(true);
    start();
    runSeconds(10);
    EXPECT_EQ(log(), "");
    engine.setMuted(false);
    runSeconds(47);
    EXPECT_EQ(log(), "play s6.wav");
    engine.setMuted(true);
    engine.pauseOrResume(); // stopping is not muted
    EXPECT_EQ(log(), "play s6.wav,stop");
}

TEST_F(SoundTest, MissingOrEmptySlotPlaysNothing) {
    setUpRun(false, "SF0=\nSF1=" + appDir() + "gone.wav\n");
    start();
    runSeconds(10);
    EXPECT_EQ(log(), "");
    EXPECT_TRUE(engine.tickRunning());
}

TEST_F(SoundTest, DirectoryIsNotASoundFile) {
    setUpRun(false, "SF0=" + appDir() + "\n");
    start();
    EXPECT_EQ(log(), "");
}

TEST_F(SoundTest, BareNameIsLookedUpInTheProgramDirectory) {
    setUpRun(false, "SF0=s0.wav\nSF1=s1.wav\n");
    start();
    runSeconds(10);
    EXPECT_EQ(player.log.join(","), played("s0.wav") + "," + played("s1.wav"));
}

// The sounds that come with the program are found by their bare names, after
// files of the same name beside the settings file.
TEST_F(SoundTest, BareNameFindsTheProgramsOwnSounds) {
    setUpRun(false, "SF0=start-tone.ogg\nSF1=warning-chime.ogg\n");
    makeFile("warning-chime.ogg");
    start();
    runSeconds(10);
    EXPECT_EQ(player.log.join(","),
              "play " + SoundsFolder(GetAppDir()) + "start-tone.ogg," + played("warning-chime.ogg"));
}

TEST_F(SoundTest, PlayFailureDoesNotDisturbTheRun) {
    setUpRun();
    player.throwOnPlay = true;
    start();
    EXPECT_TRUE(engine.tickRunning());
    runSeconds(10);
    EXPECT_EQ(st().phase, Phase::Alarm1); // alarm 1 fired, nothing else armed
    EXPECT_EQ(view.backgrounds.join(","), "1");
    player.throwOnPlay = false;
    player.playSucceeds = false;
    runSeconds(47);
    EXPECT_EQ(view.backgrounds.join(","), "1,6");
}

} // namespace
