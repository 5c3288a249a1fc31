#pragma once

#include <QHashFunctions>
#include <QPoint>
#include <QRegion>

#include <cstddef>

// What a background has just drawn under a widget above it, in the paint of
// the window that is going on: its look (equal for equal pixels), where the
// widget lies on it, and the part of the widget over which nothing else was
// drawn in between.
struct Ground {
    std::size_t look = 0;
    QPoint offset;                // of the widget's top-left from the background's
    const void* device = nullptr; // the paint device the background drew on
    QRegion shown;                // widget coordinates: only the background lies under these pixels

    bool isValid() const { return device != nullptr; }
    // A key of the background's pixels under `area` (widget coordinates).
    std::size_t keyOf(const QRect& area) const {
        const QRect onGround = area.translated(offset);
        // A seed of its own keeps these keys apart from hashes of pixels.
        return qHashMulti(0x67726f756e64u, look, onGround.x(), onGround.y(), onGround.width(), onGround.height());
    }
};

// A widget above a background that shows some of its areas whole from pixels
// it kept (a blinking separator), so that the background need not draw them
// just to be covered. The background asks before it draws, in the same paint.
class GroundCover {
public:
    virtual ~GroundCover() = default;

    // Takes note of the ground of the coming paint and returns the parts of
    // `ground.shown` the widget will write whole in it without looking at
    // the pixels under them; the background leaves those out.
    virtual QRegion coverGround(const Ground& ground) = 0;
};
