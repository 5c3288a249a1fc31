#pragma once

#include <QString>

// Plays one sound file at a time, asynchronously: play() returns at once and
// a new sound replaces the one playing; stop() cuts it.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts the file; returns false with a reason when it cannot be played.
    virtual bool play(const QString& path, QString* error = nullptr) = 0;
    virtual void stop() = 0;
    // Opens the sound device ahead of the first sound; harmless when it is open.
    virtual bool warmUp(QString* error = nullptr) {
        Q_UNUSED(error);
        return true;
    }
    // The same without waiting: the device opens in the background, and stays
    // open for the next sound.
    virtual void prepare() {}
};

// Plays nothing; for machines and tests without sound.
class NullSoundPlayer : public SoundPlayer {
public:
    bool play(const QString&, QString* = nullptr) override { return true; }
    void stop() override {}
};
