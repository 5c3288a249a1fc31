/*
 * Tests the in-memory Rundown list, its table model and the end-action rule. Edits run from tables
 * of cases. An accepted edit must keep the current index on the same item, emit changed exactly
 * once and stay consistent with a RundownTableModel watched by QAbstractItemModelTester. A refused
 * edit must return false and leave the items, the current index and the signals untouched. Further
 * tests cover per-item progress, the table's text display and editing, a committer that takes over
 * edits, and the step chosen after an item ends.
 */
#include "rundown_end_action.h"
#include "rundown_fixture.h"
#include "rundown_table_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Resets the rundown to four items titled A to D with the given current index, the shared starting
// point of the edit tables.
Rundown* abcd(Rundown& rundown, int current) {
    rundown.replaceAll({titled("A"), titled("B"), titled("C"), titled("D")}, current);
    return &rundown;
}

// --- edits and the current item following its item

struct EditCase {
    const char* name;
    int current;
    // Returns the edit's own result; accepted edits must return true.
    std::function<bool(Rundown&)> edit;
    QStringList titles;
    // The index the current item ends up at, or -1 once it is gone.
    int currentAfter;
};

class Edits : public testing::TestWithParam<EditCase> {};

TEST_P(Edits, KeepTheCurrentItem) {
    const EditCase& c = GetParam();
    Rundown rundown;
    abcd(rundown, c.current);
    RundownTableModel table(rundown);
    // Fatal mode stops the test at the first inconsistency in how the table reports the edit.
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&rundown, &Rundown::changed);
    EXPECT_TRUE(c.edit(rundown));
    EXPECT_EQ(titlesOf(rundown), c.titles);
    EXPECT_EQ(rundown.current(), c.currentAfter);
    // Each edit emits changed once, even one that moves or removes several rows.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(table.rowCount(), rundown.count());
}

// Duplicating row 1 inserts the copy after it, pushing current 2 to 3. Moving A from 0 to 3 pulls
// the current item C from 2 to 1, and moving D from 3 to 0 pushes the current item B from 1 to 2.
// Removing the current item clears current to -1.
INSTANTIATE_TEST_SUITE_P(
    Rundown, Edits,
    testing::Values(
        EditCase{"AppendAtEnd", 1, [](Rundown& r) { return r.append(titled("E")); }, {"A", "B", "C", "D", "E"}, 1},
        EditCase{"InsertBeforeCurrent",
                 1,
                 [](Rundown& r) {
                     // Two rows inserted before current 1 push it to 3.
                     return r.insertItems(0, {titled("X"), titled("Y")});
                 },
                 {"X", "Y", "A", "B", "C", "D"},
                 3},
        EditCase{"Duplicate", 2, [](Rundown& r) { return r.duplicate(1); }, {"A", "B", "B", "C", "D"}, 3},
        EditCase{"RemoveBeforeCurrent", 3, [](Rundown& r) { return r.removeItems(0, 2); }, {"C", "D"}, 1},
        EditCase{"RemoveTheCurrent", 1, [](Rundown& r) { return r.removeItems(1, 1); }, {"A", "C", "D"}, -1},
        EditCase{"RemoveAfterCurrent", 0, [](Rundown& r) { return r.removeItems(2, 2); }, {"A", "B"}, 0},
        EditCase{"MoveTheCurrentDown", 0, [](Rundown& r) { return r.move(0, 2); }, {"B", "C", "A", "D"}, 2},
        EditCase{"MoveOverTheCurrentDown", 2, [](Rundown& r) { return r.move(0, 3); }, {"B", "C", "D", "A"}, 1},
        EditCase{"MoveOverTheCurrentUp", 1, [](Rundown& r) { return r.move(3, 0); }, {"D", "A", "B", "C"}, 2},
        EditCase{"Edit", 1, [](Rundown& r) { return r.setItem(3, titled("Z")); }, {"A", "B", "C", "Z"}, 1},
        EditCase{"ReplaceAll", 1, [](Rundown& r) { return r.replaceAll({titled("N")}, 0); }, {"N"}, 0},
        EditCase{"ReplaceWithNothing", 1, [](Rundown& r) { return r.replaceAll({}); }, QStringList{}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- what the list refuses, leaving it as it was

struct RefusalCase {
    const char* name;
    std::function<bool(Rundown&)> edit;
};

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, ChangeNothing) {
    Rundown rundown;
    abcd(rundown, 2);
    QSignalSpy changed(&rundown, &Rundown::changed);
    // A refused edit returns false and must leave the list, its current index and its signals
    // untouched.
    EXPECT_FALSE(GetParam().edit(rundown));
    EXPECT_EQ(titlesOf(rundown), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(rundown.current(), 2);
    EXPECT_EQ(changed.count(), 0);
}

RundownItem withStage(int stage) {
    RundownItem item;
    item.stage = stage;
    return item;
}

// Every case starts from A to D with current 2. removeItems(3, 2) would reach row 4 of four, and
// move(0, 4) targets a row past the last. Inserting maxItems - 3 items into four gives one over
// the limit. plannedItem's second argument is minutes, so 100 * 60 is 360000 seconds.
INSTANTIATE_TEST_SUITE_P(
    Rundown, Refusals,
    testing::Values(RefusalCase{"StageZero", [](Rundown& r) { return r.append(withStage(0)); }},
                    RefusalCase{"StageNine", [](Rundown& r) { return r.setItem(0, withStage(9)); }},
                    RefusalCase{"HundredHours", [](Rundown& r) { return r.append(plannedItem("", 100 * 60)); }},
                    RefusalCase{"NegativeDuration", [](Rundown& r) { return r.append(plannedItem("", -1)); }},
                    RefusalCase{"TitleTooLong", [](Rundown& r) { return r.append(titled(QString(10001, u'字'))); }},
                    RefusalCase{"InsertOutOfRange", [](Rundown& r) { return r.insertItems(5, {titled("X")}); }},
                    RefusalCase{"InsertNothing", [](Rundown& r) { return r.insertItems(0, {}); }},
                    RefusalCase{"RemoveOutOfRange", [](Rundown& r) { return r.removeItems(3, 2); }},
                    RefusalCase{"MoveOutOfRange", [](Rundown& r) { return r.move(0, 4); }},
                    RefusalCase{"DuplicateNothing", [](Rundown& r) { return r.duplicate(-1); }},
                    RefusalCase{"ReplaceWithCurrentOutOfRange",
                                [](Rundown& r) { return r.replaceAll({titled("N")}, 1); }},
                    RefusalCase{"TooMany",
                                [](Rundown& r) {
                                    return r.insertItems(
                                        0, std::vector<RundownItem>(RundownLimits::maxItems - 3, titled("X")));
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rundown, LongTextsAndEmojiUpToTheLimit) {
    Rundown rundown;
    RundownItem item;
    item.title = QString(RundownLimits::maxTextLength, u'字');
    item.speaker = QString::fromUtf8("🎤").repeated(RundownLimits::maxTextLength); // one character each
    item.durationSeconds = 0;
    // Each emoji takes two UTF-16 code units, so the speaker is twice the limit in code units and
    // is still accepted.
    EXPECT_TRUE(rundown.append(item));
    item.speaker += QString::fromUtf8("🎤");
    // One character over the limit is refused, and the first item stays alone.
    EXPECT_FALSE(rundown.append(item));
    EXPECT_EQ(rundown.count(), 1);
}

TEST(Rundown, ProgressMovesWithItsItem) {
    Rundown rundown;
    abcd(rundown, -1);
    rundown.markStarted(1, at("09:00"));
    rundown.markEnded(1, at("09:10"));
    rundown.markEnded(2, at("09:20")); // never started: ignored
    // B moves from 1 to 3 and takes its times along; C now sits at 1 with no end.
    rundown.move(1, 3);
    // Progress times are kept as seconds since the epoch.
    EXPECT_EQ(rundown.progress(3).started, at("09:00").toSecsSinceEpoch());
    EXPECT_EQ(rundown.progress(3).ended, at("09:10").toSecsSinceEpoch());
    EXPECT_FALSE(rundown.progress(1).ended);
    rundown.markStarted(3, at("09:30")); // started again: a new run
    EXPECT_FALSE(rundown.progress(3).ended);
    // clearProgress wipes the times of every item.
    rundown.clearProgress();
    EXPECT_FALSE(rundown.progress(3).started);
}

// --- the table

TEST(RundownTableModel, ShowsAndEditsTypedText) {
    Rundown rundown;
    // The 5 passed to plannedItem is minutes, displayed below as 0:05:00.
    rundown.replaceAll({plannedItem("09:30", 5, ItemCountMode::ToEnd)}, 0);
    RundownTableModel table(rundown);
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::Fatal);
    using Field = RundownTableModel::Field;
    const auto cell = [&](Field f) { return table.index(0, int(f)); };
    EXPECT_EQ(cell(Field::Start).data().toString(), "09:30");
    EXPECT_EQ(cell(Field::Duration).data().toString(), "0:05:00");
    EXPECT_EQ(cell(Field::Mode).data().toString(), QString::fromUtf8("至结束时间"));
    EXPECT_EQ(cell(Field::EndAction).data().toString(), QString::fromUtf8("无"));
    // Row 0 is current, and the Stage column reports this through IsCurrentRole.
    EXPECT_TRUE(cell(Field::Stage).data(RundownTableModel::IsCurrentRole).toBool());
    // Rows are numbered from 1 in the vertical header.
    EXPECT_EQ(table.headerData(0, Qt::Vertical, Qt::DisplayRole).toInt(), 1);

    // Edits accept the same text forms as the display: hours:minutes:seconds, an empty start to
    // clear it, a mode key and an end-action display name.
    EXPECT_TRUE(table.setData(cell(Field::Duration), "1:30:00", Qt::EditRole));
    EXPECT_TRUE(table.setData(cell(Field::Start), "", Qt::EditRole));
    EXPECT_TRUE(table.setData(cell(Field::Mode), "up", Qt::EditRole));
    EXPECT_TRUE(table.setData(cell(Field::EndAction), QString::fromUtf8("开始下一项"), Qt::EditRole));
    // Refused text returns false and leaves the field as it was: stage 9, hour 25 and a hundred
    // hours.
    EXPECT_FALSE(table.setData(cell(Field::Stage), "9", Qt::EditRole));
    EXPECT_FALSE(table.setData(cell(Field::Start), "25:00", Qt::EditRole));
    EXPECT_FALSE(table.setData(cell(Field::Duration), "100:00:00", Qt::EditRole));
    const RundownItem& item = rundown.item(0);
    EXPECT_EQ(item.durationSeconds, 5400);
    EXPECT_FALSE(item.plannedStart);
    EXPECT_EQ(item.mode, ItemCountMode::Up);
    EXPECT_EQ(item.endAction, EndAction::StartNext);
    // The stage keeps its earlier value after the refused 9.
    EXPECT_EQ(item.stage, 1);
}

TEST(RundownTableModel, EditsGoThroughTheCommitter) {
    Rundown rundown;
    rundown.replaceAll({titled("A")});
    RundownTableModel table(rundown);
    std::vector<std::pair<int, QString>> commits;
    // With a committer set, setData passes it the row and the edited item and returns true, while
    // the rundown stays unchanged.
    table.setCommitter([&](int row, const RundownItem& item) { commits.emplace_back(row, item.title); });
    EXPECT_TRUE(table.setData(table.index(0, 0), "B", Qt::EditRole));
    EXPECT_EQ(commits, (std::vector<std::pair<int, QString>>{{0, "B"}}));
    EXPECT_EQ(rundown.item(0).title, "A"); // the committer decides
}

// --- end actions as data

struct EndCase {
    const char* name;
    std::vector<EndAction> actions;
    int ended;
    StepAfterEnd step;
};

class EndActions : public testing::TestWithParam<EndCase> {};

TEST_P(EndActions, DecideTheNextStep) {
    Rundown rundown;
    std::vector<RundownItem> items;
    // Builds one item per end action, in order, so each case index points at the action under
    // test.
    for (const EndAction action : GetParam().actions) {
        items.push_back(titled("X"));
        items.back().endAction = action;
    }
    rundown.replaceAll(items);
    // The ended item's own action decides the step. LoadNext yields Load of the next index,
    // StartNext yields LoadAndStart of it, and a default StepAfterEnd means nothing follows.
    EXPECT_EQ(stepAfterEnd(rundown, GetParam().ended), GetParam().step);
}

using Kind = StepAfterEnd::Kind;
// StartNext on the last item has no next item, and index 3 does not exist in a one-item list, so
// both give the default step.
INSTANTIATE_TEST_SUITE_P(
    Rundown, EndActions,
    testing::Values(
        EndCase{"None", {EndAction::None, EndAction::None}, 0, {}},
        EndCase{"LoadNext", {EndAction::LoadNext, EndAction::None}, 0, {Kind::Load, 1}},
        EndCase{"StartNext", {EndAction::None, EndAction::StartNext, EndAction::None}, 1, {Kind::LoadAndStart, 2}},
        EndCase{"LastItemStartsNothing", {EndAction::None, EndAction::StartNext}, 1, {}},
        EndCase{"NoSuchItem", {EndAction::StartNext}, 3, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
