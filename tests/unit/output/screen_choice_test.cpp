#include "screen_choice.h"

#include <gtest/gtest.h>

namespace {

const QList<ScreenInfo> kLaptopAndProjector = {
    {QStringLiteral("eDP-1"), QRect(0, 0, 1280, 800), true},
    {QStringLiteral("HDMI-1"), QRect(1280, 0, 1920, 1080), false},
};

TEST(ChosenScreen, TheNamedScreenWhenConnected) {
    EXPECT_EQ(ChosenScreenIndex(kLaptopAndProjector, QStringLiteral("HDMI-1")), 1);
    EXPECT_EQ(ChosenScreenIndex(kLaptopAndProjector, QStringLiteral("eDP-1")), 0);
}

TEST(ChosenScreen, ThePrimaryWhenNoneIsWantedOrTheWantedOneIsGone) {
    EXPECT_EQ(ChosenScreenIndex(kLaptopAndProjector, QString()), 0);
    EXPECT_EQ(ChosenScreenIndex(kLaptopAndProjector, QStringLiteral("DP-2")), 0);
    QList<ScreenInfo> primarySecond = kLaptopAndProjector;
    primarySecond[0].primary = false;
    primarySecond[1].primary = true;
    EXPECT_EQ(ChosenScreenIndex(primarySecond, QStringLiteral("DP-2")), 1);
}

TEST(ChosenScreen, TheFirstWithoutPrimaryAndNoneWithoutScreens) {
    QList<ScreenInfo> noPrimary = kLaptopAndProjector;
    noPrimary[0].primary = false;
    EXPECT_EQ(ChosenScreenIndex(noPrimary, QString()), 0);
    EXPECT_EQ(ChosenScreenIndex({}, QStringLiteral("HDMI-1")), -1);
}

TEST(ScreenListText, NameSizeAndThePrimaryMarked) {
    EXPECT_EQ(ScreenListText(kLaptopAndProjector[0]), QStringLiteral("eDP-1  1280×800（主屏）"));
    EXPECT_EQ(ScreenListText(kLaptopAndProjector[1]), QStringLiteral("HDMI-1  1920×1080"));
}

} // namespace
