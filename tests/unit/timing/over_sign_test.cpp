// The overtime mark before the digits (TIMELABEL/OverSign).
#include "engine_fixture.h"

namespace {

class OverSignTest : public EngineTest {
protected:
    void setUp(int mode, const QString& sign, int showType = 0) {
        QString text = QString("[SYSTEM]\njsMode=%1\nShowType=%2\n").arg(mode).arg(showType);
        if (!sign.isNull())
            text += "[TIMELABEL]\nOverSign=" + sign + "\n";
        writeIni(text + "[TIME]\nTime_H_ST1=0\nTime_M_ST1=1\nTime_S_ST1=0\n");
        applySettings();
    }
};

TEST_F(OverSignTest, CountDownOvertimeIsMarkedUntilTheReset) {
    setUp(1, "+");
    start();
    runSeconds(59);
    EXPECT_EQ(view.timeText, "00:00:01");
    runSeconds(1); // zero is the first second of overtime
    EXPECT_EQ(st().phase, Phase::Overtime);
    EXPECT_EQ(view.timeText, "+00:00:00");
    runSeconds(2);
    EXPECT_EQ(view.timeText, "+00:00:02");
    tick(); // the blinking separator keeps the mark
    EXPECT_EQ(view.timeText, "+00 00 02");
    engine.pauseOrResume();
    EXPECT_EQ(view.timeText, "+00:00:02");
    engine.pauseOrResume();
    engine.stop(); // the stopped read-out still shows the overtime as overtime
    EXPECT_EQ(view.timeText, "+00:00:02");
    engine.start(); // reset
    EXPECT_EQ(view.timeText, "00:01:00");
}

TEST_F(OverSignTest, CountUpOvertimeAndOtherLayoutsAreMarkedToo) {
    setUp(0, "-", 3);
    start();
    runSeconds(61);
    EXPECT_EQ(st().phase, Phase::Overtime);
    EXPECT_EQ(view.timeText, "-61");
}

TEST_F(OverSignTest, NoMarkWithoutTheKeyOrWithAnEmptyOne) {
    for (const QString& sign : {QString(), QString("")}) {
        setUp(1, sign);
        start();
        runSeconds(62);
        EXPECT_EQ(st().phase, Phase::Overtime);
        EXPECT_EQ(view.timeText, "00:00:02");
        engine.stop();
        engine.start();
    }
}

} // namespace
