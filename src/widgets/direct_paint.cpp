#include "direct_paint.h"

#include <QPaintEngine>
#include <QPainter>

DirectPaint::DirectPaint(QPainter& painter) {
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return;
    auto* image = static_cast<QImage*>(engine->paintDevice());
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return;
    const QTransform& t = painter.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != qRound(t.dx()) || t.dy() != qRound(t.dy()) ||
        image->devicePixelRatio() != 1.0 || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.hasClipping())
        return;
    m_offset = QPoint(qRound(t.dx()), qRound(t.dy()));
    QRegion clip(image->rect());
    // The area Qt repaints now (other widgets' pixels lie outside it), in device pixels.
    if (const QRegion system = engine->systemClip(); !system.isEmpty())
        clip &= system;
    m_clip = clip.translated(-m_offset);
    m_device = image;
}

QRegion DirectPaint::writable(const QRegion& region) const {
    return region & m_clip;
}

QImage DirectPaint::pixelsUnder(const QRect& rect) const {
    const QRect onDevice = rect.translated(m_offset) & m_device->rect();
    // constBits(): the painter holds the device; bits() could detach a shared one.
    auto* first = const_cast<uchar*>(m_device->constBits()) + onDevice.top() * m_device->bytesPerLine() +
                  onDevice.left() * 4;
    return QImage(first, onDevice.width(), onDevice.height(), m_device->bytesPerLine(), m_device->format());
}
