// The sounds that come with the program lie where an installed (or built)
// program looks for them, and each plays: heard through SDL's disk driver for
// about as long as it lasts. Runs with SDL_AUDIODRIVER=disk.
#include "sdl_sound_player.h"
#include "sound_analysis.h"
#include "sounds_folder.h"
#include "text_helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

using namespace std::chrono_literals;

namespace {

struct BundledSound {
    const char* name;
    double seconds;
};

void PrintTo(const BundledSound& s, std::ostream* os) {
    *os << s.name;
}

class BundledSoundsDisk : public ::testing::TestWithParam<BundledSound> {
protected:
    void SetUp() override {
        if (qgetenv("SDL_AUDIODRIVER") != "disk")
            GTEST_SKIP() << "runs with SDL_AUDIODRIVER=disk";
        ASSERT_TRUE(m_dir.isValid());
        m_raw = m_dir.filePath("mixed.raw");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(m_raw));
    }

    QTemporaryDir m_dir;
    QString m_raw;
};

TEST_P(BundledSoundsDisk, IsFoundAndPlays) {
    const BundledSound& sound = GetParam();
    const QString path = SoundsFolder(GetAppDir()) + QString::fromLatin1(sound.name);
    ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    EXPECT_LT(QFileInfo(path).size(), 32 * 1024) << "a few KB each";

    SdlSoundPlayer player;
    QString error;
    ASSERT_TRUE(player.play(path, &error)) << error.toStdString();
    const qint64 length = analysis::framesIn(std::chrono::milliseconds(int(sound.seconds * 1000)));
    ASSERT_TRUE(analysis::waitForFrames(m_raw, analysis::framesIn(SdlSoundPlayer::settleTime + 300ms) + length));
    const analysis::Span span = analysis::audibleSpan(m_raw);
    EXPECT_NEAR(double(span.end - span.begin) / 44100, sound.seconds, 0.05 + sound.seconds * 0.1);
    double loudest = 0;
    for (const analysis::Window& w : analysis::windows(m_raw))
        loudest = std::max(loudest, w.rms);
    EXPECT_GT(loudest, 0.05) << "heard, not just present";
}

INSTANTIATE_TEST_SUITE_P(Sounds, BundledSoundsDisk,
                         ::testing::Values(BundledSound{"start-tone.ogg", 0.6}, BundledSound{"warning-chime.ogg", 1.2},
                                           BundledSound{"final-seconds-tick.ogg", 0.06},
                                           BundledSound{"overtime-bell.ogg", 3.0}),
                         [](const auto& info) {
                             return QFileInfo(info.param.name).baseName().remove('-').toStdString();
                         });

} // namespace
