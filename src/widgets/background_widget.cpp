#include "background_widget.h"

#include "freed_memory.h"
#include "paint_by_rects.h"
#include "picture_decoder.h"
#include "platform_color.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Position 0..1 along n pixels: 0 at the first, 1 at the last.
float along(int i, int n) {
    return n > 1 ? float(i) / float(n - 1) : 0.0f;
}

// Distance 0..1 from the middle of n pixels, measured in units of half; 1 and more are clamped.
float fromMiddle(int i, int n, double half) {
    if (half <= 0.0)
        return 0.0f;
    const double d = std::abs(i - (n - 1) / 2.0) / half;
    return float(std::min(d, 1.0));
}

enum class Combine { Column, Row, Average, Max };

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
    const int w = std::max(size.width(), 1);
    const int h = std::max(size.height(), 1);
    QImage image(w, h, QImage::Format_RGB32);

    constexpr int kSteps = 256;
    std::array<QRgb, kSteps> table{};
    for (int i = 0; i < kSteps; ++i) {
        const double t = double(i) / (kSteps - 1);
        auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
        table[i] = qRgb(mix(start.red(), stop.red()), mix(start.green(), stop.green()), mix(start.blue(), stop.blue()));
    }

    // Every direction is a function of a per-column and a per-row position.
    std::vector<float> col(w), row(h);
    Combine combine = Combine::Row;
    const double halfW = (w - 1) / 2.0;
    const double halfH = (h - 1) / 2.0;
    auto fillCentre = [&](double hx, double hy) {
        for (int x = 0; x < w; ++x)
            col[x] = fromMiddle(x, w, hx);
        for (int y = 0; y < h; ++y)
            row[y] = fromMiddle(y, h, hy);
    };
    switch (direction) {
    case GradientDirection::HorizontalEnd:
        for (int y = 0; y < h; ++y)
            row[y] = along(y, h);
        combine = Combine::Row;
        break;
    case GradientDirection::VerticalEnd:
        for (int x = 0; x < w; ++x)
            col[x] = along(x, w);
        combine = Combine::Column;
        break;
    case GradientDirection::HorizontalCenter:
        fillCentre(halfW, halfH);
        combine = Combine::Row;
        break;
    case GradientDirection::VerticalCenter:
        fillCentre(halfW, halfH);
        combine = Combine::Column;
        break;
    case GradientDirection::DiagonalDown:
    case GradientDirection::DiagonalUp:
        for (int x = 0; x < w; ++x)
            col[x] = along(x, w);
        for (int y = 0; y < h; ++y)
            row[y] = direction == GradientDirection::DiagonalDown ? along(y, h) : 1.0f - along(y, h);
        combine = Combine::Average;
        break;
    case GradientDirection::HorizontalBox:
        fillCentre(halfW, halfH);
        combine = Combine::Max;
        break;
    case GradientDirection::VerticalBox:
        // The area's proportions turned through a right angle, fitted to the shorter side.
        if (w >= h)
            fillCentre(halfH * h / w, halfH);
        else
            fillCentre(halfW, halfW * w / h);
        combine = Combine::Max;
        break;
    case GradientDirection::SquareBox: {
        const double half = std::min(halfW, halfH);
        fillCentre(half, half);
        combine = Combine::Max;
        break;
    }
    case GradientDirection::BigSquareBox: {
        const double half = std::max(halfW, halfH);
        fillCentre(half, half);
        combine = Combine::Max;
        break;
    }
    }

    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            float t = 0.0f;
            switch (combine) {
            case Combine::Column:
                t = col[x];
                break;
            case Combine::Row:
                t = row[y];
                break;
            case Combine::Average:
                t = (col[x] + row[y]) / 2.0f;
                break;
            case Combine::Max:
                t = std::max(col[x], row[y]);
                break;
            }
            line[x] = table[int(t * (kSteps - 1) + 0.5f)];
        }
    }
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
    m_gradient = QImage();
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

// Both caches carry their size, so a resize needs no bookkeeping of its own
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
    // A gradient that no pixel would show is neither drawn nor kept (a screen-sized picture each).
    const bool gradient = m_showGradient && !pictureCoversAll;
    if (!gradient)
        m_gradient = QImage();
    if (gradient && (m_gradient.isNull() || m_gradient.size() != size())) {
        m_gradient = renderGradient(size(), colorFromValue(m_startColor), colorFromValue(m_stopColor), m_direction);
        ++m_gradientRenders;
    }
    // The pictures this frees are screen-sized: their pages go back once the paint is over.
    QTimer::singleShot(0, this, [] { GiveFreedMemoryBack(); });
    if (gradient && !showsPicture) {
        m_frame = QPixmap::fromImage(m_gradient); // shares the gradient's pixels
        return m_frame;
    }

    QImage canvas(size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    if (gradient)
        p.drawImage(0, 0, m_gradient);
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

void BackgroundWidget::paintEvent(QPaintEvent* event) {
    if (width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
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
