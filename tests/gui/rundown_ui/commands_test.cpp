// Add, duplicate, delete and move on the selected rows, dragging a row, and undo and redo of each.
#include "editor_fixture.h"

#include "rundown_row_drag_model.h"

#include <QLineEdit>
#include <QMimeData>

namespace {

// One command on the four rows A B C D: the block selected before it, and the titles and the
// selected block expected after it.
struct CommandCase {
    const char* name;
    // Both bounds are inclusive row numbers.
    int first, last; // the selected block; -1: nothing selected
    RundownEditor::Command command;
    const char* after; // the titles afterwards
    int selectedFirst, selectedLast;
};

class CommandTest : public EditorTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandTest, ChangesTheRundownUndoesAndRedoes) {
    const CommandCase& c = GetParam();
    fill({"A", "B", "C", "D"});
    if (c.first >= 0)
        select(c.first, c.last);
    ASSERT_TRUE(action(c.command)->isEnabled());

    action(c.command)->trigger();
    // Every visible line edit gets Escape, whichever one the command opened.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* line = qobject_cast<QLineEdit*>(w); line && line->isVisible())
            QTest::keyClick(line, Qt::Key_Escape); // a new item opens its title for typing

    const QString after = QString::fromUtf8(c.after);
    EXPECT_EQ(titles().join(' '), after);
    EXPECT_TRUE(problems.isEmpty()) << lastProblem().toStdString();
    // The selection afterwards is checked by its first and last selected rows.
    const QModelIndexList rows = table()->selectionModel()->selectedRows();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.front().row(), c.selectedFirst);
    EXPECT_EQ(rows.back().row(), c.selectedLast);

    // A single undo restores the four original rows, so each command pushes exactly one step; redo
    // must give the same result again.
    ASSERT_TRUE(action(Command::Undo)->isEnabled());
    action(Command::Undo)->trigger();
    EXPECT_EQ(titles().join(' '), "A B C D");
    action(Command::Redo)->trigger();
    EXPECT_EQ(titles().join(' '), after);
}

using C = RundownEditor::Command;
// For example, MoveBlockUp takes C D at rows 2 to 3 up past B, giving A C D B with 1 to 2
// selected. RemoveBlockAtEnd leaves the selection on row 1, the new last row. DuplicateBlock
// inserts the copies after the block and selects them at 2 to 3.
const CommandCase commandCases[] = {
    {"AddAfterSelection", 1, 1, C::Add, "A B 新议程项 C D", 2, 2},
    {"AddAtEndWithoutSelection", -1, -1, C::Add, "A B C D 新议程项", 4, 4},
    {"DuplicateOne", 2, 2, C::Duplicate, "A B C C D", 3, 3},
    {"DuplicateBlock", 0, 1, C::Duplicate, "A B A B C D", 2, 3},
    {"RemoveOne", 1, 1, C::Remove, "A C D", 1, 1},
    {"RemoveBlockAtEnd", 2, 3, C::Remove, "A B", 1, 1},
    {"MoveUp", 2, 2, C::MoveUp, "A C B D", 1, 1},
    {"MoveDown", 0, 0, C::MoveDown, "B A C D", 1, 1},
    {"MoveBlockUp", 2, 3, C::MoveUp, "A C D B", 1, 2},
    {"MoveBlockDown", 0, 1, C::MoveDown, "C A B D", 1, 2},
};
// Each case's name becomes its test name, so names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Editor, CommandTest, ::testing::ValuesIn(commandCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, CommandsThatCannotApplyAreDisabled) {
    EXPECT_TRUE(action(Command::Add)->isEnabled()) << "an empty rundown can grow";
    EXPECT_TRUE(action(Command::Paste)->isEnabled());
    // On an empty rundown, commands that need selected rows or undo history are off, and so are
    // ExportCsv and Load.
    for (const Command c : {Command::Duplicate, Command::Remove, Command::MoveUp, Command::MoveDown, Command::Undo,
                            Command::Redo, Command::ExportCsv, Command::Load})
        EXPECT_FALSE(action(c)->isEnabled()) << int(c);
    fill({"A", "B"});
    select(0, 0);
    // The first row cannot move up and the last row cannot move down.
    EXPECT_FALSE(action(Command::MoveUp)->isEnabled());
    EXPECT_TRUE(action(Command::MoveDown)->isEnabled());
    select(1, 1);
    EXPECT_TRUE(action(Command::MoveUp)->isEnabled());
    EXPECT_FALSE(action(Command::MoveDown)->isEnabled());
}

TEST_F(EditorTest, RemovingTheRunningItemIsRefusedAndTheLoadedOneMayGo) {
    fill({"A", "B", "C"});
    // Item 1 (B) is loaded but not started.
    ASSERT_EQ(runner.load(1), LoadRefusal::None);
    select(1, 1);
    action(Command::Remove)->trigger();
    EXPECT_EQ(titles().join(' '), "A C") << "loaded but not running: removable";
    // Undo brings B back, still as the current item.
    stack()->undo();
    ASSERT_EQ(rundown.current(), 1);

    ASSERT_TRUE(engine.start());
    ASSERT_EQ(runner.runningItem(), 1);
    // A block that includes the running item is refused as a whole: no row goes, nothing is
    // pushed, and the problem names the item counted from 1.
    select(0, 2);
    action(Command::Remove)->trigger();
    EXPECT_EQ(titles().join(' '), "A B C");
    EXPECT_EQ(stack()->index(), stack()->count() - 1) << "nothing pushed";
    EXPECT_TRUE(lastProblem().contains("第 2 项正在计时")) << lastProblem().toStdString();
    // The same problem is also shown in a message box that stays open.
    auto* box = editor->findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), lastProblem());

    // Removing a different row while item 1 runs is allowed, and the current item stays 1.
    select(2, 2);
    action(Command::Remove)->trigger();
    EXPECT_EQ(titles().join(' '), "A B") << "other items go while one runs";
    EXPECT_EQ(rundown.current(), 1);
}

TEST_F(EditorTest, TheRundownStopsGrowingAtItsLimit) {
    // Fills the rundown to its limit with identical items.
    std::vector<RundownItem> items(RundownLimits::maxItems, titled("项"));
    ASSERT_TRUE(rundown.replaceAll(items));
    select(0, 0);
    for (const Command c : {Command::Add, Command::Duplicate}) {
        problems.clear();
        action(c)->trigger();
        EXPECT_EQ(rundown.count(), RundownLimits::maxItems);
        // Each growing command is refused with the limit message and leaves the count unchanged.
        EXPECT_TRUE(lastProblem().contains("议程最多 10000 项")) << int(c) << lastProblem().toStdString();
    }
    // A pasted row is refused as well; an empty undo stack shows that neither the fill nor any
    // refused command pushed a step.
    editor->pasteText("多一项\t\t\t5:00\n");
    EXPECT_EQ(rundown.count(), RundownLimits::maxItems);
    EXPECT_EQ(stack()->count(), 0);
}

// One drag of a single row within A B C D.
struct DragCase {
    const char* name;
    int from;
    int gap; // dropped before this row; -1: on the empty space below the rows
    const char* after;
};

class DragTest : public EditorTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, ADroppedRowMovesAsOneUndoableStep) {
    const DragCase& c = GetParam();
    fill({"A", "B", "C", "D"});
    QAbstractItemModel* model = table()->model();
    // Mime data for one cell of the dragged row stands for the whole row.
    std::unique_ptr<QMimeData> data(model->mimeData({model->index(c.from, 2)}));
    ASSERT_TRUE(data);
    ASSERT_TRUE(model->canDropMimeData(data.get(), Qt::MoveAction, c.gap, 0, {}));
    // The model makes the move itself and returns false, so a view doing a MoveAction does not
    // also delete the source row.
    EXPECT_FALSE(model->dropMimeData(data.get(), Qt::MoveAction, c.gap, 0, {}))
        << "the drop reports nothing for the view to remove";
    EXPECT_EQ(titles().join(' '), QString::fromUtf8(c.after));
    EXPECT_EQ(rundown.count(), 4);
    // A drop that changes nothing pushes nothing, so undo is tried only when the order changed.
    if (titles().join(' ') != "A B C D") {
        stack()->undo();
        EXPECT_EQ(titles().join(' '), "A B C D");
    } else {
        EXPECT_EQ(stack()->count(), 0);
    }
}

// gap counts rows before the move: A dropped before row 3 lands before D, giving B C A D. For row
// 2, a gap of 2 or 3 is its own place, so nothing changes.
const DragCase dragCases[] = {
    {"DownPastTwo", 0, 3, "B C A D"},
    {"UpToTheTop", 3, 0, "D A B C"},
    {"ToTheEnd", 1, 4, "A C D B"},
    {"OnTheEmptySpace", 0, -1, "B C D A"},
    {"OntoItsOwnPlace", 2, 2, "A B C D"},
    {"JustBelowItself", 2, 3, "A B C D"},
};
INSTANTIATE_TEST_SUITE_P(Rows, DragTest, ::testing::ValuesIn(dragCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, RowsDragButDropOnlyBetweenRows) {
    fill({"A", "B"});
    QAbstractItemModel* model = table()->model();
    // Rows can be dragged but not dropped onto; only the root (invalid) index takes drops, so a
    // drop always falls between rows.
    EXPECT_TRUE(model->flags(model->index(0, 0)) & Qt::ItemIsDragEnabled);
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsDropEnabled);
    EXPECT_TRUE(model->flags({}) & Qt::ItemIsDropEnabled);
    QMimeData foreign;
    foreign.setText("A");
    // Mime data holding only plain text is not a dragged row and is refused.
    EXPECT_FALSE(model->canDropMimeData(&foreign, Qt::MoveAction, 0, 0, {}));
}

} // namespace
