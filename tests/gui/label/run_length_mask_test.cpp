/*
 * Checks that RunLengthMask adds the same Alpha8 pixels as a plain mask added pixel by pixel with
 * sums stopping at 255, and that it stores less than the plain mask. shapedMask builds a seeded,
 * repeatable glyph-like source. addPlainly is the reference result. The parameterised test applies
 * both to one ground, placed inside, cut on each side or wholly off the target, and compares the
 * two images.
 */
#include "run_length_mask.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <algorithm>

namespace {

// What adding the plain mask gives: the sum of each pixel, stopping at 255.
void addPlainly(QImage& dst, const QImage& src, QPoint at) {
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const QPoint p(at.x() + x, at.y() + y);
            // Source pixels landing off dst are skipped, so only the overlap is added; placed at
            // (-37, -11), source columns 0 to 36 and rows 0 to 10 add nothing.
            if (!dst.rect().contains(p))
                continue;
            quint8& out = dst.scanLine(p.y())[p.x()];
            // out is promoted to int before the sum, so 200 + 128 = 328 stops at 255 instead of
            // wrapping to 72.
            out = quint8(std::min(255, out + src.constScanLine(y)[x]));
        }
}

// A glyph-like mask: transparent around, opaque inside, an edge ramping up
// between, a hole of half-opaque pixels and noise on some rows.
QImage shapedMask(QSize size, quint32 seed) {
    QImage mask(size, QImage::Format_Alpha8);
    mask.fill(0);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y) {
        quint8* line = mask.scanLine(y);
        // bounded(n) gives 0 to n-1, so for a width of 150 each row's covered span starts in 0..49
        // and ends in 100..149.
        const int left = int(random.bounded(size.width() / 3));
        const int right = size.width() - 1 - int(random.bounded(size.width() / 3));
        for (int x = left; x <= right; ++x) {
            const int fromEdge = std::min(x - left, right - x);
            // The edge ramps 40, 80, 120, 160, 200, 240 and is opaque from six pixels in, since 40
            // * 7 = 280 stops at 255.
            line[x] = quint8(std::min(255, 40 * (fromEdge + 1)));
        }
        // A 20-pixel run of 128 from the middle on every fifth row splits the opaque span into
        // several runs.
        if (y % 5 == 0)
            for (int x = size.width() / 2; x < size.width() / 2 + 20 && x < size.width(); ++x)
                line[x] = 128;
        // Every third pixel of every seventh row gets a random value, so those rows have almost no
        // long runs.
        if (y % 7 == 0)
            for (int x = 0; x < size.width(); x += 3)
                line[x] = quint8(random.bounded(256));
    }
    return mask;
}

struct Placing {
    const char* name;
    QPoint at;
    quint8 ground; // of the image added into
};
void PrintTo(const Placing& p, std::ostream* os) {
    *os << p.name;
}

class RunLengthMaskTest : public ::testing::TestWithParam<Placing> {};

TEST_P(RunLengthMaskTest, AddsWhatThePlainMaskAdds) {
    const QImage src = shapedMask(QSize(150, 90), 7);
    QImage expected(QSize(200, 120), QImage::Format_Alpha8);
    expected.fill(GetParam().ground);
    // Some of the ground is already opaque, some half: sums must stop at 255.
    for (int y = 0; y < expected.height(); y += 4)
        std::fill_n(expected.scanLine(y), expected.width(), quint8(200));
    // Taken after the ground is filled, so both images start from the same pixels.
    QImage actual = expected.copy();

    addPlainly(expected, src, GetParam().at);
    RunLengthMask(src).addTo(actual, GetParam().at);
    EXPECT_EQ(actual, expected);
}

INSTANTIATE_TEST_SUITE_P(Placings, RunLengthMaskTest,
                         ::testing::Values(Placing{"inside", {20, 10}, 0}, Placing{"over half a ground", {20, 10}, 100},
                                           Placing{"cut on the left and top", {-37, -11}, 0},
                                           Placing{"cut on the right and bottom", {121, 77}, 30},
                                           Placing{"wholly outside", {400, 0}, 0}));

TEST(RunLengthMask, KeepsLessThanThePlainMaskOfAGlyph) {
    const QImage src = shapedMask(QSize(800, 1200), 3);
    const RunLengthMask mask(src);
    EXPECT_EQ(mask.size(), src.size());
    // A glyph-like mask is mostly long constant runs, so its run-length form must take under half
    // of the plain mask's bytes.
    EXPECT_LT(mask.bytes(), src.sizeInBytes() / 2);
    // A default-constructed mask holds nothing and reports itself null.
    EXPECT_TRUE(RunLengthMask().isNull());
}

} // namespace
