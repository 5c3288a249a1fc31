#include "aa_label_pixels.h"
#include "vector_clones.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// x × a / 255 on all four bytes at once (premultiplied pixels), two bytes at
// a time in 16-bit lanes of 32-bit words, which the compiler vectorises.
// Exact: byteMul(x, 255) == x and byteMul(x, 0) == 0.
inline quint32 byteMul(quint32 x, quint32 a) {
    quint32 t = (x & 0x00FF00FFu) * a;
    t = ((t + ((t >> 8) & 0x00FF00FFu) + 0x00800080u) >> 8) & 0x00FF00FFu;
    quint32 u = ((x >> 8) & 0x00FF00FFu) * a;
    u = (u + ((u >> 8) & 0x00FF00FFu) + 0x00800080u) & 0xFF00FF00u;
    return t | u;
}

} // namespace

void sprayMask(QImage& mask, int range, quint32 seed) {
    if (range <= 0)
        return;
    const QImage src = mask.copy();
    QRandomGenerator rng(seed);
    const int w = mask.width();
    const int h = mask.height();
    for (int y = 0; y < h; ++y) {
        quint8* out = mask.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const int sx = x + int(rng.bounded(2 * range + 1)) - range;
            const int sy = y + int(rng.bounded(2 * range + 1)) - range;
            out[x] = (sx >= 0 && sx < w && sy >= 0 && sy < h) ? src.constScanLine(sy)[sx] : 0;
        }
    }
}

void addNoise(QImage& picture, int amount, quint32 seed) {
    if (amount <= 0)
        return;
    QRandomGenerator rng(seed);
    const int w = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a = qAlpha(line[x]);
            if (a == 0)
                continue;
            const int d = (int(rng.bounded(2 * amount + 1)) - amount) * a / 255;
            auto ch = [&](int v) { return std::clamp(v + d, 0, a); };
            line[x] = qRgba(ch(qRed(line[x])), ch(qGreen(line[x])), ch(qBlue(line[x])), a);
        }
    }
}

HV_VECTOR_CLONES
void applyMask(QImage& picture, const QImage& mask) {
    const int w = std::min(picture.width(), mask.width());
    const int h = std::min(picture.height(), mask.height());
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<quint32*>(picture.scanLine(y));
        const quint8* m = mask.constScanLine(y);
        for (int x = 0; x < w; ++x)
            line[x] = m[x] == 0 ? 0 : byteMul(line[x], m[x]);
    }
}

namespace {

// a × b / 255, rounded, as byteMul() does per byte.
inline quint8 mul255(unsigned a, unsigned b) {
    const unsigned v = a * b;
    return quint8((v + (v >> 8) + 0x80) >> 8);
}

// Byte by byte products of two rows: plain loops of bytes, which the
// compiler turns into 16-bit vector multiplications.
HV_VECTOR_CLONES
void mulBytes(const quint8* a, const quint8* b, quint8* out, int count) {
    for (int j = 0; j < count; ++j)
        out[j] = mul255(a[j], b[j]);
}

// Each byte of `m` four times, a pixel of it in each channel.
HV_VECTOR_CLONES
void spread(const quint8* m, quint32* out, int count) {
    for (int i = 0; i < count; ++i) {
        const quint32 v = m[i];
        out[i] = v | v << 8 | v << 16 | v << 24;
    }
}

// From `over` towards `toward` by w / 255 on every byte, rounded:
// (o × (255 - w) + t × w) / 255, all in 16 bits so that it vectorises. Exact
// at the ends: w = 0 keeps o, w = 255 gives t.
HV_VECTOR_CLONES
void mixBytes(quint8* __restrict over, const quint8* __restrict toward, const quint8* __restrict w, int count) {
    for (int j = 0; j < count; ++j) {
        const auto rest = quint8(255 - w[j]);
        const auto v = quint16(over[j] * rest + toward[j] * w[j] + 128);
        over[j] = quint8((v + (v >> 8)) >> 8);
    }
}

// Pixels a chunk of the text's coverage is classified by: runs of chunks
// without text or fully covered by it need no blending.
constexpr int kChunk = 16;
enum class Cover { None, Full, Part };

Cover coverOf(const quint8* a) {
    quint64 first;
    quint64 second;
    std::memcpy(&first, a, 8);
    std::memcpy(&second, a + 8, 8);
    return (first | second) == 0 ? Cover::None : (first & second) == ~quint64(0) ? Cover::Full : Cover::Part;
}

// The opaque colours `c` put over the row `o` by the text's coverage `a`
// (0..255 per pixel). Where a chunk has no text the row stays, where it is
// covered it takes the colours; both are what the blend gives there.
HV_VECTOR_CLONES
void coverRow(quint32* o, const quint32* c, const quint8* a, quint32* share, int count) {
    const auto bytes = [](auto* p) { return reinterpret_cast<quint8*>(p); };
    const auto cbytes = [](const auto* p) { return reinterpret_cast<const quint8*>(p); };
    int i = 0;
    while (i < count) {
        const Cover cover = i + kChunk <= count ? coverOf(a + i) : Cover::Part;
        int end = std::min(i + kChunk, count);
        while (end + kChunk <= count && coverOf(a + end) == cover)
            end += kChunk;
        const int n = end - i;
        if (cover == Cover::Full) {
            std::copy(c + i, c + end, o + i);
        } else if (cover == Cover::Part) {
            spread(a + i, share, n);
            mixBytes(bytes(o + i), cbytes(c + i), cbytes(share), 4 * n);
        }
        i = end;
    }
}

} // namespace

HV_VECTOR_CLONES
void composeInto(QImage& out, const QRect& area, const QImage& shadow, QPoint shadowPos, QRgb shadowColor,
                 const QImage& colours, const QImage& mask, QPoint textPos, int opacity, ComposeOnto onto) {
    const bool over = onto == ComposeOnto::Existing;
    const QSize size = area.size();
    const QRect bounds(QPoint(0, 0), size);
    const QRect shadowRect = shadow.isNull() ? QRect() : QRect(shadowPos, shadow.size()) & bounds;
    const QSize textSize = mask.isNull() ? colours.size() : mask.size();
    const QRect textRect = colours.isNull() ? QRect() : QRect(textPos, textSize) & bounds;
    const bool oneRow = colours.height() == 1;
    const bool oneColour = colours.width() == 1;
    const auto alpha = quint8(std::clamp(opacity, 0, 255));
    const int width = size.width();
    // The shadow colour at each coverage, premultiplied.
    quint32 shadowAt[256];
    for (quint32 v = 0; v < 256; ++v) {
        const auto channel = [&](int shift) { return quint32(mul255((shadowColor >> shift) & 0xFF, v)) << shift; };
        shadowAt[v] = v << 24 | channel(16) | channel(8) | channel(0);
    }
    // Rows of one value: the text colour of a row, the opacity; the text's coverage scaled by the opacity.
    std::vector<quint32> textColour(oneColour ? width : 0);
    std::vector<quint32> opacityRow(alpha < 255 && mask.isNull() ? width : 0, alpha * 0x01010101u);
    std::vector<quint32> text(mask.isNull() ? width : 0);
    std::vector<quint32> share(width);
    std::vector<quint8> coverage(alpha < 255 ? width : 0);
    // Over existing pixels the shadow is its opaque colour put over them by its coverage, as the text is.
    std::vector<quint32> shadowRow(over && !shadowRect.isEmpty() ? width : 0, shadowColor | 0xFF000000u);
    const auto bytes = [](auto* p) { return reinterpret_cast<quint8*>(p); };
    const auto cbytes = [](const auto* p) { return reinterpret_cast<const quint8*>(p); };
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(out.scanLine(area.top() + y)) + area.left();
        if (over) {
            if (y >= shadowRect.top() && y <= shadowRect.bottom()) {
                const quint8* m = shadow.constScanLine(y - shadowPos.y()) + (shadowRect.left() - shadowPos.x());
                coverRow(line + shadowRect.left(), shadowRow.data(), m, share.data(), shadowRect.width());
            }
        } else if (y < shadowRect.top() || y > shadowRect.bottom()) {
            std::fill(line, line + width, 0u);
        } else {
            std::fill(line, line + shadowRect.left(), 0u);
            std::fill(line + shadowRect.right() + 1, line + width, 0u);
            const quint8* m = shadow.constScanLine(y - shadowPos.y()) + (shadowRect.left() - shadowPos.x());
            quint32* s = line + shadowRect.left();
            for (int i = 0; i < shadowRect.width(); ++i)
                s[i] = shadowAt[m[i]];
        }
        if (y < textRect.top() || y > textRect.bottom())
            continue;
        const int ty = y - textPos.y();
        const int tx = textRect.left() - textPos.x();
        const int n = textRect.width();
        const auto* c = reinterpret_cast<const quint32*>(colours.constScanLine(oneRow ? 0 : ty));
        if (oneColour) {
            // One colour for the row (a column of colours, or a single one).
            std::fill(textColour.begin(), textColour.begin() + n, c[0]);
            c = textColour.data();
        } else {
            c += tx;
        }
        quint32* o = line + textRect.left();
        if (!mask.isNull()) {
            // Opaque colours cut out by the mask, scaled by the opacity.
            const quint8* m = mask.constScanLine(ty) + tx;
            if (alpha < 255) {
                for (int i = 0; i < n; ++i)
                    coverage[i] = mul255(m[i], alpha);
                m = coverage.data();
            }
            coverRow(o, c, m, share.data(), n);
            continue;
        }
        // The colours are the text itself (premultiplied): t + o × (1 - alpha of t).
        quint32* t = text.data();
        std::copy(c, c + n, t);
        if (alpha < 255)
            mulBytes(cbytes(t), cbytes(opacityRow.data()), bytes(t), 4 * n);
        for (int i = 0; i < n; ++i)
            share[i] = (255 - (t[i] >> 24)) * 0x01010101u;
        mulBytes(cbytes(o), cbytes(share.data()), bytes(o), 4 * n);
        quint8* ob = bytes(o);
        const quint8* tb = cbytes(t);
        for (int j = 0; j < 4 * n; ++j)
            ob[j] = quint8(ob[j] + tb[j]);
    }
}

QImage composedPicture(const QSize& size, const QImage& shadow, QPoint shadowPos, QRgb shadowColor,
                       const QImage& colours, const QImage& mask, QPoint textPos, int opacity) {
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    composeInto(out, QRect(QPoint(0, 0), size), shadow, shadowPos, shadowColor, colours, mask, textPos, opacity);
    return out;
}
