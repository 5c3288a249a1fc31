#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

#include <cstdint>
#include <vector>

// An 8-bit coverage mask kept as the runs of each row: transparent pixels are
// not stored, long runs of one value are stored once, the rest (the edges) as
// bytes. A glyph of a read-out filling a 4K screen takes a few hundred
// kilobytes this way instead of about two megabytes, and adding it up skips
// its transparent pixels and fills its opaque ones without reading them.
class RunLengthMask {
public:
    RunLengthMask() = default;
    // `image` is Format_Alpha8 (or Format_Grayscale8).
    explicit RunLengthMask(const QImage& image);

    bool isNull() const { return m_size.isEmpty(); }
    QSize size() const { return m_size; }
    // What the mask keeps, in bytes.
    qint64 bytes() const;

    // Adds the mask into `dst` (Format_Alpha8) with its top-left at `at`,
    // stopping at 255; pixels outside `dst` are left out.
    void addTo(QImage& dst, QPoint at) const;

private:
    struct Run {
        std::int32_t x = 0;
        std::int32_t length = 0;
        std::int32_t bytes = -1; // offset of its bytes in m_bytes, or -1 for a run of `value`
        std::uint8_t value = 0;
    };

    QSize m_size;
    std::vector<std::uint32_t> m_rowStarts; // the first run of each row, and the end of the last
    std::vector<Run> m_runs;
    std::vector<std::uint8_t> m_bytes;
};
