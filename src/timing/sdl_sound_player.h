#pragma once

#include "sound_player.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

struct _Mix_Music;

// Plays sound files through SDL_mixer: WAV, OGG, MP3, FLAC and MIDI alike, one
// at a time. The audio device is opened at the first sound (or by warmUp), never
// at start-up; a machine without any audio device plays nothing and says why.
class SdlSoundPlayer : public SoundPlayer {
public:
    SdlSoundPlayer();
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    bool play(const QString& path, QString* error = nullptr) override;
    void stop() override;

    // Opens the device ahead of need, so that it has settled when the first
    // sound comes. Cheap when already open; false when there is no device.
    bool warmUp(QString* error = nullptr);

    // True while a sound is audible or waiting for the device to settle.
    bool isPlaying() const;

    // How long a freshly opened device is left to run on silence before a sound
    // starts on it: sound servers stretch or clip what comes at once.
    static constexpr std::chrono::milliseconds settleTime{300};

private:
    enum class DeviceState { Closed, Open, Failed };

    bool openDevice(QString* error);
    void startWhenSettled();

    mutable std::mutex m_mutex; // guards the music and the pending start against the starter thread
    std::condition_variable m_wake;
    DeviceState m_device = DeviceState::Closed;
    QString m_deviceError;
    std::chrono::steady_clock::time_point m_openedAt;

    _Mix_Music* m_music = nullptr; // the last loaded sound, kept so that a restart needs no reload
    QString m_musicPath;
    QDateTime m_musicModified;
    qint64 m_musicSize = -1;

    bool m_pending = false; // the music waits for the device to settle
    bool m_quit = false;
    std::thread m_starter;
};
