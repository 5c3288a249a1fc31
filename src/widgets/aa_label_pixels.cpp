#include "aa_label_pixels.h"

#include <QRandomGenerator>

#include <algorithm>
#include <vector>

namespace {

// x × a / 255 on all four bytes at once (premultiplied pixels), each byte in
// a 16-bit lane of one 64-bit multiplication.
inline quint32 byteMul(quint32 x, quint32 a) {
    quint64 t = ((x & 0x00FF00FFu) | (quint64(x & 0xFF00FF00u) << 24)) * a;
    t = (t + ((t >> 8) & 0x00FF00FF00FF00FFull) + 0x0080008000800080ull) >> 8;
    t &= 0x00FF00FF00FF00FFull;
    return quint32(t) | quint32(t >> 24);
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

QImage composedPicture(const QSize& size, const QImage& shadow, QPoint shadowPos, QRgb shadowColor,
                       const QImage& colours, const QImage& mask, QPoint textPos, int opacity) {
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    const QRect bounds(QPoint(0, 0), size);
    const QRect shadowRect = shadow.isNull() ? QRect() : QRect(shadowPos, shadow.size()) & bounds;
    const QSize textSize = mask.isNull() ? colours.size() : mask.size();
    const QRect textRect = colours.isNull() ? QRect() : QRect(textPos, textSize) & bounds;
    const quint32 color = shadowColor | 0xFF000000u;
    const bool oneRow = colours.height() == 1;
    const int colourStep = colours.width() == 1 ? 0 : 1;
    std::vector<quint32> text(std::max(0, textRect.width()));
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(out.scanLine(y));
        if (y < shadowRect.top() || y > shadowRect.bottom()) {
            std::fill(line, line + size.width(), 0u);
        } else {
            std::fill(line, line + shadowRect.left(), 0u);
            std::fill(line + shadowRect.right() + 1, line + size.width(), 0u);
            const quint8* m = shadow.constScanLine(y - shadowPos.y()) + (shadowRect.left() - shadowPos.x());
            quint32* o = line + shadowRect.left();
            for (int i = 0; i < shadowRect.width(); ++i)
                o[i] = m[i] == 0 ? 0 : byteMul(color, m[i]);
        }
        if (y < textRect.top() || y > textRect.bottom())
            continue;
        const int ty = y - textPos.y();
        const int tx = textRect.left() - textPos.x();
        const auto* c = reinterpret_cast<const quint32*>(colours.constScanLine(oneRow ? 0 : ty)) + tx * colourStep;
        const quint32* t = c;
        if (!mask.isNull()) {
            const quint8* m = mask.constScanLine(ty) + tx;
            for (int i = 0; i < textRect.width(); ++i)
                text[i] = m[i] == 0 ? 0 : byteMul(c[i * colourStep], m[i]);
            t = text.data();
        }
        quint32* o = line + textRect.left();
        for (int i = 0; i < textRect.width(); ++i) {
            quint32 p = t[i];
            if (p == 0)
                continue;
            if (opacity < 255)
                p = byteMul(p, quint32(opacity));
            const quint32 rest = 255 - (p >> 24);
            o[i] = p + (rest == 0 || o[i] == 0 ? 0 : byteMul(o[i], rest));
        }
    }
    return out;
}
