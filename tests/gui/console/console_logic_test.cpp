// The console's arithmetic and texts: the typed amount, the screen it opens
// on, and the schedule figures as the operator reads them.
#include "adjust_amount.h"
#include "console_screen.h"
#include "console_texts.h"
#include "rundown.h"
#include "rundown_schedule.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct AmountCase {
    const char* text;
    std::optional<int> seconds;
};

void PrintTo(const AmountCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class AdjustAmountTest : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AdjustAmountTest, ReadsMinutesAndSecondsWithTheirSign) {
    EXPECT_EQ(parseAdjustAmount(QString::fromUtf8(GetParam().text)), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, AdjustAmountTest,
    ::testing::Values(AmountCase{"2:30", 150}, AmountCase{"+2:30", 150}, AmountCase{"-1:00", -60},
                      AmountCase{"−0:45", -45}, AmountCase{"5", 300}, AmountCase{"-5", -300},
                      AmountCase{" 1：30 ", 90}, AmountCase{"＋0:05", 5}, AmountCase{"- 2", -120},
                      AmountCase{"99:59", 99 * 60 + 59}, AmountCase{"0:01", 1},
                      // no amount
                      AmountCase{"", std::nullopt}, AmountCase{"0", std::nullopt}, AmountCase{"-0:00", std::nullopt},
                      AmountCase{"1:60", std::nullopt}, AmountCase{"1:5", std::nullopt},
                      AmountCase{"100", std::nullopt}, AmountCase{"1:30:00", std::nullopt},
                      AmountCase{"--1", std::nullopt}, AmountCase{"abc", std::nullopt},
                      AmountCase{"1.5", std::nullopt}, AmountCase{"+", std::nullopt}));

struct ScreenCase {
    const char* name;
    int screenCount;
    const char* lastConsole;
    int stage;
    int expected;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class ConsoleStartScreenTest : public ::testing::TestWithParam<ScreenCase> {};

// Screens A (primary), B and C side by side.
TEST_P(ConsoleStartScreenTest, OpensOnTheOperatorsScreenOnlyWhenTheStageIsElsewhere) {
    const ScreenCase& c = GetParam();
    QList<ScreenInfo> screens;
    for (int i = 0; i < c.screenCount; ++i)
        screens.append({QString(QChar('A' + i)), QRect(i * 1000, 0, 1000, 800), i == 0});
    EXPECT_EQ(ConsoleStartScreen(screens, QString::fromLatin1(c.lastConsole), c.stage), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ConsoleStartScreenTest,
    ::testing::Values(ScreenCase{"one_screen", 1, "", 0, -1}, ScreenCase{"stage_on_primary", 2, "", 0, -1},
                      ScreenCase{"stage_on_second", 2, "", 1, 0}, ScreenCase{"last_on_third", 3, "C", 1, 2},
                      ScreenCase{"last_screen_gone", 2, "C", 1, 0},
                      ScreenCase{"last_screen_is_now_the_stage", 3, "B", 1, 0},
                      ScreenCase{"stage_on_primary_console_last_elsewhere", 2, "B", 0, 1},
                      ScreenCase{"no_screens", 0, "", -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

RundownItem item(const QString& title, int minutes, std::optional<QTime> start = std::nullopt,
                 const QString& speaker = {}) {
    RundownItem i;
    i.title = title;
    i.speaker = speaker;
    i.durationSeconds = minutes * 60;
    i.plannedStart = start;
    return i;
}

QDateTime at(int h, int m, int s = 0) {
    return QDateTime(QDate(2026, 5, 4), QTime(h, m, s));
}

class ScheduleTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rundown.replaceAll(
            {item("开场", 10, QTime(9, 0), "王老师"), item("主题演讲", 30), item("问答", 20)}));
    }
    ScheduleTexts textsAt(const QDateTime& now) const { return describeSchedule(rundown, computeSchedule(rundown, now)); }
    Rundown rundown;
};

TEST_F(ScheduleTextsTest, BeforeTheEventNothingIsLoadedAndThePlanHolds) {
    const ScheduleTexts t = textsAt(at(8, 50));
    EXPECT_EQ(t.current, "—");
    EXPECT_EQ(t.next, "1. 开场 · 王老师");
    EXPECT_EQ(t.offset, "0:00 准时");
    EXPECT_EQ(t.plannedEnd, "10:00");
    EXPECT_EQ(t.projectedEnd, "10:00");
}

TEST_F(ScheduleTextsTest, ALateStartShowsBehindAndMovesTheProjectedEnd) {
    ASSERT_TRUE(rundown.setCurrent(0));
    rundown.markStarted(0, at(9, 3, 20));
    const ScheduleTexts t = textsAt(at(9, 5));
    EXPECT_EQ(t.current, "1. 开场 · 王老师");
    EXPECT_EQ(t.next, "2. 主题演讲");
    EXPECT_EQ(t.offset, "+3:20 落后");
    EXPECT_EQ(t.plannedEnd, "10:00");
    EXPECT_EQ(t.projectedEnd, "10:03");
}

TEST_F(ScheduleTextsTest, AnEarlyEndShowsAhead) {
    ASSERT_TRUE(rundown.setCurrent(1));
    rundown.markStarted(0, at(9, 0));
    rundown.markEnded(0, at(9, 8, 55));
    rundown.markStarted(1, at(9, 8, 55));
    const ScheduleTexts t = textsAt(at(9, 9));
    EXPECT_EQ(t.current, "2. 主题演讲");
    EXPECT_EQ(t.next, "3. 问答");
    EXPECT_EQ(t.offset, "−1:05 提前");
    EXPECT_EQ(t.projectedEnd, "09:58");
}

TEST_F(ScheduleTextsTest, TheLastItemHasNoNextAndAnEmptyRundownNoFigures) {
    ASSERT_TRUE(rundown.setCurrent(2));
    EXPECT_EQ(textsAt(at(9, 0)).next, "—");
    ASSERT_TRUE(rundown.replaceAll({}));
    const ScheduleTexts t = textsAt(at(9, 0));
    EXPECT_EQ(t.current, "—");
    EXPECT_EQ(t.offset, "—");
    EXPECT_EQ(t.plannedEnd, "—");
    EXPECT_EQ(t.projectedEnd, "—");
}

} // namespace
