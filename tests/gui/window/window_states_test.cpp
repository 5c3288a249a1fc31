// The window as a view of the run: captions, enabled items and focus in each state.
#include "aa_label.h"
#include "flat_button.h"
#include "timer_engine.h"
#include "window_fixture.h"

#include <QAction>

#include <string>

namespace {

// Each value names the engine calls a case makes before checking. TimeOfDay also replaces the
// 10-minute stage 1 with jsMode=2.
enum class Steps { None, Start, Pause, Stop, StopThenReset, RestartFromPause, TimeOfDay };

struct WindowStateCase {
    const char* name;
    Steps steps;
    // Each of start, stop, pause and set covers both the menu action and its button. others covers
    // the quit, about, help, adjust and smart-adjust items and the quit button.
    bool start, stop, pause, set, others;
    const char* startCaption;
    const char* pauseCaption;
    const char* focus; // object name of the focused button, "" for none of the bar
};

// Prints the case's name so failures and listings show it instead of the struct's bytes.
void PrintTo(const WindowStateCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowStateTest : public WindowTest, public ::testing::WithParamInterface<WindowStateCase> {};

TEST_P(WindowStateTest, ShowsTheState) {
    const WindowStateCase& c = GetParam();
    // Stage 1 gets ten minutes because a zero-length stage refuses to start, as
    // RefusedStartShowsTheMessage shows.
    writeIni(c.steps == Steps::TimeOfDay ? "[SYSTEM]\njsMode=2" : "[TIME]\nTime_M_ST1=10");
    TimerWindow& w = open();
    // Showing and activating the window lets focus land on a button, so the focus column can be
    // checked.
    w.show();
    w.activateWindow();
    TimerEngine& e = *engine;
    switch (c.steps) {
    case Steps::None:
        break;
    case Steps::Start:
        e.start();
        break;
    case Steps::Pause:
        e.start();
        // Focus is put on pause before pausing, and the Paused row expects it still there
        // afterwards.
        elementsOf(w).pauseButton->setFocus();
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
        // After a pause with focus on pause, a background double-click restarts the run. The row
        // expects focus on stop, with pause still showing its resume caption.
        elementsOf(w).pauseButton->setFocus();
        e.backgroundDoubleClick();
        break;
    case Steps::TimeOfDay:
        e.start();
        e.backgroundDoubleClick();
        break;
    }
    EXPECT_EQ(w.commands().start()->isEnabled(), c.start);
    EXPECT_EQ(elementsOf(w).startButton->isEnabled(), c.start);
    EXPECT_EQ(w.commands().stop()->isEnabled(), c.stop);
    EXPECT_EQ(elementsOf(w).stopButton->isEnabled(), c.stop);
    EXPECT_EQ(w.commands().pause()->isEnabled(), c.pause);
    EXPECT_EQ(elementsOf(w).pauseButton->isEnabled(), c.pause);
    EXPECT_EQ(w.commands().configure()->isEnabled(), c.set);
    EXPECT_EQ(elementsOf(w).settingsButton->isEnabled(), c.set);
    for (QAction* a : {w.commands().quit(), w.commands().about(), w.commands().help(), w.commands().adjustMode(),
                       w.commands().smartAdjust()})
        EXPECT_EQ(a->isEnabled(), c.others) << a->objectName().toStdString();
    EXPECT_EQ(elementsOf(w).quitButton->isEnabled(), c.others);
    // Never touched by the run.
    EXPECT_TRUE(elementsOf(w).aboutButton->isEnabled());
    EXPECT_TRUE(w.commands().mute()->isEnabled());
    EXPECT_TRUE(w.commands().buttonBar()->isEnabled());
    EXPECT_TRUE(w.commands().minimize()->isEnabled());
    EXPECT_EQ(w.commands().start()->text().toStdString(), c.startCaption);
    EXPECT_EQ(elementsOf(w).startButton->text().toStdString(), c.startCaption);
    EXPECT_EQ(w.commands().pause()->text().toStdString(), c.pauseCaption);
    EXPECT_EQ(elementsOf(w).pauseButton->text().toStdString(), c.pauseCaption);
    // An empty focus name skips the focus check entirely.
    if (*c.focus) {
        ASSERT_NE(w.focusWidget(), nullptr);
        EXPECT_EQ(w.focusWidget()->objectName().toStdString(), c.focus);
    }
}

// The last argument names each instance after its case, for example
// States/WindowStateTest.ShowsTheState/Paused.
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

// With the bar hidden by ShowButtons=0, starting must not give focus to the hidden stop button.
TEST_F(WindowTest, StopButtonHiddenWithTheBarTakesNoFocus) {
    writeIni("[SYSTEM]\nShowButtons=0");
    TimerWindow& w = open();
    w.show();
    w.commands().start()->trigger();
    EXPECT_NE(w.focusWidget(), elementsOf(w).stopButton);
}

// A stage of zero hours, minutes and seconds refuses to start: one message is recorded and start
// stays enabled.
TEST_F(WindowTest, RefusedStartShowsTheMessage) {
    writeIni("[TIME]\nTime_H_ST1=0\nTime_M_ST1=0\nTime_S_ST1=0");
    TimerWindow& w = open();
    w.commands().start()->trigger();
    EXPECT_EQ(messages, QStringList{"Horavox|标准时间不能为零！"});
    EXPECT_TRUE(elementsOf(w).startButton->isEnabled());
}

} // namespace
