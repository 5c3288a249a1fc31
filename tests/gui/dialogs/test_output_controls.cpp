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

QString read(const QString& path, const QString& section, const QString& key) {
    return IniFile(path).readString(section, key, QStringLiteral("<missing>"));
}

TEST_F(OutputControlsTest, ANewUserSeesThePrimaryScreenAndAFillingReadout) {
    Tfrm_Config& d = open();
    EXPECT_EQ(d.cb_screen->currentText(), QStringLiteral("主屏幕"));
    EXPECT_EQ(d.cb_screen->count(), 1 + QGuiApplication::screens().size());
    EXPECT_TRUE(d.cb_screen->itemText(1).startsWith(QGuiApplication::primaryScreen()->name()));
    EXPECT_TRUE(d.cb_screen->itemText(1).endsWith(QStringLiteral("（主屏）")));
    EXPECT_TRUE(d.cb_autoFit->isChecked());
    EXPECT_EQ(d.edt_fitPercent->value(), 90);
    EXPECT_TRUE(d.edt_fitPercent->isEnabled());
    EXPECT_EQ(d.edt_overSign->text(), QString());
}

TEST_F(OutputControlsTest, AStoredLayoutKeepsItsReadoutAndAnAbsentScreenStaysChosen) {
    writeIni(QStringLiteral("[TimeLabel]\nFontSize=72\n[SYSTEM]\nScreen=HDMI-9\n[TIMELABEL]\nOverSign=+"));
    Tfrm_Config& d = open();
    EXPECT_FALSE(d.cb_autoFit->isChecked());
    EXPECT_FALSE(d.edt_fitPercent->isEnabled());
    EXPECT_EQ(d.cb_screen->currentText(), QStringLiteral("HDMI-9（未连接）"));
    EXPECT_EQ(d.edt_overSign->text(), QStringLiteral("+"));
    d.btnok->click();
    EXPECT_EQ(read(iniPath(), "SYSTEM", "Screen"), "HDMI-9");
    EXPECT_EQ(read(iniPath(), "TIMELABEL", "AutoFit"), "0");
    EXPECT_EQ(read(iniPath(), "TIMELABEL", "OverSign"), "+");
}

TEST_F(OutputControlsTest, OkWritesTheChoices) {
    Tfrm_Config& d = open();
    d.cb_screen->setCurrentIndex(1);
    d.cb_autoFit->setChecked(true);
    d.edt_fitPercent->setValue(75);
    d.edt_overSign->setText(QStringLiteral("-"));
    d.btnok->click();
    EXPECT_EQ(read(iniPath(), "SYSTEM", "Screen"), QGuiApplication::primaryScreen()->name());
    EXPECT_EQ(read(iniPath(), "TIMELABEL", "AutoFit"), "1");
    EXPECT_EQ(read(iniPath(), "TIMELABEL", "FitPercent"), "75");
    EXPECT_EQ(read(iniPath(), "TIMELABEL", "OverSign"), "-");
}

} // namespace
