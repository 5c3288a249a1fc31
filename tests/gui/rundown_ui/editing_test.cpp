// Inline editing through the table's delegates: each field's editor, what the model refuses, undo.
#include "editor_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// One row of the field table: the name becomes the test's suffix, and the field picks the column,
// so `typed` must fit that column's editor (a list entry, a number or free text).
struct EditCase {
    const char* name;
    RundownTableModel::Field field;
    const char* typed; // chosen in a list, set in a spin box or typed in a line edit
    const char* shown; // the cell afterwards; for a refusal the old text
    // When set, row 0 must stay equal to its snapshot, nothing may reach the undo stack, and
    // exactly one problem must be reported.
    bool refused;
};

class DelegateEditTest : public EditorTest, public ::testing::WithParamInterface<EditCase> {
protected:
    // Opens the cell's editor as the view does, puts the value in and closes it with a commit.
    void editCell(int row, Field field, const QString& value) {
        // The column is the Field value cast to int, so the enum's order has to match the model's
        // columns.
        const QModelIndex index = table()->model()->index(row, int(field));
        table()->setCurrentIndex(index);
        // The view opens the delegate's editor here, and indexWidget then returns that open
        // editor; a null result means no editor opened for the cell.
        table()->edit(index);
        QWidget* editor = table()->indexWidget(index);
        ASSERT_NE(editor, nullptr);
        // The editor's type decides how the value goes in: a combo box is matched by its display
        // text, a spin box takes the integer, anything else must be a line edit.
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // An ASSERT in a void helper only leaves editCell, so the calling test goes on and
            // reports its own failures too.
            ASSERT_GE(combo->findText(value), 0) << value.toStdString();
            combo->setCurrentIndex(combo->findText(value));
        } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
            spin->setValue(value.toInt());
        } else {
            auto* line = qobject_cast<QLineEdit*>(editor);
            ASSERT_NE(line, nullptr);
            line->setText(value);
        }
        // Return makes the delegate commit, and processEvents lets that commit run before the
        // caller reads the cell or the stack.
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
};

TEST_P(DelegateEditTest, CommitsAsOneUndoableEditOrSaysWhy) {
    const EditCase& c = GetParam();
    // Row 0 starts as 开场, 300 s and 09:00, which is why refused Start cases expect "09:00" and
    // refused Duration cases expect "0:05:00".
    RundownItem item = titled("开场", 300);
    item.plannedStart = QTime(9, 0);
    // A second row is there so that a commit touching more than the edited row is caught.
    ASSERT_TRUE(rundown.replaceAll({item, titled("茶歇")}));
    // The snapshot is compared after a refusal and again after undo, so both must restore the item
    // exactly, not only the edited field.
    const RundownItem before = rundown.item(0);

    editCell(0, c.field, QString::fromUtf8(c.typed));

    EXPECT_EQ(cell(0, c.field), QString::fromUtf8(c.shown));
    EXPECT_EQ(rundown.item(1), titled("茶歇")) << "only the edited row changes";
    if (c.refused) {
        EXPECT_EQ(rundown.item(0), before);
        EXPECT_EQ(stack()->count(), 0);
        ASSERT_EQ(problems.size(), 1);
        // The message must begin with the 1-based item number; row 0 is reported as item 1.
        EXPECT_TRUE(lastProblem().startsWith("第 1 项没有修改")) << lastProblem().toStdString();
    } else {
        EXPECT_TRUE(problems.isEmpty()) << lastProblem().toStdString();
        // A commit is exactly one command, and undo then redo must bring back the same displayed
        // text.
        ASSERT_EQ(stack()->count(), 1);
        stack()->undo();
        EXPECT_EQ(rundown.item(0), before);
        stack()->redo();
        EXPECT_EQ(cell(0, c.field), QString::fromUtf8(c.shown));
    }
}

using F = RundownTableModel::Field;
// Worked cases: "9:30" is shown padded as "09:30", "7:05" is read as 7 min 5 s and shown as
// "0:07:05", and "0" becomes "0:00:00"; 99:59:59 is the longest duration accepted, while 100:00:00
// and "-5" are refused and the cell keeps 300 s, shown as "0:05:00".
const EditCase editCases[] = {
    {"TitleWithEmoji", F::Title, "开场致辞 🎤", "开场致辞 🎤", false},
    {"Speaker", F::Speaker, "王老师", "王老师", false},
    {"Note", F::Note, "麦克风 2 号", "麦克风 2 号", false},
    {"StartTyped", F::Start, "9:30", "09:30", false},
    {"StartCleared", F::Start, "", "", false},
    {"StartPastMidnight", F::Start, "00:15", "00:15", false},
    {"StartOutOfRange", F::Start, "25:00", "09:00", true},
    {"StartNotATime", F::Start, "九点", "09:00", true},
    {"DurationHms", F::Duration, "1:30:00", "1:30:00", false},
    {"DurationMinutesSeconds", F::Duration, "7:05", "0:07:05", false},
    {"DurationZero", F::Duration, "0", "0:00:00", false},
    {"DurationLongest", F::Duration, "99:59:59", "99:59:59", false},
    {"DurationHundredHours", F::Duration, "100:00:00", "0:05:00", true},
    {"DurationNegative", F::Duration, "-5", "0:05:00", true},
    {"ModeCountUp", F::Mode, "正计时", "正计时", false},
    {"ModeToEnd", F::Mode, "至结束时间", "至结束时间", false},
    {"ModeClock", F::Mode, "时钟", "时钟", false},
    {"StageEight", F::Stage, "8", "8", false},
    {"EndActionStartNext", F::EndAction, "开始下一项", "开始下一项", false},
    {"EndActionLoadNext", F::EndAction, "载入下一项", "载入下一项", false},
};
// gtest needs each generated name to be unique and made only of letters, digits and underscores,
// so every case name must keep that form.
INSTANTIATE_TEST_SUITE_P(Fields, DelegateEditTest, ::testing::ValuesIn(editCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The stage editor must be a spin box limited to 1 through 8, and for an item made by fill it
// opens at 1.
TEST_F(EditorTest, TheStageEditorStaysWithinTheEightStages) {
    fill({"开场"});
    const QModelIndex index = table()->model()->index(0, int(Field::Stage));
    table()->edit(index);
    auto* spin = qobject_cast<QSpinBox*>(table()->indexWidget(index));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->minimum(), 1);
    EXPECT_EQ(spin->maximum(), 8);
    EXPECT_EQ(spin->value(), 1);
}

TEST_F(EditorTest, ATitleOverTheLimitIsRefusedWithTheReason) {
    fill({"开场"});
    // The title is one character over the limit, and the refusal message is expected to include
    // the number 10000.
    const QString tooLong(RundownLimits::maxTextLength + 1, QChar(u'字'));
    const QModelIndex index = table()->model()->index(0, int(Field::Title));
    table()->edit(index);
    auto* line = qobject_cast<QLineEdit*>(table()->indexWidget(index));
    ASSERT_NE(line, nullptr);
    line->setText(tooLong);
    // If the line edit had a maxLength below the limit it would clip the text here, and the
    // model's own refusal would never be tested.
    ASSERT_EQ(line->text().size(), tooLong.size()) << "the editor itself must not cut the text short";
    QTest::keyClick(line, Qt::Key_Return);
    QApplication::processEvents(); // the delegate commits from the event loop
    // A refused title leaves the rundown exactly as it was.
    EXPECT_EQ(titles(), QStringList{"开场"});
    EXPECT_TRUE(lastProblem().contains("10000")) << lastProblem().toStdString();

    // Exactly at the limit, in emoji (two UTF-16 units each), is accepted.
    const QString emoji = QString("😀").repeated(RundownLimits::maxTextLength);
    // The earlier editor closed on commit, so the cell is opened again and its new widget fetched.
    table()->edit(index);
    line = qobject_cast<QLineEdit*>(table()->indexWidget(index));
    ASSERT_NE(line, nullptr);
    line->setText(emoji);
    QTest::keyClick(line, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(rundown.item(0).title == emoji) << "a title of emoji up to the limit";
}

} // namespace
