// The stage output on the page 显示: what opening shows and what OK writes.
#include "dialog_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>

namespace {

using OutputControlsTest = DialogTest;

// Opens a new IniFile on each call so it sees what OK just wrote. The default "<missing>" tells an
// absent key apart from an empty value.
QString read(const QString& path, const QString& section, const QString& key) {
    return IniFile(path).readString(section, key, QStringLiteral("<missing>"));
}

// Item 0 stands before the screen entries, hence 1 + the number of screens. Item 1 is the primary
// screen, with its name first and the primary mark last.
TEST_F(OutputControlsTest, ANewUserSeesThePrimaryScreenAndAFillingReadout) {
    SettingsDialog& d = open();
    EXPECT_EQ(d.displayPage().output()->screen()->currentText(), QStringLiteral("主屏幕"));
    EXPECT_EQ(d.displayPage().output()->screen()->count(), 1 + QGuiApplication::screens().size());
    EXPECT_TRUE(d.displayPage().output()->screen()->itemText(1).startsWith(QGuiApplication::primaryScreen()->name()));
    EXPECT_TRUE(d.displayPage().output()->screen()->itemText(1).endsWith(QStringLiteral("（主屏）")));
    EXPECT_TRUE(d.displayPage().output()->fillsWidth()->isChecked());
    EXPECT_EQ(d.displayPage().output()->fillPercent()->value(), 90);
    EXPECT_TRUE(d.displayPage().output()->fillPercent()->isEnabled());
    EXPECT_EQ(d.displayPage().output()->overtimeSign()->text(), QString());
    EXPECT_FALSE(d.displayPage().output()->scheduleOnStage()->isChecked());
    EXPECT_EQ(d.displayPage().output()->scheduleOnStage()->text(), QStringLiteral("在舞台上显示进度（提前/落后）"));
}

// A stored TimeLabel FontSize leaves fill-width off and greys the percentage. The screen HDMI-9,
// not connected, stays chosen with its not-connected suffix and is written back unchanged.
TEST_F(OutputControlsTest, AStoredLayoutKeepsItsReadoutAndAnAbsentScreenStaysChosen) {
    writeIni(QStringLiteral("[TimeLabel]\nFontSize=72\n[SYSTEM]\nScreen=HDMI-9\n[TIMELABEL]\nOverSign=+"));
    SettingsDialog& d = open();
    EXPECT_FALSE(d.displayPage().output()->fillsWidth()->isChecked());
    EXPECT_FALSE(d.displayPage().output()->fillPercent()->isEnabled());
    EXPECT_EQ(d.displayPage().output()->screen()->currentText(), QStringLiteral("HDMI-9（未连接）"));
    EXPECT_EQ(d.displayPage().output()->overtimeSign()->text(), QStringLiteral("+"));
    d.okButton()->click();
    EXPECT_EQ(read(iniPath(), "SYSTEM", "Screen"), "HDMI-9");
    EXPECT_EQ(read(iniPath(), "TIMELABEL", "AutoFit"), "0");
    EXPECT_EQ(read(iniPath(), "TIMELABEL", "OverSign"), "+");
    EXPECT_EQ(read(iniPath(), "RUNDOWN", "ShowScheduleOnStage"), "<missing>"); // never turned on: not added
}

TEST_F(OutputControlsTest, OkWritesTheChoices) {
    SettingsDialog& d = open();
    // Index 1 is the primary screen, so its name is what is stored.
    d.displayPage().output()->screen()->setCurrentIndex(1);
    d.displayPage().output()->fillsWidth()->setChecked(true);
    d.displayPage().output()->fillPercent()->setValue(75);
    d.displayPage().output()->overtimeSign()->setText(QStringLiteral("-"));
    d.okButton()->click();
    EXPECT_EQ(read(iniPath(), "SYSTEM", "Screen"), QGuiApplication::primaryScreen()->name());
    EXPECT_EQ(read(iniPath(), "TIMELABEL", "AutoFit"), "1");
    EXPECT_EQ(read(iniPath(), "TIMELABEL", "FitPercent"), "75");
    EXPECT_EQ(read(iniPath(), "TIMELABEL", "OverSign"), "-");
}

// The stored 1 is shown, unticking writes 0, and a fresh open() reads the file again before
// ticking writes 1.
TEST_F(OutputControlsTest, TheScheduleOnTheStageIsShownAndStored) {
    writeIni(QStringLiteral("[RUNDOWN]\nShowScheduleOnStage=1"));
    SettingsDialog& d = open();
    QCheckBox* box = d.displayPage().output()->scheduleOnStage();
    EXPECT_TRUE(box->isChecked());
    box->setChecked(false);
    d.okButton()->click();
    EXPECT_EQ(read(iniPath(), "RUNDOWN", "ShowScheduleOnStage"), "0");
    SettingsDialog& again = open();
    again.displayPage().output()->scheduleOnStage()->setChecked(true);
    again.okButton()->click();
    EXPECT_EQ(read(iniPath(), "RUNDOWN", "ShowScheduleOnStage"), "1");
}

} // namespace
