/*
 * Drives a TimerWindow built by the WindowTest fixture and checks its menu, stored settings,
 * layout modes, close handling, title updates and error reports. Each test writes js.ini with
 * writeIni() before open(), because the window reads its settings while it is built. It then
 * triggers actions through commands(), or advances the run with engine->tick(). Results are read
 * back from widgets found by elementsOf(), from the file through read(), or from messages, which
 * the fixture's hook fills with "caption|text" in place of shown boxes.
 */
#include "aa_label.h"
#include "balloon_hint.h"
#include "flat_button.h"
#include "gif_animator.h"
#include "gui_test_main.h"
#include "timer_engine.h"
#include "window_fixture.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

namespace {

// With no settings file, the window comes up on defaults and writes nothing. The empty messages
// list shows that no box was raised on the way.
TEST_F(WindowTest, FirstStartWithoutSettingsFileCreatesNothing) {
    TimerWindow& w = open();
    EXPECT_FALSE(w.commands().mute()->isChecked()); // checked at design time, unchecked by the missing setting
    EXPECT_TRUE(w.commands().buttonBar()->isChecked());
    for (FlatButton* b : {elementsOf(w).startButton, elementsOf(w).stopButton, elementsOf(w).pauseButton,
                          elementsOf(w).settingsButton, elementsOf(w).aboutButton, elementsOf(w).quitButton})
        EXPECT_TRUE(b->isVisibleTo(&w)) << b->objectName().toStdString();
    // Hotkey registration is only scheduled when the settings ask for it;
    // HotkeysAreRegisteredOneAndAHalfSecondsAfterStart shows it active with Hotkey=1.
    EXPECT_FALSE(w.commands().hotkeyDelay().isActive());
    EXPECT_FALSE(QFile::exists(iniPath()));
    EXPECT_EQ(elementsOf(w).title1->caption(), "Velkaro工作室");
    EXPECT_EQ(elementsOf(w).title2->caption(), "顶端标题第二行");
    EXPECT_EQ(elementsOf(w).readOut->caption(), "05:05:00"); // count down from the default stage 1
    EXPECT_EQ(w.windowTitle(), "Horavox");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(";").toStdString();
}

TEST_F(WindowTest, MenuHoldsEveryItemInOrder) {
    TimerWindow& w = open();
    QStringList captions;
    // Separators are recorded as "-" so the comparison also checks where each group breaks; a
    // moved, renamed or missing action fails the whole list.
    for (QAction* a : elementsOf(w).menu->actions())
        captions << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(captions,
              (QStringList{"开始", "停止", "暂停", "加一分钟", "减一分钟", "-", "调整", "智能调整", "按钮", "静音", "-",
                           "阶段选择", "显示器", "记录", "控制台", "设置", "-", "最小化", "关于", "帮助", "退出"}));
    // Before any start, stop and pause are disabled, matching the Ready row of the state table in
    // window_states_test.cpp.
    EXPECT_FALSE(w.commands().stop()->isEnabled());
    EXPECT_FALSE(w.commands().pause()->isEnabled());
    EXPECT_EQ(w.commands().mute()->shortcut(), QKeySequence("Ctrl+M"));
    EXPECT_EQ(w.commands().configure()->shortcut(), QKeySequence("Ctrl+S"));
    // The stage item's caption carries its shortcut. With default settings only stage 1 is shown,
    // and it is the stage menu's default action.
    EXPECT_EQ(w.commands().stage(1)->text(), "1   Ctrl+1");
    EXPECT_TRUE(w.commands().stage(1)->isVisible());
    EXPECT_FALSE(w.commands().stage(2)->isVisible());
    EXPECT_EQ(elementsOf(w).stageMenu->defaultAction(), w.commands().stage(1));
}

// Each trigger writes Mute to the file at once, so the file can be read between triggers; two
// toggles end at "0".
TEST_F(WindowTest, MuteIsStoredAtOnceAndTogglingTwiceLeavesZero) {
    TimerWindow& w = open();
    w.commands().mute()->trigger();
    EXPECT_EQ(read("SYSTEM", "Mute"), "1");
    w.commands().mute()->trigger();
    EXPECT_EQ(read("SYSTEM", "Mute"), "0");
}

TEST_F(WindowTest, ButtonBarToggleIsStoredAndHidesTheButtons) {
    TimerWindow& w = open();
    w.commands().buttonBar()->trigger();
    EXPECT_EQ(read("SYSTEM", "ShowButtons"), "0");
    EXPECT_FALSE(elementsOf(w).quitButton->isVisibleTo(&w));
    w.commands().buttonBar()->trigger();
    EXPECT_EQ(read("SYSTEM", "ShowButtons"), "1");
    EXPECT_TRUE(elementsOf(w).quitButton->isVisibleTo(&w));
}

// ShowMode=1 is the time-only layout. In it the toggle is undone: the check state stays the same
// and the file's bytes equal those taken before the trigger.
TEST_F(WindowTest, ButtonBarToggleInTimeOnlyModeChangesNothing) {
    writeIni("[SYSTEM]\nShowMode=1");
    TimerWindow& w = open();
    // The snapshot is taken after open(), so anything open() itself writes is part of the baseline
    // and does not count as a change.
    const QByteArray before = [&] {
        QFile f(iniPath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const bool checked = w.commands().buttonBar()->isChecked();
    w.commands().buttonBar()->trigger();
    EXPECT_EQ(w.commands().buttonBar()->isChecked(), checked);
    QFile f(iniPath());
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(WindowTest, TimeOnlyWindowIsExactlyTheReadOut) {
    writeIni("[SYSTEM]\nShowMode=1");
    TimerWindow& w = open();
    // In time-only mode the window is exactly the read-out, placed at the origin, with titles,
    // buttons and both adjust items hidden.
    EXPECT_EQ(w.size(), elementsOf(w).readOut->size());
    EXPECT_EQ(elementsOf(w).readOut->pos(), QPoint(0, 0));
    EXPECT_FALSE(elementsOf(w).title1->isVisibleTo(&w));
    EXPECT_FALSE(elementsOf(w).startButton->isVisibleTo(&w));
    EXPECT_FALSE(w.commands().adjustMode()->isVisible());
    EXPECT_FALSE(w.commands().smartAdjust()->isVisible());
}

// While the engine ticks, a close is ignored and a message is recorded; after pause, the same kind
// of event is accepted.
TEST_F(WindowTest, CloseIsRefusedWhileRunningAndAllowedWhenPaused) {
    TimerWindow& w = open();
    w.commands().start()->trigger();
    ASSERT_TRUE(engine->tickRunning());
    // A new QEvent starts out accepted, so isAccepted() turning false proves that the window
    // ignored the close.
    QCloseEvent refused;
    QCoreApplication::sendEvent(&w, &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_EQ(messages, QStringList{"提示|请先停止计时！"});

    w.commands().pause()->trigger();
    QCloseEvent allowed;
    QCoreApplication::sendEvent(&w, &allowed);
    EXPECT_TRUE(allowed.isAccepted());
}

// Counts the title changes a window receives.
class TitleChanges : public QObject {
public:
    explicit TitleChanges(QWidget* watched) : m_watched(watched) { watched->installEventFilter(this); }
    QStringList titles;

protected:
    // Returning false lets every event, including the title change, go on to the window. Only the
    // title text after each change is kept.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowTitleChange)
            titles << m_watched->windowTitle();
        return false;
    }

private:
    QWidget* m_watched;
};

// Two ticks count one second. Four ticks while shown change nothing. Once minimised, the title
// changes on minimising and then once per counted second.
TEST_F(WindowTest, TheTitleChangesOncePerCountedSecondAndOnlyWhileMinimised) {
    TimerWindow& w = open();
    w.commands().start()->trigger();
    TitleChanges changes(&w);
    for (int tick = 0; tick < 4; ++tick)
        engine->tick(); // a second counts every second tick
    EXPECT_EQ(changes.titles, QStringList()) << "the shown window keeps its name";

    w.setWindowState(Qt::WindowMinimized);
    const QString first = w.windowTitle();
    for (int tick = 0; tick < 4; ++tick)
        engine->tick();
    // Three changes are one from minimising (its text was read into first) plus two from the two
    // seconds that four ticks count.
    ASSERT_EQ(changes.titles.size(), 3) << changes.titles.join(", ").toStdString();
    EXPECT_EQ(changes.titles.first(), first);
    EXPECT_NE(changes.titles[1], changes.titles[2]);
    w.commands().pause()->trigger();
}

// One tick shows the separator as a blank and the next as a colon; the read-out's geometry must
// match in both, so the blink does not move or resize it.
TEST_F(WindowTest, TheBlinkingSeparatorLeavesTheReadOutInPlace) {
    TimerWindow& w = open();
    const AALabel& readOut = *elementsOf(w).readOut;
    w.commands().start()->trigger();
    engine->tick();
    ASSERT_TRUE(readOut.caption().contains(u' ')) << readOut.caption().toStdString();
    const QRect blank = readOut.geometry();
    engine->tick();
    ASSERT_TRUE(readOut.caption().contains(u':')) << readOut.caption().toStdString();
    EXPECT_EQ(readOut.geometry(), blank);
    w.commands().pause()->trigger();
}

// With jsMode=2 the engine is ticking right after open(), yet a close is accepted with no message,
// unlike a running countdown.
TEST_F(WindowTest, TimeOfDayModeAlwaysCloses) {
    writeIni("[SYSTEM]\njsMode=2");
    TimerWindow& w = open();
    EXPECT_TRUE(engine->tickRunning());
    QCloseEvent event;
    QCoreApplication::sendEvent(&w, &event);
    EXPECT_TRUE(event.isAccepted());
    EXPECT_TRUE(messages.isEmpty());
}

// A custom width of 438 is too narrow for the bar. Opening reports this, unchecks the bar item and
// stores ShowButtons=0.
TEST_F(WindowTest, NarrowCustomWindowLosesTheButtonBar) {
    writeIni("[SYSTEM]\nShowMode=2\nWidth=438\nHeight=300");
    TimerWindow& w = open();
    EXPECT_TRUE(messages.contains("Horavox|界面太小，无法正常显示所有按钮，已取消按钮显示！"));
    EXPECT_FALSE(w.commands().buttonBar()->isChecked());
    EXPECT_EQ(read("SYSTEM", "ShowButtons"), "0");
}

// Position and size come from left_user, Top_user, Width and Height. Transparent=100 becomes an
// opacity of 100/255, about 0.39, checked to within 0.01.
TEST_F(WindowTest, CustomSizeWindowTakesItsStoredPlace) {
    writeIni("[SYSTEM]\nShowMode=2\nWidth=640\nHeight=480\nleft_user=30\nTop_user=40\nTransparent=100");
    TimerWindow& w = open();
    EXPECT_EQ(w.geometry(), QRect(30, 40, 640, 480));
    EXPECT_NEAR(w.windowOpacity(), 100 / 255.0, 0.01);
    EXPECT_EQ(elementsOf(w).startButton->geometry(), QRect(64, 417, 70, 27)); // 640 wide: 70-wide buttons, margin 64
}

// Full screen (ShowMode=0) ignores the stored Transparent value and stays fully opaque.
TEST_F(WindowTest, FullScreenIsAlwaysOpaque) {
    writeIni("[SYSTEM]\nShowMode=0\nTransparent=100");
    TimerWindow& w = open();
    EXPECT_DOUBLE_EQ(w.windowOpacity(), 1.0);
}

// Title1, with Center=0, takes its stored left, and the stored 1 is raised to 5. Title2, with
// Center=1, is centred at (800 - width) / 2. Title2's top is derived from title1's top and height,
// not from a stored value.
TEST_F(WindowTest, TitlePositionsFollowTheirCentreSetting) {
    writeIni("[SYSTEM]\nShowMode=2\nWidth=800\nHeight=600\nTitle1Left2=1\nTitle2Left2=300\nTitle1Top2=70\n"
             "[Title1]\nCenter=0\n[Title2]\nCenter=1\n[TIMELABEL]\nAutoFit=0");
    TimerWindow& w = open();
    EXPECT_EQ(elementsOf(w).title1->x(), 5); // a stored left below 5 is used as 5
    EXPECT_EQ(elementsOf(w).title1->y(), 70);
    EXPECT_EQ(elementsOf(w).title2->x(),
              (800 - elementsOf(w).title2->width()) / 2); // centred: the stored left is ignored
    EXPECT_EQ(elementsOf(w).title2->y(), 70 + elementsOf(w).title1->height() + 100);
}

// The engine is moved to stage 3 by hand. applySettings() returns it to stage 1 and makes stage 1
// the menu's default action again.
TEST_F(WindowTest, ApplyingTheSettingsReturnsToStageOne) {
    writeIni("[TIME]\nName_3=决赛\nTime_M_ST3=7");
    TimerWindow& w = open();
    engine->selectStage(3);
    EXPECT_EQ(engine->state().stage, 3);
    w.applySettings();
    EXPECT_EQ(engine->state().stage, 1);
    EXPECT_EQ(elementsOf(w).stageMenu->defaultAction(), w.commands().stage(1));
}

// TLC0 from the TIMELABEL section sets the read-out's font colour as soon as the window opens.
TEST_F(WindowTest, ReadOutFollowsThePhaseColour) {
    writeIni("[TIMELABEL]\nTLC0=255");
    TimerWindow& w = open();
    EXPECT_EQ(elementsOf(w).readOut->fontColor(), 255);
}

} // namespace

namespace {

// A directory named js.ini makes every write fail. Exactly one message names the path, the mute
// item keeps its new state, and start still runs the engine.
TEST_F(WindowTest, RefusedWriteIsShownAndTheProgramGoesOn) {
    ASSERT_TRUE(QDir(appDir).mkdir("js.ini")); // a directory where the file should be
    TimerWindow& w = open();
    w.commands().mute()->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "Horavox|无法写入设置文件：" + iniPath());
    EXPECT_TRUE(w.commands().mute()->isChecked()); // the menu item keeps its new state
    w.commands().start()->trigger();               // and the program goes on
    EXPECT_TRUE(engine->tickRunning());
}

// Opening on a settings file elsewhere: the about box names that file, and a later write creates
// it and its folder instead of js.ini in appDir.
TEST_F(WindowTest, AboutBoxShowsTheSettingsFile) {
    const QString other = dir.path() + "/rooms/hall.ini";
    open(other);
    QString text;
    // The zero-delay timer is queued before trigger(). It fires inside the modal box's own event
    // loop, reads the text and accepts the box, so trigger() returns instead of blocking.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    window->commands().about()->trigger();
    EXPECT_TRUE(text.contains(other)) << text.toStdString();
    window->commands().mute()->trigger(); // the file named is the one written, its folder made with it
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_FALSE(QFile::exists(iniPath()));
}

// appDir holds no manual, so the help request wired in by the fixture reports the missing file.
TEST_F(WindowTest, HelpWithoutItsFileSaysSo) {
    TimerWindow& w = open();
    w.commands().help()->trigger();
    EXPECT_EQ(messages, QStringList{"提示|文件不存在！"});
}

// A file that exists but holds no picture is reported with its path. Compare the next test, where
// a path that does not exist only hides the animator.
TEST_F(WindowTest, GifThatCannotBeLoadedIsReported) {
    const QString gif = appDir + "broken.gif";
    QFile file(gif);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all");
    file.close();
    writeIni("[BK]\nGIFFile=" + gif);
    open();
    EXPECT_TRUE(messages.contains("Horavox|不支持的GIf图片：" + gif));
}

TEST_F(WindowTest, MissingGifHidesTheAnimatorSilently) {
    writeIni("[BK]\nGIFFile=" + appDir + "nowhere.gif");
    TimerWindow& w = open();
    EXPECT_FALSE(elementsOf(w).picture->isVisibleTo(&w));
    EXPECT_TRUE(messages.isEmpty());
}

// In ShowMode=1, CanotBemini=1 keeps the window on top as a tool window and hides the minimise
// item. Rewriting ShowMode to 0 and calling applySettings() removes the on-top flag and shows
// minimise again.
TEST_F(WindowTest, StayOnTopWithoutMinimiseOnlyOutsideFullScreen) {
    writeIni("[SYSTEM]\nShowMode=1\nCanotBemini=1");
    TimerWindow& w = open();
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::Tool)); // no taskbar button
    EXPECT_FALSE(w.commands().minimize()->isVisible());

    IniFile(iniPath()).writeInteger("SYSTEM", "ShowMode", 0);
    w.applySettings();
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.commands().minimize()->isVisible());
}

// Hotkey=1 arms a single 1500 ms delay. Calling registerHotkeys() directly stops the delay, and
// the null grabber's failure shows in the balloon, starting with the first hotkey.
TEST_F(WindowTest, HotkeysAreRegisteredOneAndAHalfSecondsAfterStart) {
    writeIni("[SYSTEM]\nHotkey=1");
    TimerWindow& w = open();
    EXPECT_TRUE(w.commands().hotkeyDelay().isActive());
    EXPECT_TRUE(w.commands().hotkeyDelay().isSingleShot());
    EXPECT_EQ(w.commands().hotkeyDelay().interval(), 1500);
    // Without an X server every grab fails, and the balloon says which.
    w.commands().registerHotkeys();
    EXPECT_FALSE(w.commands().hotkeyDelay().isActive());
    EXPECT_TRUE(elementsOf(w).balloon->text().startsWith("注册热键〖开始〗失败！"));
}

} // namespace

// Expands to main(), which selects the offscreen platform when none is set, before the
// QApplication is made.
HORAVOX_GUI_TEST_MAIN()
