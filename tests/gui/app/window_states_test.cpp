// The window as a view of the run: captions, enabled items and focus in each state.
#include "aa_label.h"
#include "flat_button.h"
#include "timer_engine.h"
#include "window_fixture.h"

#include <QAction>

#include <string>

namespace {

enum class Steps { None, Start, Pause, Stop, StopThenReset, RestartFromPause, TimeOfDay };

struct WindowStateCase {
    const char* name;
    Steps steps;
    bool start, stop, pause, set, others;
    const char* startCaption;
    const char* pauseCaption;
    const char* focus; // object name of the focused button, "" for none of the bar
};

void PrintTo(const WindowStateCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowStateTest : public WindowTest, public ::testing::WithParamInterface<WindowStateCase> {};

TEST_P(WindowStateTest, ShowsTheState) {
    const WindowStateCase& c = GetParam();
    writeIni(c.steps == Steps::TimeOfDay ? "[SYSTEM]\njsMode=2" : "[TIME]\nTime_M_ST1=10");
    Tfrmmain& w = open();
    w.show();
    w.activateWindow();
    TimerEngine& e = w.engine();
    switch (c.steps) {
    case Steps::None:
        break;
    case Steps::Start:
        e.start();
        break;
    case Steps::Pause:
        e.start();
        w.controls().cmdpause->setFocus();
        e.pauseOrResume();
        break;
    case Steps::Stop:
        e.start();
        e.stop();
        break;
    case Steps::StopThenReset:
        e.start();
        e.stop();
        e.start(); // the focus stays where the stop put it
        break;
    case Steps::RestartFromPause:
        e.start();
        e.pauseOrResume();
        w.controls().cmdpause->setFocus();
        e.backgroundDoubleClick();
        break;
    case Steps::TimeOfDay:
        e.start();
        e.backgroundDoubleClick();
        break;
    }
    EXPECT_EQ(w.controls().N_start->isEnabled(), c.start);
    EXPECT_EQ(w.controls().cmdstart->isEnabled(), c.start);
    EXPECT_EQ(w.controls().N_stop->isEnabled(), c.stop);
    EXPECT_EQ(w.controls().cmdstop->isEnabled(), c.stop);
    EXPECT_EQ(w.controls().N_pause->isEnabled(), c.pause);
    EXPECT_EQ(w.controls().cmdpause->isEnabled(), c.pause);
    EXPECT_EQ(w.controls().N_set->isEnabled(), c.set);
    EXPECT_EQ(w.controls().cmdset->isEnabled(), c.set);
    for (QAction* a :
         {w.controls().N_quit, w.controls().N_about, w.controls().N_Help, w.controls().N_adjust, w.controls().N_smart})
        EXPECT_EQ(a->isEnabled(), c.others) << a->objectName().toStdString();
    EXPECT_EQ(w.controls().cmdquit->isEnabled(), c.others);
    // Never touched by the run.
    EXPECT_TRUE(w.controls().cmdabout->isEnabled());
    EXPECT_TRUE(w.controls().N_mute->isEnabled());
    EXPECT_TRUE(w.controls().N_button->isEnabled());
    EXPECT_TRUE(w.controls().N_mini->isEnabled());
    EXPECT_EQ(w.controls().N_start->text().toStdString(), c.startCaption);
    EXPECT_EQ(w.controls().cmdstart->text().toStdString(), c.startCaption);
    EXPECT_EQ(w.controls().N_pause->text().toStdString(), c.pauseCaption);
    EXPECT_EQ(w.controls().cmdpause->text().toStdString(), c.pauseCaption);
    if (*c.focus) {
        ASSERT_NE(w.focusWidget(), nullptr);
        EXPECT_EQ(w.focusWidget()->objectName().toStdString(), c.focus);
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, WindowStateTest,
    ::testing::Values(
        WindowStateCase{"Ready", Steps::None, true, false, false, true, true, "开始", "暂停", ""},
        WindowStateCase{"Running", Steps::Start, false, true, true, false, false, "开始", "暂停", "cmdstop"},
        WindowStateCase{"Paused", Steps::Pause, false, true, true, false, false, "开始", "继续", "cmdpause"},
        WindowStateCase{"Stopped", Steps::Stop, true, false, false, false, true, "清零", "暂停", "cmdstart"},
        WindowStateCase{"Reset", Steps::StopThenReset, true, false, false, true, true, "开始", "暂停", "cmdstart"},
        WindowStateCase{"RestartedFromPause", Steps::RestartFromPause, false, true, true, false, false, "开始", "继续",
                        "cmdstop"},
        // The time of day has no run to start: its start item is off, as the engine's table says.
        WindowStateCase{"TimeOfDay", Steps::TimeOfDay, false, false, false, true, true, "开始", "暂停", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, StopButtonHiddenWithTheBarTakesNoFocus) {
    writeIni("[SYSTEM]\nShowButtons=0");
    Tfrmmain& w = open();
    w.show();
    w.Action_startExecute();
    EXPECT_NE(w.focusWidget(), w.controls().cmdstop);
}

TEST_F(WindowTest, RefusedStartShowsTheMessage) {
    writeIni("[TIME]\nTime_H_ST1=0\nTime_M_ST1=0\nTime_S_ST1=0");
    Tfrmmain& w = open();
    w.Action_startExecute();
    EXPECT_EQ(messages, QStringList{"Horavox|标准时间不能为零！"});
    EXPECT_TRUE(w.controls().cmdstart->isEnabled());
}

} // namespace
