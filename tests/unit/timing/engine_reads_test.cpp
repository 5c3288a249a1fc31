// A run takes its settings from memory: ticks, phase changes, sounds, notes
// and stops look nothing up in the settings file.
#include "engine_fixture.h"

namespace {

class EngineReadsTest : public EngineTest {};

TEST_F(EngineReadsTest, ARunThroughEveryPhaseReadsNothingFromTheFile) {
    writeIni("[SYSTEM]\njsMode=1\nAutoStop=0\n"
             "[TIME]\nTime_H_ST1=0\nTime_M_ST1=0\nTime_S_ST1=12\n"
             "T11=1\nTime_S_A11=2\nNote_A11=一\nT21=1\nTime_S_A21=4\nT61=1\nTime_S_djs1=5\nNote_O1=超\n"
             "[Sound]\nSF1=a.wav\nSF6=b.wav\nSF7=c.wav\n");
    makeFile("a.wav");
    applySettings();
    const quint64 before = ini.lookups();

    start();
    runSeconds(16); // alarms 1 and 2, the final seconds, overtime
    engine.adjust(-60);
    engine.adjust(120); // back before the alarms
    engine.pauseOrResume();
    engine.pauseOrResume();
    engine.message(QStringLiteral("请结束"));
    runSeconds(2);
    engine.stop();
    engine.start(); // reset

    EXPECT_EQ(phaseLog.count('@'), 4) << phaseLog.toStdString(); // the run did pass its phases
    EXPECT_EQ(ini.lookups(), before);
}

TEST_F(EngineReadsTest, ChoosingAStageReadsNothingFromTheFile) {
    writeIni("[TIME]\nName_2=二\nTime_M_ST2=3\n");
    applySettings();
    const quint64 before = ini.lookups();
    ASSERT_TRUE(engine.selectStage(2));
    EXPECT_EQ(st().targetMinutes, 3);
    EXPECT_EQ(ini.lookups(), before);
}

} // namespace
