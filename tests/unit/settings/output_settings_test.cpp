#include "output_settings.h"

#include "ini_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A js.ini holding the given lines (ASCII), read back through the settings file.
class OutputSettingsFile : public ::testing::Test {
protected:
    IniFile& file(const QByteArray& text) {
        QFile f(m_dir.filePath(QStringLiteral("js.ini")));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        f.close();
        m_ini = std::make_unique<IniFile>(f.fileName());
        return *m_ini;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<IniFile> m_ini;
};

TEST_F(OutputSettingsFile, ANewUserFillsTheWindowOnThePrimaryScreen) {
    const OutputSettings s = LoadOutputSettings(file(""));
    EXPECT_EQ(s, (OutputSettings{QString(), true, 90, QString()}));
}

TEST_F(OutputSettingsFile, AStoredReadoutSizeKeepsTheReadoutAsItWas) {
    EXPECT_FALSE(LoadOutputSettings(file("[TimeLabel]\r\nFontSize=48\r\n")).autoFit);
    EXPECT_FALSE(LoadOutputSettings(file("[TIMELABEL]\r\nfontsize=120\r\n")).autoFit);
    // Other labels' sizes do not count.
    EXPECT_TRUE(LoadOutputSettings(file("[Title1]\r\nFontSize=48\r\n")).autoFit);
}

TEST_F(OutputSettingsFile, StoredKeysWin) {
    const OutputSettings s = LoadOutputSettings(file(
        "[SYSTEM]\r\nScreen= HDMI-1 \r\n[TIMELABEL]\r\nFontSize=48\r\nAutoFit=1\r\nFitPercent=75\r\nOverSign=+\r\n"));
    EXPECT_EQ(s, (OutputSettings{QStringLiteral("HDMI-1"), true, 75, QStringLiteral("+")}));
    EXPECT_FALSE(LoadOutputSettings(file("[TIMELABEL]\r\nAutoFit=0\r\n")).autoFit);
}

TEST_F(OutputSettingsFile, APercentageOutsideItsRangeIsKeptWithinIt) {
    EXPECT_EQ(LoadOutputSettings(file("[TIMELABEL]\r\nFitPercent=0\r\n")).fitPercent, 10);
    EXPECT_EQ(LoadOutputSettings(file("[TIMELABEL]\r\nFitPercent=400\r\n")).fitPercent, 100);
}

TEST_F(OutputSettingsFile, SavedSettingsReadBack) {
    IniFile& ini = file("");
    const OutputSettings s{QStringLiteral("DP-2"), false, 60, QStringLiteral("-")};
    SaveOutputSettings(ini, s);
    EXPECT_EQ(LoadOutputSettings(ini), s);
}

TEST_F(OutputSettingsFile, TheScheduleShowsOnTheStageOnlyWhenStoredSo) {
    EXPECT_FALSE(LoadOutputSettings(file("")).showSchedule);
    EXPECT_FALSE(LoadOutputSettings(file("[RUNDOWN]\r\nShowScheduleOnStage=0\r\n")).showSchedule);
    EXPECT_TRUE(LoadOutputSettings(file("[RUNDOWN]\r\nShowScheduleOnStage=1\r\n")).showSchedule);
}

TEST_F(OutputSettingsFile, TheScheduleKeyRoundTripsAndIsNotAddedWhileOff) {
    IniFile& ini = file("");
    OutputSettings s = LoadOutputSettings(ini);
    SaveOutputSettings(ini, s);
    EXPECT_FALSE(IniHasKey(ini, QStringLiteral("RUNDOWN"), QStringLiteral("ShowScheduleOnStage")));
    s.showSchedule = true;
    SaveOutputSettings(ini, s);
    EXPECT_EQ(LoadOutputSettings(ini), s);
    s.showSchedule = false; // once stored, turning it off is stored too
    SaveOutputSettings(ini, s);
    EXPECT_EQ(LoadOutputSettings(ini), s);
    EXPECT_TRUE(IniHasKey(ini, QStringLiteral("RUNDOWN"), QStringLiteral("ShowScheduleOnStage")));
}

} // namespace
