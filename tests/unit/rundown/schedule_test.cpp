/*
 * Checks the schedule figures computed from a rundown and a moment in time. These are planned
 * starts that follow fixed times of day, the offset against the plan and the projected end as
 * items are marked started and ended, and per-item planned and actual seconds. It also checks the
 * text forms of offsets and spans. Each table row is loaded into a fresh Rundown by the load
 * helper, which replaces all items and then applies the marks, before computeSchedule is called
 * with a time parsed by at. The countdown to a planned end is checked through RundownSchedule on a
 * FakeClock that is set before every query.
 */
#include "rundown_fixture.h"
#include "rundown_format.h"
#include "rundown_schedule.h"

#include <gtest/gtest.h>

namespace {

// A start and an end to record for one item; an item can be started without being ended.
struct Mark {
    int index;
    const char* started; // "" for not started
    const char* ended;   // "" for still running
};

// Marks are applied in table order after the items are in place, each row's start before its end.
void load(Rundown& rundown, const std::vector<RundownItem>& items, const std::vector<Mark>& marks) {
    ASSERT_TRUE(rundown.replaceAll(items));
    for (const Mark& m : marks) {
        // Testing the first character tells the empty string apart, so "" records nothing.
        if (*m.started)
            rundown.markStarted(m.index, at(QString::fromLatin1(m.started)));
        if (*m.ended)
            rundown.markEnded(m.index, at(QString::fromLatin1(m.ended)));
    }
}

// Each item's planned start in the fixture's day text, where a following day carries a +N prefix
// as the rows show.
QStringList plannedStarts(const ScheduleFigures& figures) {
    QStringList starts;
    for (const ItemSchedule& s : figures.items)
        starts << dayText(s.plannedStart);
    return starts;
}

// --- planned starts: fixed, following, backwards from the first fixed one, past midnight

struct PlanCase {
    const char* name;
    std::vector<RundownItem> items;
    const char* now;
    QStringList starts;
    // True in every row with a fixed start; the row without one follows the time given as now.
    bool anchored;
    QList<int> early; // items counted from 1 whose start comes before the previous end
};

class PlannedStarts : public testing::TestWithParam<PlanCase> {};

TEST_P(PlannedStarts, FollowFromFixedTimesOfDay) {
    const PlanCase& c = GetParam();
    Rundown rundown;
    load(rundown, c.items, {});
    const ScheduleFigures figures = computeSchedule(rundown, at(QString::fromLatin1(c.now)));
    EXPECT_EQ(plannedStarts(figures), c.starts);
    EXPECT_EQ(figures.anchored, c.anchored);
    EXPECT_EQ(itemsStartingEarly(figures), c.early);
}

// BackwardsFromAFixedMiddle: item 3 is fixed at 10:00, so the 20-minute item 2 starts at 09:40 and
// the 10-minute item 1 at 09:30. OutOfOrderIsFlagged: item 1 runs 09:00–10:00 but item 2 is fixed
// at 09:30, so item 2 is flagged, and item 3 follows item 2's end at 10:00. PastMidnight: 23:30
// plus 45 minutes gives +1 00:15. ZeroAndHundredHourLengths: a zero-length item takes no time, and
// 99 h 59 min after 09:00 is +4 12:59.
INSTANTIATE_TEST_SUITE_P(
    Rundown, PlannedStarts,
    testing::Values(PlanCase{"NoFixedStartFollowsNow",
                             {plannedItem("", 10), plannedItem("", 20), plannedItem("", 5)},
                             "12:00",
                             {"12:00", "12:10", "12:30"},
                             false,
                             {}},
                    PlanCase{"FirstFixed",
                             {plannedItem("09:00", 10), plannedItem("", 20), plannedItem("", 5)},
                             "08:00",
                             {"09:00", "09:10", "09:30"},
                             true,
                             {}},
                    PlanCase{"BackwardsFromAFixedMiddle",
                             {plannedItem("", 10), plannedItem("", 20), plannedItem("10:00", 5), plannedItem("", 5)},
                             "08:00",
                             {"09:30", "09:40", "10:00", "10:05"},
                             true,
                             {}},
                    PlanCase{"AGapBeforeAFixedStart",
                             {plannedItem("09:00", 30), plannedItem("10:00", 30), plannedItem("", 15)},
                             "08:00",
                             {"09:00", "10:00", "10:30"},
                             true,
                             {}},
                    PlanCase{"OutOfOrderIsFlagged",
                             {plannedItem("09:00", 60), plannedItem("09:30", 30), plannedItem("", 10)},
                             "08:00",
                             {"09:00", "09:30", "10:00"},
                             true,
                             {2}},
                    PlanCase{"PastMidnight",
                             {plannedItem("23:30", 45), plannedItem("", 30), plannedItem("00:45", 30)},
                             "23:00",
                             {"23:30", "+1 00:15", "+1 00:45"},
                             true,
                             {}},
                    PlanCase{"AFixedStartJustAfterMidnight",
                             {plannedItem("23:00", 50), plannedItem("00:10", 10)},
                             "22:00",
                             {"23:00", "+1 00:10"},
                             true,
                             {}},
                    PlanCase{"ZeroAndHundredHourLengths",
                             {plannedItem("09:00", 0), plannedItem("", 99 * 60 + 59), plannedItem("", 0)},
                             "08:00",
                             {"09:00", "09:00", "+4 12:59"},
                             true,
                             {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- offsets and the projected end as the event runs

struct OffsetCase {
    const char* name;
    std::vector<RundownItem> items;
    std::vector<Mark> marks;
    const char* now;
    qint64 offset; // seconds, positive when behind
    // The expected projected end in day text; every row needs one.
    const char* projectedEnd;
};

class Offsets : public testing::TestWithParam<OffsetCase> {};

TEST_P(Offsets, FromActualStartsAndEnds) {
    const OffsetCase& c = GetParam();
    Rundown rundown;
    load(rundown, c.items, c.marks);
    const ScheduleFigures figures = computeSchedule(rundown, at(QString::fromLatin1(c.now)));
    EXPECT_EQ(figures.offsetSeconds, c.offset);
    ASSERT_TRUE(figures.projectedEnd);
    EXPECT_EQ(dayText(*figures.projectedEnd), QString::fromLatin1(c.projectedEnd));
}

// threeTalks starts at 09:00 with 10, 20 and 10 minutes, ending at 09:40. In withCountToEnd the
// middle item counts down to its planned end at 09:30. withBreak has two 10-minute items fixed at
// 09:00 and 09:30, with a 20-minute gap between them.
const std::vector<RundownItem> threeTalks{plannedItem("09:00", 10), plannedItem("", 20), plannedItem("", 10)};
const std::vector<RundownItem> withCountToEnd{plannedItem("09:00", 10), plannedItem("", 20, ItemCountMode::ToEnd),
                                              plannedItem("", 10)};
const std::vector<RundownItem> withBreak{plannedItem("09:00", 10), plannedItem("09:30", 10)};

// StartIsOverdue: nothing has started at 09:03, so the offset is 180 and the end 09:43.
// OverrunGrowsWithTheClock: item 1 started at 09:02 and is still running at 09:15, 13 minutes
// against its 10, so the offset is 300. WaitingEatsTheLead: ending at 09:07 gives −180, but by
// 09:09 only −60 is left. CountToEndCatchesUp: item 1 ends five minutes late, yet item 2 still
// ends at 09:30, giving 0. ABreakIsNotALead: waiting for the 09:30 fixed start counts as 0.
// OpenedAfterMidnightBeforeTheStart: 90 minutes past 23:00 is 5400.
INSTANTIATE_TEST_SUITE_P(
    Rundown, Offsets,
    testing::Values(
        OffsetCase{"BeforeTheStart", threeTalks, {}, "08:50", 0, "09:40"},
        OffsetCase{"StartIsOverdue", threeTalks, {}, "09:03", 180, "09:43"},
        OffsetCase{"StartedLate", threeTalks, {{0, "09:02", ""}}, "09:05", 120, "09:42"},
        OffsetCase{"OverrunGrowsWithTheClock", threeTalks, {{0, "09:02", ""}}, "09:15", 300, "09:45"},
        OffsetCase{"EndedEarly", threeTalks, {{0, "09:00", "09:07"}}, "09:07", -180, "09:37"},
        OffsetCase{"WaitingEatsTheLead", threeTalks, {{0, "09:00", "09:07"}}, "09:09", -60, "09:39"},
        OffsetCase{"WaitingPastThePlannedStart", threeTalks, {{0, "09:00", "09:10"}}, "09:13", 180, "09:43"},
        OffsetCase{"SecondItemLate", threeTalks, {{0, "09:00", "09:10"}, {1, "09:12", ""}}, "09:20", 120, "09:42"},
        OffsetCase{"AllEndedLate",
                   threeTalks,
                   {{0, "09:00", "09:10"}, {1, "09:10", "09:35"}, {2, "09:35", "09:44"}},
                   "10:00",
                   240,
                   "09:44"},
        OffsetCase{
            "CountToEndCatchesUp", withCountToEnd, {{0, "09:00", "09:15"}, {1, "09:15", ""}}, "09:16", 0, "09:40"},
        OffsetCase{"CountToEndStartedAfterItsEnd",
                   withCountToEnd,
                   {{0, "09:00", "09:35"}, {1, "09:35", ""}},
                   "09:35",
                   300,
                   "09:45"},
        OffsetCase{"ABreakIsNotALead", withBreak, {{0, "09:00", "09:10"}}, "09:20", 0, "09:40"},
        OffsetCase{"AFixedStartWaitsWhenAhead", withBreak, {{0, "09:00", "09:05"}}, "09:05", -300, "09:40"},
        OffsetCase{"RunningPastMidnight",
                   {plannedItem("23:50", 20), plannedItem("", 20)},
                   {{0, "23:55", ""}},
                   "+1 00:05",
                   300,
                   "+1 00:35"},
        OffsetCase{"OpenedAfterMidnightBeforeTheStart", {plannedItem("23:00", 60)}, {}, "+1 00:30", 5400, "+1 01:30"},
        OffsetCase{"UnanchoredFollowsTheFirstStart",
                   {plannedItem("", 10), plannedItem("", 10)},
                   {{0, "14:00", "14:12"}},
                   "14:12",
                   120,
                   "14:22"}),
    [](const auto& info) { return std::string(info.param.name); });

// Item 1 ran 09:02–09:13, which is 660 s against the 600 planned. Item 2, started at 09:13, has
// 420 s so far at 09:20, and item 3 has no actual figure. The frontier is index 1, still running,
// and the planned end stays at 09:40 whatever the actuals.
TEST(RundownSchedule, PlannedAgainstActualPerItem) {
    Rundown rundown;
    load(rundown, threeTalks, {{0, "09:02", "09:13"}, {1, "09:13", ""}});
    const ScheduleFigures figures = computeSchedule(rundown, at("09:20"));
    EXPECT_EQ(figures.items[0].plannedSeconds, 600);
    EXPECT_EQ(figures.items[0].actualSeconds, 660);
    EXPECT_EQ(figures.items[1].actualSeconds, 420); // running: so far
    EXPECT_FALSE(figures.items[2].actualSeconds);
    EXPECT_EQ(figures.frontier, 1);
    EXPECT_TRUE(figures.frontierRunning);
    EXPECT_EQ(dayText(*figures.plannedEnd), "09:40");
}

// Item 2 is planned to end at 09:30, and countToEndSeconds is the span from the clock to that end.
// It gives 1080 at 09:12 and −60 after the end. At 08:00 it gives 5400, more than the item's 20
// minutes. An index outside the rundown gives 0.
TEST(RundownSchedule, CountToEndOnTheInjectedClock) {
    Rundown rundown;
    load(rundown, withCountToEnd, {});
    FakeClock clock;
    const RundownSchedule schedule(rundown, clock);
    struct {
        const char* now;
        qint64 remaining;
    } const table[] = {{"09:12", 18 * 60}, {"09:30", 0}, {"09:31", -60}, {"08:00", 90 * 60}};
    for (const auto& row : table) {
        clock.set(at(QString::fromLatin1(row.now)));
        EXPECT_EQ(schedule.countToEndSeconds(1), row.remaining) << row.now;
    }
    EXPECT_EQ(schedule.countToEndSeconds(7), 0); // no such item
}

// With no items, both ends are empty optionals and the offset is 0.
TEST(RundownSchedule, EmptyRundownHasNoFigures) {
    Rundown rundown;
    const ScheduleFigures figures = computeSchedule(rundown, at("09:00"));
    EXPECT_TRUE(figures.items.empty());
    EXPECT_FALSE(figures.plannedEnd);
    EXPECT_FALSE(figures.projectedEnd);
    EXPECT_EQ(figures.offsetSeconds, 0);
}

// RundownLimits::maxItems items of 30 minutes each from 09:00. The planned span, computed in
// qint64, is that count times 1800 seconds. Item 1 ended on time at 09:30, but nothing else has
// started by 09:40, which makes the offset 600.
TEST(RundownSchedule, TenThousandItemsSpanManyDays) {
    Rundown rundown;
    std::vector<RundownItem> items(RundownLimits::maxItems, plannedItem("", 30));
    items.front().plannedStart = QTime(9, 0);
    load(rundown, items, {{0, "09:00", "09:30"}});
    const ScheduleFigures figures = computeSchedule(rundown, at("09:40"));
    ASSERT_EQ(figures.items.size(), std::size_t(RundownLimits::maxItems));
    EXPECT_EQ(*figures.plannedEnd - figures.items.front().plannedStart, qint64(RundownLimits::maxItems) * 1800);
    EXPECT_EQ(figures.offsetSeconds, 600);
}

// --- the offset as the console writes it

struct OffsetTextCase {
    qint64 seconds;
    const char* text;
};

class OffsetTexts : public testing::TestWithParam<OffsetTextCase> {};

// The offset text is a sign, minutes:seconds with hours added from 3600 up, then a word that
// differs for positive, negative and zero offsets. Zero has no sign, and 3723 = 1 h 2 min 3 s
// gives +1:02:03.
TEST_P(OffsetTexts, SignFigureAndWord) {
    EXPECT_EQ(offsetText(GetParam().seconds), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Rundown, OffsetTexts,
                         testing::Values(OffsetTextCase{200, "+3:20 落后"}, OffsetTextCase{-65, "−1:05 提前"},
                                         OffsetTextCase{0, "0:00 准时"}, OffsetTextCase{3723, "+1:02:03 落后"},
                                         OffsetTextCase{-36000, "−10:00:00 提前"}, OffsetTextCase{59, "+0:59 落后"}));

// Spans carry no plus sign, and hours are not wrapped at 24, so 360000 s is 100:00:00.
// timeOfDayText drops the day: +1 00:05 gives 00:05.
TEST(RundownFormat, SpansAndTimesOfDay) {
    EXPECT_EQ(spanText(0), "0:00");
    EXPECT_EQ(spanText(-61), QString::fromUtf8("−1:01"));
    EXPECT_EQ(spanText(360000), "100:00:00");
    EXPECT_EQ(timeOfDayText(at("+1 00:05").toSecsSinceEpoch()), "00:05");
}

} // namespace
