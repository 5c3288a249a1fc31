#include "sound_analysis.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace analysis {

qint64 framesWritten(const QString& rawPath) {
    return QFileInfo(rawPath).size() / frameBytes;
}

bool waitForFrames(const QString& rawPath, qint64 frames, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (framesWritten(rawPath) < frames) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        QThread::msleep(5);
    }
    return true;
}

namespace {

QByteArray readAll(const QString& rawPath) {
    QFile file(rawPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int16_t leftAt(const QByteArray& bytes, qint64 frame) {
    int16_t left = 0;
    std::memcpy(&left, bytes.constData() + frame * frameBytes, sizeof left);
    return left;
}

} // namespace

std::vector<Window> windows(const QString& rawPath) {
    const QByteArray bytes = readAll(rawPath);
    const qint64 frames = bytes.size() / frameBytes;
    std::vector<Window> result;
    for (qint64 start = 0; start + windowFrames <= frames; start += windowFrames) {
        double energy = 0;
        int upward = 0;
        int16_t previous = 0;
        for (qint64 f = start; f < start + windowFrames; ++f) {
            const int16_t left = leftAt(bytes, f);
            energy += double(left) * left;
            if (f > start && previous < 0 && left >= 0) {
                ++upward;
            }
            previous = left;
        }
        result.push_back({std::sqrt(energy / windowFrames) / 32768.0, upward * 44100.0 / windowFrames});
    }
    return result;
}

qint64 waitForLoud(const QString& rawPath, qint64 fromFrame, double rms, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto all = windows(rawPath);
        for (size_t w = size_t(fromFrame / windowFrames); w < all.size(); ++w) {
            if (all[w].rms > rms) {
                return qint64(w) * windowFrames;
            }
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return -1;
        }
        QThread::msleep(10);
    }
}

Span audibleSpan(const QString& rawPath) {
    const QByteArray bytes = readAll(rawPath);
    const qint64 frames = bytes.size() / frameBytes;
    Span span;
    for (qint64 f = 0; f < frames; ++f) {
        if (leftAt(bytes, f) != 0) {
            if (span.end == 0) {
                span.begin = f;
            }
            span.end = f + 1;
        }
    }
    return span;
}

} // namespace analysis
