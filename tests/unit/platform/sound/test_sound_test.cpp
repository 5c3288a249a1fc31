// The settings dialog's sound test: which file it plays and what it reports.
#include "test_sound.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ostream>

namespace {

// Remembers what it was asked to play.
class RecordingPlayer : public SoundPlayer {
public:
    bool play(const QString& path, QString* error = nullptr) override {
        played.append(path);
        if (!works && error) {
            *error = "broken";
        }
        return works;
    }
    void stop() override {}

    bool works = true;
    QStringList played;
};

struct Case {
    const char* name;
    const char* typed; // as entered in the dialog; {} stands for the temporary directory
    bool playerWorks;
    TestSoundResult expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Runs in a fresh current directory holding beep.wav and a folder sounds/ with
// other.wav, next to a directory "elsewhere" holding away.wav.
class TestSoundFile : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QDir root(m_dir.path());
        ASSERT_TRUE(root.mkpath("cwd/sounds"));
        ASSERT_TRUE(root.mkpath("elsewhere"));
        touch(root.filePath("cwd/beep.wav"));
        touch(root.filePath("cwd/sounds/other.wav"));
        touch(root.filePath("elsewhere/away.wav"));
        m_previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(root.filePath("cwd")));
    }
    void TearDown() override {
        if (!m_previous.isEmpty()) {
            QDir::setCurrent(m_previous);
        }
    }
    static void touch(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
    }
    QString typed(const char* text) const { return QString::fromUtf8(text).replace("{}", m_dir.path()); }

    QTemporaryDir m_dir;
    QString m_previous;
};

} // namespace

TEST_P(TestSoundFile, PlaysExactlyWhatWasTypedOrSaysWhyNot) {
    RecordingPlayer player;
    player.works = GetParam().playerWorks;
    const QString name = typed(GetParam().typed);

    EXPECT_EQ(TestSound(player, name), GetParam().expected);

    if (GetParam().expected == TestSoundResult::FileMissing) {
        EXPECT_TRUE(player.played.isEmpty());
    } else {
        EXPECT_EQ(player.played, QStringList{name}) << "the name is passed on as typed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, TestSoundFile,
    ::testing::Values(Case{"empty", "", true, TestSoundResult::FileMissing},
                      Case{"bare_name_in_current_directory", "beep.wav", true, TestSoundResult::Played},
                      Case{"relative_path_below_current_directory", "sounds/other.wav", true, TestSoundResult::Played},
                      Case{"full_path", "{}/elsewhere/away.wav", true, TestSoundResult::Played},
                      Case{"bare_name_not_in_current_directory", "away.wav", true, TestSoundResult::FileMissing},
                      Case{"missing_full_path", "{}/elsewhere/gone.wav", true, TestSoundResult::FileMissing},
                      Case{"directory", "sounds", true, TestSoundResult::FileMissing},
                      Case{"player_fails", "beep.wav", false, TestSoundResult::PlayError},
                      Case{"missing_file_with_failing_player", "gone.wav", false, TestSoundResult::FileMissing}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TestSoundText, MessagesAndCaption) {
    EXPECT_EQ(QString::fromUtf8(test_sound_text::fileMissing), QStringLiteral("文件不存在！"));
    EXPECT_EQ(QString::fromUtf8(test_sound_text::playError),
              QStringLiteral("声音播放功能出错！ 但您可以在无声的状态下继续运行本程序！"));
    EXPECT_EQ(QString::fromUtf8(test_sound_text::caption), QStringLiteral("提示"));
}

TEST(TestSoundPhase, MenuItemNumbersMapToPhaseSlots) {
    const std::vector<std::pair<int, std::optional<QString>>> table = {
        {0, std::nullopt}, {1, "0"}, {2, "1"}, {3, "2"},          {4, "3"},          {5, "4"},
        {6, std::nullopt}, {7, "6"}, {8, "7"}, {9, std::nullopt}, {-1, std::nullopt}};
    for (const auto& [slot, phase] : table) {
        EXPECT_EQ(testSoundPhase(slot), phase) << "slot " << slot;
    }
}
