#include "background_widget.h"

#include "direct_paint.h"
#include "freed_memory.h"
#include "gradient_field.h"
#include "ground_cover.h"
#include "paint_by_rects.h"
#include "picture_decoder.h"
#include "platform_color.h"

#include <QBackingStore>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>

namespace {

bool hasTransparentPixel(const QImage& picture) {
    if (!picture.hasAlphaChannel())
        return false;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return true;
    }
    return false;
}

// An opaque picture is kept as RGB32 even when its file has an alpha channel
// or 16 bits a channel: it then hides the gradient, which need not be kept,
// and takes half the memory of a 16-bit one. The frame has 8 bits a channel anyway.
QImage opaqueAsRgb32(QImage picture) {
    if (picture.format() == QImage::Format_RGB32 || (!picture.hasAlphaChannel() && picture.depth() <= 32) ||
        hasTransparentPixel(picture))
        return picture;
    return picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage renderGradient(QSize size, const QColor& start, const QColor& stop, GradientDirection direction) {
    const GradientField field(size, start, stop, direction);
    QImage image(field.size(), QImage::Format_RGB32);
    field.fill(image, image.rect());
    return image;
}

BackgroundWidget::BackgroundWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    followParent();
}

void BackgroundWidget::followParent() {
    if (QWidget* p = parentWidget()) {
        p->installEventFilter(this);
        setGeometry(p->rect());
        lower();
    }
}

bool BackgroundWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

bool BackgroundWidget::event(QEvent* event) {
    // A frame of another size may leave parts uncovered (a centred picture without the gradient).
    if (event->type() == QEvent::Resize && static_cast<QResizeEvent*>(event)->oldSize() != size())
        setCoversParent(false);
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    else if (event->type() == QEvent::ParentChange)
        followParent();
    return QWidget::event(event);
}

void BackgroundWidget::setGradientStartColor(qint32 colorValue) {
    setGradientColors(colorValue, m_stopColor);
}

void BackgroundWidget::setGradientStopColor(qint32 colorValue) {
    setGradientColors(m_startColor, colorValue);
}

void BackgroundWidget::setGradientColors(qint32 startValue, qint32 stopValue) {
    if (startValue == m_startColor && stopValue == m_stopColor)
        return;
    m_startColor = startValue;
    m_stopColor = stopValue;
    gradientChanged();
}

void BackgroundWidget::setGradientDirection(GradientDirection direction) {
    if (direction == m_direction)
        return;
    m_direction = direction;
    gradientChanged();
}

void BackgroundWidget::setPictureStyle(PictureStyle style) {
    if (style == m_pictureStyle)
        return;
    m_pictureStyle = style;
    frameChanged();
}

void BackgroundWidget::setShowGradient(bool on) {
    if (on == m_showGradient)
        return;
    m_showGradient = on;
    frameChanged();
}

void BackgroundWidget::setShowPicture(bool on) {
    if (on == m_showPicture)
        return;
    m_showPicture = on;
    frameChanged();
}

bool BackgroundWidget::loadPicture(const QString& path) {
    DecodedPicture decoded = decodePicture(path, largestScreenSide());
    if (decoded.image.isNull())
        return false;
    setPicture(std::move(decoded));
    return true;
}

void BackgroundWidget::setPicture(QImage picture) {
    setPicture(DecodedPicture{std::move(picture), {}, false, {}});
}

void BackgroundWidget::setPicture(DecodedPicture picture) {
    m_picture = opaqueAsRgb32(std::move(picture.image));
    // A file that is not much smaller than its pixels (a large photo decoded
    // scaled down) is not kept: its pixels are.
    const bool keepFile = !m_picture.isNull() && picture.file.bytes.size() < m_picture.sizeInBytes() / 2;
    m_pictureFile = keepFile ? std::move(picture.file) : PictureFile();
    frameChanged();
}

void BackgroundWidget::clearPicture() {
    m_picture = QImage();
    m_pictureFile = PictureFile();
    frameChanged();
}

QImage BackgroundWidget::picture() const {
    if (m_picture.isNull() && !m_pictureFile.isEmpty())
        return opaqueAsRgb32(decodePicture(m_pictureFile).image);
    return m_picture;
}

void BackgroundWidget::gradientChanged() {
    m_gradient = GradientField();
    frameChanged();
}

void BackgroundWidget::frameChanged() {
    m_frame = QPixmap();
    // Until the new frame is drawn, the window's own colour may have to show through it.
    setCoversParent(false);
    update();
}

void BackgroundWidget::setCoversParent(bool covers) {
    // An opaque child spares its parent the fill under every repainted area (each tick of the read-out).
    if (testAttribute(Qt::WA_OpaquePaintEvent) != covers)
        setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

bool BackgroundWidget::showsGradientOnly() const {
    const bool picture = m_showPicture && (!m_picture.isNull() || !m_pictureFile.isEmpty());
    return m_showGradient && !picture;
}

const GradientField& BackgroundWidget::gradient() {
    if (m_gradient.isNull() || m_gradient.size() != size()) {
        m_gradient = GradientField(size(), colorFromValue(m_startColor), colorFromValue(m_stopColor), m_direction);
        ++m_gradientRenders;
    }
    return m_gradient;
}

// The frame carries its size, so a resize needs no bookkeeping of its own
// (a hidden widget gets resize events of an unchanged size at every grab).
const QPixmap& BackgroundWidget::frame() {
    if (!m_frame.isNull() && m_frame.size() == size())
        return m_frame;
    if (m_showPicture && m_picture.isNull())
        m_picture = picture();
    const bool showsPicture = m_showPicture && !m_picture.isNull();
    const bool pictureCoversAll = showsPicture && !m_picture.hasAlphaChannel() &&
                                  (m_pictureStyle == PictureStyle::Stretch || m_pictureStyle == PictureStyle::Fill ||
                                   m_pictureStyle == PictureStyle::Tiled);
    // A gradient that no pixel would show is not drawn.
    const bool gradient = m_showGradient && !pictureCoversAll;
    if (!gradient)
        m_gradient = GradientField();
    // The pictures this frees are screen-sized: their pages go back once the paint is over.
    QTimer::singleShot(0, this, [] { GiveFreedMemoryBack(); });

    QImage canvas(size(), QImage::Format_ARGB32_Premultiplied);
    if (gradient)
        this->gradient().fill(canvas, canvas.rect()); // opaque pixels are premultiplied already
    else
        canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    if (showsPicture) {
        const QRect area = canvas.rect();
        const QSize pic = m_picture.size();
        switch (m_pictureStyle) {
        case PictureStyle::Center:
            p.drawImage((area.width() - pic.width()) / 2, (area.height() - pic.height()) / 2, m_picture);
            break;
        case PictureStyle::Clip:
            p.drawImage(0, 0, m_picture);
            break;
        case PictureStyle::Fill: {
            const QImage scaled =
                m_picture.scaled(area.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            p.drawImage((area.width() - scaled.width()) / 2, (area.height() - scaled.height()) / 2, scaled);
            break;
        }
        case PictureStyle::Stretch:
            p.drawImage(0, 0, m_picture.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            break;
        case PictureStyle::Tiled:
            p.fillRect(area, QBrush(m_picture));
            break;
        }
    }
    p.end();
    m_frame = QPixmap::fromImage(canvas);
    if (!m_pictureFile.isEmpty())
        m_picture = QImage(); // the frame holds what is shown of it
    return m_frame;
}

// The gradient alone is drawn straight into the repainted area, a band of
// rows at a time, instead of being kept as a picture of the whole screen
// (33 MB at 3840x2160): a tick repaints a few hundred kilopixels of it.
void BackgroundWidget::paintGradient(QPainter& p, const QRegion& region) {
    if (!m_frame.isNull()) {
        m_frame = QPixmap();
        QTimer::singleShot(0, this, [] { GiveFreedMemoryBack(); });
    }
    const GradientField& field = gradient();
    if (const DirectPaint direct(p); direct.isValid()) {
        const QRegion writable = direct.writable(region & this->rect());
        for (const QRect& rect : writable - coveredAbove(writable, direct.device())) {
            QImage pixels = direct.pixelsUnder(rect);
            field.fill(pixels, rect);
        }
        return;
    }
    coveredAbove(QRegion(), nullptr);
    constexpr int kBandRows = 64; // few enough rows that Qt copies a band on this thread
    for (const QRect& rect : region & this->rect()) {
        if (m_band.width() < rect.width())
            m_band = QImage(rect.width(), kBandRows, QImage::Format_RGB32);
        p.setClipRect(rect);
        for (int y = rect.top(); y <= rect.bottom(); y += kBandRows) {
            const QRect band(rect.left(), y, rect.width(), std::min(kBandRows, rect.bottom() + 1 - y));
            field.fill(m_band, band);
            p.drawImage(band.topLeft(), m_band, QRect(QPoint(0, 0), band.size()));
        }
    }
    // A band as wide as the screen is kept (1 MB at 3840 pixels); a narrow one grows when needed.
}

QRegion BackgroundWidget::coveredAbove(const QRegion& region, const void* device) {
    QWidget* parent = parentWidget();
    if (!parent)
        return {};
    // Only in a paint of the window, where the widgets above are painted next
    // on the same pixels (not a render() of the background alone); any other
    // paint tells them that they know nothing of the ground.
    QBackingStore* store = window()->backingStore();
    const bool offered = device && store && store->paintDevice() == device;
    const std::size_t look = qHashMulti(0, colorFromValue(m_startColor).rgba(), colorFromValue(m_stopColor).rgba(),
                                        int(m_direction), width(), height());
    QRegion covered;
    QRegion between; // what the siblings drawn after this one and before the next cover
    bool above = false;
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == this) {
            above = true;
            continue;
        }
        if (!above || !widget || widget->isWindow())
            continue;
        const QRect place = widget->geometry().translated(-pos());
        auto* cover = dynamic_cast<GroundCover*>(widget);
        if (cover && offered && widget->isVisible() && widget->updatesEnabled()) {
            const QRegion shown = (region & place) - between;
            const Ground ground{look, place.topLeft(), device, shown.translated(-place.topLeft())};
            covered += cover->coverGround(ground).translated(place.topLeft()) & shown;
        } else if (cover) {
            cover->coverGround(Ground());
        }
        if (widget->isVisible())
            between += place;
    }
    for (const QRect& r : covered)
        m_groundLeftOut += qint64(r.width()) * r.height();
    return covered;
}

void BackgroundWidget::paintEvent(QPaintEvent* event) {
    if (width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    if (showsGradientOnly()) {
        paintGradient(p, event->region());
        setCoversParent(true);
        return;
    }
    coveredAbove(QRegion(), nullptr); // the widgets above see the frame's pixels
    const QPixmap& shown = frame();
    paintByRects(p, event->region(), [&] { p.drawPixmap(0, 0, shown); });
    // A picture without transparent pixels comes out of fromImage() without an alpha channel.
    setCoversParent(!shown.hasAlphaChannel());
}

void BackgroundWidget::mousePressEvent(QMouseEvent* event) {
    if (m_click.press(event))
        emit leftButtonPressed();
    else
        QWidget::mousePressEvent(event);
}

void BackgroundWidget::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = m_click.release(event, rect());
    QWidget::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

void BackgroundWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The release that ends a double-click is not another click.
        m_click.reset();
        event->accept();
        emit doubleClicked();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}
