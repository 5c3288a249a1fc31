/*
 * Checks the mask blur in blur.h against a slow exact reference: three rounds of row and column
 * box averages, computed in doubles, with zero beyond the edges. A parameterised suite runs each
 * radius through blurredMask. It compares the result with the reference at the radius a reduced
 * copy can actually reach, taken from blurScale. It also checks that coverage is kept and that
 * nothing spreads past blurReach. Further tests cover a zero radius with a margin and a share, the
 * share scaling the blurred mass, and reducedMask/enlargedMask round trips for several factors and
 * margins.
 */
#include "blur.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace {

// A mask with a block, a thin line and a lone dot: hard edges of every kind.
QImage testMask(int w = 120, int h = 90) {
    // Format_Alpha8 holds one byte per pixel, so scanLine(y)[x] is pixel x of row y.
    QImage mask(w, h, QImage::Format_Alpha8);
    mask.fill(0);
    for (int y = 30; y < 60; ++y)
        for (int x = 40; x < 80; ++x)
            mask.scanLine(y)[x] = 255;
    // The line is 200 rather than 255, so a partial level is blurred too.
    for (int x = 10; x < 110; ++x)
        mask.scanLine(15)[x] = 200;
    mask.scanLine(75)[20] = 255;
    return mask;
}

using Plane = std::vector<double>;

Plane planeOf(const QImage& mask) {
    // One double per pixel in row order; the first factor is widened before the multiply.
    Plane p(std::size_t(mask.width()) * mask.height());
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            p[std::size_t(y) * mask.width() + x] = mask.constScanLine(y)[x];
    return p;
}

// Three box passes of radius r each way, exactly, transparent beyond the edges.
Plane referenceBlur(Plane p, int w, int h, int r) {
    // Each pass averages 2r+1 neighbours along a row or a column. Pixels past the border add
    // nothing, but the divisor stays 2r+1, so values fall near the edges as if the outside were
    // transparent. For example, r=1 at x=0 over a row of 255 gives (0+255+255)/3 = 170.
    const auto pass = [&](bool rows) {
        Plane out(p.size(), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double sum = 0;
                for (int d = -r; d <= r; ++d) {
                    const int sx = rows ? x + d : x;
                    const int sy = rows ? y : y + d;
                    if (sx >= 0 && sx < w && sy >= 0 && sy < h)
                        sum += p[std::size_t(sy) * w + sx];
                }
                out[std::size_t(y) * w + x] = sum / (2 * r + 1);
            }
        // The next pass reads this pass's output, so the passes compound rather than each working
        // on the mask.
        p = out;
    };
    // Three row-then-column rounds, the "three box passes" the blur is measured against.
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
    return p;
}

struct Difference {
    double most = 0;
    double mean = 0;
};

// The largest and the mean absolute difference per pixel, in levels of 255; reference must have
// one entry per mask pixel.
Difference differenceOf(const QImage& mask, const Plane& reference) {
    Difference d;
    const Plane p = planeOf(mask);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const double e = std::abs(p[i] - reference[i]);
        d.most = std::max(d.most, e);
        d.mean += e;
    }
    d.mean /= double(p.size());
    return d;
}

// Total coverage, used to check that a blur moves ink around without adding or losing it.
double massOf(const QImage& mask) {
    double sum = 0;
    for (const double v : planeOf(mask))
        sum += v;
    return sum;
}

struct BlurCase {
    int radius;
    double most; // largest difference from the exact blur, in levels of 255
    // Largest allowed mean difference over all pixels.
    double mean;
};
// Names a case in test output by its radius alone.
void PrintTo(const BlurCase& c, std::ostream* os) {
    *os << "radius " << c.radius;
}

class MaskBlur : public ::testing::TestWithParam<BlurCase> {};

// Weak blurs are the three box passes to within rounding; strong ones, done on
// a reduced copy, stay close to them.
TEST_P(MaskBlur, ComesCloseToThreeExactBoxPasses) {
    const BlurCase c = GetParam();
    const QImage mask = testMask();
    const QImage blurred = blurredMask(mask, c.radius);
    // With no margin given, the blurred mask keeps the size and the one-byte format.
    ASSERT_EQ(blurred.size(), mask.size());
    ASSERT_EQ(blurred.format(), QImage::Format_Alpha8);
    // A reduced copy blurs by a whole number of its own pixels.
    const int scale = blurScale(c.radius);
    // For example, with a scale of 4 and radius 15, 15/4 = 3.75 rounds to 4, so the reference uses
    // 16. A scale of 1 leaves the radius as it is, and max keeps at least one reduced pixel.
    const int effective = scale * std::max(1, int(std::lround(double(c.radius) / scale)));
    const Difference d = differenceOf(blurred, referenceBlur(planeOf(mask), mask.width(), mask.height(), effective));
    EXPECT_LE(d.most, c.most);
    EXPECT_LE(d.mean, c.mean);
}

// A square of `side` pixels with `margin` clear pixels around it.
QImage square(int side, int margin) {
    QImage mask(side + 2 * margin, side + 2 * margin, QImage::Format_Alpha8);
    mask.fill(0);
    for (int y = margin; y < margin + side; ++y)
        for (int x = margin; x < margin + side; ++x)
            mask.scanLine(y)[x] = 255;
    return mask;
}

TEST_P(MaskBlur, KeepsTheCoverageAndStaysWithinItsReach) {
    const int r = GetParam().radius;
    const int reach = blurReach(r);
    // A block as wide as the reach, with a margin of the reach, can spread up to the border but
    // not past it, so its mass must stay within 2%.
    const QImage block = square(reach, reach);
    EXPECT_NEAR(massOf(blurredMask(block, r)), massOf(block), massOf(block) * 0.02);

    // The dot is 3×3; its middle pixel sits at reach+1 and must fall below half coverage.
    const QImage dot = square(3, reach);
    EXPECT_LT(blurredMask(dot, r).constScanLine(reach + 1)[reach + 1], 128) << "the middle must soften";
    // Nothing beyond the reach (two pixels of slack for the rounding of a reduced copy).
    const QImage wide = blurredMask(dot, r, 8);
    ASSERT_EQ(wide.size(), dot.size() + QSize(16, 16));
    for (int y = 0; y < wide.height(); ++y)
        for (int x = 0; x < wide.width(); ++x)
            if (std::min({x, y, wide.width() - 1 - x, wide.height() - 1 - y}) < 6) {
                ASSERT_LE(wide.constScanLine(y)[x], 1) << "at " << x << "," << y;
            }
}

// Radii 1 to 7 are held to rounding (1.5 and 0.6); 8 and above get 12 and 2.5.
INSTANTIATE_TEST_SUITE_P(Radii, MaskBlur,
                         ::testing::Values(BlurCase{1, 1.5, 0.6}, BlurCase{3, 1.5, 0.6}, BlurCase{7, 1.5, 0.6},
                                           BlurCase{8, 12, 2.5}, BlurCase{15, 12, 2.5}, BlurCase{27, 12, 2.5}));

TEST(MaskBlur, ZeroRadiusOnlyAddsTheMarginAndTheShare) {
    const QImage mask = testMask();
    // A zero radius with no margin and a share of 100 must return the mask pixel for pixel.
    const QImage same = blurredMask(mask, 0, 0, 100);
    EXPECT_EQ(same, mask);
    // A margin of 5 adds 10 each way, and a share of 50 halves each level. At (65,45) the block's
    // 255 gives 127.5, which rounds to 128. At (20,20) the line's 200 gives 100. The margin at
    // (2,2) stays 0.
    const QImage half = blurredMask(mask, 0, 5, 50);
    ASSERT_EQ(half.size(), mask.size() + QSize(10, 10));
    EXPECT_EQ(half.constScanLine(45)[65], 128);
    EXPECT_EQ(half.constScanLine(20)[20], 100);
    EXPECT_EQ(half.constScanLine(2)[2], 0);
}

TEST(MaskBlur, ShareScalesTheBlurredMask) {
    const QImage mask = testMask();
    // A margin of blurReach(20) holds the whole spread, so a share of 70 must give 70% of the full
    // mass to within 1%.
    const double full = massOf(blurredMask(mask, 20, blurReach(20), 100));
    EXPECT_NEAR(massOf(blurredMask(mask, 20, blurReach(20), 70)), full * 0.7, full * 0.01);
    EXPECT_NEAR(full, massOf(mask), massOf(mask) * 0.02) << "a margin as wide as the reach keeps all of the blur";
}

struct ScaleCase {
    int factor;
    int margin;
};
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << "factor " << c.factor << " margin " << c.margin;
}

class MaskScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(MaskScale, ReducesByBlockMeansAndStretchesBackSmoothly) {
    // A flat mask of 200 makes the block means and the centre value easy to predict.
    const auto [factor, margin] = GetParam();
    QImage flat(40, 30, QImage::Format_Alpha8);
    flat.fill(200);
    const QImage reduced = reducedMask(flat, factor, margin, 100);
    const QSize full = flat.size() + QSize(2 * margin, 2 * margin);
    // The reduced size is the ceiling of the padded size over the factor. For factor 6 and margin
    // 75, 190×180 gives 32×30.
    ASSERT_EQ(reduced.size(), QSize((full.width() + factor - 1) / factor, (full.height() + factor - 1) / factor));
    // Each reduced pixel is the mean of a factor×factor block, so the sum times factor² gives back
    // the mass; the margin adds none.
    EXPECT_NEAR(massOf(reduced) * factor * factor, massOf(flat), massOf(flat) * 0.01);
    const QImage back = enlargedMask(reduced, factor, full);
    ASSERT_EQ(back.size(), full);
    // Well inside, a flat mask stays flat; across its edge the values change by steps of at most 1/factor.
    EXPECT_EQ(back.constScanLine(full.height() / 2)[full.width() / 2], 200);
    // Along the middle row, neighbours may differ by 200/factor plus 2 for rounding, for example
    // 42 at factor 5.
    for (int x = 1; x < full.width(); ++x) {
        const int step =
            std::abs(back.constScanLine(full.height() / 2)[x] - back.constScanLine(full.height() / 2)[x - 1]);
        EXPECT_LE(step, 200 / factor + 2) << "at " << x;
    }
}

// Margins 7 and 75 are not multiples of their factors, so the padded edge falls inside a block.
INSTANTIATE_TEST_SUITE_P(Factors, MaskScale,
                         ::testing::Values(ScaleCase{2, 0}, ScaleCase{5, 0}, ScaleCase{5, 7}, ScaleCase{6, 75}));

} // namespace
