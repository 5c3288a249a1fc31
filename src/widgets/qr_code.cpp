/*
 * Encodes text into a QR module matrix with libqrencode and renders a matrix as black squares on
 * white. EncodeQr copies only the colour bit of each module into a QrMatrix, so its callers need
 * no library types.
 */
#include "qr_code.h"

#include <qrencode.h>

#include <QPainter>

#include <memory>

namespace {
constexpr int kQuietZone = 4;
}

std::optional<QrMatrix> EncodeQr(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets the library pick the smallest symbol that fits. The unique_ptr frees the code
    // on every return.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M),
                                                         &QRcode_free);
    if (!code)
        return std::nullopt;
    QrMatrix matrix;
    matrix.size = code->width;
    matrix.dark.resize(std::size_t(code->width) * std::size_t(code->width));
    // Bit 0 of each byte is the module's colour; the other bits describe its role.
    for (std::size_t i = 0; i < matrix.dark.size(); ++i)
        matrix.dark[i] = (code->data[i] & 1) != 0;
    return matrix;
}

QImage RenderQr(const QrMatrix& matrix, int moduleSize) {
    // A 21-module code at 4 pixels a module gives (21 + 8) × 4 = 116 pixels a side.
    const int side = (matrix.size + 2 * kQuietZone) * moduleSize;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < matrix.size; ++y)
        for (int x = 0; x < matrix.size; ++x)
            if (matrix.isDark(x, y))
                painter.fillRect((x + kQuietZone) * moduleSize, (y + kQuietZone) * moduleSize, moduleSize, moduleSize,
                                 Qt::black);
    return image;
}
