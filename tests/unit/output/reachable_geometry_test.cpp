#include "reachable_geometry.h"

#include <gtest/gtest.h>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
QT_END_NAMESPACE

namespace {

const QRect kLaptop(0, 0, 1280, 800);
const QRect kProjector(1280, 0, 1024, 768);

struct ReachCase {
    const char* what;
    QRect wanted;
    QList<QRect> screens;
    QRect target;
    QRect expected;
};

void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << c.what;
}

class Reachable : public ::testing::TestWithParam<ReachCase> {};

TEST_P(Reachable, WindowEndsWhereItCanBeReached) {
    const ReachCase& c = GetParam();
    EXPECT_EQ(ReachableGeometry(c.wanted, c.screens, c.target), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Reachable,
    ::testing::Values(
        ReachCase{"on screen: stays", QRect(30, 40, 640, 480), {kLaptop}, kLaptop, QRect(30, 40, 640, 480)},
        ReachCase{
            "half off the right edge: stays", QRect(960, 100, 640, 480), {kLaptop}, kLaptop, QRect(960, 100, 640, 480)},
        ReachCase{"mostly off the right edge: pulled in",
                  QRect(1000, 100, 640, 480),
                  {kLaptop},
                  kLaptop,
                  QRect(640, 100, 640, 480)},
        ReachCase{"far beyond the corner: into the corner",
                  QRect(3000, 2000, 640, 400),
                  {kLaptop},
                  kLaptop,
                  QRect(640, 400, 640, 400)},
        ReachCase{
            "above and left of the screen", QRect(-5000, -300, 200, 100), {kLaptop}, kLaptop, QRect(0, 0, 200, 100)},
        ReachCase{"larger than the screen: shrunk to it", QRect(0, 0, 32767, 32767), {kLaptop}, kLaptop, kLaptop},
        ReachCase{"on the second monitor: stays",
                  QRect(1400, 100, 400, 300),
                  {kLaptop, kProjector},
                  kLaptop,
                  QRect(1400, 100, 400, 300)},
        ReachCase{"monitor unplugged: onto the target",
                  QRect(1400, 100, 400, 300),
                  {kLaptop},
                  kLaptop,
                  QRect(880, 100, 400, 300)},
        ReachCase{"across two monitors, mostly on them: stays",
                  QRect(1000, 100, 600, 300),
                  {kLaptop, kProjector},
                  kLaptop,
                  QRect(1000, 100, 600, 300)},
        ReachCase{"lost: onto the chosen second monitor",
                  QRect(9000, 9000, 300, 200),
                  {kLaptop, kProjector},
                  kProjector,
                  QRect(2004, 568, 300, 200)}));

struct SizeCase {
    QSize stored;
    QSize expected;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.stored.width() << "x" << c.stored.height();
}

class SaneSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SaneSize, AbsurdSidesAreNotObeyed) {
    EXPECT_EQ(SaneWindowSize(GetParam().stored, QSize(640, 400)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaneSize,
                         ::testing::Values(SizeCase{{800, 600}, {800, 600}}, SizeCase{{1, 1}, {1, 1}},
                                           SizeCase{{-200, 600}, {640, 600}}, SizeCase{{800, 0}, {800, 400}},
                                           SizeCase{{32767, 32767}, {32767, 32767}},
                                           SizeCase{{40000, 99999}, {32767, 32767}}));

TEST(MostlyOnScreens, HalfCountsAsOnAndNothingIsNeverOn) {
    EXPECT_TRUE(MostlyOnScreens(QRect(640, 0, 1280, 800), {kLaptop}));
    EXPECT_FALSE(MostlyOnScreens(QRect(642, 0, 1280, 800), {kLaptop}));
    EXPECT_FALSE(MostlyOnScreens(QRect(0, 0, 100, 100), {}));
}

} // namespace
