#include "aa_label_pixels.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <ostream>

namespace {

constexpr QRgb kShadow = 0xFF00FF00; // opaque green

// A text mask with every level of coverage.
QImage rampMask(const QSize& size) {
    QImage mask(size, QImage::Format_Alpha8);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            mask.scanLine(y)[x] = quint8((x * 37 + y * 11) % 256);
    return mask;
}

QImage shadowMask(const QSize& size, int level) {
    QImage mask(size, QImage::Format_Alpha8);
    mask.fill(level);
    return mask;
}

// Opaque colours that change along x only, or along y only, or not at all.
QRgb colourAt(int x, int y, int kind) {
    switch (kind) {
    case 0:
        return qRgb(x * 8, 255 - x * 8, 40);
    case 1:
        return qRgb(40, y * 9, 255 - y * 9);
    default:
        return qRgb(200, 30, 90);
    }
}

struct ColourForm {
    const char* name;
    int kind; // 0 along x, 1 along y, 2 one colour
    QSize size;
};
void PrintTo(const ColourForm& c, std::ostream* os) {
    *os << c.name;
}

class ComposedColours : public ::testing::TestWithParam<ColourForm> {};

// The colours given as one row, one column or one pixel draw what the whole
// layer of them draws.
TEST_P(ComposedColours, FewColoursDrawAsTheWholeLayer) {
    const QSize layer(30, 25);
    const ColourForm form = GetParam();
    QImage whole(layer, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            whole.setPixel(x, y, colourAt(x, y, form.kind));
    QImage few(form.size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < few.height(); ++y)
        for (int x = 0; x < few.width(); ++x)
            few.setPixel(x, y, colourAt(x, y, form.kind));
    const QImage mask = rampMask(layer);
    const QImage shadow = shadowMask(QSize(34, 29), 150);
    const QSize size(40, 36);
    EXPECT_EQ(composedPicture(size, shadow, QPoint(1, 4), kShadow, few, mask, QPoint(5, 6), 200),
              composedPicture(size, shadow, QPoint(1, 4), kShadow, whole, mask, QPoint(5, 6), 200));
}

INSTANTIATE_TEST_SUITE_P(Forms, ComposedColours,
                         ::testing::Values(ColourForm{"row", 0, QSize(30, 1)}, ColourForm{"column", 1, QSize(1, 25)},
                                           ColourForm{"pixel", 2, QSize(1, 1)}));

struct BlendCase {
    int coverage; // of the text
    int opacity;
    int shadow; // coverage of the shadow
};
void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << "text " << c.coverage << " opacity " << c.opacity << " shadow " << c.shadow;
}

class ComposedBlend : public ::testing::TestWithParam<BlendCase> {};

// Text over its shadow is "source over": the text's share, and the shadow's
// colour in what the text leaves.
TEST_P(ComposedBlend, PutsTheTextOverTheShadow) {
    const BlendCase c = GetParam();
    QImage colour(1, 1, QImage::Format_ARGB32_Premultiplied);
    colour.fill(QColor(255, 0, 0));
    const QImage mask = shadowMask(QSize(4, 4), c.coverage);
    const QImage shadow = shadowMask(QSize(4, 4), c.shadow);
    const QImage picture =
        composedPicture(QSize(6, 6), shadow, QPoint(2, 2), kShadow, colour, mask, QPoint(0, 0), c.opacity);
    const double text = c.coverage / 255.0 * c.opacity / 255.0;
    const double under = c.shadow / 255.0 * (1 - text);
    const QRgb both = picture.pixel(3, 3);
    EXPECT_NEAR(qAlpha(both), 255 * (text + under), 2);
    EXPECT_NEAR(qRed(both), 255 * text, 2);
    EXPECT_NEAR(qGreen(both), 255 * under, 2);
    EXPECT_NEAR(qAlpha(picture.pixel(1, 1)), 255 * text, 2) << "text alone";
    EXPECT_NEAR(qAlpha(picture.pixel(5, 5)), c.shadow, 1) << "shadow alone";
    EXPECT_EQ(picture.pixel(5, 0), 0u) << "neither";
}

INSTANTIATE_TEST_SUITE_P(Shares, ComposedBlend,
                         ::testing::Values(BlendCase{255, 255, 200}, BlendCase{128, 255, 255}, BlendCase{255, 128, 255},
                                           BlendCase{60, 200, 90}, BlendCase{0, 255, 255}));

// A mask with runs of no text, of full text and of every level between,
// shorter and longer than the runs the composition skips or copies whole.
QImage runsMask(const QSize& size) {
    QImage mask(size, QImage::Format_Alpha8);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int run = (x + 7 * y) / (5 + y % 23);
            mask.scanLine(y)[x] = quint8(run % 3 == 0 ? 0 : run % 3 == 1 ? 255 : (x * 37 + y) % 256);
        }
    return mask;
}

class ComposedRuns : public ::testing::TestWithParam<int> {};

// Each pixel is the blend of its own text, colour and shadow: a wide area
// composed at once equals the same area composed one column at a time.
TEST_P(ComposedRuns, EqualTheBlendOfEachPixel) {
    const QSize size(150, 40);
    QImage colours(size.width(), 1, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < size.width(); ++x)
        colours.setPixel(x, 0, colourAt(x % 32, 0, 0));
    const QImage mask = runsMask(size);
    const QImage shadow = rampMask(size);
    const int opacity = GetParam();
    QImage whole(size, QImage::Format_ARGB32_Premultiplied);
    composeInto(whole, whole.rect(), shadow, QPoint(3, 2), kShadow, colours, mask, QPoint(0, 0), opacity);
    QImage columns(size, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < size.width(); ++x)
        composeInto(columns, QRect(x, 0, 1, size.height()), shadow, QPoint(3 - x, 2), kShadow, colours.copy(x, 0, 1, 1),
                    mask.copy(x, 0, 1, size.height()), QPoint(0, 0), opacity);
    EXPECT_EQ(whole, columns);
}

INSTANTIATE_TEST_SUITE_P(Opacities, ComposedRuns, ::testing::Values(255, 150));

TEST(ComposedPicture, WithoutAMaskTheColoursAreTheText) {
    QImage text(3, 3, QImage::Format_ARGB32_Premultiplied);
    text.fill(qRgba(0, 0, 100, 100)); // premultiplied: half-covered blue
    const QImage picture = composedPicture(QSize(3, 3), QImage(), QPoint(), kShadow, text, QImage(), QPoint(), 255);
    EXPECT_EQ(picture, text);
}

TEST(ApplyMask, KeepsTheCoveredShare) {
    QImage picture(2, 1, QImage::Format_ARGB32_Premultiplied);
    picture.fill(qRgba(200, 100, 50, 255));
    QImage mask(2, 1, QImage::Format_Alpha8);
    mask.scanLine(0)[0] = 0;
    mask.scanLine(0)[1] = 128;
    applyMask(picture, mask);
    EXPECT_EQ(picture.pixel(0, 0), 0u);
    const QRgb half = picture.pixel(1, 0);
    EXPECT_EQ(qAlpha(half), 128);
    EXPECT_NEAR(qRed(half), 100, 1) << "premultiplied";
}

} // namespace
