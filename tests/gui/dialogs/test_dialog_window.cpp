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

HORAVOX_GUI_TEST_MAIN()

namespace {

using WindowTest = DialogTest;

TEST_F(WindowTest, OpensWithTheDefaultsWhenThereIsNoFile) {
    Tfrm_Config& d = open();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("设置"));
    EXPECT_EQ(d.size(), QSize(588, 400));
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_EQ(d.font().pixelSize(), 12);
    EXPECT_EQ(d.PageContro->currentIndex(), 0);
    EXPECT_EQ(d.RadioGroup_mode->itemIndex(), 1);
    EXPECT_TRUE(d.RB_Full->isChecked());
    EXPECT_FALSE(d.cb_CanMinimaze->isEnabled());
    // The custom-size window's own size: half the screen.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(d.edt_width->value(), screen.width() / 2);
    EXPECT_EQ(d.edt_height->value(), screen.height() / 2);
    EXPECT_EQ(d.edt_width->text(), QString::number(screen.width() / 2));
    EXPECT_EQ(d.edt_Transparent->value(), 255);
    EXPECT_EQ(ShortcutToText(d.HotKey_start->shortcut()), QStringLiteral("F5"));
    EXPECT_EQ(ShortcutToText(d.HotKey_pause->shortcut()), QStringLiteral("F8"));
    EXPECT_EQ(ShortcutToText(d.HotKey_stop->shortcut()), QStringLiteral("F11"));
    EXPECT_EQ(d.cb_groups->currentIndex(), 0);
    EXPECT_EQ(d.SE_H_ST->value(), 5);
    EXPECT_EQ(d.SE_M_ST->value(), 5);
    EXPECT_EQ(d.SE_S_ST->value(), 0);
    EXPECT_TRUE(d.FlatCheckBox_maohao->isChecked());
    EXPECT_TRUE(d.rzchckbx_centerTimer->isChecked());
    EXPECT_EQ(d.cb_color_style->currentIndex(), 5);
    EXPECT_EQ(d.cb_image_style->currentIndex(), 3);
    EXPECT_EQ(d.FlatEdit_Stop2->text(), QStringLiteral("超　时："));
    EXPECT_EQ(d.color_st2->color(), -16777214);
    EXPECT_EQ(d.color_djs1->color(), 65535);
    EXPECT_EQ(d.color_over2->color(), 255);
    EXPECT_FALSE(fileExists()) << "opening writes nothing";
}

TEST_F(WindowTest, EveryNamedControlExists) {
    open();
    for (const char* name : {"PageContro",
                             "TabSheet1",
                             "TabSheet2",
                             "TabSheet3",
                             "RzPageControl1",
                             "TabSheet4",
                             "TabSheet5",
                             "btn_ppt",
                             "btnok",
                             "btncancel",
                             "RadioGroup_mode",
                             "cb_hotkey",
                             "HotKey_start",
                             "HotKey_pause",
                             "HotKey_stop",
                             "FlatCheckBox_maohao",
                             "FlatCheckBox_AutoAdjust",
                             "FlatCheckBox_AutoStop",
                             "cb_hint",
                             "rzchckbx_centerTimer",
                             "CBB_ShowType",
                             "RB_Full",
                             "RB_mini",
                             "RB_user",
                             "cb_CanMinimaze",
                             "edt_width",
                             "edt_height",
                             "edt_Transparent",
                             "cb_image_style",
                             "cb_color_style",
                             "filename_GIF",
                             "Filename_Flash",
                             "FlatEdit_AfterAutoStop",
                             "FlatEdit_Stop1",
                             "FlatEdit_Stop2",
                             "title1",
                             "cb_Center_Title1",
                             "title2",
                             "cb_Center_Title2",
                             "btn_font_1",
                             "btn_font_top2",
                             "btn_font_timelabel",
                             "FlatButton_textfont",
                             "btn_font_group",
                             "SE_H_ST",
                             "SE_M_ST",
                             "SE_S_ST",
                             "Se_m_A3",
                             "Se_s_A4",
                             "Se_m_djs",
                             "Se_s_djs",
                             "cb_djs",
                             "note_over",
                             "cb_groups",
                             "btn1",
                             "edt_groups",
                             "cb_Group",
                             "btn_saveGroups",
                             "lbl8",
                             "LMDSimpleLabel1",
                             "Label7",
                             "lbl9",
                             "Lbl_group",
                             "lbl_g_name",
                             "Label28",
                             "lbl2",
                             "lbl15",
                             "lbl11",
                             "lbl12",
                             "lbl6",
                             "lbl10",
                             "RzMenuButton1",
                             "PopupMenu",
                             "color_A12",
                             "color_a42",
                             "CB_Flash_Over",
                             "FilenameEdt_bmp_djs"})
        EXPECT_NE(dialog->findChild<QObject*>(QLatin1String(name)), nullptr) << name;
}

TEST_F(WindowTest, PagesCaptionsAndButtons) {
    Tfrm_Config& d = open();
    ASSERT_EQ(d.PageContro->count(), 4);
    EXPECT_EQ(d.PageContro->tabText(0), QStringLiteral("系统"));
    EXPECT_EQ(d.PageContro->tabText(1), QStringLiteral("阶段/时间/效果"));
    EXPECT_EQ(d.PageContro->tabText(2), QStringLiteral("显示"));
    EXPECT_EQ(d.PageContro->tabText(3), QStringLiteral("远程"));
    EXPECT_EQ(d.RzPageControl1->tabText(0), QStringLiteral("时间"));
    EXPECT_EQ(d.RzPageControl1->tabText(1), QStringLiteral("效果"));
    EXPECT_EQ(d.btnok->text(), QStringLiteral("确 定"));
    EXPECT_TRUE(d.btnok->isDefault());
    EXPECT_EQ(d.btncancel->text(), QStringLiteral("取 消"));
    EXPECT_EQ(d.btn_ppt->text(), QStringLiteral("幻灯片模式"));
    EXPECT_EQ(d.CBB_ShowType->count(), 5);
    EXPECT_EQ(d.CBB_ShowType->itemText(4), QStringLiteral("仅分"));
    EXPECT_EQ(d.cb_color_style->itemText(8), QStringLiteral("垂直居中(VerticalCenter)"));
    EXPECT_EQ(d.cb_image_style->itemText(4), QStringLiteral("(平铺)Tiled"));
    EXPECT_EQ(d.edt_Transparent->minimum(), 20);
    EXPECT_EQ(d.edt_Transparent->maximum(), 255);
    EXPECT_EQ(d.cb_hint->toolTip(), QStringLiteral("关闭Hint提示"));
    EXPECT_EQ(d.cb_CanMinimaze->toolTip(),
              QStringLiteral("即使用\"显示桌面\"(Win+D)仍在最前面显示，可用于播放幻灯片等"));
    EXPECT_TRUE(d.FlatCheckBox_AutoAdjust->toolTip().startsWith(QStringLiteral("　　选择自动校时时")));
    EXPECT_EQ(d.FlatCheckBox_AutoAdjust->toolTip().count(QLatin1Char('\n')), 1);
    // The row captions stand level with the rows of the inner pages.
    d.PageContro->setCurrentIndex(1);
    d.show();
    QApplication::processEvents();
    QLabel* alarm3 = nullptr;
    for (QLabel* label : d.TabSheet2->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->text() == QStringLiteral("报警3"))
            alarm3 = label;
    ASSERT_NE(alarm3, nullptr);
    const int rowTop = d.Se_m_A3->mapTo(d.TabSheet2, QPoint(0, 0)).y();
    EXPECT_EQ(alarm3->y(), rowTop);
}

TEST_F(WindowTest, SlideshowButtonOnlyOnTheSystemPage) {
    Tfrm_Config& d = open();
    d.show();
    EXPECT_TRUE(d.btn_ppt->isVisible());
    d.PageContro->setCurrentIndex(2);
    EXPECT_FALSE(d.btn_ppt->isVisible());
    d.PageContro->setCurrentIndex(1);
    EXPECT_FALSE(d.btn_ppt->isVisible());
    d.PageContro->setCurrentIndex(0);
    EXPECT_TRUE(d.btn_ppt->isVisible());
}

struct ModeCase {
    const char* name;
    int storedMode;
    bool full, mini, user;
    bool canMinimizeEnabled;
};
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowModeTest : public DialogTest, public ::testing::WithParamInterface<ModeCase> {};

// Loading checks the stored mode's button, which runs RB_FullClick.
TEST_P(ShowModeTest, LoadingChecksTheModeAndGreysNeverMinimise) {
    const ModeCase& c = GetParam();
    writeIni(QStringLiteral("[SYSTEM]\nShowMode=%1\n").arg(c.storedMode));
    Tfrm_Config& d = open();
    EXPECT_EQ(d.RB_Full->isChecked(), c.full);
    EXPECT_EQ(d.RB_mini->isChecked(), c.mini);
    EXPECT_EQ(d.RB_user->isChecked(), c.user);
    EXPECT_EQ(d.cb_CanMinimaze->isEnabled(), c.canMinimizeEnabled);
}

INSTANTIATE_TEST_SUITE_P(Modes, ShowModeTest,
                         ::testing::Values(ModeCase{"FullScreen", 0, true, false, false, false},
                                           ModeCase{"TimeOnly", 1, false, true, false, true},
                                           ModeCase{"CustomSize", 2, false, false, true, true},
                                           ModeCase{"Unknown", 7, false, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, ChoosingTimeOnlyEnablesNeverMinimise) {
    Tfrm_Config& d = open();
    d.show();
    ASSERT_FALSE(d.cb_CanMinimaze->isEnabled());
    QTest::mouseClick(d.RB_mini, Qt::LeftButton, {}, QPoint(6, d.RB_mini->height() / 2));
    EXPECT_TRUE(d.cb_CanMinimaze->isEnabled());
    d.RB_Full->setChecked(true);
    EXPECT_FALSE(d.cb_CanMinimaze->isEnabled());
}

TEST_F(WindowTest, TypingAHotkeyMarksTheHotkeysChanged) {
    Tfrm_Config& d = open();
    EXPECT_FALSE(host.hotkeyChanged) << "loading is not a change";
    QTest::keyClick(d.HotKey_pause, Qt::Key_F9, Qt::ControlModifier);
    EXPECT_EQ(ShortcutToText(d.HotKey_pause->shortcut()), QStringLiteral("Ctrl+F9"));
    EXPECT_TRUE(host.hotkeyChanged);
}

TEST_F(WindowTest, ClosingMakesStageOneCurrent) {
    host.group = QStringLiteral("3");
    Tfrm_Config& d = open();
    EXPECT_EQ(d.cb_groups->currentText(), QStringLiteral("3"));
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(host.group, QStringLiteral("1"));
    EXPECT_FALSE(fileExists());
}

TEST_F(WindowTest, StaysOnTopOnlyWhenTheTimerWindowDoes) {
    open();
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    host.stayOnTop = true;
    open();
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(WindowTest, TitlePreviewFollowsTypingAndStaysCentred) {
    Tfrm_Config& d = open();
    d.show();
    d.cb_Center_Title1->setChecked(true);
    host.centred.clear();
    d.title1->clear();
    d.title1->insert(QStringLiteral("年会")); // as an input method types it
    EXPECT_EQ(host.title1().caption(), QStringLiteral("年会"));
    ASSERT_FALSE(host.centred.empty());
    EXPECT_EQ(host.centred.back(), &host.title1());

    d.cb_Center_Title2->setChecked(false);
    d.title2->clear();
    host.centred.clear();
    QTest::keyClicks(d.title2, QStringLiteral("B"));
    EXPECT_EQ(host.Title2().caption(), QStringLiteral("B"));
    EXPECT_TRUE(host.centred.empty()) << "an uncentred title does not move";
    QTest::mouseClick(d.cb_Center_Title2, Qt::LeftButton, {}, QPoint(6, d.cb_Center_Title2->height() / 2));
    ASSERT_EQ(host.centred.size(), 1u) << "ticking 居中 centres at once";
    EXPECT_EQ(host.centred.back(), &host.Title2());
    QTest::mouseClick(d.cb_Center_Title2, Qt::LeftButton, {}, QPoint(6, d.cb_Center_Title2->height() / 2));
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

TEST_P(StandardTimeTest, OkRefusesAZeroStandardTime) {
    const ZeroCase& c = GetParam();
    Tfrm_Config& d = open();
    d.show();
    d.SE_H_ST->setValue(c.h);
    d.SE_M_ST->setValue(c.m);
    d.SE_S_ST->setValue(c.s);
    d.btnok->click();
    if (c.accepted) {
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_TRUE(fileExists());
    } else {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QStringLiteral("标准时间不能为零！"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(fileExists()) << "nothing written";
        EXPECT_EQ(host.group, QStringLiteral("1"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StandardTimeTest,
                         ::testing::Values(ZeroCase{"AllZero", 0, 0, 0, false}, ZeroCase{"OneSecond", 0, 0, 1, true},
                                           ZeroCase{"OneMinute", 0, 1, 0, true}, ZeroCase{"OneHour", 1, 0, 0, true},
                                           ZeroCase{"NegativeSecond", 0, 0, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
