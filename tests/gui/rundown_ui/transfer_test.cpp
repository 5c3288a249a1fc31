// Rows pasted from a spreadsheet and CSV files: all or nothing, a bad row named by its line.
#include "editor_fixture.h"

#include "rundown_csv.h"

#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>

namespace {

// In a case, an empty problem together with after equal to "A B" means the text held nothing to
// paste; an empty problem with other titles means the paste went in.
struct PasteCase {
    const char* name;
    const char* text;
    const char* after;   // titles afterwards ("A B" when refused)
    const char* problem; // the start of the message; "" when pasted
};

class PasteTest : public EditorTest, public ::testing::WithParamInterface<PasteCase> {};

// Row 0 is selected, so pasted rows go between A and B.
TEST_P(PasteTest, InsertsAfterTheSelectionOrChangesNothing) {
    const PasteCase& c = GetParam();
    fill({"A", "B"});
    select(0, 0);
    QApplication::clipboard()->setText(QString::fromUtf8(c.text));
    action(Command::Paste)->trigger();
    const QString after = QString::fromUtf8(c.after);
    EXPECT_EQ(titles().join(' '), after);
    const QString problem = QString::fromUtf8(c.problem);
    // Three outcomes are checked: nothing pasted with no step and no message, one undoable step,
    // or a refusal that names the problem and adds no step.
    if (problem.isEmpty() && after == "A B") {
        EXPECT_TRUE(problems.isEmpty()) << lastProblem().toStdString();
        EXPECT_EQ(stack()->count(), 0) << "nothing to paste";
    } else if (problem.isEmpty()) {
        EXPECT_TRUE(problems.isEmpty()) << lastProblem().toStdString();
        ASSERT_EQ(stack()->count(), 1) << "a paste is one step";
        stack()->undo();
        EXPECT_EQ(titles().join(' '), "A B");
    } else {
        EXPECT_TRUE(lastProblem().startsWith(problem)) << lastProblem().toStdString();
        EXPECT_EQ(stack()->count(), 0);
    }
}

// Cells are separated by tabs and lines by LF or CRLF; a header row (时长, 标题) lets columns come in
// any order; the line numbers in messages count from 1, and nine cells on a line are too many.
const PasteCase pasteCases[] = {
    {"RowsWithoutHeader", "开场\t王老师\t09:00\t5:00\n茶歇\t\t\t15:00\n", "A 开场 茶歇 B", ""},
    {"RowsWithHeader", "时长\t标题\n10:00\t问答\n", "A 问答 B", ""},
    {"CrLfAndEmoji", "🎤 演讲\r\n", "A 🎤 演讲 B", ""},
    {"BadDurationOnSecondLine", "开场\t\t\t5:00\n茶歇\t\t\t一刻钟\n", "A B", "粘贴失败，议程未改变。第 2 行"},
    {"BadStageOnThirdLine", "a\nb\nc\t\t\t\t\t9\n", "A B", "粘贴失败，议程未改变。第 3 行"},
    {"TooManyCells", "a\tb\tc\td\te\tf\tg\th\ti\n", "A B", "粘贴失败，议程未改变。第 1 行"},
    {"OnlyBlankText", " \n\n", "A B", ""},
};
INSTANTIATE_TEST_SUITE_P(Clipboard, PasteTest, ::testing::ValuesIn(pasteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, PastedFieldsKeepTheirValues) {
    // Cells in order: title, speaker, start, duration, mode, stage, note, end action; "1:40:00"
    // becomes 6000 s.
    editor->pasteText("开场\t王老师\t23:50\t1:40:00\t至结束时间\t3\t备注\t开始下一项\n");
    ASSERT_EQ(rundown.count(), 1);
    const RundownItem& item = rundown.item(0);
    EXPECT_EQ(item.speaker, "王老师");
    EXPECT_EQ(item.plannedStart, QTime(23, 50));
    EXPECT_EQ(item.durationSeconds, 6000);
    EXPECT_EQ(item.mode, ItemCountMode::ToEnd);
    EXPECT_EQ(item.stage, 3);
    EXPECT_EQ(item.endAction, EndAction::StartNext);
}

class CsvFileTest : public EditorTest {
protected:
    // Each call writes a new file (in1.csv, in2.csv, ...) in the temporary directory; EXPECT is
    // used because ASSERT cannot appear in a function that returns a value.
    QString write(const QByteArray& bytes) {
        const QString path = dir.filePath(QString("in%1.csv").arg(++files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir dir;
    int files = 0;
};

struct BadCsvCase {
    const char* name;
    QByteArray bytes;
    const char* problem;
};

class BadCsvTest : public CsvFileTest, public ::testing::WithParamInterface<BadCsvCase> {};

// A failed import must also keep the current item, add no undo step, and show a message box with
// the same text as the reported problem.
TEST_P(BadCsvTest, LeavesTheRundownAsItWasAndNamesTheLine) {
    const BadCsvCase& c = GetParam();
    fill({"A", "B"});
    ASSERT_TRUE(rundown.setCurrent(1));
    EXPECT_FALSE(editor->importCsvFile(write(c.bytes)));
    EXPECT_EQ(titles().join(' '), "A B");
    EXPECT_EQ(rundown.current(), 1);
    EXPECT_EQ(stack()->count(), 0);
    EXPECT_TRUE(lastProblem().startsWith(QString::fromUtf8(c.problem))) << lastProblem().toStdString();
    auto* box = editor->findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), lastProblem());
}

const BadCsvCase badCsvCases[] = {
    {"BadDurationOnLineThree", "title,duration\n开场,5:00\n茶歇,很久\n", "导入失败，议程未改变。第 3 行"},
    {"WrongColumnCount", "title,duration\n开场,5:00,多余\n", "导入失败，议程未改变。第 2 行"},
    {"UnclosedQuote", "title,note\n开场,\"没有结束\n", "导入失败，议程未改变。第 2 行"},
    {"GbkBytes", QByteArray("title\n") + QByteArray("\xBF\xAA\xB3\xA1\n"), "导入失败，议程未改变。第 2 行"},
    {"NoTitleColumn", "speaker\n王老师\n", "导入失败，议程未改变。第 1 行"},
    {"EmptyFile", "", "导入失败，议程未改变。"},
};
INSTANTIATE_TEST_SUITE_P(Import, BadCsvTest, ::testing::ValuesIn(badCsvCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CsvFileTest, ImportReplacesAsOneStepAndExportReadsBackTheSame) {
    fill({"A", "B"});
    // The input starts with a UTF-8 byte order mark, and its second row has a quoted title
    // containing a comma and an emoji.
    ASSERT_TRUE(editor->importCsvFile(write("\xEF\xBB\xBFtitle,start,duration,mode\n开场,23:30,30:00,up\n"
                                            "\"夜场, 🎤\",00:15,100,to-end\n")));
    EXPECT_EQ(titles().join('|'), "开场|夜场, 🎤");
    EXPECT_EQ(rundown.item(1).plannedStart, QTime(0, 15));
    stack()->undo();
    EXPECT_EQ(titles().join(' '), "A B");
    stack()->redo();

    const QString out = dir.filePath("out.csv");
    ASSERT_TRUE(editor->exportCsvFile(out));
    const std::vector<RundownItem> before = rundown.items();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Reading the exported file back with importRundownCsv must give the same items, so export and
    // import round-trip.
    EXPECT_EQ(importRundownCsv(file.readAll()).items, before);
    // Export to a folder that does not exist fails and reports a message beginning with "导出失败".
    EXPECT_FALSE(editor->exportCsvFile(dir.filePath("no/such/folder/out.csv")));
    EXPECT_TRUE(lastProblem().startsWith("导出失败")) << lastProblem().toStdString();
}

// While item 2 (B) runs, an import is refused unless the new list contains B again; when it does,
// current moves to B's new index.
TEST_F(CsvFileTest, ImportKeepsTheRunningItemOrIsRefused) {
    fill({"A", "B"});
    ASSERT_EQ(runner.load(1), LoadRefusal::None);
    ASSERT_TRUE(engine.start());
    EXPECT_FALSE(editor->importCsvFile(write("title\nX\nY\n")));
    EXPECT_EQ(titles().join(' '), "A B");
    EXPECT_TRUE(lastProblem().contains("正在计时的第 2 项不在新的议程中")) << lastProblem().toStdString();

    EXPECT_TRUE(editor->importCsvFile(write("title\nX\nB\nY\n")));
    EXPECT_EQ(titles().join(' '), "X B Y");
    EXPECT_EQ(rundown.current(), 1) << "the running item keeps running as the new list's";
}

// A file that cannot be read is refused before any parsing and leaves the rundown as it was.
TEST_F(CsvFileTest, AMissingFileIsReported) {
    fill({"A"});
    EXPECT_FALSE(editor->importCsvFile(dir.filePath("missing.csv")));
    EXPECT_EQ(titles().join(' '), "A");
    EXPECT_TRUE(lastProblem().startsWith("导入失败，议程未改变。无法读取")) << lastProblem().toStdString();
}

} // namespace
