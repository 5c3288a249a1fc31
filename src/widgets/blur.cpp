/*
 * Blurs 8-bit alpha masks and 32-bit pictures with three rounds of a running-sum box filter along
 * the rows and then down the columns, where pixels beyond an edge count as zero. For radii of 8
 * and above, blurScale picks a factor of a quarter of the radius. blurredMask then averages the
 * mask down with reducedMask, which also adds a margin and applies a percentage, blurs at the
 * reduced radius and stretches back with enlargedMask. blurredPicture does the same with Qt's
 * smooth scaling. The blur radius is capped at 127, which keeps the sums within their integer
 * widths.
 */
#include "blur.h"
#include "vector_clones.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// A box of 2r+1 pixels averaged with a multiplication: sum × mul >> kShift,
// exact to within a hundredth of a level for radii up to 127, and no sum of
// such a box overflows 32 bits.
constexpr int kShift = 22;
constexpr quint32 kHalf = 1u << (kShift - 1);
constexpr int kMaxRadius = 127;

quint32 boxMultiplier(int r) {
    // Adding r before dividing rounds 2^22 / (2r+1) to the nearest integer. Example r = 1:
    // (4194304 + 1) / 3 = 1398101.
    return ((1u << kShift) + quint32(r)) / quint32(2 * r + 1);
}

// One box pass along each row of src into dst.
HV_VECTOR_CLONES
void boxRows(const QImage& src, QImage& dst, int r) {
    const quint32 mul = boxMultiplier(r);
    const int w = src.width();
    // The row between r+1 transparent pixels on the left and r+1 on the right,
    // so that the running sum needs no tests at the edges.
    std::vector<quint8> padded(w + 2 * r + 2, 0);
    for (int y = 0; y < src.height(); ++y) {
        std::memcpy(padded.data() + r + 1, src.constScanLine(y), w);
        const quint8* p = padded.data();
        quint8* out = dst.scanLine(y);
        quint32 sum = 0;
        // The first window, centred on pixel 0, holds r zeros and pixels 0..r. After each output
        // it drops pixel x−r (p[x+1]) and takes pixel x+r+1 (p[x+2r+2]). Dividing by the full 2r+1
        // makes the edges fade toward zero.
        for (int i = r + 1; i <= 2 * r + 1; ++i)
            sum += p[i];
        for (int x = 0; x < w; ++x) {
            out[x] = quint8((sum * mul + kHalf) >> kShift);
            sum += quint32(p[x + 2 * r + 2]) - p[x + 1];
        }
    }
}

// One box pass down the columns of src into dst, a whole row at a time.
HV_VECTOR_CLONES
void boxColumns(const QImage& src, QImage& dst, int r) {
    const quint32 mul = boxMultiplier(r);
    const int w = src.width();
    const int h = src.height();
    std::vector<quint32> sums(w, 0);
    for (int y = 0; y <= std::min(r, h - 1); ++y) {
        const quint8* in = src.constScanLine(y);
        for (int x = 0; x < w; ++x)
            sums[x] += in[x];
    }
    for (int y = 0; y < h; ++y) {
        quint8* out = dst.scanLine(y);
        for (int x = 0; x < w; ++x)
            out[x] = quint8((sums[x] * mul + kHalf) >> kShift);
        // After row y is written, row y+r+1 enters and row y−r leaves, so the sums then cover row
        // y+1's window; rows past either edge never enter.
        if (y + r + 1 < h) {
            const quint8* in = src.constScanLine(y + r + 1);
            for (int x = 0; x < w; ++x)
                sums[x] += in[x];
        }
        if (y - r >= 0) {
            const quint8* in = src.constScanLine(y - r);
            for (int x = 0; x < w; ++x)
                sums[x] -= in[x];
        }
    }
}

// The four bytes of a pixel in four 16-bit lanes, so that one 64-bit addition
// sums all channels at once (a lane holds at least 255 × 257).
inline quint64 spreadLanes(quint32 p) {
    // Bytes 0 and 2 land in the lanes at bits 0 and 16, bytes 1 and 3 at bits 32 and 48; packLanes
    // puts them back in that order.
    return (p & 0x00FF00FFu) | (quint64((p >> 8) & 0x00FF00FFu) << 32);
}

inline quint32 packLanes(quint64 sum, quint64 mul) {
    const auto lane = [&](int shift) { return quint32((((sum >> shift) & 0xFFFF) * mul) >> 24); };
    return lane(0) | (lane(32) << 8) | (lane(16) << 16) | (lane(48) << 24);
}

HV_VECTOR_CLONES
void pictureRows(const QImage& src, QImage& dst, int r) {
    // This rounds 2^24 / (2r+1) up, so a uniform box keeps its value despite the truncating shift
    // in packLanes. Example r = 1: mul = 5592406, and three pixels of 255 give 765 × 5592406 >> 24
    // = 255.
    const quint64 mul = ((quint64(1) << 24) + 2 * r) / (2 * r + 1);
    const int w = src.width();
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const quint32*>(src.constScanLine(y));
        auto* out = reinterpret_cast<quint32*>(dst.scanLine(y));
        quint64 sum = 0;
        for (int x = 0; x <= std::min(r, w - 1); ++x)
            sum += spreadLanes(in[x]);
        for (int x = 0; x < w; ++x) {
            out[x] = packLanes(sum, mul);
            if (x + r + 1 < w)
                sum += spreadLanes(in[x + r + 1]);
            // Each pixel subtracted was added earlier, so no lane goes below zero and no borrow
            // crosses into the next lane.
            if (x - r >= 0)
                sum -= spreadLanes(in[x - r]);
        }
    }
}

HV_VECTOR_CLONES
void pictureColumns(const QImage& src, QImage& dst, int r) {
    const quint64 mul = ((quint64(1) << 24) + 2 * r) / (2 * r + 1);
    const int w = src.width();
    const int h = src.height();
    const auto row = [&](int y) { return reinterpret_cast<const quint32*>(src.constScanLine(y)); };
    std::vector<quint64> sums(w, 0);
    for (int y = 0; y <= std::min(r, h - 1); ++y)
        for (int x = 0; x < w; ++x)
            sums[x] += spreadLanes(row(y)[x]);
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<quint32*>(dst.scanLine(y));
        for (int x = 0; x < w; ++x)
            out[x] = packLanes(sums[x], mul);
        if (y + r + 1 < h) {
            const quint32* in = row(y + r + 1);
            for (int x = 0; x < w; ++x)
                sums[x] += spreadLanes(in[x]);
        }
        if (y - r >= 0) {
            const quint32* in = row(y - r);
            for (int x = 0; x < w; ++x)
                sums[x] -= spreadLanes(in[x]);
        }
    }
}

int reducedRadius(int radius, int scale) {
    // Rounds to the nearest reduced radius, kept within 1..kMaxRadius. Example: radius 20 at scale
    // 5 gives 4.
    return std::min(std::max(1, int(std::lround(double(radius) / scale))), kMaxRadius);
}

} // namespace

int blurScale(int radius) {
    return radius >= 8 ? radius / 4 : 1;
}

int blurReach(int radius) {
    // Example: radius 20 has scale 5 and gives (5 × 24 + 1) / 2 = 60; radius 4 has scale 1 and
    // gives 10.
    return radius <= 0 ? 0 : (5 * (radius + blurScale(radius) - 1) + 1) / 2;
}

void boxBlurMask(QImage& mask, int radius) {
    // Three rounds of box passes in each direction give a bell-shaped falloff rather than a flat
    // box.
    radius = std::min(radius, kMaxRadius);
    if (radius <= 0 || mask.isNull())
        return;
    QImage temp(mask.size(), QImage::Format_Alpha8);
    for (int i = 0; i < 3; ++i) {
        boxRows(mask, temp, radius);
        boxColumns(temp, mask, radius);
    }
}

HV_VECTOR_CLONES
QImage reducedMask(const QImage& mask, int factor, int margin, int percent) {
    const int w = mask.width();
    const int h = mask.height();
    // The output covers the mask plus the margin on each side, rounded up to whole blocks.
    // Example: w 100, margin 10, factor 5 gives rw = (120 + 4) / 5 = 24.
    const int rw = (w + 2 * margin + factor - 1) / factor;
    const int rh = (h + 2 * margin + factor - 1) / factor;
    QImage out(rw, rh, QImage::Format_Alpha8);
    out.fill(0);
    if (factor == 1) {
        for (int y = 0; y < h; ++y) {
            const quint8* in = mask.constScanLine(y);
            quint8* line = out.scanLine(y + margin) + margin;
            if (percent == 100)
                std::memcpy(line, in, w);
            else
                for (int x = 0; x < w; ++x)
                    line[x] = quint8((in[x] * percent + 50) / 100);
        }
        return out;
    }
    std::vector<int> column(w);
    for (int x = 0; x < w; ++x)
        column[x] = (x + margin) / factor;
    const quint32 divisor = quint32(factor * factor * 100);
    std::vector<quint32> sums(rw);
    for (int ry = 0; ry < rh; ++ry) {
        // first..last are the source rows inside block row ry; a block row lying wholly in the
        // margin has none and stays zero.
        const int first = std::max(0, ry * factor - margin);
        const int last = std::min(h, (ry + 1) * factor - margin);
        if (first >= last)
            continue;
        std::fill(sums.begin(), sums.end(), 0);
        for (int y = first; y < last; ++y) {
            const quint8* in = mask.constScanLine(y);
            for (int x = 0; x < w; ++x)
                sums[column[x]] += in[x];
        }
        quint8* line = out.scanLine(ry);
        // Dividing by factor² × 100 after multiplying by percent gives the block's mean scaled by
        // percent/100, rounded, with margin pixels counting as zero.
        for (int x = 0; x < rw; ++x)
            line[x] = quint8((sums[x] * quint32(percent) + divisor / 2) / divisor);
    }
    return out;
}

HV_VECTOR_CLONES
QImage enlargedMask(const QImage& reduced, int factor, const QSize& size) {
    const int rw = reduced.width();
    const int rh = reduced.height();
    // Where an output pixel's centre falls between two reduced pixels, in 1/256.
    struct Tap {
        int first;
        int second;
        quint32 weight; // of the second
    };
    const auto taps = [&](int count, int limit) {
        std::vector<Tap> t(count);
        for (int i = 0; i < count; ++i) {
            // pos is the output pixel's centre, (i + 0.5) / factor reduced pixels, measured from
            // the first reduced pixel's centre in 1/256. Example factor 4, i = 2: pos = 32, giving
            // 7/8 of pixel 0 and 1/8 of pixel 1.
            const int pos = (2 * i + 1) * 128 / factor - 128;
            const int at = pos >> 8; // floor, also below 0
            t[i] = {std::clamp(at, 0, limit - 1), std::clamp(at + 1, 0, limit - 1), quint32(pos & 255)};
        }
        return t;
    };
    const std::vector<Tap> xTaps = taps(size.width(), rw);
    const std::vector<Tap> yTaps = taps(size.height(), rh);

    // The reduced rows stretched across the width (8.8 fixed point), then each
    // output row a blend of two of them.
    const int w = size.width();
    std::vector<quint16> wide(std::size_t(rh) * w);
    for (int ry = 0; ry < rh; ++ry) {
        const quint8* in = reduced.constScanLine(ry);
        quint16* out = wide.data() + std::size_t(ry) * w;
        for (int x = 0; x < w; ++x) {
            const Tap& t = xTaps[x];
            out[x] = quint16(in[t.first] * (256 - t.weight) + in[t.second] * t.weight);
        }
    }
    QImage out(size, QImage::Format_Alpha8);
    for (int y = 0; y < size.height(); ++y) {
        const Tap& t = yTaps[y];
        const quint16* a = wide.data() + std::size_t(t.first) * w;
        const quint16* b = wide.data() + std::size_t(t.second) * w;
        const quint32 wb = t.weight;
        const quint32 wa = 256 - wb;
        quint8* line = out.scanLine(y);
        // The two 8.8 rows weighted in 1/256 reach at most 65280 × 256, and adding 32768 before
        // the 16-bit shift rounds back to 8 bits.
        for (int x = 0; x < w; ++x)
            line[x] = quint8((a[x] * wa + b[x] * wb + 32768) >> 16);
    }
    return out;
}

QImage blurredMask(const QImage& mask, int radius, int margin, int percent) {
    if (mask.isNull())
        return mask;
    const int scale = blurScale(radius);
    QImage result = reducedMask(mask, scale, margin, percent);
    if (radius <= 0)
        return result;
    boxBlurMask(result, reducedRadius(radius, scale));
    // The result is stretched to the padded full size, not to the reduced size times the factor.
    // Example: 100×50, margin 10, radius 20 reduces to 24×14, blurs at radius 4 and returns
    // 120×70.
    if (scale > 1)
        result = enlargedMask(result, scale, mask.size() + QSize(2 * margin, 2 * margin));
    return result;
}

QImage blurredPicture(QImage picture, int radius) {
    if (radius <= 0 || picture.isNull())
        return picture;
    const QSize size = picture.size();
    const int scale = blurScale(radius);
    if (scale > 1) {
        // The reduced copy is made premultiplied ARGB32, so the passes read four-byte pixels whose
        // colour channels are already weighted by alpha.
        picture = picture
                      .scaled((size.width() + scale - 1) / scale, (size.height() + scale - 1) / scale,
                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        radius = reducedRadius(radius, scale);
    }
    radius = std::min(radius, kMaxRadius);
    QImage temp(picture.size(), picture.format());
    for (int i = 0; i < 3; ++i) {
        pictureRows(picture, temp, radius);
        pictureColumns(temp, picture, radius);
    }
    // The reduced size was rounded up, so the result is scaled back to the caller's size.
    if (picture.size() != size)
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture;
}
