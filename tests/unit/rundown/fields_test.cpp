/*
 * Table-driven tests for the text forms of rundown fields: start times, durations, count modes and
 * end actions. Each parameterised case feeds a string to a parser and compares either the value
 * written back as text or a marker for refusal. The last two tests check that every enum value and
 * several durations survive a trip through their own text forms.
 */
#include "rundown_fixture.h"

#include <gtest/gtest.h>

namespace {

struct StartCase {
    const char* text;
    // A refused parse becomes an empty QString in the test, so an empty expectation stands for
    // refusal.
    const char* read; // "" when refused
};

class StartTexts : public testing::TestWithParam<StartCase> {};

TEST_P(StartTexts, ReadAsATimeOfDay) {
    const auto time = startFromText(QString::fromUtf8(GetParam().text));
    // Formatting the parsed time again normalises it: "9:30" comes back as "09:30" and " 23:59 "
    // loses its spaces, while "09:30:15" keeps its seconds.
    EXPECT_EQ(time ? startText(*time) : QString(), QString::fromUtf8(GetParam().read));
}

// Refused here are hour 24, minute 60, a one-digit minute, empty text, a sign, full-width digits,
// a dot as separator and a fourth field.
INSTANTIATE_TEST_SUITE_P(Rundown, StartTexts,
                         testing::Values(StartCase{"09:30", "09:30"}, StartCase{"9:30", "09:30"},
                                         StartCase{" 23:59 ", "23:59"}, StartCase{"00:00", "00:00"},
                                         StartCase{"09:30:15", "09:30:15"}, StartCase{"24:00", ""},
                                         StartCase{"09:60", ""}, StartCase{"9:3", ""}, StartCase{"", ""},
                                         StartCase{"-1:00", ""}, StartCase{"０９:３０", ""}, StartCase{"9.30", ""},
                                         StartCase{"09:30:00:00", ""}));

struct DurationCase {
    const char* text;
    qint64 seconds; // -1 when refused
};

class DurationTexts : public testing::TestWithParam<DurationCase> {};

TEST_P(DurationTexts, ReadAsSeconds) {
    // value_or(-1) folds refusal into the expected number, which works because every accepted case
    // here is zero or more.
    EXPECT_EQ(durationFromText(QString::fromUtf8(GetParam().text)).value_or(-1), GetParam().seconds);
}

// One number is seconds, two fields are minutes:seconds and three are hours:minutes:seconds, so
// "90:00" gives 90 * 60 = 5400 and "100:00:00" gives 360000. The last field needs two digits below
// 60, so "1:5" and "1:60" are refused, as are signs, fractions and four fields.
INSTANTIATE_TEST_SUITE_P(Rundown, DurationTexts,
                         testing::Values(DurationCase{"300", 300}, DurationCase{"0", 0}, DurationCase{"5:00", 300},
                                         DurationCase{"90:00", 5400}, DurationCase{"1:00:00", 3600},
                                         DurationCase{"100:00:00", 360000}, DurationCase{"1:5", -1},
                                         DurationCase{"1:60", -1}, DurationCase{"-5", -1}, DurationCase{"+5", -1},
                                         DurationCase{"1:2:03:04", -1}, DurationCase{"abc", -1}, DurationCase{"", -1},
                                         DurationCase{"1.5", -1}));

// The stored key and the display name both read back to the same value. Keys compare without
// regard to case, as "TO-END" shows, and unknown or empty text gives an empty optional.
TEST(RundownFields, ModesAndEndActionsByKeyOrName) {
    for (const ItemCountMode mode : {ItemCountMode::Down, ItemCountMode::Up, ItemCountMode::Clock, ItemCountMode::ToEnd}) {
        EXPECT_EQ(countModeFromText(countModeKey(mode)), mode);
        EXPECT_EQ(countModeFromText(countModeName(mode)), mode);
    }
    for (const EndAction action : {EndAction::None, EndAction::LoadNext, EndAction::StartNext}) {
        EXPECT_EQ(endActionFromText(endActionKey(action)), action);
        EXPECT_EQ(endActionFromText(endActionName(action)), action);
    }
    EXPECT_EQ(countModeKey(ItemCountMode::ToEnd), "to-end");
    EXPECT_EQ(countModeFromText("TO-END"), ItemCountMode::ToEnd);
    EXPECT_FALSE(countModeFromText("sideways"));
    EXPECT_FALSE(endActionFromText(""));
}

TEST(RundownFields, DurationTextsReadBack) {
    // The upper limit itself is included, so the formatter and the parser must also agree at the
    // boundary.
    for (const int seconds : {0, 59, 60, 3599, 3600, RundownLimits::maxDurationSeconds})
        EXPECT_EQ(durationFromText(durationText(seconds)), seconds) << seconds;
}

} // namespace
