#pragma once

#include "aa_label.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

#include <functional>

// Labels draw "宋体", which the application maps to an installed CJK font.
class LabelTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei"));
    }
};

// The label as it paints itself, on a transparent ground.
inline QImage paintedImage(AALabel& label) {
    QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Bounding box of the pixels that satisfy `pred`.
inline QRect boundsOf(const QImage& image, const std::function<bool(QRgb)>& pred) {
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pred(image.pixel(x, y)))
                r |= QRect(x, y, 1, 1);
    return r;
}

inline bool isReddish(QRgb p) {
    return qAlpha(p) > 200 && qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}
inline bool isGreenish(QRgb p) {
    return qAlpha(p) > 200 && qGreen(p) > 200 && qRed(p) < 60 && qBlue(p) < 60;
}

// Stored colour values (0x00BBGGRR).
inline constexpr qint32 kRedValue = 0x0000FF;
inline constexpr qint32 kGreenValue = 0x00FF00;
inline constexpr qint32 kBlueValue = 0xFF0000;
