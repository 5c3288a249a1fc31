#pragma once

#include <QPainter>
#include <QRegion>

// Draws a large picture under each rectangle of `region` on its own.
//
// Under a clip of several rectangles Qt's raster engine draws a picture span
// by span and, from about a hundred rows on, hands the spans to its thread
// pool in segments while this thread waits. Under a single rectangle it copies
// or blends the rows directly. For the few hundred kilopixels of a tick the
// hand-over (thread wake-ups, futex waits) costs more than the drawing itself.
template <typename Draw>
void paintByRects(QPainter& painter, const QRegion& region, Draw draw) {
    for (const QRect& rect : region) {
        painter.setClipRect(rect);
        draw();
    }
}
