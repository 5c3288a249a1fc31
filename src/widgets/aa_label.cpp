#include "aa_label.h"

#include "aa_label_glyphs.h"
#include "aa_label_pixels.h"
#include "blur.h"
#include "platform_color.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <list>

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
    qreal dpr = 1;
    int dpi = 96;

    bool operator==(const RenderKey&) const = default;
};

// Where the parts of the picture go, in device pixels.
struct Layout {
    QFont font;       // the label's font at its size in device pixels
    qreal ascent = 0; // of the base line below the top of the text
    qreal outlineWidth = 0;
    QPainterPath shape; // filled outline of the text (its stroke when outlined), text coordinates
    QRectF textBox;     // advance × line height, text coordinates
    QRectF inkBox;      // the text box and whatever the glyphs draw beyond it
    QTransform toLayer; // text coordinates → text layer (centring, mirroring, rotation)
    QSize layerSize;
    QPoint layerPos;
    int blurRadius = 0;
    int sprayRange = 0;
    int shadowRadius = 0;
    QSize shadowSize;
    QPoint shadowPos;
    QSize imageSize;
};

qreal devicePixelSize(const QFont& font, int dpi, qreal dpr) {
    const qreal px = font.pointSizeF() > 0 ? font.pointSizeF() * dpi / 72.0 : font.pixelSize();
    return std::max<qreal>(1, px * dpr);
}

Layout computeLayout(const RenderKey& key, const QFont& labelFont) {
    const LabelEffect& e = key.effect;
    Layout l;
    const qreal px = devicePixelSize(labelFont, key.dpi, key.dpr);
    QFont font = labelFont;
    font.setPixelSize(std::max(1, qRound(px)));
    const QFontMetricsF fm(font);
    l.textBox = QRectF(0, 0, fm.horizontalAdvance(key.caption), fm.height());
    QPainterPath path;
    path.addText(0, fm.ascent(), font, key.caption);
    l.font = font;
    l.ascent = fm.ascent();
    if (e.outline) {
        l.outlineWidth = std::max<qreal>(1, px / 32);
        QPainterPathStroker stroker;
        stroker.setWidth(l.outlineWidth);
        stroker.setJoinStyle(Qt::RoundJoin);
        l.shape = stroker.createStroke(path);
    } else {
        l.shape = path;
    }

    // Effects reach beyond the glyphs; strengths scale with the text size.
    l.blurRadius = qRound(std::clamp(e.blur, 0, 100) * px / 1000);
    l.sprayRange = qRound(std::clamp(e.spray, 0, 100) * px / 500);
    const int pad = blurReach(l.blurRadius) + l.sprayRange;

    l.inkBox = l.textBox.united(l.shape.boundingRect());
    const QRectF& ink = l.inkBox;
    // Whole-pixel centre, so that unrotated text sits on the pixel grid.
    const QPointF centre(std::round(ink.center().x()), std::round(ink.center().y()));
    QTransform rotation;
    rotation.rotate(-e.angle); // positive angles turn counter-clockwise
    const QTransform t = QTransform::fromTranslate(-centre.x(), -centre.y()) *
                         QTransform::fromScale(e.horzMirror ? -1 : 1, e.vertMirror ? -1 : 1) * rotation;
    const QRectF mapped = t.mapRect(ink);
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
QImage textMask(const Layout& l) {
    QImage mask(l.layerSize, QImage::Format_Alpha8);
    mask.fill(0);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(l.toLayer);
    p.fillPath(l.shape, Qt::black);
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

// Draws the text once: its mask sprayed and blurred, coloured, then put over
// the shadow, which is the text's own coverage blurred in the shadow colour.
// Upright text adds up the blurred masks of its glyphs from `glyphs` instead.
QImage renderText(const RenderKey& key, const Layout& l, GlyphMasks& glyphs) {
    const LabelEffect& e = key.effect;
    if (l.layerSize.isEmpty()) { // no text: only the shadow's margin
        QImage empty(l.imageSize, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        return empty;
    }
    const int shadowPercent = std::clamp(e.shadowAlpha, 0, 100);
    QImage mask;
    QImage shadow;
    const bool byGlyphs = drawsByGlyphs(key, l);
    if (byGlyphs) {
        mask = QImage(l.layerSize, QImage::Format_Alpha8);
        mask.fill(0);
        if (e.shadow) {
            const int reach = blurReach(l.shadowRadius);
            shadow = QImage(l.layerSize + QSize(2 * reach, 2 * reach), QImage::Format_Alpha8);
            shadow.fill(0);
        }
        const GlyphStyle style{l.outlineWidth, l.blurRadius, e.shadow, l.shadowRadius, shadowPercent};
        glyphs.draw(key.caption, l.font, l.toLayer.map(QPointF(0, l.ascent)), style, mask,
                    e.shadow ? &shadow : nullptr);
    } else {
        mask = textMask(l);
    }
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
        if (!byGlyphs)
            mask = blurredMask(mask, l.blurRadius);
        if (noise > 0)
            applyMask(colours, mask);
        else
            cut = mask;
    }
    addNoise(colours, noise, seed ^ 0x9e3779b9u);
    if (e.shadow && !byGlyphs)
        shadow = blurredMask(mask, l.shadowRadius, blurReach(l.shadowRadius), shadowPercent);
    return composedPicture(l.imageSize, shadow, l.shadowPos, colorFromValue(e.shadowColor).rgb(), colours, cut,
                           l.layerPos, qRound(std::clamp(e.alpha, 0, 100) * 2.55));
}

QSize logicalSize(const QSize& deviceSize, qreal dpr) {
    return QSize(int(std::ceil(deviceSize.width() / dpr)), int(std::ceil(deviceSize.height() / dpr)));
}

} // namespace

struct AALabel::Cache {
    struct Entry {
        RenderKey key;
        Layout layout;
        QImage image; // null until first painted
    };
    std::list<Entry> entries; // most recently used first; the front is the current picture
    GlyphMasks glyphs;        // of every caption drawn upright
};

namespace {

// Screen readers see the label as static text whose name is its caption.
QAccessibleInterface* labelAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("AALabel") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
    return nullptr;
}

} // namespace

AALabel::AALabel(QWidget* parent) : QWidget(parent), m_font(QStringLiteral("宋体"), 48), m_cache(new Cache) {
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(labelAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setFocusPolicy(Qt::NoFocus);
    contentChanged();
}

AALabel::~AALabel() {
    delete m_cache;
}

void AALabel::setCaption(const QString& caption) {
    if (caption == m_caption)
        return;
    m_caption = caption;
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
    key.dpr = devicePixelRatioF();
    key.dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;

    auto& entries = m_cache->entries;
    if (!entries.empty() && entries.front().key == key)
        return;
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.key == key; });
    if (found != entries.end()) {
        entries.splice(entries.begin(), entries, found);
    } else {
        entries.push_front({key, computeLayout(key, m_font), QImage()});
        if (int(entries.size()) > kCacheSize)
            entries.pop_back();
    }
    const QSize s = sizeHint();
    if (s != size())
        resize(s);
    updateGeometry();
    update();
}

QImage AALabel::renderedImage() {
    auto& front = m_cache->entries.front();
    if (front.image.isNull() && !front.layout.imageSize.isEmpty()) {
        // The texture picture is not part of the key; take it from the label.
        RenderKey key = front.key;
        key.effect.texturePicture = m_effect.texturePicture;
        front.image = renderText(key, front.layout, m_cache->glyphs);
        front.image.setDevicePixelRatio(front.key.dpr);
        ++m_renderCount;
    }
    return front.image;
}

void AALabel::paintEvent(QPaintEvent*) {
    if (devicePixelRatioF() != m_cache->entries.front().key.dpr)
        contentChanged();
    QPainter p(this);
    if (!m_transparent)
        p.fillRect(rect(), colorFromValue(kButtonFaceValue));
    const QImage image = renderedImage();
    if (image.isNull())
        return;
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
    p.drawImage(QPoint(x, y), image);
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
