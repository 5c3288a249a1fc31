#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// Small sound files made by the tests themselves.
namespace fixtures {

inline constexpr int sampleRate = 44100;

// A sine tone, mono 16-bit; amplitude 0..1 of full scale.
std::vector<int16_t> tone(double hertz, double seconds, double amplitude = 0.5);
std::vector<int16_t> silence(double seconds);
std::vector<int16_t> join(std::vector<int16_t> a, const std::vector<int16_t>& b);

// A mono 16-bit PCM WAV file at sampleRate.
bool writeWav(const QString& path, const std::vector<int16_t>& samples);

// A one-track MIDI file holding a single piano note, then silence up to the end of the track.
bool writeMidi(const QString& path, int note, double seconds, double trackSeconds = 0);

} // namespace fixtures
