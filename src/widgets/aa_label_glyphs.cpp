#include "aa_label_glyphs.h"

#include "blur.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPathStroker>
#include <QTextLayout>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

// Glyphs fall on a grid of a quarter pixel: an eighth of a pixel off at most,
// and at most sixteen pictures of a glyph.
constexpr int kPhases = 4;
// A caption uses a dozen glyphs; beyond this many, or this many bytes of
// masks, the masks are started afresh before the next caption.
constexpr int kMaxEntries = 96;
constexpr qint64 kMaxBytes = 48 << 20;
// A face is bold from this weight on (QFont::DemiBold).
constexpr int kBoldWeight = 600;

// The weight class the face itself was designed with (its OS/2 table), or
// 400 when it does not say.
int designedWeight(const QRawFont& font) {
    const QByteArray os2 = font.fontTable("OS/2");
    if (os2.size() < 6)
        return 400;
    return qFromBigEndian<quint16>(os2.constData() + 4);
}

QPainterPath stroked(const QPainterPath& path, qreal width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

} // namespace

int GlyphOutlines::faceOf(const QRawFont& raw, const QFont& font) {
    for (std::size_t i = 0; i < m_faces.size(); ++i)
        if (m_faces[i].raw == raw)
            return int(i);
    Face face;
    face.raw = raw;
    // A face without a bold weight is thickened by a twenty-fourth of its size,
    // the strength of FreeType's own emboldening.
    if (font.weight() >= kBoldWeight && designedWeight(raw) < kBoldWeight)
        face.embolden = raw.pixelSize() / 24;
    face.key = raw.familyName() + u'\n' + raw.styleName() + u'\n' + QString::number(raw.pixelSize()) + u'\n' +
               QString::number(raw.weight()) + u'\n' + QString::number(int(raw.style())) + u'\n' +
               QString::number(face.embolden);
    m_faces.push_back(face);
    return int(m_faces.size()) - 1;
}

void GlyphOutlines::useFont(const QFont& font) {
    const QString fontName = font.key();
    if (fontName != m_font) {
        m_font = fontName;
        ++m_generation;
        m_faces.clear();
        m_outlines.clear();
        m_layouts.clear();
        m_advances.clear();
    }
}

qreal GlyphOutlines::advance(const QString& text, const QFont& font) {
    useFont(font);
    if (const qreal* known = m_advances.find(text))
        return *known;
    ++m_shaped;
    return m_advances.add(text, QFontMetricsF(font).horizontalAdvance(text));
}

QList<PlacedGlyph> GlyphOutlines::layout(const QString& text, const QFont& font) {
    useFont(font);
    if (const QList<PlacedGlyph>* known = m_layouts.find(text))
        return *known;
    ++m_shaped;
    QTextLayout layout(text, font);
    QTextOption option = layout.textOption();
    option.setUseDesignMetrics(true); // as QPainterPath::addText lays text out
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const qreal lineAscent = line.isValid() ? line.ascent() : 0;

    QList<PlacedGlyph> placed;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const int face = faceOf(run.rawFont(), font);
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (int i = 0; i < glyphs.size(); ++i)
            placed.push_back({face, glyphs[i], QPointF(positions[i].x(), positions[i].y() - lineAscent)});
    }
    return m_layouts.add(text, placed);
}

GlyphOutlines::Outline& GlyphOutlines::outline(const PlacedGlyph& glyph) {
    const quint64 key = quint64(glyph.face) << 32 | glyph.index;
    auto found = m_outlines.find(key);
    if (found == m_outlines.end()) {
        ++m_built;
        const Face& face = m_faces[glyph.face];
        Outline o;
        o.path = face.raw.pathForGlyph(glyph.index);
        if (face.embolden > 0 && !o.path.isEmpty())
            o.path = o.path.united(stroked(o.path, face.embolden)).simplified();
        o.bounds = o.path.boundingRect();
        found = m_outlines.insert(key, o);
    }
    return *found;
}

const QPainterPath& GlyphOutlines::path(const PlacedGlyph& glyph) {
    return outline(glyph).path;
}

QRectF GlyphOutlines::bounds(const PlacedGlyph& glyph, qreal outlineWidth) {
    const QRectF b = outline(glyph).bounds;
    if (b.isEmpty() || outlineWidth <= 0)
        return b;
    const qreal half = outlineWidth / 2;
    return b.adjusted(-half, -half, half, half);
}

void GlyphMasks::cropShadow(Entry& entry, const QImage& shadow) {
    // The faint edges of a strong blur round to nothing well inside its reach.
    int top = shadow.height();
    int bottom = -1;
    int left = shadow.width();
    int right = -1;
    for (int y = 0; y < shadow.height(); ++y) {
        const quint8* line = shadow.constScanLine(y);
        const int width = shadow.width();
        int first = 0;
        while (first < width && line[first] == 0)
            ++first;
        if (first == width)
            continue;
        int last = width - 1;
        while (line[last] == 0)
            --last;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (bottom < 0)
        return;
    entry.shadowOffset = QPoint(left, top);
    entry.shadow = RunLengthMask(shadow.copy(QRect(QPoint(left, top), QPoint(right, bottom))));
}

void GlyphMasks::reset(const GlyphStyle& style) {
    if (style == m_style && m_entries.size() <= kMaxEntries && m_bytes <= kMaxBytes)
        return;
    m_entries.clear();
    m_bytes = 0;
    m_style = style;
}

std::vector<GlyphMasks::Placement> GlyphMasks::place(const QList<PlacedGlyph>& glyphs, GlyphOutlines& outlines,
                                                     QPointF baseline, const GlyphStyle& style) {
    // Glyphs of other effects are of no further use.
    reset(style);
    const int blurReachPx = blurReach(style.blurRadius);
    const int shadowReach = blurReach(style.shadowRadius);
    const int phases = std::clamp(style.phases, 1, kPhases);
    std::vector<Placement> placements;
    placements.reserve(glyphs.size());
    for (const PlacedGlyph& glyph : glyphs) {
        const QPointF origin = baseline + glyph.origin;
        const qreal qx = std::round(origin.x() * phases) / phases;
        const qreal qy = std::round(origin.y() * phases) / phases;
        const QPoint whole(int(std::floor(qx)), int(std::floor(qy)));
        // The place in quarters of a pixel whatever the number of places: a mask is drawn at phase / kPhases.
        const Key key{outlines.faceKey(glyph.face), glyph.index, int(std::lround((qx - whole.x()) * kPhases)),
                      int(std::lround((qy - whole.y()) * kPhases))};
        auto found = m_entries.find(key);
        if (found == m_entries.end()) {
            ++m_drawn;
            Entry entry;
            QPainterPath path = outlines.path(glyph);
            if (style.outlineWidth > 0)
                path = stroked(path, style.outlineWidth);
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
                // A few rows at a time: Qt hands a fill of more than about a
                // hundred spans (an anti-aliased edge is a span a pixel) to its
                // thread pool and waits for it, thread wake-ups for every glyph
                // of a 4K read-out. Eight rows of a 4K glyph still reach that;
                // one row costs the outline's rasterising for every row.
                constexpr int kBandRows = 3;
                p.translate(phase - QPointF(topLeft));
                for (int y = 0; y < coverage.height(); y += kBandRows) {
                    p.setClipRect(QRectF(QPointF(topLeft) - phase + QPointF(0, y), QSizeF(coverage.width(), kBandRows)));
                    p.fillPath(path, Qt::black);
                }
                p.end();
                const QImage blurred = blurredMask(coverage, style.blurRadius);
                coverage = QImage();
                entry.mask = RunLengthMask(blurred);
                entry.offset = topLeft;
                if (style.shadow)
                    cropShadow(entry, blurredMask(blurred, style.shadowRadius, shadowReach, style.shadowPercent));
            }
            m_bytes += entry.mask.bytes() + entry.shadow.bytes();
            found = m_entries.insert(key, entry);
        }
        Placement placement{key.face, key.glyph, key.phaseX, key.phaseY, QRect(), QRect()};
        if (!found->mask.isNull()) {
            const QPoint at = whole + found->offset;
            placement.mask = QRect(at, found->mask.size());
            if (!found->shadow.isNull())
                placement.shadow = QRect(at + found->shadowOffset, found->shadow.size());
        }
        placements.push_back(placement);
    }
    return placements;
}

void GlyphMasks::add(const std::vector<Placement>& placements, QImage& mask, QPoint maskOrigin, QImage* shadow,
                     QPoint shadowOrigin) const {
    for (const Placement& placement : placements) {
        if (placement.mask.isEmpty())
            continue;
        const auto found =
            m_entries.constFind(Key{placement.face, placement.glyph, placement.phaseX, placement.phaseY});
        if (found == m_entries.cend())
            continue;
        found->mask.addTo(mask, placement.mask.topLeft() - maskOrigin);
        if (shadow && !found->shadow.isNull())
            found->shadow.addTo(*shadow, placement.shadow.topLeft() - shadowOrigin);
    }
}

void GlyphMasks::draw(const QString& text, const QFont& font, QPointF baseline, const GlyphStyle& style, QImage& mask,
                      QImage* shadow) {
    const auto placements = place(m_ownOutlines.layout(text, font), m_ownOutlines, baseline, style);
    add(placements, mask, QPoint(0, 0), shadow, QPoint(0, 0));
}
