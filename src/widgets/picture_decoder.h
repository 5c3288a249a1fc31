#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// A picture file as read, which can be decoded again to the same pixels.
struct PictureFile {
    QByteArray bytes;
    QByteArray formatHint; // the file name's suffix, for formats without a signature
    int cover = 0;         // as given to decodePicture()

    bool isEmpty() const { return bytes.isEmpty(); }
};

// A background picture read from its file.
struct DecodedPicture {
    QImage image;          // null when nothing could be decoded
    QSize fileSize;        // the size the file declares, when it declares one
    bool tooLarge = false; // refused for its size rather than for its content
    PictureFile file;      // what was decoded; empty when it could not be read
};

// Decodes a picture with the decoder its content names. A picture too large
// to decode whole (beyond the image reader's allocation limit) is decoded
// scaled down, keeping its proportions, to cover a square of side cover; when
// its decoder cannot scale, it is refused as too large.
DecodedPicture decodePicture(const QString& path, int cover);
// The same for a file read before.
DecodedPicture decodePicture(const PictureFile& file);

// The side of the square that covers the largest screen.
int largestScreenSide();
