#include "readout_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
QT_END_NAMESPACE

namespace {

// A text 4 pixels wide and 1.5 high per point, as "00:00:00" roughly is.
QSize linearBox(int size) {
    return QSize(4 * size, int(std::ceil(1.5 * size)));
}

struct FitCase {
    const char* what;
    QSize window;
    int percent;
    QList<QRect> obstacles;
    int bottomLimit;
    int expectedSize;
    QRect expectedRect;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.what;
}

class Fit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fit, LargestReadoutInTheRoomLeft) {
    const FitCase& c = GetParam();
    ReadoutFitInput in;
    in.window = c.window;
    in.fitPercent = c.percent;
    in.obstacles = c.obstacles;
    in.bottomLimit = c.bottomLimit;
    in.gap = 10;
    const ReadoutFit fit = FitReadout(in, linearBox);
    EXPECT_EQ(fit.pointSize, c.expectedSize);
    EXPECT_EQ(fit.rect, c.expectedRect);
    EXPECT_LE(fit.rect.width(), c.window.width() * std::clamp(c.percent, 10, 100) / 100);
    for (const QRect& o : c.obstacles)
        EXPECT_FALSE(fit.rect.intersects(o)) << "overlaps " << o.y();
}

const QRect kTitle1(440, 50, 400, 80);
const QRect kTitle2(440, 150, 400, 80);

INSTANTIATE_TEST_SUITE_P(
    Cases, Fit,
    ::testing::Values(
        FitCase{"empty 1280x800: 90 % of the width", {1280, 800}, 90, {}, 800, 288, QRect(64, 184, 1152, 432)},
        FitCase{"below two titles", {1280, 800}, 90, {kTitle1, kTitle2}, 800, 288, QRect(64, 299, 1152, 432)},
        FitCase{
            "a button bar bounds the band", {1280, 800}, 90, {kTitle1, kTitle2}, 600, 233, QRect(174, 240, 932, 350)},
        FitCase{"1920x1080 at 80 %", {1920, 1080}, 80, {}, 1080, 384, QRect(192, 252, 1536, 576)},
        FitCase{"a percentage beyond 100 is 100", {1000, 2000}, 250, {}, 2000, 250, QRect(0, 812, 1000, 375)},
        FitCase{"an element beside the read-out's columns does not count",
                {1280, 800},
                50,
                {QRect(0, 300, 100, 400)},
                800,
                160,
                QRect(320, 280, 640, 240)},
        FitCase{"the larger of two bands wins",
                {1280, 800},
                90,
                {QRect(0, 250, 1280, 50)},
                800,
                288,
                QRect(64, 334, 1152, 432)},
        FitCase{"the upper of two equal bands",
                {1000, 620},
                90,
                {QRect(0, 300, 1000, 20)},
                620,
                186,
                QRect(128, 10, 744, 279)}));

TEST(Fit, WithoutFreeRoomTheWholeWindowIsUsed) {
    ReadoutFitInput in;
    in.window = QSize(1280, 800);
    in.obstacles = {QRect(0, 0, 1280, 800)};
    in.bottomLimit = 800;
    in.gap = 10;
    const ReadoutFit fit = FitReadout(in, linearBox);
    EXPECT_EQ(fit.pointSize, 288);
    EXPECT_EQ(fit.rect, QRect(64, 184, 1152, 432));
}

// A note stored right under the read-out keeps it there: fitting again gives the same place.
TEST(Fit, AReadoutStandingOnItsNoteStaysWhereItWasFitted) {
    ReadoutFitInput in;
    in.window = QSize(1280, 800);
    in.fitPercent = 50; // narrower than the band is high: room is left above and below
    in.obstacles = {kTitle1, kTitle2};
    in.bottomLimit = 700 - 40; // the note's line below the read-out
    in.gap = 10;
    const ReadoutFit first = FitReadout(in, linearBox);
    const int noteTop = first.rect.bottom() + 1 + in.gap;
    in.bottomLimit = 700;
    in.obstacles.append(QRect(20, noteTop, 1260, 30));
    in.standsOn = noteTop;
    const ReadoutFit again = FitReadout(in, linearBox);
    EXPECT_EQ(again.pointSize, first.pointSize);
    EXPECT_EQ(again.rect, first.rect);
    // A note elsewhere (above the band) leaves the read-out centred in its band.
    in.standsOn = 100;
    EXPECT_NE(FitReadout(in, linearBox).rect.y(), first.rect.y());
}

// A read-out with a shadow: the text 4 pixels wide and 1.5 high per point, the shadow half a point
// around it (its box one point wider and higher).
ReadoutBox shadowedBox(int size) {
    return {QSize(5 * size, int(std::ceil(2.5 * size))), 4 * size};
}

TEST(Fit, TheShareIsTheTextsAndTheShadowReachesBeyondItWithinTheWindow) {
    ReadoutFitInput in;
    in.window = QSize(1280, 800);
    in.bottomLimit = 800;
    in.gap = 10;
    const ReadoutFit fit = FitReadout(in, shadowedBox);
    EXPECT_EQ(fit.pointSize, 256); // 1024 px of text (80 %): its box of 1280 px fills the window
    EXPECT_EQ(fit.rect, QRect(0, 80, 1280, 640));
    in.fitPercent = 70; // now the text's share is the limit: 896 px of text
    EXPECT_EQ(FitReadout(in, shadowedBox).pointSize, 224);
    EXPECT_EQ(FitReadout(in, shadowedBox).rect.width(), 1120);
}

// Obstacles count where the box (the shadow too) reaches, not only where the text does.
TEST(Fit, AnElementBesideTheTextButUnderItsShadowCounts) {
    ReadoutFitInput in;
    in.window = QSize(1000, 800);
    in.fitPercent = 50;
    in.bottomLimit = 800;
    in.gap = 10;
    in.obstacles = {QRect(0, 0, 220, 400)}; // left of the text's columns (250..749), within its box's (187..811)
    const ReadoutFit fit = FitReadout(in, shadowedBox);
    EXPECT_FALSE(fit.rect.intersects(in.obstacles.first())) << fit.rect.y();
    EXPECT_EQ(fit.pointSize, 125);
    EXPECT_GE(fit.rect.y(), 410);
}

TEST(LargestFittingSize, FindsTheLastSizeThatFitsEvenWhenTheBoxJumps) {
    // Hinting makes boxes grow in steps; the search needs only that they never shrink.
    auto stepped = [](int size) { return QSize(size < 100 ? 3 * size : 3 * size + 50, size); };
    EXPECT_EQ(LargestFittingSize(QSize(349, 1000), stepped), 99);
    EXPECT_EQ(LargestFittingSize(QSize(350, 1000), stepped), 100);
    EXPECT_EQ(LargestFittingSize(QSize(2, 2), stepped), 1);
    EXPECT_EQ(LargestFittingSize(QSize(100000, 100000), stepped, 500), 500);
}

TEST(FreeBands, GapsBetweenWidenedObstaclesInTheColumns) {
    const QList<Band> bands = FreeBands(0, 800, {QRect(0, 100, 50, 50), QRect(0, 400, 500, 100)}, 0, 1000, 10);
    EXPECT_EQ(bands, (QList<Band>{{0, 90}, {160, 390}, {510, 800}}));
    EXPECT_EQ(FreeBands(0, 800, {QRect(0, 100, 50, 50)}, 60, 1000, 10), (QList<Band>{{0, 800}}));
    EXPECT_TRUE(FreeBands(0, 800, {QRect(0, -20, 50, 900)}, 0, 1000, 10).isEmpty());
}

struct TemplateCase {
    int jsMode;
    int showType;
    qint64 standardSeconds;
    const char* sign;
    const char* expected;
};

void PrintTo(const TemplateCase& c, std::ostream* os) {
    *os << "mode " << c.jsMode << " layout " << c.showType << " " << c.standardSeconds << "s '" << c.sign << "'";
}

class Template : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(Template, WidestTextOfTheLayout) {
    const TemplateCase& c = GetParam();
    EXPECT_EQ(WidestReadoutTemplate(c.jsMode, c.showType, c.standardSeconds, QString::fromUtf8(c.sign)),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Template,
    ::testing::Values(TemplateCase{2, 3, 600, "+", "00:00:00"}, TemplateCase{1, 0, 300, "", "00:00:00"},
                      TemplateCase{1, 0, 360000, "", "000:00:00"}, TemplateCase{0, 1, 5400, "", "00:00"},
                      TemplateCase{1, 2, 3600, "", "00:00"}, TemplateCase{1, 3, 600, "", "000"},
                      TemplateCase{1, 3, 5, "", "00"}, TemplateCase{1, 4, 3600, "", "00"},
                      TemplateCase{1, 4, 6000, "", "000"}, TemplateCase{1, 0, 300, "+", "+00:00:00"},
                      TemplateCase{0, 1, 300, "超时", "超时00:00"}, TemplateCase{1, 7, 300, "+", ""}));

TEST(WithWidestDigit, PutsTheFontsWidestDigitForEveryZero) {
    auto widths = [](QChar c) { return c == QLatin1Char('4') ? 11.0 : 10.0; };
    EXPECT_EQ(WithWidestDigit(QStringLiteral("+00:00"), widths), QStringLiteral("+44:44"));
    EXPECT_EQ(WithWidestDigit(QStringLiteral("00"), [](QChar) { return 5.0; }), QStringLiteral("00"));
}

} // namespace
