// A machine without any audio device: runs with SDL_AUDIODRIVER=nonexistent_driver,
// and with the ALSA or PulseAudio driver where there is no card or no server.
#include "audio_fixtures.h"
#include "sdl_sound_player.h"
#include "test_sound.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>

using namespace std::chrono_literals;

TEST(SdlSoundPlayerNoDevice, PlayingFailsAtOnceWithAReasonAndSaysNothing) {
    if (qgetenv("SDL_AUDIODRIVER").isEmpty()) {
        GTEST_SKIP() << "runs with SDL_AUDIODRIVER naming a driver without a device";
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("tone.wav");
    ASSERT_TRUE(fixtures::writeWav(path, fixtures::tone(440, 0.5)));

    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const auto began = std::chrono::steady_clock::now();
    {
        SdlSoundPlayer player;
        QString error;
        if (player.play(path, &error)) {
            testing::internal::GetCapturedStdout();
            testing::internal::GetCapturedStderr();
            GTEST_SKIP() << "this machine has an audio device for " << qgetenv("SDL_AUDIODRIVER").toStdString();
        }
        EXPECT_FALSE(error.isEmpty());
        QString again;
        EXPECT_FALSE(player.play(path, &again));
        EXPECT_EQ(again, error);
        EXPECT_FALSE(player.warmUp());
        player.stop();
        EXPECT_FALSE(player.isPlaying());
        EXPECT_EQ(TestSound(player, path), TestSoundResult::PlayError);
    }
    const auto took = std::chrono::steady_clock::now() - began;
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_LT(took, 500ms);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
}

TEST(SdlSoundPlayerNoDevice, StopAndDestroyWithoutEverPlaying) {
    SdlSoundPlayer player;
    player.stop();
    EXPECT_FALSE(player.isPlaying());
}
