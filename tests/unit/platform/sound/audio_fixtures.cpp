#include "audio_fixtures.h"

#include <QFile>

#include <cmath>
#include <numbers>

namespace fixtures {

namespace {

void putLe(QByteArray& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.append(char((value >> (8 * i)) & 0xff));
    }
}

void putBe(QByteArray& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.append(char((value >> (8 * i)) & 0xff));
    }
}

// A variable-length delta time, most significant group first.
QByteArray delta(uint32_t ticks) {
    QByteArray out;
    out.prepend(char(ticks & 0x7f));
    for (uint32_t rest = ticks >> 7; rest; rest >>= 7) {
        out.prepend(char(0x80 | (rest & 0x7f)));
    }
    return out;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

std::vector<int16_t> tone(double hertz, double seconds, double amplitude) {
    std::vector<int16_t> samples(size_t(seconds * sampleRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] =
            int16_t(std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * hertz * double(i) / sampleRate)));
    }
    return samples;
}

std::vector<int16_t> silence(double seconds) {
    return std::vector<int16_t>(size_t(seconds * sampleRate));
}

std::vector<int16_t> join(std::vector<int16_t> a, const std::vector<int16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool writeWav(const QString& path, const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    QByteArray out("RIFF");
    putLe(out, 36 + dataBytes, 4);
    out.append("WAVEfmt ");
    putLe(out, 16, 4);             // format chunk size
    putLe(out, 1, 2);              // PCM
    putLe(out, 1, 2);              // mono
    putLe(out, sampleRate, 4);     // frames per second
    putLe(out, sampleRate * 2, 4); // bytes per second
    putLe(out, 2, 2);              // bytes per frame
    putLe(out, 16, 2);             // bits per sample
    out.append("data");
    putLe(out, dataBytes, 4);
    for (int16_t s : samples) {
        putLe(out, uint16_t(s), 2);
    }
    return writeFile(path, out);
}

bool writeMidi(const QString& path, int note, double seconds, double trackSeconds) {
    constexpr int ticksPerQuarter = 480; // at the default 120 beats a minute: 960 ticks a second
    QByteArray track;
    track.append("\x00\xc0\x00", 3); // piano
    track.append(char(0x00)).append(char(0x90)).append(char(note)).append(char(100));
    const auto ticks = [](double s) { return uint32_t(s * 2 * ticksPerQuarter); };
    track.append(delta(ticks(seconds))).append(char(0x80)).append(char(note)).append(char(0));
    track.append(delta(trackSeconds > seconds ? ticks(trackSeconds) - ticks(seconds) : 0));
    track.append("\xff\x2f\x00", 3); // end of track

    QByteArray out("MThd");
    putBe(out, 6, 4);
    putBe(out, 0, 2); // one track
    putBe(out, 1, 2);
    putBe(out, ticksPerQuarter, 2);
    out.append("MTrk");
    putBe(out, uint32_t(track.size()), 4);
    out.append(track);
    return writeFile(path, out);
}

} // namespace fixtures
