#include "rundown_csv.h"
#include "rundown_fixture.h"

#include <gtest/gtest.h>

namespace {

QStringList titlesOf(const std::vector<RundownItem>& items) {
    QStringList titles;
    for (const RundownItem& item : items)
        titles << item.title;
    return titles;
}

// --- files that import

struct GoodCase {
    const char* name;
    QByteArray bytes;
    QStringList titles;
};

class GoodCsv : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodCsv, Imports) {
    const RundownTableResult result = importRundownCsv(GetParam().bytes);
    ASSERT_FALSE(result.error) << result.error->message().toStdString();
    EXPECT_EQ(titlesOf(result.items), GetParam().titles);
}

INSTANTIATE_TEST_SUITE_P(
    Rundown, GoodCsv,
    testing::Values(GoodCase{"TitleOnly", "title\nA\nB\n", {"A", "B"}},
                    GoodCase{"Bom", "\xEF\xBB\xBFtitle\r\nA\r\n", {"A"}},
                    GoodCase{"ChineseHeaderAnyOrder", "时长,标题\n5:00,开场\n", {QString::fromUtf8("开场")}},
                    GoodCase{"QuotedSeparatorsAndLineBreaks",
                             "title,note\n\"A, B\",\"line 1\nline 2\"\n\"say \"\"hi\"\"\",x\n",
                             {"A, B", "say \"hi\""}},
                    GoodCase{"SpacesAroundQuotes", "title,note\n \"A\" , x\n", {"A"}},
                    GoodCase{"BlankLinesAndRowsSkipped", "title,note\n\nA,x\n,\n  \nB,y", {"A", "B"}},
                    GoodCase{"TabSeparatedFile", "title\tspeaker\nA, with comma\tX\n", {"A, with comma"}},
                    GoodCase{"HeaderOnly", "title,speaker\n", QStringList{}},
                    GoodCase{"Emoji", "title\n🎤 开场\n", {QString::fromUtf8("🎤 开场")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RundownCsv, ReadsEveryField) {
    const RundownTableResult result = importRundownCsv("title,speaker,start,duration,mode,stage,note,endAction\n"
                                                       "开场,王,9:00,300,down,1,,none\n"
                                                       "演讲,李,,1:30:00,至结束时间,8,备注,开始下一项\n"
                                                       "茶歇,,23:50,15:00,clock,2,,load-next\n");
    ASSERT_FALSE(result.error) << result.error->message().toStdString();
    ASSERT_EQ(result.items.size(), 3u);
    EXPECT_EQ(result.items[0].plannedStart, QTime(9, 0));
    EXPECT_EQ(result.items[1].durationSeconds, 5400);
    EXPECT_EQ(result.items[1].mode, ItemCountMode::ToEnd);
    EXPECT_EQ(result.items[1].stage, 8);
    EXPECT_EQ(result.items[1].endAction, EndAction::StartNext);
    EXPECT_FALSE(result.items[1].plannedStart);
    EXPECT_EQ(result.items[2].durationSeconds, 900);
    EXPECT_EQ(result.items[2].endAction, EndAction::LoadNext);
}

// --- files refused: the line and the reason, and nothing imported

struct BadCase {
    const char* name;
    QByteArray bytes;
    int line;
    const char* reasonPart;
};

class BadCsv : public testing::TestWithParam<BadCase> {};

TEST_P(BadCsv, ReportsTheLineAndImportsNothing) {
    const RundownTableResult result = importRundownCsv(GetParam().bytes);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->line, GetParam().line) << result.error->message().toStdString();
    EXPECT_TRUE(result.error->reason.contains(QString::fromUtf8(GetParam().reasonPart)))
        << result.error->reason.toStdString();
    EXPECT_TRUE(result.items.empty());
    EXPECT_TRUE(result.error->message().startsWith(QString::fromUtf8("第 %1 行").arg(GetParam().line)));
}

QByteArray rows(int count) {
    QByteArray csv = "title\n";
    for (int i = 0; i < count; ++i)
        csv += "x\n";
    return csv;
}

INSTANTIATE_TEST_SUITE_P(
    Rundown, BadCsv,
    testing::Values(
        // "开场" and "演讲" as GBK bytes, as a spreadsheet on a Chinese system saves them.
        BadCase{"GbkBytes", "title\nA\n\xBF\xAA\xB3\xA1\n\xD1\xDD\xBD\xB2\n", 3, "UTF-8"},
        BadCase{"Empty", "", 1, "标题行"}, BadCase{"UnknownColumn", "title,colour\nA,red\n", 1, "colour"},
        BadCase{"DuplicateColumn", "title,标题\nA,B\n", 1, "两次"},
        BadCase{"NoTitleColumn", "speaker\nA\n", 1, "title"},
        BadCase{"TooManyCells", "title,speaker\nA,B\nC,D,E\n", 3, "3"},
        BadCase{"TooFewCells", "title,speaker\nA,B\nC\n", 3, "1"},
        BadCase{"UnclosedQuote", "title,note\nA,x\n\"B,y\nC,z\n", 3, "引号"},
        BadCase{"QuoteInsideText", "title\nA \"B\" C\n", 2, "引号"},
        BadCase{"TextAfterAQuote", "title\n\"A\"B\n", 2, "引号"},
        BadCase{"LineCountsInsideQuotes", "title,note\nA,\"1\n2\n3\"\nB,x\nC,x,y\n", 6, "3"},
        BadCase{"BadStage", "title,stage\nA,1\nB,0\n", 3, "阶段"},
        BadCase{"HundredHours", "title,duration\nA,100:00:00\n", 2, "100:00:00"},
        BadCase{"NegativeDuration", "title,duration\nA,-5\n", 2, "-5"},
        BadCase{"StartPastTheDay", "title,start\nA,24:30\n", 2, "24:30"},
        BadCase{"UnknownMode", "title,mode\nA,sideways\n", 2, "sideways"},
        BadCase{"UnknownEndAction", "title,endAction\nA,explode\n", 2, "explode"},
        BadCase{"TitleTooLong", "title\n" + QByteArray(10001, 'x') + "\n", 2, "标题"},
        BadCase{"TooManyRows", rows(RundownLimits::maxItems + 1), RundownLimits::maxItems + 2, "10000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RundownCsv, ExportReadsBackTheSame) {
    RundownItem tricky = plannedItem("23:55", 125, ItemCountMode::ToEnd);
    tricky.title = QString::fromUtf8("A, \"B\" 🎉");
    tricky.speaker = QString::fromUtf8("张\t三");
    tricky.note = QString::fromUtf8("两\r\n行");
    tricky.stage = 7;
    tricky.endAction = EndAction::StartNext;
    std::vector<RundownItem> items{tricky, RundownItem{}, plannedItem("", 0, ItemCountMode::Up)};
    items.push_back(plannedItem("08:00:30", 99 * 60 + 59, ItemCountMode::Clock));
    const QByteArray csv = exportRundownCsv(items);
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBFtitle,speaker,start,duration,mode,stage,note,endAction\r\n"));
    const RundownTableResult back = importRundownCsv(csv);
    ASSERT_FALSE(back.error) << back.error->message().toStdString();
    EXPECT_EQ(back.items, items);
}

TEST(RundownCsv, TenThousandRowsImport) {
    const RundownTableResult result = importRundownCsv(rows(RundownLimits::maxItems));
    ASSERT_FALSE(result.error);
    EXPECT_EQ(result.items.size(), std::size_t(RundownLimits::maxItems));
}

// --- rows pasted from a spreadsheet

struct PasteCase {
    const char* name;
    const char* text;
    QStringList titles; // empty with a line: refused
    int badLine;
};

class Paste : public testing::TestWithParam<PasteCase> {};

TEST_P(Paste, TabSeparatedRows) {
    const RundownTableResult result = pasteRundownRows(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(result.error ? result.error->line : 0, GetParam().badLine);
    EXPECT_EQ(titlesOf(result.items), GetParam().titles);
}

INSTANTIATE_TEST_SUITE_P(Rundown, Paste,
                         testing::Values(PasteCase{"TitlesOnly", "A\nB\n", {"A", "B"}, 0},
                                         PasteCase{"ColumnsInTheUsualOrder", "A\t王\t9:00\t5:00\nB\t李", {"A", "B"}, 0},
                                         PasteCase{"WithAHeader", "时长\t标题\n5:00\tA\n", {"A"}, 0},
                                         PasteCase{"CommasAreText", "A, B\t王\n", {"A, B"}, 0},
                                         PasteCase{"QuotedLineBreak", "\"A\nB\"\tX\n", {"A\nB"}, 0},
                                         PasteCase{"TooManyCells", "A\nB\t\t\t\t\t\t\t\tnine\n", {}, 2},
                                         PasteCase{"BadDurationCell", "A\t\t\t5 minutes\n", {}, 1},
                                         PasteCase{"Nothing", "", {}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RundownCsv, PastedColumnsLandInTheirFields) {
    const RundownTableResult result = pasteRundownRows(QString::fromUtf8("开场\t王\t9:00\t5:00\tup\t3\t注\tload-next"));
    ASSERT_EQ(result.items.size(), 1u);
    const RundownItem& item = result.items[0];
    EXPECT_EQ(item.speaker, QString::fromUtf8("王"));
    EXPECT_EQ(item.plannedStart, QTime(9, 0));
    EXPECT_EQ(item.durationSeconds, 300);
    EXPECT_EQ(item.mode, ItemCountMode::Up);
    EXPECT_EQ(item.stage, 3);
    EXPECT_EQ(item.note, QString::fromUtf8("注"));
    EXPECT_EQ(item.endAction, EndAction::LoadNext);
}

} // namespace
