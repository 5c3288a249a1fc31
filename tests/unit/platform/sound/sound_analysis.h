#pragma once

#include <QString>

#include <chrono>
#include <vector>

// Reads what SDL's disk driver wrote (16-bit stereo at 44.1 kHz, in real time)
// as a row of 100 ms windows.
namespace analysis {

inline constexpr int frameBytes = 4;
inline constexpr int windowFrames = 4410;

struct Window {
    double rms = 0;   // of full scale, 0..1
    double hertz = 0; // from the rate of upward zero crossings
};

qint64 framesWritten(const QString& rawPath);

// Polls the file until it holds the frames, so tests wait on the audio clock.
bool waitForFrames(const QString& rawPath, qint64 frames, std::chrono::milliseconds timeout = std::chrono::seconds(10));

std::vector<Window> windows(const QString& rawPath);

// Polls the file for the first window, from the one holding the frame on, whose
// level passes the threshold; the frame it starts at, or -1 after the timeout.
// For sounds that start when they are ready rather than when asked (MIDI).
qint64 waitForLoud(const QString& rawPath, qint64 fromFrame, double rms = 0.02,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10));

// The first and one past the last frame that is not silent; {0, 0} when all is silent.
struct Span {
    qint64 begin = 0;
    qint64 end = 0;
};
Span audibleSpan(const QString& rawPath);

inline qint64 framesIn(std::chrono::milliseconds time) {
    return time.count() * 44100 / 1000;
}

// The window holding the frame, and the first window starting at or after it.
inline int windowOf(qint64 frame) {
    return int(frame / windowFrames);
}
inline int windowFrom(qint64 frame) {
    return int((frame + windowFrames - 1) / windowFrames);
}

} // namespace analysis
