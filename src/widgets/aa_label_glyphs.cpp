#include "aa_label_glyphs.h"

#include "blur.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Glyphs fall on a grid of a quarter pixel: an eighth of a pixel off at most,
// and at most sixteen pictures of a glyph.
constexpr int kPhases = 4;
// A caption uses a dozen glyphs; beyond this many the masks are started afresh.
constexpr int kMaxEntries = 96;

// Eight bytes added at once, each stopping at 255.
inline quint64 addSaturated(quint64 a, quint64 b) {
    constexpr quint64 high = 0x8080808080808080ull;
    const quint64 low = (a & ~high) + (b & ~high); // the seven low bits, carrying into the eighth
    const quint64 sum = low ^ ((a ^ b) & high);
    const quint64 carry = ((a & b) | ((a | b) & ~sum)) & high;
    return sum | ((carry >> 7) * 0xFF);
}

// Adds `src` into `dst` with its top-left at `at`, saturating.
void addMask(QImage& dst, const QImage& src, QPoint at) {
    const QRect r = QRect(at, src.size()) & dst.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const quint8* in = src.constScanLine(y - at.y()) + (r.left() - at.x());
        quint8* out = dst.scanLine(y) + r.left();
        int i = 0;
        for (; i + 8 <= r.width(); i += 8) {
            quint64 a;
            quint64 b;
            std::memcpy(&a, out + i, 8);
            std::memcpy(&b, in + i, 8);
            a = addSaturated(a, b);
            std::memcpy(out + i, &a, 8);
        }
        for (; i < r.width(); ++i)
            out[i] = quint8(std::min(255, out[i] + in[i]));
    }
}

QString fontKey(const QRawFont& font) {
    return font.familyName() + u'\n' + font.styleName() + u'\n' + QString::number(font.pixelSize()) + u'\n' +
           QString::number(font.weight()) + u'\n' + QString::number(int(font.style()));
}

} // namespace

void GlyphMasks::draw(const QString& text, const QFont& font, QPointF baseline, const GlyphStyle& style, QImage& mask,
                      QImage* shadow) {
    // Glyphs of another font or other effects are of no further use.
    const QString fontName = font.key();
    if (!(style == m_style) || fontName != m_font || m_entries.size() > kMaxEntries) {
        m_entries.clear();
        m_style = style;
        m_font = fontName;
    }
    QTextLayout layout(text, font);
    QTextOption option = layout.textOption();
    option.setUseDesignMetrics(true); // as QPainterPath::addText lays text out
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const qreal lineAscent = line.isValid() ? line.ascent() : 0;

    const int blurReachPx = blurReach(style.blurRadius);
    const int shadowReach = blurReach(style.shadowRadius);
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont rawFont = run.rawFont();
        const QString family = fontKey(rawFont);
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (int i = 0; i < glyphs.size(); ++i) {
            const QPointF origin = baseline + QPointF(positions[i].x(), positions[i].y() - lineAscent);
            const qreal qx = std::round(origin.x() * kPhases) / kPhases;
            const qreal qy = std::round(origin.y() * kPhases) / kPhases;
            const QPoint whole(int(std::floor(qx)), int(std::floor(qy)));
            const Key key{family, glyphs[i], int((qx - whole.x()) * kPhases), int((qy - whole.y()) * kPhases)};
            auto found = m_entries.find(key);
            if (found == m_entries.end()) {
                ++m_drawn;
                Entry entry;
                QPainterPath path = rawFont.pathForGlyph(glyphs[i]);
                if (style.outlineWidth > 0) {
                    QPainterPathStroker stroker;
                    stroker.setWidth(style.outlineWidth);
                    stroker.setJoinStyle(Qt::RoundJoin);
                    path = stroker.createStroke(path);
                }
                const QPointF phase(qreal(key.phaseX) / kPhases, qreal(key.phaseY) / kPhases);
                const QRectF box = path.boundingRect().translated(phase);
                if (!box.isEmpty()) {
                    const QPoint topLeft(int(std::floor(box.left())) - 1 - blurReachPx,
                                         int(std::floor(box.top())) - 1 - blurReachPx);
                    const QPoint bottomRight(int(std::ceil(box.right())) + 1 + blurReachPx,
                                             int(std::ceil(box.bottom())) + 1 + blurReachPx);
                    QImage coverage(QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()),
                                    QImage::Format_Alpha8);
                    coverage.fill(0);
                    QPainter p(&coverage);
                    p.setRenderHint(QPainter::Antialiasing);
                    p.translate(phase - QPointF(topLeft));
                    p.fillPath(path, Qt::black);
                    p.end();
                    entry.mask = blurredMask(coverage, style.blurRadius);
                    entry.offset = topLeft;
                    if (style.shadow)
                        entry.shadow = blurredMask(entry.mask, style.shadowRadius, shadowReach, style.shadowPercent);
                }
                found = m_entries.insert(key, entry);
            }
            if (found->mask.isNull())
                continue;
            const QPoint at = whole + found->offset;
            addMask(mask, found->mask, at);
            if (shadow)
                addMask(*shadow, found->shadow, at);
        }
    }
}
