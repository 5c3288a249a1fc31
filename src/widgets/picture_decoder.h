#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// A background picture read from its file.
struct DecodedPicture {
    QImage image;          // null when nothing could be decoded
    QSize fileSize;        // the size the file declares, when it declares one
    bool tooLarge = false; // refused for its size rather than for its content
};

// Decodes a picture with the decoder its content names. A picture too large
// to decode whole (beyond the image reader's allocation limit) is decoded
// scaled down, keeping its proportions, to cover a square of side cover; when
// its decoder cannot scale, it is refused as too large.
DecodedPicture decodePicture(const QString& path, int cover);

// The side of the square that covers the largest screen.
int largestScreenSide();
