#include "sdl_sound_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace {

constexpr int sampleRate = 44100;
constexpr int chunkFrames = 1024; // about 23 ms: a replacing sound is heard at once
const char* const generalMidiSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

void setError(QString* error, const QString& reason) {
    if (error) {
        *error = reason;
    }
}

QString mixerError() {
    return QString::fromUtf8(Mix_GetError());
}

// Standard MIDI files, bare or in a RIFF wrapper, the way SDL_mixer tells them.
bool isMidi(const QByteArray& head) {
    return head.startsWith("MThd") || (head.startsWith("RIFF") && head.mid(8, 4) == "RMID");
}

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// libasound writes its own complaints about a missing sound card to stderr; the
// player returns the reason instead. The library stays loaded, and so does the handler.
void quietAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) {
        return;
    }
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        setHandler(&ignoreAlsaError);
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
    if (m_helper.joinable()) {
        m_helper.join();
    }
    if (m_device == DeviceState::Open) {
        closeDevice();
    }
}

void SdlSoundPlayer::closeDevice() {
    Mix_HaltMusic();
    if (m_music) {
        Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
    if (m_spare) {
        Mix_FreeMusic(m_spare);
        m_spare = nullptr;
    }
    m_musicFile = {};
    m_spareFile = {};
    m_pending = false;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_device = DeviceState::Closed;
}

void SdlSoundPlayer::startHelper() {
    if (!m_helper.joinable()) {
        m_helper = std::thread(&SdlSoundPlayer::helperLoop, this);
    }
}

bool SdlSoundPlayer::warmUp(QString* error) {
    std::lock_guard lock(m_mutex);
    m_lastBusy = std::chrono::steady_clock::now();
    return openDevice(error);
}

void SdlSoundPlayer::prepare() {
    std::lock_guard lock(m_mutex);
    if (m_device == DeviceState::Failed) {
        return;
    }
    m_held = true;
    if (m_device == DeviceState::Closed) {
        m_openWanted = true;
        startHelper();
        m_wake.notify_all();
    }
}

bool SdlSoundPlayer::isDeviceOpen() const {
    std::lock_guard lock(m_mutex);
    return m_device == DeviceState::Open;
}

bool SdlSoundPlayer::deviceBusy() const {
    return m_held || m_pending || m_request || m_inFlight || Mix_PlayingMusic();
}

bool SdlSoundPlayer::openDevice(QString* error) {
    if (m_device == DeviceState::Open) {
        return true;
    }
    if (m_device == DeviceState::Failed) {
        // Tried once already: asking the sound system again could hold up a run for nothing.
        setError(error, m_deviceError);
        return false;
    }
    // MIDI needs a General MIDI soundfont; the user's own choice wins.
    if (!SDL_getenv("SDL_SOUNDFONTS") && QFile::exists(generalMidiSoundFont)) {
        Mix_SetSoundFonts(generalMidiSoundFont);
    }
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m_deviceError = QStringLiteral("no audio: %1").arg(QString::fromUtf8(SDL_GetError()));
    } else if (Mix_OpenAudio(sampleRate, AUDIO_S16SYS, 2, chunkFrames) != 0) {
        m_deviceError = QStringLiteral("no audio device: %1").arg(mixerError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        // Readies every decoder now, while no other thread loads.
        Mix_Init(MIX_INIT_FLAC | MIX_INIT_MOD | MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_MID | MIX_INIT_OPUS);
        m_device = DeviceState::Open;
        m_openedAt = std::chrono::steady_clock::now();
        m_lastBusy = m_openedAt;
        startHelper();
        m_wake.notify_all(); // the helper watches for quiet from now on
        return true;
    }
    m_device = DeviceState::Failed;
    setError(error, m_deviceError);
    return false;
}

bool SdlSoundPlayer::play(const QString& path, QString* error) {
    std::lock_guard lock(m_mutex);
    m_held = false; // the sound the device was opened for has come
    if (!openDevice(error)) {
        return false;
    }
    m_lastBusy = std::chrono::steady_clock::now();
    ++m_generation;
    m_request.reset();
    m_inFlightPlays = false;

    const QFileInfo info(path);
    const FileStamp file{info.absoluteFilePath(), info.lastModified(), info.size()};
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {
        // The new sound replaces the old one even when it cannot be heard.
        Mix_HaltMusic();
        m_pending = false;
        setError(error, QStringLiteral("cannot open %1: %2").arg(path, probe.errorString()));
        return false;
    }
    if (isMidi(probe.read(12))) {
        if (m_spare && m_spareFile != file) {
            dropSpare(); // another file, or this one before it changed
        }
        m_spareWanted = file;
        if (m_spare) {
            _Mix_Music* fresh = m_spare;
            m_spare = nullptr;
            playLoaded(fresh, file);
            m_wake.notify_all(); // for the next spare copy
            if (!startOrDefer()) {
                setError(error, QStringLiteral("cannot play %1: %2").arg(path, mixerError()));
                return false;
            }
            return true;
        }
        Mix_HaltMusic();
        m_pending = false;
        if (m_inFlight == file) {
            // Already being loaded, perhaps as the spare: play that copy when it is ready.
            m_inFlightPlays = true;
            m_inFlightGeneration = m_generation;
        } else {
            m_request = file;
            m_wake.notify_all();
        }
        return true;
    }

    dropSpare();
    if (!(m_music && m_musicFile == file)) {
        _Mix_Music* music = nullptr;
        {
            std::lock_guard loading(m_loadMutex);
            music = Mix_LoadMUS(QFile::encodeName(path).constData());
        }
        if (!music) {
            Mix_HaltMusic();
            m_pending = false;
            setError(error, QStringLiteral("cannot play %1: %2").arg(path, mixerError()));
            return false;
        }
        playLoaded(music, file);
    }
    if (!startOrDefer()) {
        setError(error, QStringLiteral("cannot play %1: %2").arg(path, mixerError()));
        return false;
    }
    return true;
}

void SdlSoundPlayer::playLoaded(_Mix_Music* music, const FileStamp& file) {
    // Halting first keeps the mixer away from the old music while it is freed.
    Mix_HaltMusic();
    m_pending = false;
    if (m_music) {
        Mix_FreeMusic(m_music);
    }
    m_music = music;
    m_musicFile = file;
}

bool SdlSoundPlayer::startOrDefer() {
    if (std::chrono::steady_clock::now() < m_openedAt + settleTime) {
        Mix_HaltMusic();
        m_pending = true;
        m_wake.notify_all();
        return true;
    }
    m_pending = false;
    // Playing the music again halts it and starts it from the beginning.
    return Mix_PlayMusic(m_music, 0) == 0;
}

void SdlSoundPlayer::dropSpare() {
    m_spareWanted.reset();
    if (m_spare) {
        Mix_FreeMusic(m_spare);
        m_spare = nullptr;
    }
}

void SdlSoundPlayer::stop() {
    std::lock_guard lock(m_mutex);
    ++m_generation;
    m_request.reset();
    m_inFlightPlays = false;
    m_pending = false;
    m_lastBusy = std::chrono::steady_clock::now();
    if (m_device == DeviceState::Open) {
        Mix_HaltMusic();
    }
}

bool SdlSoundPlayer::isPlaying() const {
    std::lock_guard lock(m_mutex);
    return m_device == DeviceState::Open && (m_pending || m_request || m_inFlightPlays || Mix_PlayingMusic());
}

void SdlSoundPlayer::helperLoop() {
    // How often an open device is looked at for quiet: a few wake-ups a
    // second, against the tens of the audio thread it saves.
    constexpr std::chrono::milliseconds quietCheck{500};
    std::unique_lock lock(m_mutex);
    while (!m_quit) {
        if (m_openWanted) {
            m_openWanted = false;
            openDevice(nullptr);
            continue;
        }
        if (m_device != DeviceState::Open) {
            m_wake.wait(lock);
            continue;
        }
        if (m_pending && std::chrono::steady_clock::now() >= m_openedAt + settleTime) {
            m_pending = false;
            Mix_PlayMusic(m_music, 0);
            continue;
        }
        // A spare copy waits while a sound waits for the device, so as not to delay it.
        const bool spareNeeded = m_spareWanted && !m_pending && !(m_spare && m_spareFile == *m_spareWanted);
        if (!m_request && !spareNeeded) {
            const auto now = std::chrono::steady_clock::now();
            if (deviceBusy()) {
                m_lastBusy = now;
            } else if (now >= m_lastBusy + idleTime) {
                closeDevice();
                continue;
            }
            if (m_pending) {
                m_wake.wait_until(lock, std::min(m_openedAt + settleTime, now + quietCheck));
            } else {
                m_wake.wait_for(lock, quietCheck);
            }
            continue;
        }
        m_inFlight = m_request ? *m_request : *m_spareWanted;
        m_inFlightPlays = m_request.has_value();
        m_inFlightGeneration = m_generation;
        m_request.reset();
        const QByteArray name = QFile::encodeName(m_inFlight->path);
        lock.unlock();
        _Mix_Music* music = nullptr;
        {
            std::lock_guard loading(m_loadMutex);
            music = Mix_LoadMUS(name.constData());
        }
        lock.lock();
        const FileStamp file = *m_inFlight;
        m_inFlight.reset();
        if (!music) {
            // Not heard, like any file the system cannot play; and no spare copy of it.
            if (m_spareWanted == file) {
                m_spareWanted.reset();
            }
        } else if (m_inFlightPlays && m_inFlightGeneration == m_generation && !m_quit) {
            playLoaded(music, file);
            startOrDefer();
        } else if (m_spareWanted == file) {
            if (m_spare) {
                Mix_FreeMusic(m_spare);
            }
            m_spare = music;
            m_spareFile = file;
        } else {
            Mix_FreeMusic(music);
        }
        m_inFlightPlays = false;
    }
}
