// What a front end hears of a run: the engine's signals and its snapshot,
// with nothing but the public commands and the tick driving it.
#include "engine_fixture.h"

#include <QSignalSpy>

namespace {

class SignalTest : public EngineTest {
protected:
    template <class T> static QList<T> values(const QSignalSpy& spy, int arg = 0) {
        QList<T> out;
        for (const QList<QVariant>& call : spy)
            out << call.at(arg).value<T>();
        return out;
    }
};

TEST_F(SignalTest, StateChangesFollowTheCommands) {
    writeIni("[SYSTEM]\njsMode=1\n[TIME]\nTime_M_ST1=1\n");
    applySettings();
    QSignalSpy states(&engine, &TimerEngine::runStateChanged);
    QSignalSpy ticks(&engine, &TimerEngine::tickEnabledChanged);
    EXPECT_TRUE(engine.start());
    EXPECT_TRUE(engine.pauseOrResume());
    EXPECT_TRUE(engine.pauseOrResume());
    EXPECT_TRUE(engine.stop());
    EXPECT_TRUE(engine.start()); // reset
    EXPECT_EQ(values<RunState>(states), (QList<RunState>{RunState::Running, RunState::Paused, RunState::Running,
                                                         RunState::Stopped, RunState::Ready}));
    EXPECT_EQ(values<bool>(ticks), (QList<bool>{true, false, true, false}));
}

TEST_F(SignalTest, ApplyingTimeOfDayModeEntersTheClockState) {
    writeIni("[SYSTEM]\njsMode=2\n");
    QSignalSpy states(&engine, &TimerEngine::runStateChanged);
    applySettings();
    EXPECT_EQ(values<RunState>(states), QList<RunState>{RunState::Clock});
    writeIni("[SYSTEM]\njsMode=0\n");
    applySettings();
    EXPECT_EQ(values<RunState>(states), (QList<RunState>{RunState::Clock, RunState::Ready}));
}

TEST_F(SignalTest, RefusedCommandsSignalNothing) {
    writeIni("[SYSTEM]\njsMode=1\n[TIME]\nTime_M_ST1=1\n");
    applySettings();
    QSignalSpy states(&engine, &TimerEngine::runStateChanged);
    QSignalSpy text(&engine, &TimerEngine::readOutChanged);
    QSignalSpy notes(&engine, &TimerEngine::noteChanged);
    EXPECT_FALSE(engine.pauseOrResume());
    EXPECT_FALSE(engine.stop());
    EXPECT_FALSE(engine.selectStage(4));
    EXPECT_EQ(states.count() + text.count() + notes.count(), 0);
}

TEST_F(SignalTest, StageChoiceTellsNumberAndName) {
    writeIni(QString::fromUtf8("[SYSTEM]\njsMode=1\n[TIME]\nName_1=开场\nName_4=总结\nTime_H_ST4=0\nTime_M_ST4=2\n"));
    QSignalSpy stages(&engine, &TimerEngine::stageChanged);
    QSignalSpy menu(&engine, &TimerEngine::stagesChanged);
    applySettings();
    EXPECT_TRUE(engine.selectStage(4));
    ASSERT_EQ(stages.count(), 2);
    EXPECT_EQ(stages.at(0).at(0).toInt(), 1);
    EXPECT_EQ(stages.at(0).at(1).toString(), QString::fromUtf8("开场"));
    EXPECT_EQ(stages.at(1).at(0).toInt(), 4);
    EXPECT_EQ(stages.at(1).at(1).toString(), QString::fromUtf8("总结"));
    EXPECT_EQ(menu.count(), 1);
    const RunSnapshot snap = engine.snapshot();
    EXPECT_EQ(snap.stage, 4);
    EXPECT_EQ(snap.stageName, QString::fromUtf8("总结"));
    EXPECT_EQ(snap.readOut, "00:02:00");
}

TEST_F(SignalTest, MinimisedTitleIsSignalled) {
    writeIni("[SYSTEM]\njsMode=1\n[TIME]\nTime_H_ST1=0\nTime_M_ST1=3\n");
    applySettings();
    QSignalSpy titles(&engine, &TimerEngine::titleChanged);
    engine.setMinimized(true);
    engine.setMinimized(false);
    EXPECT_EQ(values<QString>(titles), (QStringList{"00:03:00", "Horavox"}));
}

// A whole count-down of twelve seconds driven by the commands and the tick alone:
// alarm 1 at 4 s, final seconds from 3 s before the end, overtime, then a stop and a reset.
TEST_F(SignalTest, WholeRunThroughTheCommandsAlone) {
    writeIni(QString::fromUtf8(
        "[SYSTEM]\njsMode=1\nShowType=1\n[TIME]\nName_1=演讲\nTime_H_ST1=0\nTime_M_ST1=0\nTime_S_ST1=12\n"
        "T11=1\nTime_S_A11=4\nT61=1\nTime_S_djs1=3\n"
        "Note_ST1=开始了\nNote_A11=过半\nNote_D1=读秒\nNote_O1=超时\n"));
    applySettings();
    const RunSnapshot ready = engine.snapshot();
    EXPECT_EQ(ready.state, RunState::Ready);
    EXPECT_EQ(ready.mode, TimerMode::CountDown);
    EXPECT_EQ(ready.readOut, "00:12");
    EXPECT_EQ(ready.stageName, QString::fromUtf8("演讲"));

    QSignalSpy texts(&engine, &TimerEngine::readOutChanged);
    QSignalSpy phases(&engine, &TimerEngine::phaseEntered);
    QSignalSpy looks(&engine, &TimerEngine::lookChanged);
    QSignalSpy notes(&engine, &TimerEngine::noteChanged);
    ASSERT_TRUE(engine.start());
    // The tick as the front end runs it: every 500 ms while it is on.
    for (int i = 0; i < 2 * 14; ++i) {
        clock.advanceMs(500);
        if (engine.tickRunning())
            engine.tick();
    }
    ASSERT_TRUE(engine.stop());
    const RunSnapshot stopped = engine.snapshot();
    ASSERT_TRUE(engine.start()); // reset

    QStringList seconds; // the texts with the separator shown
    for (const QString& t : values<QString>(texts))
        if (t.contains(':'))
            seconds << t;
    EXPECT_EQ(seconds.join(","), "00:11,00:10,00:09,00:08,00:07,00:06,00:05,00:04,00:03,00:02,00:01,00:00,"
                                 "00:01,00:02,00:12");
    EXPECT_EQ(values<Phase>(phases), (QList<Phase>{Phase::Start, Phase::Alarm1, Phase::FinalSeconds, Phase::Overtime}));
    EXPECT_EQ(values<Phase>(phases, 1).at(3), Phase::FinalSeconds); // overtime comes from the final seconds
    EXPECT_EQ(values<Phase>(looks), (QList<Phase>{Phase::Alarm1, Phase::FinalSeconds, Phase::Overtime, Phase::Start}));
    const QStringList noteTexts = values<QString>(notes);
    EXPECT_EQ(noteTexts.mid(0, 4), (QStringList{QString::fromUtf8("开始了"), QString::fromUtf8("过半"),
                                                QString::fromUtf8("读秒"), QString::fromUtf8("超时")}));
    EXPECT_EQ(noteTexts.mid(noteTexts.size() - 2),
              (QStringList{QString::fromUtf8("超\u3000时："), QString()})); // the stop's text, then the reset
    EXPECT_EQ(stopped.state, RunState::Stopped);
    EXPECT_EQ(stopped.phase, Phase::Overtime);
    EXPECT_EQ(stopped.look, Phase::Overtime);
    EXPECT_EQ(stopped.readOut, "00:02");
    EXPECT_EQ(engine.snapshot().state, RunState::Ready);
    EXPECT_EQ(engine.snapshot().look, Phase::Start);
}

} // namespace
