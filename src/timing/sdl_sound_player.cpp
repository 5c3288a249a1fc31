#include "sdl_sound_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int sampleRate = 44100;
constexpr int chunkFrames = 1024; // about 23 ms: a replacing sound is heard at once
const char* const generalMidiSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

void setError(QString* error, const QString& reason) {
    if (error) {
        *error = reason;
    }
}

} // namespace

SdlSoundPlayer::SdlSoundPlayer() = default;

SdlSoundPlayer::~SdlSoundPlayer() {
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_starter.joinable()) {
        m_starter.join();
    }
    if (m_device == DeviceState::Open) {
        Mix_HaltMusic();
        if (m_music) {
            Mix_FreeMusic(m_music);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlSoundPlayer::warmUp(QString* error) {
    std::lock_guard lock(m_mutex);
    return openDevice(error);
}

bool SdlSoundPlayer::openDevice(QString* error) {
    if (m_device == DeviceState::Open) {
        return true;
    }
    if (m_device == DeviceState::Failed) {
        // Tried once already: asking the sound system again could hang a run for nothing.
        setError(error, m_deviceError);
        return false;
    }
    // MIDI needs a General MIDI soundfont; the user's own choice wins.
    if (!SDL_getenv("SDL_SOUNDFONTS") && QFile::exists(generalMidiSoundFont)) {
        Mix_SetSoundFonts(generalMidiSoundFont);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m_deviceError = QStringLiteral("no audio: %1").arg(QString::fromUtf8(SDL_GetError()));
    } else if (Mix_OpenAudio(sampleRate, AUDIO_S16SYS, 2, chunkFrames) != 0) {
        m_deviceError = QStringLiteral("no audio device: %1").arg(QString::fromUtf8(Mix_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        Mix_Init(MIX_INIT_FLAC | MIX_INIT_MOD | MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_MID | MIX_INIT_OPUS);
        m_device = DeviceState::Open;
        m_openedAt = std::chrono::steady_clock::now();
        m_starter = std::thread(&SdlSoundPlayer::startWhenSettled, this);
        return true;
    }
    m_device = DeviceState::Failed;
    setError(error, m_deviceError);
    return false;
}

bool SdlSoundPlayer::play(const QString& path, QString* error) {
    std::lock_guard lock(m_mutex);
    if (!openDevice(error)) {
        return false;
    }
    const QFileInfo info(path);
    const bool loaded = m_music && info.absoluteFilePath() == m_musicPath && info.lastModified() == m_musicModified &&
                        info.size() == m_musicSize;
    if (!loaded) {
        Mix_Music* music = Mix_LoadMUS(QFile::encodeName(path).constData());
        // Halting first keeps the mixer away from the old music while it is freed;
        // the old sound is cut even when the new one cannot be played.
        Mix_HaltMusic();
        m_pending = false;
        if (m_music) {
            Mix_FreeMusic(m_music);
        }
        m_music = music;
        m_musicPath.clear();
        if (!music) {
            setError(error, QStringLiteral("cannot play %1: %2").arg(path, QString::fromUtf8(Mix_GetError())));
            return false;
        }
        m_musicPath = info.absoluteFilePath();
        m_musicModified = info.lastModified();
        m_musicSize = info.size();
    }
    if (std::chrono::steady_clock::now() < m_openedAt + settleTime) {
        // The starter thread plays it once the device has settled.
        Mix_HaltMusic();
        m_pending = true;
        return true;
    }
    m_pending = false;
    // Playing the same music again halts it and starts it from the beginning.
    if (Mix_PlayMusic(m_music, 0) != 0) {
        setError(error, QStringLiteral("cannot play %1: %2").arg(path, QString::fromUtf8(Mix_GetError())));
        return false;
    }
    return true;
}

void SdlSoundPlayer::stop() {
    std::lock_guard lock(m_mutex);
    m_pending = false;
    if (m_device == DeviceState::Open) {
        Mix_HaltMusic();
    }
}

bool SdlSoundPlayer::isPlaying() const {
    std::lock_guard lock(m_mutex);
    return m_device == DeviceState::Open && (m_pending || Mix_PlayingMusic());
}

void SdlSoundPlayer::startWhenSettled() {
    std::unique_lock lock(m_mutex);
    if (m_wake.wait_until(lock, m_openedAt + settleTime, [this] { return m_quit; })) {
        return;
    }
    if (m_pending && m_music) {
        m_pending = false;
        Mix_PlayMusic(m_music, 0);
    }
}
