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

TEST_F(WindowTest, FirstStartWithoutSettingsFileCreatesNothing) {
    Tfrmmain& w = open();
    EXPECT_FALSE(w.controls().N_mute->isChecked()); // checked at design time, unchecked by the missing setting
    EXPECT_TRUE(w.controls().N_button->isChecked());
    for (FlatButton* b : {w.controls().cmdstart, w.controls().cmdstop, w.controls().cmdpause, w.controls().cmdset,
                          w.controls().cmdabout, w.controls().cmdquit})
        EXPECT_TRUE(b->isVisibleTo(&w)) << b->objectName().toStdString();
    EXPECT_FALSE(w.controls().Timer_hotkey->isActive());
    EXPECT_FALSE(QFile::exists(iniPath()));
    EXPECT_EQ(w.controls().title1->caption(), "Velkaro工作室");
    EXPECT_EQ(w.controls().Title2->caption(), "顶端标题第二行");
    EXPECT_EQ(w.controls().lbl->caption(), "05:05:00"); // count down from the default stage 1
    EXPECT_EQ(w.windowTitle(), "Horavox");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(";").toStdString();
}

TEST_F(WindowTest, MenuHoldsEveryItemInOrder) {
    Tfrmmain& w = open();
    QStringList captions;
    for (QAction* a : w.controls().PopupMenu->actions())
        captions << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(captions,
              (QStringList{"开始", "停止", "暂停", "加一分钟", "减一分钟", "-", "调整", "智能调整", "按钮", "静音", "-",
                           "阶段选择", "显示器", "设置", "-", "最小化", "关于", "帮助", "退出"}));
    EXPECT_FALSE(w.controls().N_stop->isEnabled());
    EXPECT_FALSE(w.controls().N_pause->isEnabled());
    EXPECT_EQ(w.controls().N_mute->shortcut(), QKeySequence("Ctrl+M"));
    EXPECT_EQ(w.controls().N_set->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(w.controls().stageItems[0]->text(), "1   Ctrl+1");
    EXPECT_TRUE(w.controls().stageItems[0]->isVisible());
    EXPECT_FALSE(w.controls().stageItems[1]->isVisible());
    EXPECT_EQ(w.controls().N_group->defaultAction(), w.controls().stageItems[0]);
}

TEST_F(WindowTest, MuteIsStoredAtOnceAndTogglingTwiceLeavesZero) {
    Tfrmmain& w = open();
    w.controls().N_mute->trigger();
    EXPECT_EQ(read("SYSTEM", "Mute"), "1");
    w.controls().N_mute->trigger();
    EXPECT_EQ(read("SYSTEM", "Mute"), "0");
}

TEST_F(WindowTest, ButtonBarToggleIsStoredAndHidesTheButtons) {
    Tfrmmain& w = open();
    w.controls().N_button->trigger();
    EXPECT_EQ(read("SYSTEM", "ShowButtons"), "0");
    EXPECT_FALSE(w.controls().cmdquit->isVisibleTo(&w));
    w.controls().N_button->trigger();
    EXPECT_EQ(read("SYSTEM", "ShowButtons"), "1");
    EXPECT_TRUE(w.controls().cmdquit->isVisibleTo(&w));
}

TEST_F(WindowTest, ButtonBarToggleInTimeOnlyModeChangesNothing) {
    writeIni("[SYSTEM]\nShowMode=1");
    Tfrmmain& w = open();
    const QByteArray before = [&] {
        QFile f(iniPath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const bool checked = w.controls().N_button->isChecked();
    w.controls().N_button->trigger();
    EXPECT_EQ(w.controls().N_button->isChecked(), checked);
    QFile f(iniPath());
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(WindowTest, TimeOnlyWindowIsExactlyTheReadOut) {
    writeIni("[SYSTEM]\nShowMode=1");
    Tfrmmain& w = open();
    EXPECT_EQ(w.size(), w.controls().lbl->size());
    EXPECT_EQ(w.controls().lbl->pos(), QPoint(0, 0));
    EXPECT_FALSE(w.controls().title1->isVisibleTo(&w));
    EXPECT_FALSE(w.controls().cmdstart->isVisibleTo(&w));
    EXPECT_FALSE(w.controls().N_adjust->isVisible());
    EXPECT_FALSE(w.controls().N_smart->isVisible());
}

TEST_F(WindowTest, CloseIsRefusedWhileRunningAndAllowedWhenPaused) {
    Tfrmmain& w = open();
    w.Action_startExecute();
    ASSERT_TRUE(w.engine().tickRunning());
    QCloseEvent refused;
    QCoreApplication::sendEvent(&w, &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_EQ(messages, QStringList{"提示|请先停止计时！"});

    w.Action_pauseExecute();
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
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowTitleChange)
            titles << m_watched->windowTitle();
        return false;
    }

private:
    QWidget* m_watched;
};

TEST_F(WindowTest, TheTitleChangesOncePerCountedSecondAndOnlyWhileMinimised) {
    Tfrmmain& w = open();
    w.Action_startExecute();
    TitleChanges changes(&w);
    for (int tick = 0; tick < 4; ++tick)
        w.engine().tick(); // a second counts every second tick
    EXPECT_EQ(changes.titles, QStringList()) << "the shown window keeps its name";

    w.setWindowState(Qt::WindowMinimized);
    const QString first = w.windowTitle();
    for (int tick = 0; tick < 4; ++tick)
        w.engine().tick();
    ASSERT_EQ(changes.titles.size(), 3) << changes.titles.join(", ").toStdString();
    EXPECT_EQ(changes.titles.first(), first);
    EXPECT_NE(changes.titles[1], changes.titles[2]);
    w.Action_pauseExecute();
}

TEST_F(WindowTest, TheBlinkingSeparatorLeavesTheReadOutInPlace) {
    Tfrmmain& w = open();
    const AALabel& readOut = *w.controls().lbl;
    w.Action_startExecute();
    w.engine().tick();
    ASSERT_TRUE(readOut.caption().contains(u' ')) << readOut.caption().toStdString();
    const QRect blank = readOut.geometry();
    w.engine().tick();
    ASSERT_TRUE(readOut.caption().contains(u':')) << readOut.caption().toStdString();
    EXPECT_EQ(readOut.geometry(), blank);
    w.Action_pauseExecute();
}

TEST_F(WindowTest, TimeOfDayModeAlwaysCloses) {
    writeIni("[SYSTEM]\njsMode=2");
    Tfrmmain& w = open();
    EXPECT_TRUE(w.engine().tickRunning());
    QCloseEvent event;
    QCoreApplication::sendEvent(&w, &event);
    EXPECT_TRUE(event.isAccepted());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(WindowTest, NarrowCustomWindowLosesTheButtonBar) {
    writeIni("[SYSTEM]\nShowMode=2\nWidth=438\nHeight=300");
    Tfrmmain& w = open();
    EXPECT_TRUE(messages.contains("Horavox|界面太小，无法正常显示所有按钮，已取消按钮显示！"));
    EXPECT_FALSE(w.controls().N_button->isChecked());
    EXPECT_EQ(read("SYSTEM", "ShowButtons"), "0");
}

TEST_F(WindowTest, CustomSizeWindowTakesItsStoredPlace) {
    writeIni("[SYSTEM]\nShowMode=2\nWidth=640\nHeight=480\nleft_user=30\nTop_user=40\nTransparent=100");
    Tfrmmain& w = open();
    EXPECT_EQ(w.geometry(), QRect(30, 40, 640, 480));
    EXPECT_NEAR(w.windowOpacity(), 100 / 255.0, 0.01);
    EXPECT_EQ(w.controls().cmdstart->geometry(), QRect(64, 417, 70, 27)); // 640 wide: 70-wide buttons, margin 64
}

TEST_F(WindowTest, FullScreenIsAlwaysOpaque) {
    writeIni("[SYSTEM]\nShowMode=0\nTransparent=100");
    Tfrmmain& w = open();
    EXPECT_DOUBLE_EQ(w.windowOpacity(), 1.0);
}

TEST_F(WindowTest, TitlePositionsFollowTheirCentreSetting) {
    writeIni("[SYSTEM]\nShowMode=2\nWidth=800\nHeight=600\nTitle1Left2=1\nTitle2Left2=300\nTitle1Top2=70\n"
             "[Title1]\nCenter=0\n[Title2]\nCenter=1\n[TIMELABEL]\nAutoFit=0");
    Tfrmmain& w = open();
    EXPECT_EQ(w.controls().title1->x(), 5); // a stored left below 5 is used as 5
    EXPECT_EQ(w.controls().title1->y(), 70);
    EXPECT_EQ(w.controls().Title2->x(),
              (800 - w.controls().Title2->width()) / 2); // centred: the stored left is ignored
    EXPECT_EQ(w.controls().Title2->y(), 70 + w.controls().title1->height() + 100);
}

TEST_F(WindowTest, ApplyingTheSettingsReturnsToStageOne) {
    writeIni("[TIME]\nName_3=决赛\nTime_M_ST3=7");
    Tfrmmain& w = open();
    w.engine().selectStage(3);
    EXPECT_EQ(w.engine().state().cur_group, "3");
    w.ApplySettings();
    EXPECT_EQ(w.engine().state().cur_group, "1");
    EXPECT_EQ(w.controls().N_group->defaultAction(), w.controls().stageItems[0]);
}

TEST_F(WindowTest, ReadOutFollowsThePhaseColour) {
    writeIni("[TIMELABEL]\nTLC0=255");
    Tfrmmain& w = open();
    EXPECT_EQ(w.controls().lbl->fontColor(), 255);
}

} // namespace

namespace {

TEST_F(WindowTest, RefusedWriteIsShownAndTheProgramGoesOn) {
    ASSERT_TRUE(QDir(appDir).mkdir("js.ini")); // a directory where the file should be
    Tfrmmain& w = open();
    w.controls().N_mute->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "Horavox|无法写入设置文件：" + iniPath());
    EXPECT_TRUE(w.controls().N_mute->isChecked()); // the menu item keeps its new state
    w.Action_startExecute();                       // and the program goes on
    EXPECT_TRUE(w.engine().tickRunning());
}

TEST_F(WindowTest, AboutBoxShowsTheSettingsFile) {
    const QString other = dir.path() + "/rooms/hall.ini";
    open(other);
    QString text;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    window->Action_aboutExecute();
    EXPECT_TRUE(text.contains(other)) << text.toStdString();
    window->controls().N_mute->trigger(); // the file named is the one written, its folder made with it
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_FALSE(QFile::exists(iniPath()));
}

TEST_F(WindowTest, HelpWithoutItsFileSaysSo) {
    Tfrmmain& w = open();
    w.controls().N_Help->trigger();
    EXPECT_EQ(messages, QStringList{"提示|文件不存在！"});
}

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
    Tfrmmain& w = open();
    EXPECT_FALSE(w.controls().GIFAnimator->isVisibleTo(&w));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(WindowTest, StayOnTopWithoutMinimiseOnlyOutsideFullScreen) {
    writeIni("[SYSTEM]\nShowMode=1\nCanotBemini=1");
    Tfrmmain& w = open();
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::Tool)); // no taskbar button
    EXPECT_FALSE(w.controls().N_mini->isVisible());

    IniFile(iniPath()).writeInteger("SYSTEM", "ShowMode", 0);
    w.ApplySettings();
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.controls().N_mini->isVisible());
}

TEST_F(WindowTest, HotkeysAreRegisteredOneAndAHalfSecondsAfterStart) {
    writeIni("[SYSTEM]\nHotkey=1");
    Tfrmmain& w = open();
    EXPECT_TRUE(w.controls().Timer_hotkey->isActive());
    EXPECT_TRUE(w.controls().Timer_hotkey->isSingleShot());
    EXPECT_EQ(w.controls().Timer_hotkey->interval(), 1500);
    // Without an X server every grab fails, and the balloon says which.
    w.Timer_hotkeyTimer();
    EXPECT_FALSE(w.controls().Timer_hotkey->isActive());
    EXPECT_TRUE(w.controls().BalloonHint_->text().startsWith("注册热键〖开始〗失败！"));
}

} // namespace

HORAVOX_GUI_TEST_MAIN()
