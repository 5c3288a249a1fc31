#include "ini_file.h"
#include "settings_location.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// Each case in a fresh folder T: "T/app/" is the program's folder (made only
// when appWritable), "T/home" the home folder. "{T}" in a text stands for T.
struct LocationCase {
    const char* name;
    bool appWritable;
    const char* option;
    const char* env;
    const char* xdg;
    const char* expected;
};

void PrintTo(const LocationCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsLocation : public ::testing::TestWithParam<LocationCase> {};

TEST_P(SettingsLocation, ChoosesTheFile) {
    const LocationCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto fill = [&](const char* text) { return QString::fromUtf8(text).replace("{T}", dir.path()); };
    if (c.appWritable) {
        ASSERT_TRUE(QDir(dir.path()).mkdir("app"));
    }
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(dir.path());
    SettingsLocationInputs in{fill("{T}/app/"), fill(c.option), fill(c.env), fill(c.xdg), fill("{T}/home")};
    const QString chosen = ChooseSettingsFile(in);
    QDir::setCurrent(cwd);
    EXPECT_EQ(chosen, fill(c.expected));
    EXPECT_FALSE(QDir(dir.path() + "/home").exists()) << "nothing is created before the first write";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsLocation,
    ::testing::Values(
        LocationCase{"PortableBesideTheProgram", true, "", "", "", "{T}/app/js.ini"},
        LocationCase{"ReadOnlyProgramFolderUsesTheHomeConfig", false, "", "", "", "{T}/home/.config/horavox/js.ini"},
        LocationCase{"XdgConfigHome", false, "", "", "{T}/cfg", "{T}/cfg/horavox/js.ini"},
        LocationCase{"RelativeXdgConfigHomeIsIgnored", false, "", "", "cfg", "{T}/home/.config/horavox/js.ini"},
        LocationCase{"EnvironmentBeatsPortable", true, "", "{T}/room.ini", "", "{T}/room.ini"},
        LocationCase{"OptionBeatsEnvironment", false, "{T}/a.ini", "{T}/b.ini", "{T}/cfg", "{T}/a.ini"},
        LocationCase{"RelativeOptionIsFromTheWorkingFolder", true, "rooms/../hall.ini", "", "", "{T}/hall.ini"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsLocation, ExistingFileBesideTheProgramIsKept) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile ini(dir.path() + "/js.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    SettingsLocationInputs in{dir.path(), {}, {}, {}, dir.path() + "/home"};
    EXPECT_EQ(ChooseSettingsFile(in), dir.path() + "/js.ini");
}

// Root may write these folders, yet an installed program keeps its settings in
// the user's configuration folder, js.ini already there or not.
class SystemFolder : public ::testing::TestWithParam<const char*> {};

TEST_P(SystemFolder, UsesTheHomeConfigEvenWhenWritable) {
    SettingsLocationInputs in{QString::fromLatin1(GetParam()), {}, {}, {}, QStringLiteral("/root")};
    EXPECT_EQ(ChooseSettingsFile(in), QStringLiteral("/root/.config/horavox/js.ini"));
}

INSTANTIATE_TEST_SUITE_P(Table, SystemFolder,
                         ::testing::Values("/usr/bin/", "/usr/local/bin", "/usr/games/", "/opt/horavox/bin/", "/bin/",
                                           "/sbin/", "/usr/bin/../local/bin/"));

TEST(SettingsLocation, FolderOfTheFileEndsInASlash) {
    EXPECT_EQ(SettingsFolderOf("/home/a/.config/horavox/js.ini"), "/home/a/.config/horavox/");
}

TEST(SettingsLocation, TheFolderComesWithTheFirstWrite) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + "/home/.config/horavox";
    IniFile ini(folder + "/js.ini", /*makeFolder=*/true);
    EXPECT_EQ(ini.readInteger("SYSTEM", "Mute", 7), 7);
    EXPECT_FALSE(QDir(dir.path() + "/home").exists());
    ini.writeBool("SYSTEM", "Mute", true);
    EXPECT_TRUE(QFile::exists(folder + "/js.ini"));
}

} // namespace
