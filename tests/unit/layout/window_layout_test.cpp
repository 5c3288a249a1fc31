#include "window_layout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct BarCase {
    int width;
    int height;
    bool fits;
    int buttonWidth;
    int margin;
    int gap;
    int top;
};

void PrintTo(const BarCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

class ButtonBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(ButtonBar, PlacesSixButtonsOrGivesUp) {
    const BarCase& c = GetParam();
    const ButtonBarLayout l = LayoutButtonsFor(c.width, c.height);
    EXPECT_EQ(l.fits, c.fits);
    EXPECT_EQ(l.width, c.buttonWidth);
    EXPECT_EQ(l.margin, c.margin);
    EXPECT_EQ(l.gap, c.gap);
    EXPECT_EQ(l.top, c.top);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(l.lefts[k], c.margin + k * (c.buttonWidth + c.gap)) << "button " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Widths, ButtonBar,
    ::testing::Values(BarCase{438, 300, false, 58, 33, 4, 261}, BarCase{439, 300, true, 58, 33, 5, 261},
                      BarCase{599, 400, true, 58, 46, 31, 348}, BarCase{600, 400, true, 70, 60, 12, 348},
                      BarCase{1024, 768, true, 70, 102, 80, 668}, BarCase{1920, 1080, true, 70, 192, 223, 939}));

TEST(ButtonBar, FullScreen1024x768MatchesTheKnownPlaces) {
    const ButtonBarLayout l = LayoutButtonsFor(1024, 768);
    EXPECT_EQ(l.lefts, (std::array<int, 6>{102, 252, 402, 552, 702, 852}));
    EXPECT_EQ(l.top, 668);
}

TEST(CenteredLeft, TruncatesTowardZeroAndGoesNegative) {
    EXPECT_EQ(CenteredLeft(101, 50), 25);
    EXPECT_EQ(CenteredLeft(100, 151), -25); // -25.5 truncates toward zero
}

struct ClampCase {
    int left, top, width, height;
    int wantLeft, wantTop;
};

void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.left << "," << c.top;
}

class KeepOnScreenCase : public ::testing::TestWithParam<ClampCase> {};

TEST_P(KeepOnScreenCase, PullsTheWindowBack) {
    const ClampCase& c = GetParam();
    const ClampedPos p = KeepOnScreen(c.left, c.top, c.width, c.height, 1280, 800);
    EXPECT_EQ(p.left, c.wantLeft);
    EXPECT_EQ(p.top, c.wantTop);
}

INSTANTIATE_TEST_SUITE_P(Drops, KeepOnScreenCase,
                         ::testing::Values(ClampCase{100, 100, 300, 100, 100, 100},   // inside
                                           ClampCase{-20, -5, 300, 100, 0, 0},        // beyond left and top
                                           ClampCase{1100, 750, 300, 100, 980, 700},  // beyond right and bottom
                                           ClampCase{980, 700, 300, 100, 980, 700})); // edges exactly

} // namespace
