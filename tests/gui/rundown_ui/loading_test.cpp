// Loading an item as the runner allows, the loaded and next rows marked, and large rundowns.
#include "editor_fixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>

namespace {

// Finds the status label by its "当前" prefix and returns nullptr when no label has that prefix.
QLabel* nowNextLine(RundownEditor& editor) {
    for (QLabel* label : editor.findChildren<QLabel*>())
        if (label->text().startsWith("当前"))
            return label;
    return nullptr;
}

// Load is enabled only while a row is selected and no run is active or paused; after loading row 1
// the engine is expected to report stage 1.
TEST_F(EditorTest, LoadFollowsTheRunnersRules) {
    fill({"开场", "主题演讲", "茶歇"});
    EXPECT_FALSE(action(Command::Load)->isEnabled()) << "nothing selected";
    select(1, 1);
    ASSERT_TRUE(action(Command::Load)->isEnabled());
    action(Command::Load)->trigger();
    EXPECT_EQ(rundown.current(), 1);
    EXPECT_EQ(engine.state().stage, 1);

    ASSERT_TRUE(engine.start());
    EXPECT_FALSE(action(Command::Load)->isEnabled()) << "no other item while a run counts";
    // Calling loadSelected directly while the disabled action cannot be used must still be
    // refused, and the refusal reported with a reason containing "计时进行中".
    editor->loadSelected();
    EXPECT_TRUE(lastProblem().contains("计时进行中")) << lastProblem().toStdString();
    ASSERT_TRUE(engine.pauseOrResume());
    EXPECT_FALSE(action(Command::Load)->isEnabled()) << "nor while it is paused";
    ASSERT_TRUE(engine.stop());
    EXPECT_TRUE(action(Command::Load)->isEnabled());

    // A double-click on the row number loads that row.
    emit table()->verticalHeader()->sectionDoubleClicked(2);
    EXPECT_EQ(rundown.current(), 2);
}

TEST_F(EditorTest, TheLineAboveTheTableNamesTheLoadedAndTheNextItem) {
    QLabel* line = nowNextLine(*editor);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "当前：无    下一项：无");
    // The label numbers items from 1, and a long title is cut to its first 40 characters followed
    // by "…", so the 500-character title shows as 40 characters.
    fill({"开场", QString(500, QChar(u'长')), "茶歇"});
    EXPECT_EQ(line->text(), "当前：无    下一项：1. 开场");
    ASSERT_EQ(runner.load(0), LoadRefusal::None);
    EXPECT_EQ(line->text(), "当前：1. 开场    下一项：2. " + QString(40, QChar(u'长')) + "…");
    ASSERT_TRUE(engine.start());
    // While the engine runs, the current item's part gets the "（计时中）" suffix.
    EXPECT_TRUE(line->text().startsWith("当前：1. 开场（计时中）")) << line->text().toStdString();
    ASSERT_TRUE(engine.stop());
    ASSERT_EQ(runner.load(2), LoadRefusal::None);
    // With the last item loaded there is no next item, so that part reads 无.
    EXPECT_EQ(line->text(), "当前：3. 茶歇    下一项：无");
}

// The colour painted in the middle of a row's speaker cell.
QColor rowColour(QTableView* table, int row) {
    // The viewport is grabbed in device pixels, so the logical centre of the cell is scaled by the
    // image's devicePixelRatio before the pixel is read.
    const QImage image = table->viewport()->grab().toImage();
    const QRect rect = table->visualRect(table->model()->index(row, int(RundownTableModel::Field::Speaker)));
    return image.pixelColor(rect.center() * image.devicePixelRatio());
}

TEST_F(EditorTest, TheLoadedRowStandsOutAndTheNextIsTinted) {
    fill({"A", "B", "C"});
    // The processEvents calls let the view repaint after setCurrent before any pixel is sampled.
    ASSERT_TRUE(rundown.setCurrent(1));
    QApplication::processEvents();
    const QColor plain = rowColour(table(), 0);
    const QColor loaded = rowColour(table(), 1);
    const QColor next = rowColour(table(), 2);
    EXPECT_NE(loaded, plain);
    EXPECT_NE(next, plain);
    EXPECT_NE(next, loaded);
    ASSERT_TRUE(rundown.setCurrent(2));
    QApplication::processEvents();
    // Moving the current item moves the loaded colour with it, and the row it left goes back to
    // the plain colour.
    EXPECT_EQ(rowColour(table(), 2), loaded) << "the mark follows the loaded item";
    EXPECT_EQ(rowColour(table(), 1), plain);
}

TEST_F(EditorTest, AThousandItemsShowAndScrollToTheEnd) {
    std::vector<RundownItem> items;
    for (int i = 0; i < 1000; ++i) {
        // Every tenth title is padded to about 9900 characters and the rest get 10, all with an
        // emoji, so long and short rows are mixed.
        RundownItem item = titled(QString("第 %1 项 🎤 ").arg(i + 1) + QString(i % 10 == 0 ? 9900 : 10, QChar(u'字')));
        // For example, i = 7 gives 679 s and a start of (23 + 7) % 24 = 6, that is 06:59; the
        // modulo keeps every duration below the maximum.
        item.durationSeconds = (i * 97) % RundownLimits::maxDurationSeconds;
        if (i % 7 == 0)
            item.plannedStart = QTime((23 + i) % 24, 59); // out of order and past midnight
        items.push_back(item);
    }
    ASSERT_TRUE(rundown.replaceAll(items, 500));
    // Row heights are fixed and columns are not sized to their contents, so nothing measures all rows.
    EXPECT_EQ(table()->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    for (int c = 0; c < RundownTableModel::fieldCount; ++c)
        EXPECT_NE(table()->horizontalHeader()->sectionResizeMode(c), QHeaderView::ResizeToContents);
    table()->scrollToBottom();
    QApplication::processEvents();
    // A point two pixels above the viewport's bottom edge must fall in the last row, index 999,
    // once the view has scrolled to the bottom.
    EXPECT_EQ(table()->rowAt(table()->viewport()->height() - 2), 999);
    EXPECT_FALSE(table()->viewport()->grab().isNull());
    select(999, 999);
    action(Command::Remove)->trigger();
    EXPECT_EQ(rundown.count(), 999);
    stack()->undo();
    // Undoing the removal must restore the whole thousand-item list exactly, not just the count.
    EXPECT_EQ(rundown.items(), items);
}

// Each command on an empty rundown must do nothing and leave it usable, so a paste afterwards
// still adds its row.
TEST_F(EditorTest, AnEmptyRundownStaysUsable) {
    ASSERT_TRUE(rundown.replaceAll({}));
    table()->setFocus();
    editor->removeSelection();
    editor->moveSelection(1);
    editor->duplicateSelection();
    editor->loadSelected();
    EXPECT_EQ(rundown.count(), 0);
    editor->pasteText("开场\n");
    EXPECT_EQ(titles().join(' '), "开场");
}

} // namespace
