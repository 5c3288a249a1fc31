#include "aa_label.h"

#include "platform_color.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <list>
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
    qreal dpr = 1;
    int dpi = 96;

    bool operator==(const RenderKey&) const = default;
};

// Where the parts of the picture go, in device pixels.
struct Layout {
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

// A strong blur is done on a smaller copy: the result is soft anyway, and the
// cost falls with the square of the scale.
int blurScale(int radius) {
    return radius >= 8 ? radius / 4 : 1;
}

// How far a blur of `radius` spreads beyond what it blurs, with the rounding
// of a blur on a smaller copy.
int blurReach(int radius) {
    return radius <= 0 ? 0 : 3 * (radius + blurScale(radius) - 1);
}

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
    if (e.outline) {
        QPainterPathStroker stroker;
        stroker.setWidth(std::max<qreal>(1, px / 32));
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

// The four bytes of a pixel in four 16-bit lanes, so that one 64-bit addition
// sums all channels at once (a lane holds at least 255 × 257).
inline quint64 spreadLanes(quint32 p) {
    return (p & 0x00FF00FFu) | (quint64((p >> 8) & 0x00FF00FFu) << 32);
}

inline quint32 packLanes(quint64 sum, quint64 mul) {
    const auto lane = [&](int shift) { return quint32((((sum >> shift) & 0xFFFF) * mul) >> 24); };
    return lane(0) | (lane(32) << 8) | (lane(16) << 16) | (lane(48) << 24);
}

// One box pass of radius r along the rows (or the columns) of src into dst;
// pixels beyond the edges count as transparent. Premultiplied pixels, so all
// four bytes blur alike.
void boxBlurRows(const QImage& src, QImage& dst, int r) {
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
            if (x - r >= 0)
                sum -= spreadLanes(in[x - r]);
        }
    }
}

void boxBlurColumns(const QImage& src, QImage& dst, int r) {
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

// Three box passes come close to a Gaussian blur. Returns the picture at
// 1/blurScale(radius) of its size; the caller stretches it back when drawing.
QImage blurred(QImage image, int radius) {
    if (radius <= 0 || image.isNull())
        return image;
    const int scale = blurScale(radius);
    if (scale > 1) {
        image = image
                    .scaled((image.width() + scale - 1) / scale, (image.height() + scale - 1) / scale,
                            Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        radius = std::max(1, qRound(double(radius) / scale));
    }
    radius = std::min(radius, 127); // the lanes' limit; far beyond what a reduced copy needs
    QImage temp(image.size(), image.format());
    for (int i = 0; i < 3; ++i) {
        boxBlurRows(image, temp, radius);
        boxBlurColumns(temp, image, radius);
    }
    return image;
}

// Moves every pixel by a random distance up to `range`, as if sprayed.
void sprayImage(QImage& image, int range, quint32 seed) {
    if (range <= 0)
        return;
    const QImage src = image.copy();
    QRandomGenerator rng(seed);
    const int w = image.width();
    const int h = image.height();
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int sx = x + int(rng.bounded(2 * range + 1)) - range;
            const int sy = y + int(rng.bounded(2 * range + 1)) - range;
            out[x] =
                (sx >= 0 && sx < w && sy >= 0 && sy < h) ? reinterpret_cast<const QRgb*>(src.constScanLine(sy))[sx] : 0;
        }
    }
}

// Brightens or darkens each drawn pixel by a random amount up to `amount`.
void addNoise(QImage& image, int amount, quint32 seed) {
    if (amount <= 0)
        return;
    QRandomGenerator rng(seed);
    const int w = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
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

// The text's silhouette in the shadow colour, blurred; possibly smaller than
// the shadow's place (see blurred()).
QImage renderShadow(const QImage& layer, const Layout& l, const LabelEffect& e) {
    const int spread = blurReach(l.shadowRadius);
    const QColor color = colorFromValue(e.shadowColor);
    const int opacity = std::clamp(e.shadowAlpha, 0, 100);
    const int red = color.red();
    const int green = color.green();
    const int blue = color.blue();
    QImage shadow(l.shadowSize, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    const int w = layer.width();
    for (int y = 0; y < layer.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(shadow.scanLine(y + spread)) + spread;
        for (int x = 0; x < w; ++x) {
            const int a = qAlpha(in[x]) * opacity / 100;
            if (a != 0)
                out[x] = qRgba(red * a / 255, green * a / 255, blue * a / 255, a);
        }
    }
    return blurred(shadow, l.shadowRadius);
}

QImage renderText(const RenderKey& key, const Layout& l) {
    const LabelEffect& e = key.effect;
    if (l.layerSize.isEmpty()) { // no text: only the shadow's margin
        QImage empty(l.imageSize, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        return empty;
    }
    QImage layer(l.layerSize, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setTransform(l.toLayer);
        p.fillPath(l.shape, textBrush(key, l.textBox));
        if (e.texture && !e.texturePicture.isNull())
            drawTexture(p, e.texturePicture, e.textureMode, l.textBox, l.inkBox);
    }
    const auto seed = quint32(qHash(key.caption));
    sprayImage(layer, l.sprayRange, seed);
    if (l.blurRadius > 0) {
        layer = blurred(layer, l.blurRadius);
        if (layer.size() != l.layerSize)
            layer = layer.scaled(l.layerSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    addNoise(layer, std::clamp(e.noise, 0, 255), seed ^ 0x9e3779b9u);

    const qreal opacity = std::clamp(e.alpha, 0, 100) / 100.0;
    if (!e.shadow && opacity == 1 && l.layerSize == l.imageSize)
        return layer;
    QImage image(l.imageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (e.shadow)
        p.drawImage(QRect(l.shadowPos, l.shadowSize), renderShadow(layer, l, e));
    p.setOpacity(opacity);
    p.drawImage(l.layerPos, layer);
    return image;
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
};

AALabel::AALabel(QWidget* parent) : QWidget(parent), m_font(QStringLiteral("宋体"), 48), m_cache(new Cache) {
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
        front.image = renderText(key, front.layout);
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
