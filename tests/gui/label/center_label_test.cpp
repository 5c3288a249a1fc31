/*
 * Checks CenterLabel, which moves a label horizontally to the middle of its window, keeps its y
 * and leaves its effect transparent whatever it was before. The window widths include an odd one,
 * and windows narrower than the 301-pixel label, where the left edge becomes negative.
 */
#include "aa_label.h"
#include "label_font.h"
#include "label_test_support.h"

#include <QWidget>

#include <ostream>

namespace {

struct CenterCase {
    int windowWidth;
    bool transparentBefore;
};
void PrintTo(const CenterCase& c, std::ostream* os) {
    *os << "window " << c.windowWidth << (c.transparentBefore ? " transparent" : " marked");
}

class CenterLabelTest : public LabelTest, public ::testing::WithParamInterface<CenterCase> {};

TEST_P(CenterLabelTest, PutsTheLabelInTheMiddleAndLeavesItTransparent) {
    QWidget window;
    window.resize(GetParam().windowWidth, 300);
    AALabel label(&window);
    label.setCaption(QStringLiteral("Velkaro工作室"));
    label.setGeometry(7, 33, 301, label.height()); // an odd width shows the rounding toward zero
    label.setEffectTransparent(GetParam().transparentBefore);

    CenterLabel(&window, &label);

    const int expected = (GetParam().windowWidth - label.width()) / 2; // truncates toward zero
    EXPECT_EQ(label.x(), expected);
    EXPECT_EQ(label.y(), 33);
    // Both starting states must end transparent.
    EXPECT_TRUE(label.effectTransparent());
}

// Widths 801 and 800 give the same x through truncation. Widths 100 and 1 are narrower than the
// label; for 1, (1-301)/2 = -150.
INSTANTIATE_TEST_SUITE_P(Widths, CenterLabelTest,
                         ::testing::Values(CenterCase{1920, true}, CenterCase{801, true}, CenterCase{800, false},
                                           CenterCase{100, true}, CenterCase{1, false}));

TEST_F(LabelTest, CenterLabelOfAWiderLabelGoesNegative) {
    QWidget window;
    window.resize(100, 100);
    AALabel label(&window);
    label.setCaption(QStringLiteral("一二三四五六七八"));
    ASSERT_GT(label.width(), 100);
    CenterLabel(&window, &label);
    EXPECT_LT(label.x(), 0);
    // For example, a label 245 wide in a window of 100 gives -(145/2) = -72.
    EXPECT_EQ(label.x(), -((label.width() - 100) / 2));
}

} // namespace
