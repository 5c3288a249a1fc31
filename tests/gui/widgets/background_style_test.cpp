/*
 * Checks the two lookups that turn stored background numbers into styles: colour style 0–9 into
 * GradientDirection and image style 0–4 into PictureStyle. Each accepted number must map to
 * exactly one value, and any number outside the range must give an empty optional. The PrintTo
 * overloads make gtest print style names instead of raw integers, so a failing case shows which
 * mapping went wrong.
 */
#include "background_style.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

// gtest finds PrintTo by argument-dependent lookup, so the overloads for the enums sit outside the
// anonymous namespace.
void PrintTo(GradientDirection d, std::ostream* os) {
    *os << gradientDirectionName(d).toStdString();
}
void PrintTo(PictureStyle s, std::ostream* os) {
    *os << pictureStyleName(s).toStdString();
}

namespace {

struct ColorStyleCase {
    int stored;
    GradientDirection direction;
};
// This overload lives in the same namespace as ColorStyleCase, so gtest finds it when it prints a
// failing parameter.
void PrintTo(const ColorStyleCase& c, std::ostream* os) {
    *os << c.stored << " -> " << gradientDirectionName(c.direction).toStdString();
}

class ColorStyleMapping : public ::testing::TestWithParam<ColorStyleCase> {};

// The stored number is the position in the dialog's alphabetical list, never the
// component's own numbering (where 5 would be VerticalEnd).
TEST_P(ColorStyleMapping, FollowsTheDialogOrder) {
    const auto mapped = gradientDirectionFromColorStyle(GetParam().stored);
    ASSERT_TRUE(mapped.has_value());
    EXPECT_EQ(*mapped, GetParam().direction);
}

// The directions are in alphabetical order, so 5 gives HorizontalEnd and 9 gives VerticalEnd.
INSTANTIATE_TEST_SUITE_P(AllTen, ColorStyleMapping,
                         ::testing::Values(ColorStyleCase{0, GradientDirection::BigSquareBox},
                                           ColorStyleCase{1, GradientDirection::DiagonalDown},
                                           ColorStyleCase{2, GradientDirection::DiagonalUp},
                                           ColorStyleCase{3, GradientDirection::HorizontalBox},
                                           ColorStyleCase{4, GradientDirection::HorizontalCenter},
                                           ColorStyleCase{5, GradientDirection::HorizontalEnd},
                                           ColorStyleCase{6, GradientDirection::SquareBox},
                                           ColorStyleCase{7, GradientDirection::VerticalBox},
                                           ColorStyleCase{8, GradientDirection::VerticalCenter},
                                           ColorStyleCase{9, GradientDirection::VerticalEnd}));

struct ImageStyleCase {
    int stored;
    PictureStyle style;
};
void PrintTo(const ImageStyleCase& c, std::ostream* os) {
    *os << c.stored << " -> " << pictureStyleName(c.style).toStdString();
}

class ImageStyleMapping : public ::testing::TestWithParam<ImageStyleCase> {};

TEST_P(ImageStyleMapping, MapsOneToOne) {
    const auto mapped = pictureStyleFromImageStyle(GetParam().stored);
    ASSERT_TRUE(mapped.has_value());
    EXPECT_EQ(*mapped, GetParam().style);
}

// Image styles map in the order Center, Clip, Fill, Stretch, Tiled, for 0 through 4.
INSTANTIATE_TEST_SUITE_P(AllFive, ImageStyleMapping,
                         ::testing::Values(ImageStyleCase{0, PictureStyle::Center},
                                           ImageStyleCase{1, PictureStyle::Clip}, ImageStyleCase{2, PictureStyle::Fill},
                                           ImageStyleCase{3, PictureStyle::Stretch},
                                           ImageStyleCase{4, PictureStyle::Tiled}));

// Values outside the tables give nothing, so the caller keeps its current style.
TEST(StyleMapping, ColorStyleOutsideZeroToNineGivesNothing) {
    // INT_MIN and INT_MAX check that extreme values do not wrap into the table.
    for (int v : {-1, 10, 100, INT_MIN, INT_MAX})
        EXPECT_FALSE(gradientDirectionFromColorStyle(v).has_value()) << v;
}

TEST(StyleMapping, ImageStyleOutsideZeroToFourGivesNothing) {
    for (int v : {-1, 5, 9, INT_MIN, INT_MAX})
        EXPECT_FALSE(pictureStyleFromImageStyle(v).has_value()) << v;
}

} // namespace
