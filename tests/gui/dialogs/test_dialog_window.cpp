// The window of the settings dialog: opening, its pages, the live handlers and closing.
#include "color_panel.h"
#include "dialog_fixture.h"
#include "gui_test_main.h"
#include "hotkey_edit.h"
#include "int_edit.h"
#include "radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>

// Runs Google Test cases against the settings dialog that the DialogTest fixture builds with
// open(). The cases cover the defaults shown when no ini file exists, the named child objects, the
// page captions and buttons, the show-mode radio buttons and the never-minimise box they grey out,
// hotkey editing, closing with Escape, the stay-on-top flag, the live title preview, and OK's
// refusal of a zero time. Each test drives widgets directly or with QTest events, calling show()
// and processing events where visibility or geometry matters. Results are read back from the
// fixture's host (stage, hotkeyChanged, centred), its message log and whether the ini file exists.
HORAVOX_GUI_TEST_MAIN()

namespace {

using WindowTest = DialogTest;

// No ini file is written first, so every control shows its built-in value. The last check proves
// that opening alone creates no file.
TEST_F(WindowTest, OpensWithTheDefaultsWhenThereIsNoFile) {
    SettingsDialog& d = open();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("设置"));
    EXPECT_EQ(d.size(), QSize(588, 400));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_EQ(d.font().pixelSize(), 12);
    EXPECT_EQ(d.pages()->currentIndex(), 0);
    // itemIndex counts from zero, so 1 is the group's second button.
    EXPECT_EQ(d.systemPage().countMode()->itemIndex(), 1);
    EXPECT_TRUE(d.systemPage().fullScreen()->isChecked());
    // Full screen is the default mode, so the never-minimise box starts greyed, matching the
    // FullScreen case of ShowModeTest below.
    EXPECT_FALSE(d.systemPage().stayOnTop()->isEnabled());
    // The custom-size window's own size: half the screen.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // Integer division, so a 1920x1080 screen gives 960 by 540.
    EXPECT_EQ(d.systemPage().customWidth()->value(), screen.width() / 2);
    EXPECT_EQ(d.systemPage().customHeight()->value(), screen.height() / 2);
    // The edit's text is checked as well as its value, because the text must show the same number.
    EXPECT_EQ(d.systemPage().customWidth()->text(), QString::number(screen.width() / 2));
    EXPECT_EQ(d.displayPage().opacity()->value(), 255);
    EXPECT_EQ(ShortcutToText(d.systemPage().startHotkey()->shortcut()), QStringLiteral("F5"));
    EXPECT_EQ(ShortcutToText(d.systemPage().pauseHotkey()->shortcut()), QStringLiteral("F8"));
    EXPECT_EQ(ShortcutToText(d.systemPage().stopHotkey()->shortcut()), QStringLiteral("F11"));
    // Row 0 is the row OK checks for an all-zero time. By default it holds 5 h 5 min 0 s.
    EXPECT_EQ(timesPage(d).stageChoice()->currentIndex(), 0);
    EXPECT_EQ(timesPage(d).hoursEdit(0)->value(), 5);
    EXPECT_EQ(timesPage(d).minutesEdit(0)->value(), 5);
    EXPECT_EQ(timesPage(d).secondsEdit(0)->value(), 0);
    EXPECT_TRUE(d.systemPage().separatorBlinks()->isChecked());
    EXPECT_TRUE(d.systemPage().centerReadOut()->isChecked());
    EXPECT_EQ(d.displayPage().gradientStyle()->currentIndex(), 5);
    EXPECT_EQ(d.displayPage().pictureStyle()->currentIndex(), 3);
    EXPECT_EQ(d.displayPage().overtimeNote()->text(), QStringLiteral("超　时："));
    // Colours are compared as the plain integers the colour panels return, sampling rows 0, 5 and
    // 6.
    EXPECT_EQ(looksPage(d).rows()[0].back2->color(), -16777214);
    EXPECT_EQ(looksPage(d).rows()[5].back1->color(), 65535);
    EXPECT_EQ(looksPage(d).rows()[6].back2->color(), 255);
    EXPECT_FALSE(fileExists()) << "opening writes nothing";
}

// findChild searches recursively, so a name may sit at any depth below the dialog. Streaming the
// name into the failure message identifies which object is absent.
TEST_F(WindowTest, EveryNamedControlExists) {
    open();
    for (const char* name : {"pages",
                             "systemPage",
                             "stagesPage",
                             "displayPage",
                             "stageTabs",
                             "stageTimesPage",
                             "phaseLooksPage",
                             "slideShow",
                             "ok",
                             "cancel",
                             "countMode",
                             "hotkeysEnabled",
                             "startHotkey",
                             "pauseHotkey",
                             "stopHotkey",
                             "separatorBlinks",
                             "autoAdjust",
                             "autoStop",
                             "hints",
                             "centerReadOut",
                             "readOutLayout",
                             "fullScreen",
                             "timeOnly",
                             "customSize",
                             "stayOnTop",
                             "customWidth",
                             "customHeight",
                             "opacity",
                             "pictureStyle",
                             "gradientStyle",
                             "animationFile",
                             "flashFile",
                             "autoStopNote",
                             "usedNote",
                             "overtimeNote",
                             "title1",
                             "centerTitle1",
                             "title2",
                             "centerTitle2",
                             "title1Font",
                             "title2Font",
                             "readOutFont",
                             "noteFont",
                             "stageFont",
                             "startHours",
                             "startMinutes",
                             "startSeconds",
                             "alarm3Minutes",
                             "alarm4Seconds",
                             "finalSecondsMinutes",
                             "finalSecondsSeconds",
                             "finalSecondsEnabled",
                             "overtimeNote",
                             "stageChoice",
                             "deleteStage",
                             "stageName",
                             "showStageName",
                             "saveStage",
                             "notesHeading",
                             "explanation",
                             "enabledHeading",
                             "timeHeading",
                             "stageCaption",
                             "stageNameCaption",
                             "timeColorHeading",
                             "back1Heading",
                             "back2Heading",
                             "flashHeading",
                             "showsPictureHeading",
                             "picturesHeading",
                             "soundsHeading",
                             "playButton",
                             "playMenu",
                             "alarm1Background2",
                             "alarm4Background2",
                             "overtimeFlash",
                             "finalSecondsPicture"})
        EXPECT_NE(dialog->findChild<QObject*>(QLatin1String(name)), nullptr) << name;
}

// Four top-level pages and two inner tabs on the stages page are expected, in this order, with the
// spaced OK and Cancel captions.
TEST_F(WindowTest, PagesCaptionsAndButtons) {
    SettingsDialog& d = open();
    ASSERT_EQ(d.pages()->count(), 4);
    EXPECT_EQ(d.pages()->tabText(0), QStringLiteral("系统"));
    EXPECT_EQ(d.pages()->tabText(1), QStringLiteral("阶段/时间/效果"));
    EXPECT_EQ(d.pages()->tabText(2), QStringLiteral("显示"));
    EXPECT_EQ(d.pages()->tabText(3), QStringLiteral("远程"));
    EXPECT_EQ(d.stagesPage().tabs()->tabText(0), QStringLiteral("时间"));
    EXPECT_EQ(d.stagesPage().tabs()->tabText(1), QStringLiteral("效果"));
    EXPECT_EQ(d.okButton()->text(), QStringLiteral("确 定"));
    EXPECT_TRUE(d.okButton()->isDefault());
    EXPECT_EQ(d.cancelButton()->text(), QStringLiteral("取 消"));
    EXPECT_EQ(d.slideShowButton()->text(), QStringLiteral("幻灯片模式"));
    EXPECT_EQ(d.systemPage().readOutLayout()->count(), 5);
    EXPECT_EQ(d.systemPage().readOutLayout()->itemText(4), QStringLiteral("仅分"));
    EXPECT_EQ(d.displayPage().gradientStyle()->itemText(8), QStringLiteral("垂直居中(VerticalCenter)"));
    EXPECT_EQ(d.displayPage().pictureStyle()->itemText(4), QStringLiteral("(平铺)Tiled"));
    EXPECT_EQ(d.displayPage().opacity()->minimum(), 20);
    EXPECT_EQ(d.displayPage().opacity()->maximum(), 255);
    EXPECT_EQ(d.systemPage().hints()->toolTip(), QStringLiteral("关闭Hint提示"));
    EXPECT_EQ(d.systemPage().stayOnTop()->toolTip(),
              QStringLiteral("即使用\"显示桌面\"(Win+D)仍在最前面显示，可用于播放幻灯片等"));
    EXPECT_TRUE(d.systemPage().autoAdjust()->toolTip().startsWith(QStringLiteral("　　选择自动校时时")));
    // Exactly one newline means the tooltip spans two lines.
    EXPECT_EQ(d.systemPage().autoAdjust()->toolTip().count(QLatin1Char('\n')), 1);
    // The row captions stand level with the rows of the inner pages.
    d.pages()->setCurrentIndex(1);
    d.show();
    QApplication::processEvents();
    QLabel* alarm3 = nullptr;
    for (QLabel* label : d.stagesPage().findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->text() == QStringLiteral("报警3"))
            alarm3 = label;
    ASSERT_NE(alarm3, nullptr);
    const int rowTop = timesPage(d).minutesEdit(3)->mapTo(&d.stagesPage(), QPoint(0, 0)).y();
    EXPECT_EQ(alarm3->y(), rowTop);
}

// The button is hidden on pages 1 and 2 and shown again on page 0, so visibility follows every
// page change, not just the first.
TEST_F(WindowTest, SlideshowButtonOnlyOnTheSystemPage) {
    SettingsDialog& d = open();
    d.show();
    EXPECT_TRUE(d.slideShowButton()->isVisible());
    d.pages()->setCurrentIndex(2);
    EXPECT_FALSE(d.slideShowButton()->isVisible());
    d.pages()->setCurrentIndex(1);
    EXPECT_FALSE(d.slideShowButton()->isVisible());
    d.pages()->setCurrentIndex(0);
    EXPECT_TRUE(d.slideShowButton()->isVisible());
}

// storedMode is written as SYSTEM/ShowMode. full, mini and user are the expected checked states of
// the three mode buttons, and canMinimizeEnabled is the expected enabled state of stayOnTop.
struct ModeCase {
    const char* name;
    int storedMode;
    bool full, mini, user;
    bool canMinimizeEnabled;
};
// Lets Google Test print a failing case by its name instead of its raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowModeTest : public DialogTest, public ::testing::WithParamInterface<ModeCase> {};

// Loading checks the stored mode's button, which runs RB_FullClick.
TEST_P(ShowModeTest, LoadingChecksTheModeAndGreysNeverMinimise) {
    const ModeCase& c = GetParam();
    // Only ShowMode is written. The Unknown case (7) checks none of the three buttons yet leaves
    // stayOnTop enabled, so only mode 0 greys it.
    writeIni(QStringLiteral("[SYSTEM]\nShowMode=%1\n").arg(c.storedMode));
    SettingsDialog& d = open();
    EXPECT_EQ(d.systemPage().fullScreen()->isChecked(), c.full);
    EXPECT_EQ(d.systemPage().timeOnly()->isChecked(), c.mini);
    EXPECT_EQ(d.systemPage().customSize()->isChecked(), c.user);
    EXPECT_EQ(d.systemPage().stayOnTop()->isEnabled(), c.canMinimizeEnabled);
}

// The lambda names each instance after its case, for example
// Modes/ShowModeTest.LoadingChecksTheModeAndGreysNeverMinimise/FullScreen.
INSTANTIATE_TEST_SUITE_P(Modes, ShowModeTest,
                         ::testing::Values(ModeCase{"FullScreen", 0, true, false, false, false},
                                           ModeCase{"TimeOnly", 1, false, true, false, true},
                                           ModeCase{"CustomSize", 2, false, false, true, true},
                                           ModeCase{"Unknown", 7, false, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The click lands 6 pixels in and half the button's height down, on the radio indicator, so it
// goes through the real toggle path. The later setChecked(true) on full screen shows that checking
// in code runs the same handler and greys the box again.
TEST_F(WindowTest, ChoosingTimeOnlyEnablesNeverMinimise) {
    SettingsDialog& d = open();
    d.show();
    ASSERT_FALSE(d.systemPage().stayOnTop()->isEnabled());
    QTest::mouseClick(d.systemPage().timeOnly(), Qt::LeftButton, {},
                      QPoint(6, d.systemPage().timeOnly()->height() / 2));
    EXPECT_TRUE(d.systemPage().stayOnTop()->isEnabled());
    d.systemPage().fullScreen()->setChecked(true);
    EXPECT_FALSE(d.systemPage().stayOnTop()->isEnabled());
}

// The flag is still false after opening, so loading shortcuts into the edits does not count as
// typing. A single Ctrl+F9 key click both records the shortcut and sets the flag.
TEST_F(WindowTest, TypingAHotkeyMarksTheHotkeysChanged) {
    SettingsDialog& d = open();
    EXPECT_FALSE(host.hotkeyChanged) << "loading is not a change";
    QTest::keyClick(d.systemPage().pauseHotkey(), Qt::Key_F9, Qt::ControlModifier);
    EXPECT_EQ(ShortcutToText(d.systemPage().pauseHotkey()->shortcut()), QStringLiteral("Ctrl+F9"));
    EXPECT_TRUE(host.hotkeyChanged);
}

// Setting host.stage to 3 before opening makes the stage choice show 3. Escape rejects and hides
// the dialog, yet host.stage is still reset to 1 and no file is written.
TEST_F(WindowTest, ClosingMakesStageOneCurrent) {
    host.stage = 3;
    SettingsDialog& d = open();
    EXPECT_EQ(timesPage(d).stageChoice()->currentText(), QStringLiteral("3"));
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(host.stage, 1);
    EXPECT_FALSE(fileExists());
}

// The second open() rebuilds the dialog, so the stay-on-top hint follows host.stayOnTop as it is
// when the dialog is constructed.
TEST_F(WindowTest, StaysOnTopOnlyWhenTheTimerWindowDoes) {
    open();
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    host.stayOnTop = true;
    open();
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// Title 1 is centred, so each text change re-centres it and the last centred entry is title 1.
// Clearing host.centred before each step counts only the events that step causes. For title 2,
// typing while unticked updates the caption without centring, ticking centres exactly once, and
// unticking adds nothing, so the size stays 1.
TEST_F(WindowTest, TitlePreviewFollowsTypingAndStaysCentred) {
    SettingsDialog& d = open();
    d.show();
    d.displayPage().centerTitle1()->setChecked(true);
    host.centred.clear();
    d.displayPage().title1()->clear();
    d.displayPage().title1()->insert(QStringLiteral("年会")); // as an input method types it
    EXPECT_EQ(host.title1().caption(), QStringLiteral("年会"));
    ASSERT_FALSE(host.centred.empty());
    EXPECT_EQ(host.centred.back(), &host.title1());

    d.displayPage().centerTitle2()->setChecked(false);
    d.displayPage().title2()->clear();
    host.centred.clear();
    QTest::keyClicks(d.displayPage().title2(), QStringLiteral("B"));
    EXPECT_EQ(host.Title2().caption(), QStringLiteral("B"));
    EXPECT_TRUE(host.centred.empty()) << "an uncentred title does not move";
    QTest::mouseClick(d.displayPage().centerTitle2(), Qt::LeftButton, {},
                      QPoint(6, d.displayPage().centerTitle2()->height() / 2));
    ASSERT_EQ(host.centred.size(), 1u) << "ticking 居中 centres at once";
    EXPECT_EQ(host.centred.back(), &host.Title2());
    QTest::mouseClick(d.displayPage().centerTitle2(), Qt::LeftButton, {},
                      QPoint(6, d.displayPage().centerTitle2()->height() / 2));
    EXPECT_EQ(host.centred.size(), 1u) << "unticking does nothing";
}

struct ZeroCase {
    const char* name;
    int h, m, s;
    bool accepted;
};
void PrintTo(const ZeroCase& c, std::ostream* os) {
    *os << c.name;
}

class StandardTimeTest : public DialogTest, public ::testing::WithParamInterface<ZeroCase> {};

// Row 0's three edits are set and OK is clicked. A refusal gives exactly one message box, keeps
// the dialog open, writes no file and leaves host.stage at 1. An acceptance writes the file and
// shows no message.
TEST_P(StandardTimeTest, OkRefusesAZeroStandardTime) {
    const ZeroCase& c = GetParam();
    SettingsDialog& d = open();
    d.show();
    timesPage(d).hoursEdit(0)->setValue(c.h);
    timesPage(d).minutesEdit(0)->setValue(c.m);
    timesPage(d).secondsEdit(0)->setValue(c.s);
    d.okButton()->click();
    if (c.accepted) {
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_TRUE(fileExists());
    } else {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QStringLiteral("标准时间不能为零！"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(fileExists()) << "nothing written";
        EXPECT_EQ(host.stage, 1);
    }
}

// Only the all-zero case is refused. A single nonzero field, even the -1 of NegativeSecond, lets
// OK through.
INSTANTIATE_TEST_SUITE_P(Cases, StandardTimeTest,
                         ::testing::Values(ZeroCase{"AllZero", 0, 0, 0, false}, ZeroCase{"OneSecond", 0, 0, 1, true},
                                           ZeroCase{"OneMinute", 0, 1, 0, true}, ZeroCase{"OneHour", 1, 0, 0, true},
                                           ZeroCase{"NegativeSecond", 0, 0, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
