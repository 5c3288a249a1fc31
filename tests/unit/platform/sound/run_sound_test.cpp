// A whole run heard through SDL's disk driver: the engine plays the phases'
// sounds through the real player, and the mixed output shows which tone was
// heard when. Runs with SDL_AUDIODRIVER=disk; the run's ticks are given at
// moments of the audio clock, so the test follows the sound, not the wall clock.
#include "../../timing/fakes.h"
#include "audio_fixtures.h"
#include "ini_file.h"
#include "settings.h"
#include "sdl_sound_player.h"
#include "sound_analysis.h"
#include "timer_engine.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using analysis::framesIn;
using analysis::windowFrom;
using analysis::windowOf;

namespace {

constexpr double kLow = 440;
constexpr double kHigh = 880;
constexpr qint64 kLag = 4096; // a sound reaches the file within a mixing buffer or so

class RunSoundDisk : public ::testing::Test {
protected:
    void SetUp() override {
        if (qgetenv("SDL_AUDIODRIVER") != "disk")
            GTEST_SKIP() << "runs with SDL_AUDIODRIVER=disk";
        ASSERT_TRUE(m_dir.isValid());
        m_raw = m_dir.filePath("mixed.raw");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(m_raw));
        ASSERT_TRUE(fixtures::writeWav(m_dir.filePath("low.wav"), fixtures::tone(kLow, 4)));
        ASSERT_TRUE(fixtures::writeWav(m_dir.filePath("high.wav"), fixtures::tone(kHigh, 4)));
        ASSERT_TRUE(fixtures::writeWav(m_dir.filePath("beep.wav"), fixtures::tone(kHigh, 0.3)));
    }

    // The engine on js.ini of the test's directory, which is also the program's directory.
    void startEngine(const QString& settings) {
        {
            IniFile ini(m_dir.filePath("js.ini"));
            QString section;
            for (const QString& line : settings.split('\n', Qt::SkipEmptyParts)) {
                if (line.startsWith('['))
                    section = line.mid(1, line.size() - 2);
                else
                    ini.writeString(section, line.section('=', 0, 0), line.section('=', 1));
            }
        }
        m_ini = std::make_unique<IniFile>(m_dir.filePath("js.ini"));
        m_settings = std::make_unique<Settings>(*m_ini);
        m_engine = std::make_unique<TimerEngine>(*m_settings, m_clock, m_player, m_dir.path() + "/");
        m_engine->applySettings();
        ASSERT_TRUE(m_player.warmUp());
        ASSERT_TRUE(analysis::waitForFrames(m_raw, framesIn(SdlSoundPlayer::settleTime + 100ms)));
    }

    qint64 now() const { return analysis::framesWritten(m_raw); }

    // Waits until the audio clock has run the time on from the frame.
    void waitUntil(qint64 frame) { ASSERT_TRUE(analysis::waitForFrames(m_raw, frame)); }

    // One counted second: two ticks.
    void countSecond() {
        for (int i = 0; i < 2; ++i) {
            m_clock.advanceMs(500);
            m_engine->tick();
        }
    }

    double pitchIn(int fromWindow, int toWindow) {
        const auto w = analysis::windows(m_raw);
        double sum = 0;
        int n = 0;
        for (int i = fromWindow; i < toWindow && i < int(w.size()); ++i) {
            if (w[i].rms > 0.05) {
                sum += w[i].hertz;
                ++n;
            }
        }
        return n ? sum / n : 0;
    }

    double loudestIn(int fromWindow, int toWindow) {
        const auto w = analysis::windows(m_raw);
        double top = 0;
        for (int i = fromWindow; i < toWindow && i < int(w.size()); ++i)
            top = std::max(top, w[i].rms);
        return top;
    }

    QTemporaryDir m_dir;
    QString m_raw;
    FakeClock m_clock;
    SdlSoundPlayer m_player;
    std::unique_ptr<IniFile> m_ini;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<TimerEngine> m_engine;
};

const char* const kStartAndAlarm = "[SYSTEM]\njsMode=1\n[TIME]\nTime_H_ST1=0\nTime_M_ST1=1\nTime_S_ST1=0\n"
                                   "T11=1\nTime_S_A11=1\n[Sound]\nSF0=low.wav\nSF1=high.wav\n";

TEST_F(RunSoundDisk, StartSoundThenTheAlarmReplacesIt) {
    startEngine(kStartAndAlarm);
    const qint64 started = now();
    m_engine->start();
    waitUntil(started + framesIn(1000ms));
    const qint64 alarm = now();
    countSecond(); // alarm 1 at 0:00:01
    waitUntil(alarm + framesIn(1000ms));

    EXPECT_NEAR(pitchIn(windowFrom(started + kLag), windowOf(alarm)), kLow, 40);
    EXPECT_NEAR(pitchIn(windowFrom(alarm + kLag), windowOf(alarm + framesIn(1000ms))), kHigh, 60);
}

TEST_F(RunSoundDisk, PauseLeavesSilence) {
    startEngine(kStartAndAlarm);
    const qint64 started = now();
    m_engine->start();
    waitUntil(started + framesIn(600ms));
    const qint64 paused = now();
    m_engine->pauseOrResume();
    waitUntil(paused + framesIn(800ms));

    EXPECT_GT(loudestIn(windowFrom(started + kLag), windowOf(paused)), 0.1);
    EXPECT_LT(loudestIn(windowFrom(paused + kLag), windowOf(paused + framesIn(800ms))), 0.01);
}

TEST_F(RunSoundDisk, MuteLeavesSilence) {
    startEngine(kStartAndAlarm);
    m_engine->setMuted(true);
    const qint64 started = now();
    m_engine->start();
    waitUntil(started + framesIn(1000ms));
    countSecond();
    waitUntil(started + framesIn(1800ms));
    EXPECT_LT(loudestIn(windowOf(started), windowOf(started + framesIn(1800ms))), 0.01);
}

TEST_F(RunSoundDisk, FinalSecondsSoundRestartsEverySecond) {
    // Five seconds, final seconds from 4 s before the end: a short beep on each of those seconds.
    startEngine("[SYSTEM]\njsMode=1\n[TIME]\nTime_H_ST1=0\nTime_M_ST1=0\nTime_S_ST1=5\nT61=1\n"
                "Time_M_djs1=0\nTime_S_djs1=4\n[Sound]\nSF6=beep.wav\n");
    m_engine->start();
    std::vector<qint64> seconds;
    for (int s = 0; s < 3; ++s) {
        const qint64 at = now();
        seconds.push_back(at);
        countSecond(); // 0:04 enters the final seconds, 0:03 and 0:02 restart the beep
        waitUntil(at + framesIn(1000ms));
    }
    for (qint64 at : seconds) {
        // Heard in the 300 ms after the second, silent in the 400 ms before the next.
        EXPECT_GT(loudestIn(windowFrom(at + kLag), windowOf(at + kLag + framesIn(300ms))), 0.1);
        EXPECT_LT(loudestIn(windowFrom(at + kLag + framesIn(400ms)), windowOf(at + framesIn(950ms))), 0.01);
    }
}

} // namespace
