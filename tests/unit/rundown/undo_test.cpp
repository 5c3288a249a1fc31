/*
 * Checks the rundown's undo commands on a QUndoStack. Pushing a command changes the rundown at
 * once; undo brings back both the titles and the current index, and redo restores the changed
 * state. A command whose change is refused leaves nothing on the stack. A series of commands
 * undoes and redoes one step at a time, back to the empty start.
 */
#include "rundown_commands.h"
#include "rundown_fixture.h"

#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// Each step is pushed on a stack; undoing all of them gives back the start,
// redoing all of them the end, and every step in between reads back the same.
struct UndoCase {
    const char* name;
    std::function<QUndoCommand*(Rundown&)> command;
    QStringList after;
    // The expected current index: it shifts from 1 to 3 when two items are inserted before it,
    // follows B to index 0 when A moves to the end, and becomes −1 when B itself is removed.
    int currentAfter;
};

class Undo : public testing::TestWithParam<UndoCase> {};

TEST_P(Undo, RedoesAndUndoes) {
    Rundown rundown;
    // Start with A, B, C and B current at index 1, the state every undo must restore.
    rundown.replaceAll({titled("A"), titled("B"), titled("C")}, 1);
    QUndoStack stack;
    // QUndoStack::push runs the command's redo, so the change is visible right away.
    stack.push(GetParam().command(rundown));
    EXPECT_EQ(titlesOf(rundown), GetParam().after);
    EXPECT_EQ(rundown.current(), GetParam().currentAfter);
    EXPECT_EQ(stack.count(), 1);
    stack.undo();
    EXPECT_EQ(titlesOf(rundown), QStringList({"A", "B", "C"}));
    EXPECT_EQ(rundown.current(), 1);
    stack.redo();
    EXPECT_EQ(titlesOf(rundown), GetParam().after);
    EXPECT_EQ(rundown.current(), GetParam().currentAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Rundown, Undo,
    testing::Values(
        UndoCase{"Insert",
                 [](Rundown& r) {
                     return new InsertItemsCommand(r, 0, {titled("X"), titled("Y")});
                 },
                 {"X", "Y", "A", "B", "C"},
                 3},
        UndoCase{"Duplicate", [](Rundown& r) { return makeDuplicateCommand(r, 2); }, {"A", "B", "C", "C"}, 1},
        UndoCase{"RemoveTheCurrent", [](Rundown& r) { return new RemoveItemsCommand(r, 1, 2); }, {"A"}, -1},
        UndoCase{"Move", [](Rundown& r) { return new MoveItemCommand(r, 0, 2); }, {"B", "C", "A"}, 0},
        UndoCase{"Edit", [](Rundown& r) { return new EditItemCommand(r, 1, titled("Z")); }, {"A", "Z", "C"}, 1},
        UndoCase{"ReplaceAll", [](Rundown& r) { return new ReplaceAllCommand(r, {titled("N")}, -1); }, {"N"}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Each command is refused for a one-item rundown: stage 9, a move to 5, removing from 1 and
// duplicating 4. None is kept on the stack, and the titles stay as they were.
TEST(RundownUndo, ARefusedEditLeavesNothingToUndo) {
    Rundown rundown;
    rundown.replaceAll({titled("A")});
    QUndoStack stack;
    RundownItem bad;
    bad.stage = 9;
    stack.push(new EditItemCommand(rundown, 0, bad));
    stack.push(new MoveItemCommand(rundown, 0, 5));
    stack.push(new RemoveItemsCommand(rundown, 1, 1));
    stack.push(makeDuplicateCommand(rundown, 4));
    EXPECT_EQ(stack.count(), 0);
    EXPECT_EQ(titlesOf(rundown), QStringList{"A"});
}

TEST(RundownUndo, ASequenceUndoesInOrder) {
    Rundown rundown;
    QUndoStack stack;
    stack.push(new InsertItemsCommand(rundown, 0, {titled("A")}));
    stack.push(new InsertItemsCommand(rundown, 1, {titled("B"), titled("C")}));
    stack.push(new MoveItemCommand(rundown, 2, 0));
    stack.push(new EditItemCommand(rundown, 1, titled("a")));
    stack.push(new RemoveItemsCommand(rundown, 2, 1));
    // The state after each push, with index 0 as the empty start. Moving index 2 to 0 takes C to
    // the front, and removing index 2 with a count of 1 drops B.
    const QStringList states[] = {{}, {"A"}, {"A", "B", "C"}, {"C", "A", "B"}, {"C", "a", "B"}, {"C", "a"}};
    EXPECT_EQ(titlesOf(rundown), states[5]);
    for (int i = 4; i >= 0; --i) {
        stack.undo();
        EXPECT_EQ(titlesOf(rundown), states[i]) << i;
    }
    for (int i = 1; i <= 5; ++i) {
        stack.redo();
        EXPECT_EQ(titlesOf(rundown), states[i]) << i;
    }
}

} // namespace
