#pragma once

#include <QImage>
#include <QString>

#include <optional>
#include <vector>

// The modules of a QR code: size x size squares, dark or light, without the quiet zone.
struct QrMatrix {
    int size = 0;
    std::vector<bool> dark; // row by row

    bool isDark(int x, int y) const { return dark[std::size_t(y) * std::size_t(size) + std::size_t(x)]; }
};

// Encodes UTF-8 text at error correction level M; nullopt when the text does not fit.
std::optional<QrMatrix> EncodeQr(const QString& text);

// The code as black squares of moduleSize pixels on white, with the four-module quiet zone readers need.
QImage RenderQr(const QrMatrix& matrix, int moduleSize);
