#include "hotkey_fake_grabber.h"
#include "hotkey_grabber_factory.h"
#include "hotkey_manager.h"
#include "hotkey_null_grabber.h"
#include "ini_file.h"
#include "settings.h"

#include "gui_test_main.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <vector>

namespace {

// The window's side: what the menu shows, balloons shown, commands chosen.
class RecordingCommands : public HotkeyCommands {
public:
    void setMenuShortcut(HotkeyCommand command, const Shortcut& shortcut) override { menu[command] = shortcut; }
    void showBalloon(const QString& text) override { balloons.push_back(text); }
    void trigger(HotkeyCommand command) override { triggered.push_back(command); }

    std::map<HotkeyCommand, Shortcut> menu;
    std::vector<QString> balloons;
    std::vector<HotkeyCommand> triggered;
};

Shortcut shortcutOf(const char* text) {
    return ShortcutFromText(QString::fromLatin1(text));
}

class HotkeyManagerTest : public ::testing::Test {
protected:
    // Writes the Hotkey section (nullptr: key left out) before the manager reads it.
    void writeHotkeys(const char* start, const char* pause, const char* stop) {
        QByteArray text = "[SYSTEM]\r\nHotkey=1\r\n[Hotkey]\r\n";
        if (start)
            text += QByteArray("start=") + start + "\r\n";
        if (pause)
            text += QByteArray("pause=") + pause + "\r\n";
        if (stop)
            text += QByteArray("stop=") + stop + "\r\n";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        settings.reload();
    }

    QTemporaryDir dir;
    QString path = dir.filePath("js.ini");
    IniFile ini{path};
    Settings settings{ini};
    FakeHotkeyGrabber grabber;
    RecordingCommands commands;
    HotkeyManager manager{settings, grabber, commands};
};

TEST_F(HotkeyManagerTest, WithoutSectionGrabsF5F8F11) {
    EXPECT_EQ(manager.RegisterHotkeys(), QString());
    EXPECT_EQ(grabber.held, (std::map<int, Shortcut>{
                                {HotkeyManager::kIdStart, shortcutOf("F5")},
                                {HotkeyManager::kIdPause, shortcutOf("F8")},
                                {HotkeyManager::kIdStop, shortcutOf("F11")},
                            }));
    EXPECT_EQ(commands.menu[HotkeyCommand::Start], shortcutOf("F5"));
    EXPECT_EQ(commands.menu[HotkeyCommand::Pause], shortcutOf("F8"));
    EXPECT_EQ(commands.menu[HotkeyCommand::Stop], shortcutOf("F11"));
    EXPECT_TRUE(commands.balloons.empty());
}

TEST_F(HotkeyManagerTest, CtrlAltAIsGrabbedAndShownOnTheMenu) {
    writeHotkeys("Ctrl+Alt+A", nullptr, nullptr);
    manager.RegisterHotkeys();
    Shortcut expected;
    expected.key = Qt::Key_A;
    expected.ctrl = true;
    expected.alt = true;
    EXPECT_EQ(grabber.held[HotkeyManager::kIdStart], expected);
    EXPECT_EQ(commands.menu[HotkeyCommand::Start], expected);
    EXPECT_EQ(manager.hotkeyStart(), expected);
}

TEST_F(HotkeyManagerTest, EmptyOrUnreadableKeyGrabsNothingAndRemovesTheMenuShortcut) {
    writeHotkeys("F5", "Ctrl+Foo", "");
    commands.menu[HotkeyCommand::Pause] = shortcutOf("F8");
    commands.menu[HotkeyCommand::Stop] = shortcutOf("F11");
    EXPECT_EQ(manager.RegisterHotkeys(), QString());
    EXPECT_EQ(grabber.log, (std::vector<std::string>{"grab 1 F5"}));
    EXPECT_TRUE(commands.menu[HotkeyCommand::Pause].isEmpty());
    EXPECT_TRUE(commands.menu[HotkeyCommand::Stop].isEmpty());
    EXPECT_TRUE(commands.balloons.empty());
}

TEST_F(HotkeyManagerTest, RefusedKeyLeavesTheMenuItemAsItWas) {
    grabber.refused = {"F8"};
    commands.menu[HotkeyCommand::Pause] = shortcutOf("Ctrl+P");
    manager.RegisterHotkeys();
    EXPECT_EQ(commands.menu[HotkeyCommand::Pause], shortcutOf("Ctrl+P"));
    EXPECT_EQ(commands.menu[HotkeyCommand::Start], shortcutOf("F5"));
    EXPECT_EQ(grabber.held.count(HotkeyManager::kIdStop), 1u);
}

// Which of F5 (start), F8 (pause), F11 (stop) the system refuses, and the balloon text.
struct FailureCase {
    const char* name;
    std::set<std::string> refused;
    const char* balloon;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class HotkeyFailureText : public HotkeyManagerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HotkeyFailureText, ComposesTheBalloon) {
    grabber.refused = GetParam().refused;
    const QString text = manager.RegisterHotkeys();
    EXPECT_EQ(text.toStdString(), GetParam().balloon);
    if (text.isEmpty()) {
        EXPECT_TRUE(commands.balloons.empty());
    } else {
        ASSERT_EQ(commands.balloons.size(), 1u);
        EXPECT_EQ(commands.balloons[0], text);
    }
}

#define TAIL "\n\r相应的操作将不能通过热键进行。\n\r如果您要使用热键，请重新设置！(设置->系统->热键)"

INSTANTIATE_TEST_SUITE_P(
    Table, HotkeyFailureText,
    ::testing::Values(FailureCase{"none", {}, ""}, FailureCase{"start", {"F5"}, "注册热键〖开始〗失败！" TAIL},
                      FailureCase{"pause", {"F8"}, "\n\r注册热键〖暂停〗失败！" TAIL},
                      FailureCase{"stop", {"F11"}, "\n\r注册热键〖停止〗失败！" TAIL},
                      FailureCase{"start_stop", {"F5", "F11"}, "注册热键〖开始〗失败！\n\r注册热键〖停止〗失败！" TAIL},
                      FailureCase{
                          "pause_stop", {"F8", "F11"}, "\n\r注册热键〖暂停〗失败！\n\r注册热键〖停止〗失败！" TAIL},
                      FailureCase{"all",
                                  {"F5", "F8", "F11"},
                                  "注册热键〖开始〗失败！\n\r注册热键〖暂停〗失败！\n\r注册热键〖停止〗失败！" TAIL}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A hotkey the system reports, and the command it chooses.
struct PressCase {
    int id;
    std::optional<HotkeyCommand> command;
};

void PrintTo(const PressCase& c, std::ostream* os) {
    *os << "id " << c.id;
}

class HotkeyPress : public HotkeyManagerTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(HotkeyPress, ChoosesTheMatchingMenuCommand) {
    manager.RegisterHotkeys();
    grabber.press(GetParam().id);
    if (GetParam().command)
        EXPECT_EQ(commands.triggered, std::vector<HotkeyCommand>{*GetParam().command});
    else
        EXPECT_TRUE(commands.triggered.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, HotkeyPress,
                         ::testing::Values(PressCase{HotkeyManager::kIdStart, HotkeyCommand::Start},
                                           PressCase{HotkeyManager::kIdPause, HotkeyCommand::Pause},
                                           PressCase{HotkeyManager::kIdStop, HotkeyCommand::Stop},
                                           PressCase{0, std::nullopt}, PressCase{4, std::nullopt}));

TEST_F(HotkeyManagerTest, PressesOutsideRegistrationDoNothing) {
    grabber.press(HotkeyManager::kIdStart);
    manager.RegisterHotkeys();
    manager.UnregisterHotkeys();
    grabber.press(HotkeyManager::kIdStart);
    EXPECT_TRUE(commands.triggered.empty());
}

TEST_F(HotkeyManagerTest, UnregisterWithoutRegisterIsHarmless) {
    manager.UnregisterHotkeys();
    manager.UnregisterHotkeys();
    EXPECT_TRUE(grabber.held.empty());
    EXPECT_TRUE(commands.balloons.empty());
}

TEST_F(HotkeyManagerTest, UnregisterReleasesEveryKey) {
    manager.RegisterHotkeys();
    manager.UnregisterHotkeys();
    EXPECT_TRUE(grabber.held.empty());
}

TEST_F(HotkeyManagerTest, RegisterAgainReleasesTheOldKeysFirst) {
    manager.RegisterHotkeys();
    writeHotkeys("Ctrl+F5", "F8", "");
    grabber.log.clear();
    manager.RegisterHotkeys();
    EXPECT_EQ(grabber.log,
              (std::vector<std::string>{"ungrab 1", "ungrab 2", "ungrab 3", "grab 1 Ctrl+F5", "grab 2 F8"}));
    EXPECT_EQ(grabber.held, (std::map<int, Shortcut>{{HotkeyManager::kIdStart, shortcutOf("Ctrl+F5")},
                                                     {HotkeyManager::kIdPause, shortcutOf("F8")}}));
}

// Offscreen there is no X server: the system grabber refuses every key and
// registration reports all three.
TEST(HotkeyGrabberFactory, OffscreenGivesTheNullGrabber) {
    const std::unique_ptr<HotkeyGrabber> grabber = CreateHotkeyGrabber();
    EXPECT_NE(dynamic_cast<NullHotkeyGrabber*>(grabber.get()), nullptr);
    EXPECT_FALSE(grabber->grab(shortcutOf("F5"), 1));
    grabber->ungrab(1);

    QTemporaryDir dir;
    IniFile ini(dir.filePath("js.ini"));
    Settings settings(ini);
    RecordingCommands commands;
    HotkeyManager manager(settings, *grabber, commands);
    EXPECT_TRUE(
        manager.RegisterHotkeys().startsWith(QStringLiteral("注册热键〖开始〗失败！\n\r注册热键〖暂停〗失败！")));
    manager.UnregisterHotkeys();
}

} // namespace

HORAVOX_GUI_TEST_MAIN()
