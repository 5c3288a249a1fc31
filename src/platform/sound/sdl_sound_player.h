#pragma once

#include "sound_player.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

struct _Mix_Music; // NOLINT(bugprone-reserved-identifier): SDL_mixer's own name

// Plays sound files through SDL_mixer: WAV, OGG, MP3, FLAC and MIDI alike, one
// at a time. The audio device is opened at the first sound, or ahead of it by
// warmUp, or by prepare, which keeps it open until that sound comes; it is
// closed again when nothing has played for idleTime, since an open device
// feeds silence to the sound system without end. A machine without any audio device plays nothing
// and says why.
//
// MIDI takes a synthesizer and its soundfont to load, which is too slow for the
// caller's thread: a MIDI file is loaded by a helper thread and starts when it is
// ready, and a fresh copy is kept at hand so that playing it again starts at once.
class SdlSoundPlayer : public SoundPlayer {
public:
    SdlSoundPlayer();
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    bool play(const QString& path, QString* error = nullptr) override;
    void stop() override;

    // Opens the device ahead of need, so that it has settled when the first
    // sound comes (within idleTime). Cheap when already open; false when there
    // is no device.
    bool warmUp(QString* error = nullptr) override;

    void prepare() override;

    // True while a sound is audible or about to start.
    bool isPlaying() const;
    bool isDeviceOpen() const;

    // How long a freshly opened device runs on silence before a sound starts on
    // it: sound servers stretch or clip what comes at once.
    static constexpr std::chrono::milliseconds settleTime{300};
    // How long the device stays open after the last sound, unless it was opened
    // ahead of the next one.
    static constexpr std::chrono::milliseconds idleTime{3000};

private:
    enum class DeviceState { Closed, Open, Failed };

    // A file as it was when loaded; a changed file is loaded again.
    struct FileStamp {
        QString path;
        QDateTime modified;
        qint64 size = -1;
        bool operator==(const FileStamp&) const = default;
    };

    bool openDevice(QString* error);
    void closeDevice();
    void startHelper();
    bool deviceBusy() const;
    void playLoaded(_Mix_Music* music, const FileStamp& file);
    bool startOrDefer();
    void dropSpare();
    void helperLoop();

    mutable std::mutex m_mutex; // everything below, shared with the helper thread
    std::condition_variable m_wake;
    std::mutex m_loadMutex; // SDL_mixer's loaders are not made for two threads at once

    DeviceState m_device = DeviceState::Closed;
    QString m_deviceError;
    std::chrono::steady_clock::time_point m_openedAt;
    std::chrono::steady_clock::time_point m_lastBusy; // when a sound last played or was stopped
    bool m_held = false;                              // opened ahead of a sound: stays open until it comes
    bool m_openWanted = false;                        // the helper is to open the device

    _Mix_Music* m_music = nullptr; // the sound playing or last played
    FileStamp m_musicFile;
    bool m_pending = false; // m_music waits for the device to settle

    int m_generation = 0;                // counts play and stop calls; a load started before the last one is stale
    std::optional<FileStamp> m_request;  // a MIDI file to load and play
    std::optional<FileStamp> m_inFlight; // the file the helper is loading
    bool m_inFlightPlays = false;        // and whether it is to play when loaded
    int m_inFlightGeneration = 0;
    std::optional<FileStamp> m_spareWanted; // a MIDI file to keep a fresh copy of
    _Mix_Music* m_spare = nullptr;
    FileStamp m_spareFile;

    bool m_quit = false;
    std::thread m_helper;
};
