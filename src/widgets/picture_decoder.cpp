#include "picture_decoder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>

#include <utility>

namespace {

// Whether a picture of this size, at four bytes a pixel, is over the reader's limit.
bool overAllocationLimit(QSize size) {
    const int limitMb = QImageReader::allocationLimit();
    return limitMb > 0 && qint64(size.width()) * size.height() * 4 > (qint64(limitMb) << 20);
}

// Decodes what the reader reads; a picture over the allocation limit scaled down to cover.
DecodedPicture decodeFrom(QImageReader& reader, int cover) {
    DecodedPicture result;
    reader.setAutoTransform(true);
    result.fileSize = reader.size();
    const bool large = result.fileSize.isValid() && overAllocationLimit(result.fileSize);
    if (large && cover > 0) {
        // No screen shows more than this; the proportions stay.
        const QSize scaled = result.fileSize.scaled(QSize(cover, cover), Qt::KeepAspectRatioByExpanding);
        if (scaled.width() < result.fileSize.width())
            reader.setScaledSize(scaled);
    }
    result.image = reader.read();
    result.tooLarge = result.image.isNull() && large;
    return result;
}

// Files larger than this are decoded from the disk and not kept.
constexpr qint64 kLargestKeptFile = 32 << 20;

} // namespace

DecodedPicture decodePicture(const QString& path, int cover) {
    QFile in(path);
    if (in.size() > kLargestKeptFile || !in.open(QIODevice::ReadOnly)) {
        QImageReader reader(path);
        return decodeFrom(reader, cover);
    }
    PictureFile file{in.readAll(), QFileInfo(path).suffix().toLower().toLatin1(), cover};
    DecodedPicture result = decodePicture(file);
    if (!result.image.isNull())
        result.file = std::move(file);
    return result;
}

DecodedPicture decodePicture(const PictureFile& file) {
    QBuffer buffer;
    buffer.setData(file.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, file.formatHint);
    return decodeFrom(reader, file.cover);
}

int largestScreenSide() {
    int side = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QSize pixels = screen->size() * screen->devicePixelRatio();
        side = qMax(side, qMax(pixels.width(), pixels.height()));
    }
    return side > 0 ? side : 4096;
}
