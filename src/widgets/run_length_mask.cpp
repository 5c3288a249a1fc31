#include "run_length_mask.h"

#include "vector_clones.h"

#include <algorithm>
#include <cstring>

namespace {

// Shorter runs of one value are kept as bytes: a run costs as much as a dozen
// bytes, and the edges of a blurred glyph change at nearly every pixel.
constexpr int kShortestRun = 16;

// Adds `in` into `out`, stopping at 255: a plain loop of bytes, which the
// compiler vectorises. Adding no more than what is left below 255 keeps every
// step in bytes.
HV_VECTOR_CLONES
void addRunBytes(quint8* __restrict out, const quint8* __restrict in, int count) {
    for (int i = 0; i < count; ++i)
        out[i] = quint8(out[i] + std::min(in[i], quint8(~out[i])));
}

HV_VECTOR_CLONES
void addRunValue(quint8* __restrict out, quint8 value, int count) {
    for (int i = 0; i < count; ++i)
        out[i] = quint8(out[i] + std::min(value, quint8(~out[i])));
}

} // namespace

RunLengthMask::RunLengthMask(const QImage& image) : m_size(image.size()) {
    m_rowStarts.reserve(std::size_t(image.height()) + 1);
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        m_rowStarts.push_back(std::uint32_t(m_runs.size()));
        const quint8* line = image.constScanLine(y);
        int x = 0;
        while (x < width) {
            if (line[x] == 0) {
                ++x;
                continue;
            }
            int same = x + 1;
            while (same < width && line[same] == line[x])
                ++same;
            if (same - x >= kShortestRun) {
                m_runs.push_back({x, same - x, -1, line[x]});
                x = same;
                continue;
            }
            // Bytes up to the next transparent pixel or long run of one value.
            const int start = x;
            while (x < width && line[x] != 0) {
                int run = x + 1;
                while (run < width && run - x < kShortestRun && line[run] == line[x])
                    ++run;
                if (run - x >= kShortestRun)
                    break;
                x = run;
            }
            m_runs.push_back({start, x - start, std::int32_t(m_bytes.size()), 0});
            m_bytes.insert(m_bytes.end(), line + start, line + x);
        }
    }
    m_rowStarts.push_back(std::uint32_t(m_runs.size()));
    m_runs.shrink_to_fit();
    m_bytes.shrink_to_fit();
}

qint64 RunLengthMask::bytes() const {
    return qint64(sizeof(*this)) + qint64(m_rowStarts.capacity() * sizeof(std::uint32_t)) +
           qint64(m_runs.capacity() * sizeof(Run)) + qint64(m_bytes.capacity());
}

void RunLengthMask::addTo(QImage& dst, QPoint at) const {
    const QRect r = QRect(at, m_size) & dst.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const int row = y - at.y();
        quint8* line = dst.scanLine(y);
        for (std::uint32_t i = m_rowStarts[row]; i < m_rowStarts[row + 1]; ++i) {
            const Run& run = m_runs[i];
            const int from = std::max(run.x + at.x(), r.left());
            const int to = std::min(run.x + run.length + at.x(), r.right() + 1);
            if (from >= to)
                continue;
            if (run.bytes >= 0)
                addRunBytes(line + from, m_bytes.data() + run.bytes + (from - at.x() - run.x), to - from);
            else if (run.value == 255)
                std::memset(line + from, 255, std::size_t(to - from));
            else
                addRunValue(line + from, run.value, to - from);
        }
    }
}
