#include "aa_label.h"

#include "aa_label_glyphs.h"
#include "aa_label_pixels.h"
#include "blur.h"
#include "direct_paint.h"
#include "paint_by_rects.h"
#include "platform_color.h"
#include "recurring_pixels.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRegion>

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <utility>
#include <vector>

namespace {

// The blinking separator alternates two captions; a few more entries keep a
// label that switches back and forth between its states cheap as well.
constexpr int kCacheSize = 4;
// Back colour of the selection mark: the system button face.
constexpr qint32 kButtonFaceValue = qint32(0xFF00000F);

// Everything that decides the picture of a label.
struct RenderKey {
    QString caption;
    QString font;
    qint32 fontColor = 0;
    LabelEffect effect; // without its picture, which is identified by pictureKey
    qint64 pictureKey = 0;
    QChar blankWidthOf; // null: blanks keep their own width
    bool hugsDigits = false;
    qreal dpr = 1;
    int dpi = 96;

    bool operator==(const RenderKey&) const = default;
};

// Where the parts of the picture go, in device pixels.
struct Layout {
    QFont font;       // the label's font at its size in device pixels
    qreal ascent = 0; // of the base line below the top of the text
    qreal outlineWidth = 0;
    QList<PlacedGlyph> glyphs; // of the text, from the start of its base line
    int generation = 0;        // of the outlines the glyphs come from
    QPainterPath lines;        // underline, overline and strike-out, text coordinates
    QRectF textBox;            // advance × line height, text coordinates
    QRectF inkBox;             // the text box and whatever the glyphs draw beyond it
    QRectF glyphInk;           // what the glyphs and lines draw, text coordinates
    QTransform toLayer;        // text coordinates → text layer (centring, mirroring, rotation)
    QSize layerSize;
    QPoint layerPos;
    int blurRadius = 0;
    int sprayRange = 0;
    int shadowRadius = 0;
    QSize shadowSize;
    QPoint shadowPos;
    QSize imageSize;

    // Whether everything but the glyphs lies where it lies in `other`.
    bool sameFrame(const Layout& o) const {
        return font == o.font && generation == o.generation && ascent == o.ascent && outlineWidth == o.outlineWidth &&
               textBox == o.textBox && inkBox == o.inkBox && toLayer == o.toLayer && layerSize == o.layerSize &&
               layerPos == o.layerPos && blurRadius == o.blurRadius && sprayRange == o.sprayRange &&
               shadowRadius == o.shadowRadius && shadowSize == o.shadowSize && shadowPos == o.shadowPos &&
               imageSize == o.imageSize;
    }
};

qreal devicePixelSize(const QFont& font, int dpi, qreal dpr) {
    const qreal px = font.pointSizeF() > 0 ? font.pointSizeF() * dpi / 72.0 : font.pixelSize();
    return std::max<qreal>(1, px * dpr);
}

// From the top of the highest to the bottom of the lowest of the digits and the signs a time shows, from
// the base line, at the font's pixel size: the same for every caption, so that a separator that blinks
// does not change it. Outlines scale with the size: they are read at one size per font (a fit tries
// many sizes) and scaled, a pixel wider each way for the rounding.
QRectF timeGlyphsBox(const QFont& font, qreal outlineWidth) {
    constexpr int kReferencePixels = 256;
    static QHash<QString, QRectF> atReference; // by the font without its size; a label uses a few fonts
    QFont reference = font;
    reference.setPixelSize(kReferencePixels);
    auto found = atReference.constFind(reference.key());
    if (found == atReference.constEnd()) {
        if (atReference.size() >= 64)
            atReference.clear();
        GlyphOutlines outlines; // its own: the label's switch to another font would lay its glyphs out anew
        QRectF box;
        for (const PlacedGlyph& glyph : outlines.layout(QStringLiteral("0123456789:+-"), reference))
            box |= outlines.bounds(glyph, 0).translated(glyph.origin);
        found = atReference.insert(reference.key(), box);
    }
    const qreal scale = qreal(font.pixelSize()) / kReferencePixels;
    const qreal margin = outlineWidth / 2 + 1;
    return QRectF(found->topLeft() * scale, found->size() * scale).adjusted(-margin, -margin, margin, margin);
}

Layout layoutAt(const RenderKey& key, const QFont& labelFont, qreal px, GlyphOutlines& outlines) {
    const LabelEffect& e = key.effect;
    Layout l;
    QFont font = labelFont;
    font.setPixelSize(std::max(1, qRound(px)));
    const QFontMetricsF fm(font);
    const QString spaced =
        key.blankWidthOf.isNull() ? key.caption : QString(key.caption).replace(u' ', key.blankWidthOf);
    l.textBox = QRectF(0, 0, outlines.advance(spaced, font), fm.height());
    l.font = font;
    l.ascent = fm.ascent();
    if (e.outline)
        l.outlineWidth = std::max<qreal>(1, px / 32);
    // The ink of the text from the kept outlines of its glyphs.
    l.glyphs = outlines.layout(key.caption, font);
    if (spaced != key.caption) {
        // The caption's own glyphs at the places of the widened text's.
        const QList<PlacedGlyph> places = outlines.layout(spaced, font);
        if (places.size() == l.glyphs.size())
            for (int i = 0; i < places.size(); ++i)
                l.glyphs[i].origin = places[i].origin;
    }
    l.generation = outlines.generation();
    QRectF ink;
    for (const PlacedGlyph& glyph : l.glyphs)
        ink |= outlines.bounds(glyph, l.outlineWidth).translated(glyph.origin + QPointF(0, l.ascent));
    // The lines across the text, where QPainterPath::addText puts them.
    const qreal lineWidth = fm.lineWidth();
    const auto addLine = [&](qreal y) { l.lines.addRect(0, y, l.textBox.width(), lineWidth); };
    if (font.underline())
        addLine(l.ascent + fm.underlinePos());
    if (font.overline())
        addLine(l.ascent - fm.ascent() - 1);
    if (font.strikeOut())
        addLine(l.ascent - fm.ascent() / 3);
    if (!l.lines.isEmpty())
        ink |= l.lines.boundingRect().adjusted(-l.outlineWidth / 2, -l.outlineWidth / 2, l.outlineWidth / 2,
                                               l.outlineWidth / 2);

    if (key.hugsDigits) {
        const QRectF digits = timeGlyphsBox(font, l.outlineWidth).translated(0, l.ascent);
        if (!digits.isEmpty())
            l.textBox = QRectF(0, digits.top(), l.textBox.width(), digits.height());
    }

    // Effects reach beyond the glyphs; strengths scale with the text size.
    l.blurRadius = qRound(std::clamp(e.blur, 0, 100) * px / 1000);
    l.sprayRange = qRound(std::clamp(e.spray, 0, 100) * px / 500);
    const int pad = blurReach(l.blurRadius) + l.sprayRange;

    l.inkBox = ink.isEmpty() ? l.textBox : l.textBox.united(ink);
    l.glyphInk = ink.isEmpty() ? l.textBox : ink;
    const QRectF& inkBox = l.inkBox;
    // Whole-pixel centre, so that unrotated text sits on the pixel grid.
    const QPointF centre(std::round(inkBox.center().x()), std::round(inkBox.center().y()));
    QTransform rotation;
    rotation.rotate(-e.angle); // positive angles turn counter-clockwise
    const QTransform t = QTransform::fromTranslate(-centre.x(), -centre.y()) *
                         QTransform::fromScale(e.horzMirror ? -1 : 1, e.vertMirror ? -1 : 1) * rotation;
    const QRectF mapped = t.mapRect(inkBox);
    const int left = int(std::floor(mapped.left()));
    const int top = int(std::floor(mapped.top()));
    l.layerSize =
        QSize(int(std::ceil(mapped.right())) - left + 2 * pad, int(std::ceil(mapped.bottom())) - top + 2 * pad);
    l.toLayer = t * QTransform::fromTranslate(-left + pad, -top + pad);

    QRect bounds(QPoint(0, 0), l.layerSize);
    if (e.shadow) {
        l.shadowRadius = qRound(std::clamp(e.shadowBlur, 0, 100) * px / 1000);
        const int spread = blurReach(l.shadowRadius);
        l.shadowSize = l.layerSize + QSize(2 * spread, 2 * spread);
        l.shadowPos = QPoint(qRound(e.shadowOffsetX * key.dpr) - spread, qRound(e.shadowOffsetY * key.dpr) - spread);
        bounds |= QRect(l.shadowPos, l.shadowSize);
    }
    l.layerPos = -bounds.topLeft();
    l.shadowPos -= bounds.topLeft();
    l.imageSize = bounds.size();
    return l;
}

// The largest picture a label draws.
struct PictureBound {
    QSize size;
    qint64 pixels = 0;
};

bool fits(const QSize& size, const PictureBound& bound) {
    return size.width() <= bound.size.width() && size.height() <= bound.size.height() &&
           qint64(size.width()) * size.height() <= bound.pixels;
}

// How much smaller the text has to be for a picture of `size` to fit.
qreal shrinkToFit(const QSize& size, const PictureBound& bound) {
    const qreal byArea = std::sqrt(qreal(bound.pixels) / std::max<qreal>(1, qreal(size.width()) * size.height()));
    return std::min({qreal(bound.size.width()) / std::max(1, size.width()),
                     qreal(bound.size.height()) / std::max(1, size.height()), byArea});
}

// The size a text of a look was last made smaller to, so that the next caption
// of as many characters starts there: laid out at the asked size first, it
// would switch the outlines to another font and back, and no caption would
// share a frame with the one before.
struct FittedSize {
    RenderKey look; // without its caption
    qsizetype length = 0;
    qreal asked = 0;
    qreal fitted = 0;
};

// The layout at the label's font size, or, when its picture would not fit in
// `bound` (a stored size far beyond any screen), at the largest size that fits:
// a picture of gigabytes would show nothing more.
Layout computeLayout(const RenderKey& key, const QFont& labelFont, GlyphOutlines& outlines, const PictureBound& bound,
                     FittedSize& lastFitted) {
    qreal px = devicePixelSize(labelFont, key.dpi, key.dpr);
    const qreal asked = px;
    RenderKey look = key;
    look.caption.clear();
    if (lastFitted.asked == asked && lastFitted.length == key.caption.size() && lastFitted.look == look)
        px = lastFitted.fitted;
    // The picture grows with the size: a small layout tells a huge one's size
    // (with outlines of its own, not to drop the label's).
    constexpr qreal kProbe = 256;
    if (px == asked && px > 4 * kProbe) {
        GlyphOutlines probeOutlines;
        const Layout probe = layoutAt(key, labelFont, kProbe, probeOutlines);
        const QSize estimate = (QSizeF(probe.imageSize) * (px / kProbe)).toSize();
        if (!fits(estimate, bound))
            px = std::max<qreal>(1, px * shrinkToFit(estimate, bound) * 0.98);
    }
    Layout l = layoutAt(key, labelFont, px, outlines);
    for (int i = 0; i < 16 && px > 1 && !fits(l.imageSize, bound); ++i) {
        px = std::max<qreal>(1, px * std::min<qreal>(0.95, shrinkToFit(l.imageSize, bound)));
        l = layoutAt(key, labelFont, px, outlines);
    }
    if (px != asked)
        lastFitted = {look, key.caption.size(), asked, px};
    return l;
}

// Twice the largest screen each way, and not many more pixels than it has:
// more than any label shown on it needs, and a few tens of megabytes at most.
PictureBound pictureBound() {
    QSize largest(1920, 1080);
    for (const QScreen* screen : QGuiApplication::screens())
        largest = largest.expandedTo(screen->geometry().size() * screen->devicePixelRatio());
    return {largest * 2, std::max<qint64>(qint64(1) << 22, qint64(largest.width()) * largest.height() * 5 / 4)};
}

// The filled outline of the whole text (its stroke when outlined), text coordinates.
QPainterPath textShape(const Layout& l, GlyphOutlines& outlines) {
    QPainterPath path;
    for (const PlacedGlyph& glyph : l.glyphs)
        path.addPath(outlines.path(glyph).translated(glyph.origin + QPointF(0, l.ascent)));
    path.addPath(l.lines);
    if (l.outlineWidth <= 0)
        return path;
    QPainterPathStroker stroker;
    stroker.setWidth(l.outlineWidth);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

QBrush textBrush(const RenderKey& key, const QRectF& box) {
    const LabelEffect& e = key.effect;
    if (!e.gradual)
        return colorFromValue(key.fontColor);
    const QColor start = colorFromValue(e.gradualStartColor);
    const QColor end = colorFromValue(e.gradualEndColor);
    const qreal cx = box.center().x();
    const qreal cy = box.center().y();
    QLinearGradient g;
    switch (e.gradualStyle) {
    case 1:
        g = QLinearGradient(box.right(), cy, box.left(), cy);
        break;
    case 2:
        g = QLinearGradient(cx, box.top(), cx, box.bottom());
        break;
    case 3:
        g = QLinearGradient(cx, box.bottom(), cx, box.top());
        break;
    case 4:
        g = QLinearGradient(box.left(), cy, box.right(), cy);
        break;
    case 5:
        g = QLinearGradient(cx, box.top(), cx, box.bottom());
        break;
    default:
        g = QLinearGradient(box.left(), cy, box.right(), cy);
        break;
    }
    if (e.gradualStyle == 4 || e.gradualStyle == 5) {
        g.setColorAt(0, end);
        g.setColorAt(0.5, start);
        g.setColorAt(1, end);
    } else {
        g.setColorAt(0, start);
        g.setColorAt(1, end);
    }
    return g;
}

// Paints the texture picture over what is already drawn, keeping its coverage.
void drawTexture(QPainter& p, const QImage& picture, int mode, const QRectF& box, const QRectF& inkBox) {
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    switch (mode) {
    case 1: // stretched over all of the text
        p.drawImage(inkBox, picture);
        break;
    case 2: // centred
        p.drawImage(box.center() - QPointF(picture.width() / 2.0, picture.height() / 2.0), picture);
        break;
    case 3: // normal
        p.drawImage(box.topLeft(), picture);
        break;
    default: { // tiled
        p.setBrushOrigin(box.topLeft());
        p.fillRect(inkBox, QBrush(picture));
        break;
    }
    }
}

// The coverage of the text in the layer.
QImage textMask(const Layout& l, GlyphOutlines& outlines) {
    QImage mask(l.layerSize, QImage::Format_Alpha8);
    mask.fill(0);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(l.toLayer);
    p.fillPath(textShape(l, outlines), Qt::black);
    return mask;
}

// Colour of a linear gradient's stops at t ∈ [0, 1], opaque.
QRgb gradientColour(const QGradientStops& stops, qreal t) {
    std::size_t i = 1;
    while (i + 1 < std::size_t(stops.size()) && stops[i].first < t)
        ++i;
    const auto& [t0, c0] = stops[i - 1];
    const auto& [t1, c1] = stops[i];
    const qreal f = t1 > t0 ? std::clamp((t - t0) / (t1 - t0), 0.0, 1.0) : 0.0;
    const auto mix = [&](int a, int b) { return qRound(a + (b - a) * f); };
    return qRgb(mix(c0.red(), c1.red()), mix(c0.green(), c1.green()), mix(c0.blue(), c1.blue()));
}

// The colours of a gradient that changes along the layer's rows (or columns)
// alone: one row of them (or one column).
QImage gradientLine(const QLinearGradient& g, const Layout& l, bool alongRows) {
    const int count = alongRows ? l.layerSize.width() : l.layerSize.height();
    QImage line(alongRows ? QSize(count, 1) : QSize(1, count), QImage::Format_ARGB32_Premultiplied);
    const QTransform fromLayer = l.toLayer.inverted();
    const QPointF d = g.finalStop() - g.start();
    const qreal lengthSquared = QPointF::dotProduct(d, d);
    for (int i = 0; i < count; ++i) {
        const QPointF centre = alongRows ? QPointF(i + 0.5, 0.5) : QPointF(0.5, i + 0.5);
        const QPointF q = fromLayer.map(centre) - g.start();
        const qreal t = lengthSquared > 0 ? std::clamp(QPointF::dotProduct(q, d) / lengthSquared, 0.0, 1.0) : 0.0;
        line.setPixel(alongRows ? QPoint(i, 0) : QPoint(0, i), gradientColour(g.stops(), t));
    }
    return line;
}

// The colours of the text, opaque, as few as tell them: one pixel for a plain
// colour, a row or a column for a gradient across an upright text, else the
// whole layer with the texture picture on top (or when `whole` asks for it).
QImage textColours(const RenderKey& key, const Layout& l, bool whole) {
    const LabelEffect& e = key.effect;
    const bool picture = e.texture && !e.texturePicture.isNull();
    if (!picture && !e.gradual && !whole) {
        QImage colour(1, 1, QImage::Format_ARGB32_Premultiplied);
        colour.fill(colorFromValue(key.fontColor));
        return colour;
    }
    const QBrush brush = textBrush(key, l.textBox);
    if (!picture && !whole && e.gradual && !l.toLayer.isRotating()) {
        const bool acrossWidth = e.gradualStyle == 0 || e.gradualStyle == 1 || e.gradualStyle == 4;
        return gradientLine(*static_cast<const QLinearGradient*>(brush.gradient()), l, acrossWidth);
    }
    QImage colours(l.layerSize, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&colours);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setTransform(l.toLayer);
    const QRectF layer = l.toLayer.inverted().mapRect(QRectF(QPointF(0, 0), QSizeF(l.layerSize)));
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(layer.adjusted(-2, -2, 2, 2), brush);
    if (picture)
        drawTexture(p, e.texturePicture, e.textureMode, l.textBox, l.inkBox);
    return colours;
}

// Whether the text can be put together from the masks of its glyphs: upright,
// not sprayed, without lines across the whole text (underline, strike-out),
// and not a blurred picture, whose colours blur together with the text.
bool drawsByGlyphs(const RenderKey& key, const Layout& l) {
    const LabelEffect& e = key.effect;
    return l.toLayer.type() <= QTransform::TxTranslate && l.sprayRange == 0 && !l.font.underline() &&
           !l.font.strikeOut() && !l.font.overline() && !(e.texture && !e.texturePicture.isNull() && l.blurRadius > 0);
}

// A picture of the text with what it was drawn from, so that the next
// caption can be drawn into it where its glyphs differ.
struct Picture {
    QImage image;
    QImage colours;                            // of the text, as textColours() made them
    std::vector<GlyphMasks::Placement> glyphs; // of a picture added up from glyph masks, else empty
    bool byCells = false;                      // whether it can be drawn into
    bool onPaint = false;                      // glyphs and colours ready to compose at each paint, no image kept
};

// The colours clipped to `r` of the layer: a single colour, a row or a
// column stays as thin as it is.
QImage coloursIn(const QImage& colours, const QRect& r) {
    const bool oneColumn = colours.width() == 1;
    const bool oneRow = colours.height() == 1;
    return colours.copy(oneColumn ? 0 : r.left(), oneRow ? 0 : r.top(), oneColumn ? 1 : r.width(),
                        oneRow ? 1 : r.height());
}

// The part `area` of the picture (image coordinates) composed again from the
// glyph masks into `target`, whose top-left lies at `targetOrigin` of the
// picture; everything else is left as it is. It goes in bands of rows, so
// that the sums of the masks stay in the processor's nearest cache.
void recompose(QImage& target, QPoint targetOrigin, const Picture& picture, const RenderKey& key, const Layout& l,
               const GlyphMasks& glyphs, const QRect& area, ComposeOnto onto = ComposeOnto::Transparent) {
    constexpr int kBand = 32;
    const LabelEffect& e = key.effect;
    const QRgb shadowColour = colorFromValue(e.shadowColor).rgb();
    const int opacity = qRound(std::clamp(e.alpha, 0, 100) * 2.55);
    // Beyond the glyphs' masks there is only shadow.
    QRect textExtent;
    for (const GlyphMasks::Placement& glyph : picture.glyphs)
        textExtent |= glyph.mask;
    textExtent &= QRect(QPoint(0, 0), l.layerSize);
    QImage mask;
    QImage shadow;
    for (int top = area.top(); top <= area.bottom(); top += kBand) {
        const QRect band(area.left(), top, area.width(), std::min(kBand, area.bottom() + 1 - top));
        const QRect maskArea = band.translated(-l.layerPos) & textExtent;
        if (mask.size() != maskArea.size())
            mask = QImage(maskArea.size(), QImage::Format_Alpha8);
        mask.fill(0);
        QRect shadowArea;
        if (e.shadow) {
            shadowArea = band.translated(-l.shadowPos) & QRect(QPoint(0, 0), l.shadowSize);
            if (shadow.size() != shadowArea.size())
                shadow = QImage(shadowArea.size(), QImage::Format_Alpha8);
            shadow.fill(0);
        }
        glyphs.add(picture.glyphs, mask, maskArea.topLeft(), e.shadow ? &shadow : nullptr, shadowArea.topLeft());
        // Without a mask the colours would be taken for the text itself.
        const QImage colours = maskArea.isEmpty() ? QImage() : coloursIn(picture.colours, maskArea);
        composeInto(target, band.translated(-targetOrigin), e.shadow ? shadow : QImage(),
                    l.shadowPos + shadowArea.topLeft() - band.topLeft(), shadowColour, colours,
                    maskArea.isEmpty() ? QImage() : mask, l.layerPos + maskArea.topLeft() - band.topLeft(), opacity,
                    onto);
    }
}

// Where the glyphs of `l` put their masks, drawing those not drawn before.
std::vector<GlyphMasks::Placement> placeGlyphs(const RenderKey& key, const Layout& l, GlyphOutlines& outlines,
                                               GlyphMasks& glyphs) {
    const LabelEffect& e = key.effect;
    // Glyphs this tall are drawn on whole pixels.
    constexpr int kWholePixelsFrom = 96;
    GlyphStyle style{l.outlineWidth, l.blurRadius, e.shadow, l.shadowRadius, std::clamp(e.shadowAlpha, 0, 100)};
    style.phases = l.font.pixelSize() >= kWholePixelsFrom ? 1 : 4;
    return glyphs.place(l.glyphs, outlines, l.toLayer.map(QPointF(0, l.ascent)), style);
}

// Where a placed glyph's coverage and shadow lie in the picture.
QRect footprint(const GlyphMasks::Placement& glyph, const Layout& l) {
    return glyph.mask.translated(l.layerPos) | glyph.shadow.translated(l.shadowPos);
}

// Where two pictures of the same look and frame differ: around the glyphs
// that differ, with their blur and shadow.
QRegion changedArea(const std::vector<GlyphMasks::Placement>& before, const std::vector<GlyphMasks::Placement>& now,
                    const Layout& l) {
    QRegion area;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (!(now[i] == before[i]))
            area += footprint(now[i], l) | footprint(before[i], l);
    return area;
}

// Where a glyph comes or goes between two pictures of the same look and frame
// (the blinking separator): areas that come back a moment later.
QRegion comingAndGoing(const std::vector<GlyphMasks::Placement>& before,
                       const std::vector<GlyphMasks::Placement>& now, const Layout& l) {
    QRegion area;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (!(now[i] == before[i]) && now[i].mask.isEmpty() != before[i].mask.isEmpty())
            area += footprint(now[i], l) | footprint(before[i], l);
    return area;
}

// The placed glyphs whose coverage or shadow reaches into `area` of the picture.
std::vector<GlyphMasks::Placement> glyphsReaching(const std::vector<GlyphMasks::Placement>& placed, const QRect& area,
                                                  const Layout& l) {
    std::vector<GlyphMasks::Placement> reaching;
    for (const GlyphMasks::Placement& glyph : placed)
        if (footprint(glyph, l).intersects(area))
            reaching.push_back(glyph);
    return reaching;
}

// Draws the picture of a text that is put together from glyph masks, into
// `previous` where only some of its glyphs differ from those of `previousLayout`.
bool drawByCells(Picture& picture, const RenderKey& key, const Layout& l, GlyphOutlines& outlines, GlyphMasks& glyphs,
                 Picture* previous, const Layout* previousLayout) {
    std::vector<GlyphMasks::Placement> placed = placeGlyphs(key, l, outlines, glyphs);
    bool partly =
        previous && previous->byCells && previousLayout->sameFrame(l) && previous->glyphs.size() == placed.size();
    QRegion area;
    if (partly) {
        area = changedArea(previous->glyphs, placed, l);
        picture = std::move(*previous);
        area &= picture.image.rect();
    } else {
        picture.image = QImage(l.imageSize, QImage::Format_ARGB32_Premultiplied);
        picture.colours = textColours(key, l, false);
        area = picture.image.rect();
    }
    picture.glyphs = std::move(placed);
    picture.byCells = true;
    for (const QRect& r : area)
        recompose(picture.image, QPoint(0, 0), picture, key, l, glyphs, r);
    return partly;
}

// Draws the text as a whole: its mask sprayed and blurred, coloured, then put
// over the shadow, which is the text's own coverage blurred in the shadow colour.
QImage renderWhole(const RenderKey& key, const Layout& l, GlyphOutlines& outlines) {
    const LabelEffect& e = key.effect;
    QImage mask = textMask(l, outlines);
    const auto seed = quint32(qHash(key.caption));
    sprayMask(mask, l.sprayRange, seed);
    const int noise = std::clamp(e.noise, 0, 255);
    QImage colours = textColours(key, l, noise > 0);
    QImage cut; // the mask that cuts the text out of its colours, or none when they are the text already
    if (e.texture && !e.texturePicture.isNull() && l.blurRadius > 0) {
        // The colours of a picture blur together with the edges.
        applyMask(colours, mask);
        colours = blurredPicture(colours, l.blurRadius);
        mask = colours.convertToFormat(QImage::Format_Alpha8);
    } else {
        mask = blurredMask(mask, l.blurRadius);
        if (noise > 0)
            applyMask(colours, mask);
        else
            cut = mask;
    }
    addNoise(colours, noise, seed ^ 0x9e3779b9u);
    QImage shadow;
    if (e.shadow)
        shadow = blurredMask(mask, l.shadowRadius, blurReach(l.shadowRadius), std::clamp(e.shadowAlpha, 0, 100));
    return composedPicture(l.imageSize, shadow, l.shadowPos, colorFromValue(e.shadowColor).rgb(), colours, cut,
                           l.layerPos, qRound(std::clamp(e.alpha, 0, 100) * 2.55));
}

// Whether the picture of the text is added up from the masks of its glyphs:
// drawsByGlyphs(), and without noise, which is strewn over the whole text.
bool drawsByCells(const RenderKey& key, const Layout& l) {
    return drawsByGlyphs(key, l) && key.effect.noise <= 0;
}

// Whether two captions show the same figures, so that the one may come back
// after the other (the blinking separator).
bool sameFigures(const QString& a, const QString& b) {
    const auto figures = [](const QString& s) {
        QString f;
        for (const QChar c : s)
            if (c.isLetterOrNumber())
                f += c;
        return f;
    };
    return figures(a) == figures(b);
}

// Copies the pixels of `from` starting at `at` into the whole of `to` (32 bits a pixel).
void copyPixels(const QImage& from, QPoint at, QImage& to) {
    const auto rowBytes = size_t(to.width()) * 4;
    for (int y = 0; y < to.height(); ++y)
        std::memcpy(to.scanLine(y), from.constScanLine(at.y() + y) + at.x() * 4, rowBytes);
}

QSize logicalSize(const QSize& deviceSize, qreal dpr) {
    return QSize(int(std::ceil(deviceSize.width() / dpr)), int(std::ceil(deviceSize.height() / dpr)));
}

} // namespace

namespace {

// A picture larger than this is not kept: its glyphs are composed into each
// repainted area instead (a read-out filling a 4K screen would keep 19 MB a
// caption; a fitted 1080p one, 5 MB, is kept with the blinking separator's).
constexpr qsizetype kLargestKeptPicture = 8 << 20;

bool composedOnPaint(const RenderKey& key, const Layout& l) {
    return key.dpr == 1.0 && !l.layerSize.isEmpty() && drawsByCells(key, l) &&
           qsizetype(l.imageSize.width()) * l.imageSize.height() * 4 > kLargestKeptPicture;
}

} // namespace

struct AALabel::Cache {
    struct Entry {
        RenderKey key;
        Layout layout;
        Picture picture; // null image until first painted, or after another caption took it over
    };
    std::list<Entry> entries; // most recently used first; the front is the current picture
    GlyphOutlines outlines;   // of the label's font
    GlyphMasks glyphs;        // of every caption drawn upright
    PictureBound bound = pictureBound();
    FittedSize fitted; // the last size a text too large for `bound` was made smaller to

    // The picture of another caption in this look that the front's can be
    // drawn into, with the fewest glyphs to change; null when there is none.
    Entry* donorFor(const Entry& front);
    // The front's glyphs placed and its colours made, to be composed at a paint;
    // `drawn` counts a caption prepared for the first time.
    const Picture& glyphsToCompose(const QImage& texturePicture, int& drawn);

    QImage band; // rows of a composed picture on their way to the screen
    // Where glyphs come and go in this look and frame (the separator), in the
    // picture, and what those areas composed to over the screen.
    QRegion blinkArea;
    RecurringPixels recurring;
    Ground ground; // what the background drew under the label in the paint going on
};

const Picture& AALabel::Cache::glyphsToCompose(const QImage& texturePicture, int& drawn) {
    Entry& front = entries.front();
    RenderKey key = front.key;
    key.effect.texturePicture = texturePicture;
    Picture& picture = front.picture;
    if (!picture.onPaint) {
        picture = Picture();
        picture.colours = textColours(key, front.layout, false);
        picture.byCells = true;
        picture.onPaint = true;
        ++drawn;
    }
    // Placed again at every paint: a glyph mask let go since is drawn again.
    picture.glyphs = placeGlyphs(key, front.layout, outlines, glyphs);
    return picture;
}

namespace {

// Screen readers see the label as static text whose name is its caption.
QAccessibleInterface* labelAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("AALabel") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
    return nullptr;
}

} // namespace

AALabel::AALabel(QWidget* parent)
    : QWidget(parent), m_font(QStringLiteral("宋体") /* not a text: a font family */, 48),
      m_cache(std::make_unique<Cache>()) {
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(labelAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setFocusPolicy(Qt::NoFocus);
    contentChanged();
}

AALabel::~AALabel() = default; // Cache is complete here

int AALabel::restoredAreaCount() const {
    return m_cache->recurring.restored();
}

void AALabel::setCaption(const QString& caption) {
    if (caption == m_caption)
        return;
    m_caption = caption;
    contentChanged();
}

void AALabel::setBlankWidthOf(QChar c) {
    if (c == m_blankWidthOf)
        return;
    m_blankWidthOf = c;
    contentChanged();
}

void AALabel::setHugsDigits(bool on) {
    if (on == m_hugsDigits)
        return;
    m_hugsDigits = on;
    contentChanged();
}

void AALabel::setLabelFont(const QFont& font) {
    m_font = font;
    contentChanged();
}

void AALabel::setFontColor(qint32 colorValue) {
    m_fontColor = colorValue;
    contentChanged();
}

void AALabel::setEffect(const LabelEffect& effect) {
    m_effect = effect;
    contentChanged();
}

void AALabel::setEffectTransparent(bool on) {
    if (on == m_transparent)
        return;
    m_transparent = on;
    update();
}

void AALabel::setTextAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void AALabel::setHintText(const QString& text) {
    m_hint = text;
    updateToolTip();
}

void AALabel::setShowHint(bool on) {
    m_showHint = on;
    updateToolTip();
}

void AALabel::updateToolTip() {
    setToolTip(m_showHint ? m_hint : QString());
}

QSize AALabel::sizeHint() const {
    const auto& front = m_cache->entries.front();
    return logicalSize(front.layout.imageSize, front.key.dpr);
}

namespace {

// A rectangle of a layout's text coordinates in the label's logical pixels.
QRect inLabel(const QRectF& textArea, const Layout& l, qreal dpr) {
    const QRectF inPicture = l.toLayer.mapRect(textArea).translated(l.layerPos);
    return QRectF(inPicture.topLeft() / dpr, inPicture.size() / dpr).toAlignedRect();
}

} // namespace

QRect AALabel::textRect() const {
    const auto& front = m_cache->entries.front();
    return inLabel(front.layout.inkBox, front.layout, front.key.dpr);
}

QRect AALabel::inkRect() const {
    const auto& front = m_cache->entries.front();
    return inLabel(front.layout.glyphInk, front.layout, front.key.dpr);
}

// Lays the text out again (or finds it among the recent pictures) and sizes
// the label to it at once, keeping its top-left; drawing waits for the paint.
void AALabel::contentChanged() {
    setAccessibleName(m_caption);
    RenderKey key;
    key.caption = m_caption;
    key.font = m_font.toString();
    key.fontColor = m_fontColor;
    key.effect = m_effect;
    key.effect.texturePicture = QImage();
    if (m_effect.texture && !m_effect.texturePicture.isNull())
        key.pictureKey = m_effect.texturePicture.cacheKey();
    key.blankWidthOf = m_blankWidthOf;
    key.hugsDigits = m_hugsDigits;
    key.dpr = devicePixelRatioF();
    key.dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;

    auto& entries = m_cache->entries;
    if (!entries.empty() && entries.front().key == key)
        return;
    const RenderKey beforeKey = entries.empty() ? RenderKey() : entries.front().key;
    const Layout before = entries.empty() ? Layout() : entries.front().layout;
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.key == key; });
    if (found != entries.end()) {
        // Its glyphs number the faces of the outlines it was laid out with; another font used since
        // replaced those, so it is laid out again rather than drawn with the other font's glyphs.
        if (found->layout.generation != m_cache->outlines.generation()) {
            found->layout = computeLayout(key, m_font, m_cache->outlines, m_cache->bound, m_cache->fitted);
            found->picture = Picture();
        }
        entries.splice(entries.begin(), entries, found);
    } else {
        entries.push_front({key, computeLayout(key, m_font, m_cache->outlines, m_cache->bound, m_cache->fitted), Picture()});
        if (int(entries.size()) > kCacheSize)
            entries.pop_back();
    }
    const QSize s = sizeHint();
    if (s != size())
        resize(s);
    updateGeometry();
    // A new caption of the same look repaints only around the glyphs that
    // changed (drawing their masks now, which a hidden label need not do).
    const Layout& now = entries.front().layout;
    RenderKey shown = entries.front().key;
    shown.effect.texturePicture = m_effect.texturePicture;
    RenderKey look = beforeKey;
    look.caption = key.caption;
    if (isVisible() && look == key && now.sameFrame(before) && now.glyphs.size() == before.glyphs.size() &&
        drawsByCells(shown, now)) {
        const auto placedBefore = placeGlyphs(shown, before, m_cache->outlines, m_cache->glyphs);
        const auto placedNow = placeGlyphs(shown, now, m_cache->outlines, m_cache->glyphs);
        const QRect picture(QPoint(0, 0), now.imageSize);
        const QRegion area = changedArea(placedBefore, placedNow, now) & picture;
        m_cache->blinkArea += comingAndGoing(placedBefore, placedNow, now) & picture;
        const QPoint origin = imageOrigin();
        const qreal dpr = shown.dpr;
        for (const QRect& r : area)
            update(
                QRectF(r.x() / dpr, r.y() / dpr, r.width() / dpr, r.height() / dpr).toAlignedRect().translated(origin));
    } else {
        m_cache->blinkArea = QRegion();
        m_cache->recurring.clear();
        update();
    }
}

AALabel::Cache::Entry* AALabel::Cache::donorFor(const Entry& front) {
    Entry* best = nullptr;
    int fewest = 0;
    for (Entry& other : entries) {
        if (&other == &front || !other.picture.byCells || other.picture.image.isNull())
            continue;
        RenderKey look = other.key;
        look.caption = front.key.caption;
        if (!(look == front.key) || !other.layout.sameFrame(front.layout) ||
            other.layout.glyphs.size() != front.layout.glyphs.size())
            continue;
        int differing = 0;
        for (qsizetype i = 0; i < front.layout.glyphs.size(); ++i)
            differing += front.layout.glyphs[i] == other.layout.glyphs[i] ? 0 : 1;
        if (!best || differing < fewest) {
            best = &other;
            fewest = differing;
        }
    }
    return best;
}

QImage AALabel::renderedImage() {
    auto& entries = m_cache->entries;
    auto& front = entries.front();
    if (composedOnPaint(front.key, front.layout)) {
        // Composed for the caller and not kept.
        RenderKey key = front.key;
        key.effect.texturePicture = m_effect.texturePicture;
        const Picture& picture = m_cache->glyphsToCompose(m_effect.texturePicture, m_renderCount);
        QImage image(front.layout.imageSize, QImage::Format_ARGB32_Premultiplied);
        recompose(image, QPoint(0, 0), picture, key, front.layout, m_cache->glyphs, image.rect());
        return image;
    }
    if (!front.picture.image.isNull() || front.layout.imageSize.isEmpty())
        return front.picture.image;
    // The texture picture is not part of the key; take it from the label.
    RenderKey key = front.key;
    key.effect.texturePicture = m_effect.texturePicture;
    const Layout& l = front.layout;
    Picture& picture = front.picture;
    if (l.layerSize.isEmpty()) { // no text: only the shadow's margin
        picture = Picture();
        picture.image = QImage(l.imageSize, QImage::Format_ARGB32_Premultiplied);
        picture.image.fill(Qt::transparent);
    } else if (drawsByCells(key, l)) {
        Cache::Entry* donor = m_cache->donorFor(front);
        Picture copy;
        Picture* from = nullptr;
        if (donor) {
            // The picture shown just before is copied when it may come back (the
            // separator blinks over the same figures); any other is taken over.
            const bool keep = donor == &*std::next(entries.begin()) && sameFigures(donor->key.caption, key.caption);
            if (keep) {
                copy = donor->picture;
                copy.image.detach();
                from = &copy;
            } else {
                from = &donor->picture;
            }
        }
        const bool partly =
            drawByCells(picture, key, l, m_cache->outlines, m_cache->glyphs, from, donor ? &donor->layout : nullptr);
        if (!partly)
            ++m_wholeRenderCount;
        if (partly && donor && from == &donor->picture)
            donor->picture = Picture();
    } else {
        picture = Picture();
        picture.image = renderWhole(key, l, m_cache->outlines);
        ++m_wholeRenderCount;
    }
    picture.image.setDevicePixelRatio(front.key.dpr);
    ++m_renderCount;
    return picture.image;
}

void AALabel::paintEvent(QPaintEvent* event) {
    if (devicePixelRatioF() != m_cache->entries.front().key.dpr)
        contentChanged();
    QPainter p(this);
    if (!m_transparent)
        p.fillRect(rect(), colorFromValue(kButtonFaceValue));
    const auto& front = m_cache->entries.front();
    if (composedOnPaint(front.key, front.layout)) {
        paintComposed(p, event->region());
        return;
    }
    m_cache->ground = Ground();
    const QImage image = renderedImage();
    if (image.isNull())
        return;
    const QPoint origin = imageOrigin();
    paintByRects(p, event->region() & QRect(origin, image.deviceIndependentSize().toSize()),
                 [&] { p.drawImage(origin, image); });
}

// A picture too large to keep is composed into the repainted area: a tick
// composes what changed, as it would into a kept picture. Straight over the
// pixels on the screen where the painter allows it, else a band of rows at a
// time that Qt blends.
void AALabel::paintComposed(QPainter& p, const QRegion& region) {
    auto& front = m_cache->entries.front();
    RenderKey key = front.key;
    key.effect.texturePicture = m_effect.texturePicture;
    const Picture& picture = m_cache->glyphsToCompose(m_effect.texturePicture, m_renderCount);
    const QPoint origin = imageOrigin();
    if (const DirectPaint direct(p); direct.isValid()) {
        const Layout& l = front.layout;
        const auto composeOver = [&](const QRect& r) {
            QImage pixels = direct.pixelsUnder(r);
            recompose(pixels, r.topLeft() - origin, picture, key, l, m_cache->glyphs, r.translated(-origin),
                      ComposeOnto::Existing);
            return pixels;
        };
        // A separator's area is copied back when it was composed over the same
        // ground before: known by the background's look where only the
        // background lies under it (which then left it out), else by a hash
        // of the pixels under it, taken whole so that it is known again
        // however Qt splits the repainted area. Composed areas are kept after
        // all are copied, so that none the background left out is let go.
        const QRegion writable = direct.writable(region & QRect(origin, l.imageSize));
        const Ground* ground = m_cache->ground.device == direct.device() ? &m_cache->ground : nullptr;
        QRegion rest = writable;
        std::vector<std::pair<QRect, RecurringPixels::Key>> toKeep;
        for (const QRect& piece : m_cache->blinkArea.translated(origin)) {
            const QRegion here = writable & piece;
            if (here.isEmpty())
                continue;
            const QRect inPicture = piece.translated(-origin);
            if (ground && (QRegion(piece) - ground->shown).isEmpty()) {
                RecurringPixels::Key known{inPicture, glyphsReaching(picture.glyphs, inPicture, l),
                                           ground->keyOf(piece)};
                if (const QImage* kept = m_cache->recurring.find(known)) {
                    for (const QRect& r : here) {
                        QImage pixels = direct.pixelsUnder(r);
                        copyPixels(*kept, r.topLeft() - piece.topLeft(), pixels);
                    }
                    rest -= here;
                } else if (here == QRegion(piece)) {
                    rest -= piece;
                    toKeep.emplace_back(piece, std::move(known));
                }
                continue;
            }
            if (here != QRegion(piece))
                continue;
            rest -= piece;
            QImage pixels = direct.pixelsUnder(piece);
            RecurringPixels::Key known{inPicture, glyphsReaching(picture.glyphs, inPicture, l), pixelsHash(pixels)};
            if (!m_cache->recurring.restore(known, pixels))
                toKeep.emplace_back(piece, std::move(known));
        }
        for (auto& [piece, key] : toKeep)
            m_cache->recurring.keep(std::move(key), composeOver(piece));
        for (const QRect& r : rest)
            composeOver(r);
        m_cache->ground = Ground();
        return;
    }
    m_cache->ground = Ground();
    constexpr int kBandRows = 64; // few enough rows that Qt blends a band on this thread
    QImage& band = m_cache->band;
    for (const QRect& r : region & QRect(origin, front.layout.imageSize)) {
        if (band.width() < r.width())
            band = QImage(r.width(), kBandRows, QImage::Format_ARGB32_Premultiplied);
        p.setClipRect(r);
        for (int y = r.top(); y <= r.bottom(); y += kBandRows) {
            const QRect area(r.left(), y, r.width(), std::min(kBandRows, r.bottom() + 1 - y));
            const QRect inPicture = area.translated(-origin);
            recompose(band, inPicture.topLeft(), picture, key, front.layout, m_cache->glyphs, inPicture);
            p.drawImage(area.topLeft(), band, QRect(QPoint(0, 0), area.size()));
        }
    }
}

QRegion AALabel::coverGround(const Ground& ground) {
    m_cache->ground = m_transparent ? ground : Ground(); // an opaque back is the ground otherwise
    auto& front = m_cache->entries.front();
    if (!m_cache->ground.isValid() || m_cache->blinkArea.isEmpty() || devicePixelRatioF() != front.key.dpr ||
        !composedOnPaint(front.key, front.layout))
        return {};
    const Picture& picture = m_cache->glyphsToCompose(m_effect.texturePicture, m_renderCount);
    const QPoint origin = imageOrigin();
    QRegion covered;
    for (const QRect& piece : m_cache->blinkArea.translated(origin)) {
        if (!(QRegion(piece) - ground.shown).isEmpty())
            continue;
        const QRect inPicture = piece.translated(-origin);
        if (m_cache->recurring.contains(
                {inPicture, glyphsReaching(picture.glyphs, inPicture, front.layout), ground.keyOf(piece)}))
            covered += piece;
    }
    return covered;
}

QPoint AALabel::imageOrigin() const {
    const QSize s = sizeHint();
    int x = 0;
    if (m_alignment & Qt::AlignRight)
        x = width() - s.width();
    else if (m_alignment & Qt::AlignHCenter)
        x = (width() - s.width()) / 2;
    int y = (height() - s.height()) / 2;
    if (m_alignment & Qt::AlignTop)
        y = 0;
    else if (m_alignment & Qt::AlignBottom)
        y = height() - s.height();
    return QPoint(x, y);
}

void AALabel::mousePressEvent(QMouseEvent* event) {
    m_afterDoubleClick = false;
    if (event->button() == Qt::LeftButton)
        emit leftButtonPressed();
    event->accept();
}

void AALabel::mouseReleaseEvent(QMouseEvent* event) {
    // The release that ends a double-click is not a click of its own.
    const bool afterDoubleClick = m_afterDoubleClick;
    m_afterDoubleClick = false;
    if (event->button() == Qt::LeftButton && !afterDoubleClick && rect().contains(event->position().toPoint()))
        emit clicked();
    event->accept();
}

void AALabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_afterDoubleClick = true;
        emit doubleClicked();
    }
    event->accept();
}
