#pragma once

#include <QImage>
#include <QRegion>

class QPainter;

// The pixels under a widget's painter, for a paint event that writes them
// itself instead of handing Qt a picture to copy or blend: one pass over the
// repainted area instead of two (a band written, then copied or blended).
//
// Only where that gives what the painter would: Qt's raster engine drawing
// into an RGB32 or premultiplied ARGB32 image (the backing store, a picture
// rendered into), moved by whole pixels, neither scaled nor turned, at full
// opacity and with the usual composition. Otherwise it is not valid and the
// widget paints through the painter as before.
class DirectPaint {
public:
    explicit DirectPaint(QPainter& painter);

    bool isValid() const { return m_device != nullptr; }
    // The image painted on, to tell one paint device from another.
    const void* device() const { return m_device; }

    // The parts of `region` (widget coordinates) the paint event may write:
    // inside the device and the area Qt repaints now.
    QRegion writable(const QRegion& region) const;

    // The device's pixels under `rect` (widget coordinates, inside writable()),
    // as an image that shares them: what is written to it is on the device.
    QImage pixelsUnder(const QRect& rect) const;

private:
    QImage* m_device = nullptr;
    QPoint m_offset; // of the widget on the device
    QRegion m_clip;  // in widget coordinates
};
