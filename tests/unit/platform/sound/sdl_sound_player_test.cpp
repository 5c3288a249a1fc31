// What the player makes heard, read back from SDL's disk driver, which writes
// exactly what was mixed in real time. Runs with SDL_AUDIODRIVER=disk.
#include "audio_fixtures.h"
#include "sdl_sound_player.h"
#include "sound_analysis.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <ostream>
#include <thread>

using namespace std::chrono_literals;
using analysis::framesIn;
using analysis::windowFrom;
using analysis::windowOf;

namespace {

// A new sound can reach the file one mixing buffer after the call, plus what the
// driver's file buffer still holds.
const qint64 onsetLag = 4096;

struct Mark {
    qint64 before = 0; // frames written when the call was made
    qint64 after = 0;  // and when it returned
};

// The first whole window in which what the call started is surely heard.
int heardFrom(const Mark& mark) {
    return windowFrom(mark.after + onsetLag);
}

// One past the last whole window surely before the call.
int heardBefore(const Mark& mark) {
    return windowOf(mark.before);
}

class SdlSoundPlayerDisk : public ::testing::Test {
protected:
    void SetUp() override {
        if (qgetenv("SDL_AUDIODRIVER") != "disk") {
            GTEST_SKIP() << "runs with SDL_AUDIODRIVER=disk";
        }
        ASSERT_TRUE(m_dir.isValid());
        m_raw = m_dir.filePath("mixed.raw");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(m_raw));
    }

    QString wav(const QString& name, const std::vector<int16_t>& samples) {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(fixtures::writeWav(path, samples));
        return path;
    }

    // Opens the device and lets it settle, so that a sound starts when it is asked to.
    void openSettled() {
        ASSERT_TRUE(m_player.warmUp());
        ASSERT_TRUE(analysis::waitForFrames(m_raw, framesIn(SdlSoundPlayer::settleTime + 100ms)));
    }

    Mark play(const QString& path) {
        Mark mark;
        mark.before = analysis::framesWritten(m_raw);
        QString error;
        EXPECT_TRUE(m_player.play(path, &error)) << error.toStdString();
        mark.after = analysis::framesWritten(m_raw);
        return mark;
    }

    Mark stop() {
        Mark mark;
        mark.before = analysis::framesWritten(m_raw);
        m_player.stop();
        mark.after = analysis::framesWritten(m_raw);
        return mark;
    }

    void waitAfter(const Mark& mark, std::chrono::milliseconds time) {
        ASSERT_TRUE(analysis::waitForFrames(m_raw, mark.after + framesIn(time)));
    }

    // A MIDI file starts once its synthesizer is loaded: the frame where it is first
    // heard, polled from the file. The time it took is recorded with the test.
    qint64 midiOnset(const Mark& mark) {
        const qint64 onset = analysis::waitForLoud(m_raw, qint64(heardFrom(mark)) * analysis::windowFrames);
        EXPECT_GE(onset, 0) << "the MIDI file is never heard";
        if (onset >= 0) {
            RecordProperty("midi_start_ms", int(std::max<qint64>(0, onset - mark.after) * 1000 / 44100));
        }
        return onset;
    }

    QTemporaryDir m_dir;
    QString m_raw;
    SdlSoundPlayer m_player;
};

void expectTone(const std::vector<analysis::Window>& windows, int from, int to, double hertz, const char* what) {
    ASSERT_LT(from, to) << what;
    ASSERT_LE(size_t(to), windows.size()) << what;
    for (int w = from; w < to; ++w) {
        EXPECT_NEAR(windows[w].hertz, hertz, hertz * 0.05) << what << ", window " << w;
        EXPECT_GT(windows[w].rms, 0.1) << what << ", window " << w;
    }
}

void expectSilent(const std::vector<analysis::Window>& windows, int from, int to, const char* what) {
    ASSERT_LT(from, to) << what;
    ASSERT_LE(size_t(to), windows.size()) << what;
    for (int w = from; w < to; ++w) {
        EXPECT_LT(windows[w].rms, 0.001) << what << ", window " << w;
    }
}

// A sound is made of these; MIDI is checked by its energy only.
enum class Kind { Low, High, Midi };

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Low:
        return "wav440";
    case Kind::High:
        return "wav1320";
    case Kind::Midi:
        return "midi";
    }
    return "?";
}

struct Replacement {
    Kind first;
    Kind second;
};

void PrintTo(const Replacement& r, std::ostream* os) {
    *os << kindName(r.first) << "_then_" << kindName(r.second);
}

class SdlSoundPlayerDiskReplace : public SdlSoundPlayerDisk, public ::testing::WithParamInterface<Replacement> {
protected:
    QString make(Kind kind) {
        switch (kind) {
        case Kind::Low:
            return wav("low.wav", fixtures::tone(440, 2));
        case Kind::High:
            return wav("high.wav", fixtures::tone(1320, 2));
        case Kind::Midi: {
            const QString path = m_dir.filePath("tune.mid");
            EXPECT_TRUE(fixtures::writeMidi(path, 72, 2));
            return path;
        }
        }
        return {};
    }

    void expectHeard(const std::vector<analysis::Window>& windows, Kind kind, int from, int to, const char* what) {
        if (kind == Kind::Midi) {
            ASSERT_LT(from, to) << what;
            for (int w = from; w < to; ++w) {
                EXPECT_GT(windows[w].rms, 0.005) << what << ", window " << w;
                EXPECT_GT(std::abs(windows[w].hertz - 440), 440 * 0.1) << what << ": the old tone, window " << w;
            }
        } else {
            expectTone(windows, from, to, kind == Kind::Low ? 440 : 1320, what);
        }
    }
};

} // namespace

TEST_P(SdlSoundPlayerDiskReplace, SecondSoundReplacesTheFirstWhereItWasCalled) {
    const Kind firstKind = GetParam().first;
    const Kind secondKind = GetParam().second;
    const QString first = make(firstKind);
    const QString second = make(secondKind);
    openSettled();

    Mark started = play(first);
    int firstFrom = heardFrom(started);
    if (firstKind == Kind::Midi) {
        const qint64 onset = midiOnset(started);
        ASSERT_GE(onset, 0);
        firstFrom = windowOf(onset) + 1;
        started.after = std::max(started.after, onset);
    }
    waitAfter(started, 600ms);
    const Mark replaced = play(second);
    int secondFrom = heardFrom(replaced);
    if (secondKind == Kind::Midi) {
        const qint64 onset = midiOnset(replaced);
        ASSERT_GE(onset, 0);
        // The old sound is cut at the call, not when the new one is ready.
        if (heardFrom(replaced) < windowOf(onset)) {
            expectSilent(analysis::windows(m_raw), heardFrom(replaced), windowOf(onset), "while the MIDI file loads");
        }
        secondFrom = windowOf(onset) + 1;
    }
    ASSERT_TRUE(analysis::waitForFrames(m_raw, qint64(secondFrom + 5) * analysis::windowFrames));
    stop();

    const auto windows = analysis::windows(m_raw);
    expectSilent(windows, 0, heardBefore(started), "before the first sound");
    expectHeard(windows, firstKind, firstFrom, heardBefore(replaced), "first sound");
    expectHeard(windows, secondKind, secondFrom, secondFrom + 4, "second sound");
}

INSTANTIATE_TEST_SUITE_P(Kinds, SdlSoundPlayerDiskReplace,
                         ::testing::Values(Replacement{Kind::Low, Kind::High}, Replacement{Kind::Midi, Kind::High},
                                           Replacement{Kind::Low, Kind::Midi}),
                         [](const auto& info) {
                             return std::string(kindName(info.param.first)) + "_then_" + kindName(info.param.second);
                         });

TEST_F(SdlSoundPlayerDisk, DeviceOpensForTheFirstSoundOrWarmUpOnly) {
    // The disk driver creates its file when the device opens.
    m_player.stop();
    EXPECT_FALSE(m_player.isPlaying());
    EXPECT_FALSE(QFile::exists(m_raw)) << "opened before any sound";
    ASSERT_TRUE(m_player.warmUp());
    EXPECT_TRUE(QFile::exists(m_raw));
    EXPECT_TRUE(m_player.warmUp());
    EXPECT_FALSE(m_player.isPlaying());
}

TEST_F(SdlSoundPlayerDisk, FileChangedBetweenPlaysIsPlayedAsItIsNow) {
    const QString path = wav("slot.wav", fixtures::tone(440, 2));
    openSettled();
    const Mark first = play(path);
    waitAfter(first, 400ms);
    wav("slot.wav", fixtures::tone(1320, 1.5));
    const Mark second = play(path);
    waitAfter(second, 500ms);
    stop();

    const auto windows = analysis::windows(m_raw);
    expectTone(windows, heardFrom(first), heardBefore(second), 440, "as first written");
    expectTone(windows, heardFrom(second), heardFrom(second) + 3, 1320, "as rewritten");
}

TEST_F(SdlSoundPlayerDisk, StopLeavesSilence) {
    const QString path = wav("long.wav", fixtures::tone(660, 3));
    openSettled();
    const Mark started = play(path);
    waitAfter(started, 400ms);
    const Mark stopped = stop();
    EXPECT_FALSE(m_player.isPlaying());
    waitAfter(stopped, 500ms);

    const auto windows = analysis::windows(m_raw);
    expectTone(windows, heardFrom(started), heardBefore(stopped), 660, "before stop");
    expectSilent(windows, heardFrom(stopped), int(windows.size()), "after stop");
}

TEST_F(SdlSoundPlayerDisk, StopWhileAMidiFileLoadsKeepsItSilent) {
    const QString path = m_dir.filePath("late.mid");
    ASSERT_TRUE(fixtures::writeMidi(path, 72, 1));
    openSettled();
    play(path);
    const Mark stopped = stop();
    EXPECT_FALSE(m_player.isPlaying());
    // Long enough for the load to finish on a busy machine.
    waitAfter(stopped, 1500ms);

    const auto windows = analysis::windows(m_raw);
    expectSilent(windows, 0, int(windows.size()), "after stop");
}

TEST_F(SdlSoundPlayerDisk, RapidCallsEndWithTheLastSoundAlone) {
    const QString low = wav("low.wav", fixtures::tone(440, 3));
    const QString high = wav("high.wav", fixtures::tone(1320, 3));
    const QString tuneA = m_dir.filePath("a.mid");
    const QString tuneB = m_dir.filePath("b.mid");
    ASSERT_TRUE(fixtures::writeMidi(tuneA, 60, 2));
    ASSERT_TRUE(fixtures::writeMidi(tuneB, 84, 2));
    openSettled();
    for (int i = 0; i < 40; ++i) {
        switch (i % 5) {
        case 0:
            m_player.play(tuneA);
            break;
        case 1:
            m_player.play(low);
            break;
        case 2:
            m_player.play(tuneB);
            break;
        case 3:
            m_player.stop();
            break;
        default:
            m_player.play(tuneB);
            m_player.play(tuneA);
            break;
        }
    }
    // A file never played before is surely still loading when the last call comes.
    const QString tuneC = m_dir.filePath("c.mid");
    ASSERT_TRUE(fixtures::writeMidi(tuneC, 48, 2));
    waitAfter(play(tuneC), 50ms);
    const Mark last = play(high);
    // Loads still under way when the last call came must not be heard after it.
    waitAfter(last, 1500ms);

    const auto windows = analysis::windows(m_raw);
    expectTone(windows, heardFrom(last), int(windows.size()), 1320, "the last sound");
}

TEST_F(SdlSoundPlayerDisk, UnplayableFileStillCutsTheSoundPlaying) {
    const QString path = wav("long.wav", fixtures::tone(660, 3));
    const QString broken = m_dir.filePath("broken.wav");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is no sound at all");
    file.close();
    openSettled();
    const Mark started = play(path);
    waitAfter(started, 400ms);

    const qint64 before = analysis::framesWritten(m_raw);
    QString error;
    EXPECT_FALSE(m_player.play(broken, &error));
    EXPECT_FALSE(error.isEmpty());
    const Mark replaced{before, analysis::framesWritten(m_raw)};
    waitAfter(replaced, 500ms);

    const auto windows = analysis::windows(m_raw);
    expectTone(windows, heardFrom(started), heardBefore(replaced), 660, "before");
    expectSilent(windows, heardFrom(replaced), int(windows.size()), "after the unplayable file");
}

namespace {

class SdlSoundPlayerDiskRestart : public SdlSoundPlayerDisk, public ::testing::WithParamInterface<bool> {};

double loudest(const std::vector<analysis::Window>& windows, int from, int to) {
    double rms = 0;
    for (int w = from; w < to && w < int(windows.size()); ++w) {
        rms = std::max(rms, windows[w].rms);
    }
    return rms;
}

} // namespace

TEST_P(SdlSoundPlayerDiskRestart, SoundRestartedEverySecondStartsAgainEachTime) {
    // A loud head and a long quiet tail: each restart brings the head back.
    const bool midi = GetParam();
    QString path;
    if (midi) {
        path = m_dir.filePath("tick.mid");
        ASSERT_TRUE(fixtures::writeMidi(path, 76, 0.2, 1.5));
    } else {
        path = wav("tick.wav", fixtures::join(fixtures::tone(880, 0.2, 0.5), fixtures::tone(880, 1.3, 0.05)));
    }
    openSettled();
    std::vector<Mark> plays;
    for (int i = 0; i < 3; ++i) {
        if (!plays.empty()) {
            waitAfter(plays.back(), 1000ms);
        }
        plays.push_back(play(path));
        if (midi && i == 0) {
            // The first copy loads before it is heard; later ones are kept ready.
            const qint64 onset = midiOnset(plays[0]);
            ASSERT_GE(onset, 0);
            plays[0].before = onset;
            plays[0].after = onset;
        }
    }
    waitAfter(plays.back(), 1000ms);
    stop();

    const auto windows = analysis::windows(m_raw);
    for (size_t i = 0; i < plays.size(); ++i) {
        const int headFrom = heardBefore(plays[i]);
        const int tailFrom = windowFrom(plays[i].after + onsetLag + framesIn(200ms));
        const int tailTo = i + 1 < plays.size() ? heardBefore(plays[i + 1]) : tailFrom + 5;
        ASSERT_LT(tailFrom + 3, tailTo);
        const double head = loudest(windows, headFrom, tailFrom);
        EXPECT_GT(head, 4 * loudest(windows, tailTo - 3, tailTo)) << "restart " << i;
        if (!midi) {
            EXPECT_GT(head, 0.2) << "restart " << i;
            // The tail goes on until the restart: the file is not cut short.
            for (int w = tailFrom; w < tailTo; ++w) {
                EXPECT_GT(windows[w].rms, 0.02) << "restart " << i << ", window " << w;
                EXPECT_LT(windows[w].rms, 0.05) << "restart " << i << ", window " << w;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SdlSoundPlayerDiskRestart, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "midi" : "wav"); });

TEST_F(SdlSoundPlayerDisk, FirstSoundAfterOpeningIsWholeAndInTune) {
    // No warm-up: the device opens at this very call.
    const QString path = wav("first.wav", fixtures::tone(660, 0.4));
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(m_player.play(path));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 200ms) << "play waits for the device";
    EXPECT_TRUE(m_player.isPlaying());
    ASSERT_TRUE(analysis::waitForFrames(m_raw, framesIn(SdlSoundPlayer::settleTime + 1000ms)));

    const auto span = analysis::audibleSpan(m_raw);
    EXPECT_NEAR(double(span.end - span.begin), double(framesIn(400ms)), 100.0) << "clipped or stretched";
    const auto windows = analysis::windows(m_raw);
    expectTone(windows, windowFrom(span.begin), windowOf(span.end), 660, "first sound");
    EXPECT_FALSE(m_player.isPlaying());
}

namespace {

struct Format {
    const char* fileName;
    bool midi;
};

void PrintTo(const Format& f, std::ostream* os) {
    *os << f.fileName;
}

class SdlSoundPlayerDiskFormat : public SdlSoundPlayerDisk, public ::testing::WithParamInterface<Format> {};

} // namespace

TEST_P(SdlSoundPlayerDiskFormat, Plays) {
    const QString path = m_dir.filePath(GetParam().fileName);
    if (GetParam().midi) {
        ASSERT_TRUE(fixtures::writeMidi(path, 69, 1.5));
    } else if (path.endsWith(".wav")) {
        ASSERT_TRUE(fixtures::writeWav(path, fixtures::tone(660, 1.5)));
    } else {
        // Compressed formats are made from a WAV by sox.
        const QString sox = QStandardPaths::findExecutable("sox");
        if (sox.isEmpty()) {
            GTEST_SKIP() << "sox makes the compressed fixtures";
        }
        const QString source = wav("source.wav", fixtures::tone(660, 1.5));
        QProcess convert;
        convert.start(sox, {source, path});
        ASSERT_TRUE(convert.waitForFinished(20000));
        if (convert.exitCode() != 0) {
            GTEST_SKIP() << "sox cannot write " << GetParam().fileName << ": "
                         << convert.readAllStandardError().toStdString();
        }
    }
    openSettled();
    const Mark started = play(path);
    int from = heardFrom(started);
    if (GetParam().midi) {
        const qint64 onset = midiOnset(started);
        ASSERT_GE(onset, 0);
        from = windowOf(onset) + 1;
    }
    ASSERT_TRUE(analysis::waitForFrames(m_raw, qint64(from + 5) * analysis::windowFrames));
    stop();

    const auto windows = analysis::windows(m_raw);
    if (GetParam().midi) {
        for (int w = from; w < from + 4; ++w) {
            EXPECT_GT(windows[w].rms, 0.005) << "window " << w;
        }
    } else {
        expectTone(windows, from, from + 4, 660, GetParam().fileName);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SdlSoundPlayerDiskFormat,
                         ::testing::Values(Format{"tone.wav", false}, Format{"tone.ogg", false},
                                           Format{"tone.mp3", false}, Format{"tone.flac", false},
                                           Format{"tune.MID", true}, Format{"tune.midi", true}),
                         [](const auto& info) { return QString(info.param.fileName).replace('.', '_').toStdString(); });

namespace {

// Polls the condition for up to the time; true as soon as it holds.
bool within(std::chrono::milliseconds time, const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

} // namespace

TEST_F(SdlSoundPlayerDisk, DeviceClosesWhenQuietAndOpensAgainForTheNextSound) {
    const QString path = wav("short.wav", fixtures::tone(660, 0.3));
    ASSERT_TRUE(m_player.play(path));
    EXPECT_TRUE(m_player.isDeviceOpen());
    // Open while the sound plays and for a while after it.
    EXPECT_TRUE(within(2s, [&] { return !m_player.isPlaying(); }));
    EXPECT_TRUE(m_player.isDeviceOpen());
    ASSERT_TRUE(within(SdlSoundPlayer::idleTime + 2s, [&] { return !m_player.isDeviceOpen(); }))
        << "the device stays open with nothing to play";
    // Closed, the driver writes nothing more.
    const qint64 frames = analysis::framesWritten(m_raw);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(analysis::framesWritten(m_raw), frames);

    QFile::remove(m_raw);
    ASSERT_TRUE(m_player.play(path));
    ASSERT_TRUE(analysis::waitForFrames(m_raw, framesIn(SdlSoundPlayer::settleTime + 500ms)));
    const auto span = analysis::audibleSpan(m_raw);
    EXPECT_NEAR(double(span.end - span.begin), double(framesIn(300ms)), 100.0) << "the sound after reopening";
}

TEST_F(SdlSoundPlayerDisk, PreparedDeviceOpensInTheBackgroundAndWaitsForTheSound) {
    const auto asked = std::chrono::steady_clock::now();
    m_player.prepare();
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 50ms) << "prepare waits for the device";
    ASSERT_TRUE(within(5s, [&] { return m_player.isDeviceOpen(); }));
    // Kept open for the sound it was opened for, however long that takes.
    std::this_thread::sleep_for(SdlSoundPlayer::idleTime + 700ms);
    EXPECT_TRUE(m_player.isDeviceOpen());

    // The sound then starts where it is asked for, without waiting for the device.
    const Mark started = play(wav("start.wav", fixtures::tone(440, 0.5)));
    waitAfter(started, 700ms);
    const auto span = analysis::audibleSpan(m_raw);
    EXPECT_LE(span.begin, started.after + onsetLag);
    EXPECT_GE(span.begin, started.before);
}
