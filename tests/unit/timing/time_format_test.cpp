/*
 * Table tests pin the text that FormatShown, FormatTimeOfDay and FormatTitle build from hour,
 * minute and second counts. Each ShownCase or ClockCase row is passed straight into one call, and
 * the result is compared as a std::string; a row whose expected text is nullptr instead requires
 * FormatShown to return no value. PrintTo prints only the row's name in failure messages, and the
 * same name becomes the suffix of each generated test.
 */
#include "time_format.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace timeformat;

namespace {

struct ShownCase {
    const char* name;
    // Selects the layout: 0 is hours:minutes:seconds, 1 is minutes:seconds with the hours dropped
    // rather than folded in (1 h 30 m 0 s gives "30:00"), 2 is hours:minutes, 3 is the total in
    // seconds (1 h 0 m 1 s gives "3601") and 4 is the total in whole minutes (1 h 5 m 59 s gives
    // "65"); the rows for 7 and -1 get no text.
    int showType;
    int h, m, s;
    const char* separator;
    // When false, the rows show ':' whatever separator is passed, and in layout 2 the fields are
    // padded with blanks instead of zeros, so 1 h 5 m gives " 1: 5".
    bool separatorBlinks;
    const char* expected; // nullptr: the read-out keeps its text
};

void PrintTo(const ShownCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatShownTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(FormatShownTest, GivesTheReadOut) {
    const ShownCase& c = GetParam();
    const auto text = FormatShown(c.showType, c.h, c.m, c.s, QString::fromLatin1(c.separator), c.separatorBlinks);
    // Only an empty optional passes a nullptr row, and the ASSERT below stops the test before an
    // empty optional would be dereferenced.
    if (!c.expected) {
        EXPECT_FALSE(text.has_value());
    } else {
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->toStdString(), c.expected);
    }
}

// Negative fields keep the layout's shape, with the sign placed before the padded digits: -1 hours
// in layout 2 gives "-01:05", and -5 minutes in layout 0 gives "-05" in the middle field.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FormatShownTest,
    ::testing::Values(ShownCase{"HmsPadsEachField", 0, 0, 9, 58, ":", true, "00:09:58"},
                      ShownCase{"HmsSevenBecomes07", 0, 7, 7, 7, ":", true, "07:07:07"},
                      ShownCase{"HmsHundredsOfHours", 0, 125, 0, 1, ":", true, "125:00:01"},
                      ShownCase{"HmsBlankSeparatorWhileBlinking", 0, 0, 9, 58, " ", true, "00 09 58"},
                      ShownCase{"HmsSeparatorStaysWithoutMaoHao", 0, 0, 9, 58, " ", false, "00:09:58"},
                      ShownCase{"MsHidesTheHours", 1, 1, 30, 0, ":", true, "30:00"},
                      ShownCase{"MsBlinks", 1, 0, 6, 40, " ", true, "06 40"},
                      ShownCase{"HmZeroFilledWithMaoHao", 2, 1, 5, 59, ":", true, "01:05"},
                      ShownCase{"HmBlankFilledWithoutMaoHao", 2, 1, 5, 59, " ", false, " 1: 5"},
                      ShownCase{"HmBlinkingSeparator", 2, 1, 5, 0, " ", true, "01 05"},
                      ShownCase{"SecondsTotal", 3, 0, 10, 0, " ", true, "600"},
                      ShownCase{"SecondsTotalWithHours", 3, 1, 0, 1, ":", true, "3601"},
                      ShownCase{"MinutesDropSeconds", 4, 1, 5, 59, ":", true, "65"},
                      ShownCase{"MinutesUnderOne", 4, 0, 0, 59, ":", true, "0"},
                      ShownCase{"HmsNegativeMinutesKeepTheShape", 0, 0, -5, 0, " ", true, "00 -05 00"},
                      ShownCase{"MsNegativeSecondsKeepTheShape", 1, 0, 3, -7, ":", true, "03:-07"},
                      ShownCase{"HmNegativeHoursZeroFilled", 2, -1, 5, 0, ":", true, "-01:05"},
                      ShownCase{"HmNegativeHoursBlankFilled", 2, -1, 5, 0, ":", false, "-1: 5"},
                      ShownCase{"HmsNegativeHundredsOfHours", 0, -125, 0, 0, ":", true, "-125:00:00"},
                      ShownCase{"UnknownLayoutLeavesText", 7, 1, 2, 3, ":", true, nullptr},
                      ShownCase{"NegativeLayoutLeavesText", -1, 1, 2, 3, ":", true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// One million hours is 3,600,000,000 seconds, more than the 2,147,483,647 a 32-bit int holds, so
// this row shows that layout 3 sums without wrapping.
TEST(FormatShown, LargeTotalsDoNotOverflow) {
    EXPECT_EQ(FormatShown(3, 1000000, 0, 0, ":", true)->toStdString(), "3600000000");
}

struct ClockCase {
    const char* name;
    QTime time;
    const char* separator;
    bool separatorBlinks;
    const char* expected;
};

void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatTimeOfDayTest : public ::testing::TestWithParam<ClockCase> {};

// Hours are not padded while minutes and seconds always take two digits, and with separatorBlinks
// false a blank separator still shows as ':'.
TEST_P(FormatTimeOfDayTest, GivesTheClock) {
    const ClockCase& c = GetParam();
    EXPECT_EQ(FormatTimeOfDay(c.time, QString::fromLatin1(c.separator), c.separatorBlinks).toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Clock, FormatTimeOfDayTest,
                         ::testing::Values(ClockCase{"HourUnpadded", QTime(9, 5, 3), ":", true, "9:05:03"},
                                           ClockCase{"BlankHalfSecond", QTime(9, 5, 3), " ", true, "9 05 03"},
                                           ClockCase{"NoBlinkWithoutMaoHao", QTime(9, 5, 3), " ", false, "9:05:03"},
                                           ClockCase{"Afternoon", QTime(23, 59, 59), ":", true, "23:59:59"},
                                           ClockCase{"Midnight", QTime(0, 0, 0), ":", true, "0:00:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes no separator or layout: the colon is fixed, hours can run past two digits, and a negative
// field keeps its sign inside the pad, so 0, -5, 0 gives "00:-05:00".
TEST(FormatTitle, AlwaysTwoDigitFieldsWithColons) {
    EXPECT_EQ(FormatTitle(0, 6, 40).toStdString(), "00:06:40");
    EXPECT_EQ(FormatTitle(125, 0, 0).toStdString(), "125:00:00");
    EXPECT_EQ(FormatTitle(0, -5, 0).toStdString(), "00:-05:00");
}

} // namespace
