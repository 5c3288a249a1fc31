/*
 * Table tests cover small text and path helpers: font-style flags to and from bracketed name
 * lists, joining a file name onto a folder, taking the right end of a string, trimming and
 * padding, finding the executable's folder and choosing among search folders. Most fixtures pass
 * one row's fields into a single call and compare the result. FontStyleText rows are checked in
 * both directions, while LooseFontStyleText rows are only parsed. The GetAppDir and
 * ResolveInFolders tests work against the real file system through /proc/self/exe and temporary
 * folders.
 */
#include "file_lookup.h"
#include "text_helpers.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace {

struct StyleCase {
    int style;
    const char* text;
};

void PrintTo(const StyleCase& c, std::ostream* os) {
    *os << c.style << " <-> " << c.text;
}

// Pairs that hold in both directions.
class FontStyleText : public ::testing::TestWithParam<StyleCase> {};

// Names are written in the fixed order fsBold, fsItalic, fsUnderline, fsStrikeOut, comma-separated
// inside brackets, and no flags gives "[]".
TEST_P(FontStyleText, WritesTheNamesInFixedOrder) {
    EXPECT_EQ(FontStyleToText(GetParam().style), GetParam().text);
}

TEST_P(FontStyleText, ReadsBackTheSameStyle) {
    EXPECT_EQ(TextToFontStyle(GetParam().text), GetParam().style);
}

INSTANTIATE_TEST_SUITE_P(AllCombinations, FontStyleText,
                         ::testing::Values(StyleCase{0, "[]"}, StyleCase{fsBold, "[fsBold]"},
                                           StyleCase{fsBold | fsUnderline, "[fsBold,fsUnderline]"},
                                           StyleCase{fsItalic | fsStrikeOut, "[fsItalic,fsStrikeOut]"},
                                           StyleCase{fsStrikeOut, "[fsStrikeOut]"},
                                           StyleCase{fsBold | fsItalic | fsUnderline | fsStrikeOut,
                                                     "[fsBold,fsItalic,fsUnderline,fsStrikeOut]"}));

// Only the four flag bits are looked at, so the extra bits 16 and 256 add nothing to the text.
TEST(FontStyleToText, IgnoresBitsBeyondTheFourFlags) {
    EXPECT_EQ(FontStyleToText(fsItalic | 16 | 256), "[fsItalic]");
}

// Texts that are not written by the program but must still be read.
class LooseFontStyleText : public ::testing::TestWithParam<StyleCase> {};

TEST_P(LooseFontStyleText, FindsEachNameAnywhere) {
    EXPECT_EQ(TextToFontStyle(GetParam().text), GetParam().style);
}

// Parsing looks for each exact, case-sensitive name anywhere in the text. So "fsbold" and
// "[FSITALIC]" find nothing, names need no brackets or commas, their order does not matter, and a
// repeated name sets its bit only once.
INSTANTIATE_TEST_SUITE_P(Loose, LooseFontStyleText,
                         ::testing::Values(StyleCase{0, ""}, StyleCase{0, "fsbold"}, StyleCase{0, "[FSITALIC]"},
                                           StyleCase{0, "bold, italic"}, StyleCase{fsBold | fsItalic, "fsBoldfsItalic"},
                                           StyleCase{fsUnderline | fsBold, "[fsUnderline,fsBold]"},
                                           StyleCase{fsStrikeOut, "xx fsStrikeOut yy"},
                                           StyleCase{fsBold, "[fsBold,fsBold]"}));

struct ResolveCase {
    const char* name;
    const char* dir;
    const char* expected;
};

void PrintTo(const ResolveCase& c, std::ostream* os) {
    *os << '"' << c.name << "\" in \"" << c.dir << "\" -> \"" << c.expected << '"';
}

class ResolvePathCases : public ::testing::TestWithParam<ResolveCase> {};

// A name beginning with '/' is returned unchanged, and so is a relative name that contains a '/'.
// Only a bare name is joined, with one '/' added when the folder lacks a trailing one, so "bg.jpg"
// with "/opt/horavox" gives "/opt/horavox/bg.jpg". An empty name yields the folder.
TEST_P(ResolvePathCases, JoinsWithExactlyOneSlash) {
    EXPECT_EQ(ResolvePath(GetParam().name, GetParam().dir), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ResolvePathCases,
                         ::testing::Values(ResolveCase{"bg.jpg", "/opt/horavox/", "/opt/horavox/bg.jpg"},
                                           ResolveCase{"bg.jpg", "/opt/horavox", "/opt/horavox/bg.jpg"},
                                           ResolveCase{"/home/u/pics/bg.jpg", "/opt/horavox/", "/home/u/pics/bg.jpg"},
                                           ResolveCase{"pics/bg.jpg", "/opt/horavox/", "pics/bg.jpg"},
                                           ResolveCase{"", "/opt/horavox/", "/opt/horavox/"},
                                           ResolveCase{"声音.wav", "/opt/计时器/", "/opt/计时器/声音.wav"},
                                           // A Windows path holds no "/" and is taken as a bare name.
                                           ResolveCase{"D:\\pics\\bg.jpg", "/opt/horavox/",
                                                       "/opt/horavox/D:\\pics\\bg.jpg"}));

struct RightCase {
    const char* text;
    int n;
    const char* expected;
};

void PrintTo(const RightCase& c, std::ostream* os) {
    *os << "RightStr(\"" << c.text << "\", " << c.n << ") = \"" << c.expected << '"';
}

class RightStrCases : public ::testing::TestWithParam<RightCase> {};

// Counts characters, not bytes, so the multi-byte row keeps its last two characters. An n past the
// length gives the whole text, and an n of zero or below gives an empty one.
TEST_P(RightStrCases, TakesTheLastCharacters) {
    EXPECT_EQ(RightStr(GetParam().text, GetParam().n), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, RightStrCases,
                         ::testing::Values(RightCase{"abc", 5, "abc"}, RightCase{"abc", 3, "abc"},
                                           RightCase{"abc", 1, "c"}, RightCase{"abc", 2, "bc"}, RightCase{"abc", 0, ""},
                                           RightCase{"abc", -2, ""}, RightCase{"", 1, ""},
                                           RightCase{"超时：", 2, "时："}));

struct PadCase {
    const char* text;
    const char* fill;
    int n;
    bool right;
    const char* expected;
};

void PrintTo(const PadCase& c, std::ostream* os) {
    *os << "PadText(\"" << c.text << "\", \"" << c.fill << "\", " << c.n << ", " << (c.right ? "right" : "left")
        << ") = \"" << c.expected << '"';
}

class PadTextCases : public ::testing::TestWithParam<PadCase> {};

// Whitespace, tabs included, is trimmed first, and the fill is then added once per missing
// character. For example, "7" with fill "ab" to width 3 is short by 2, gets "abab" and gives
// "abab7". Text already at or past the width, an empty fill and a width below one all leave the
// trimmed text unchanged.
TEST_P(PadTextCases, TrimsAndPads) {
    const PadCase& c = GetParam();
    EXPECT_EQ(PadText(c.text, c.fill, c.n, c.right), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, PadTextCases,
                         ::testing::Values(PadCase{" 7 ", "0", 2, false, "07"}, PadCase{"123", "0", 2, false, "123"},
                                           PadCase{"7", "0", 0, false, "7"}, PadCase{"7", "0", 2, true, "70"},
                                           PadCase{"7", " ", 3, false, "  7"}, PadCase{"7", "", 3, false, "7"},
                                           PadCase{"7", "ab", 3, false, "abab7"}, PadCase{"7", "ab", 3, true, "7abab"},
                                           PadCase{"", "0", 2, false, "00"}, PadCase{"\t 5\t", "0", 2, false, "05"},
                                           PadCase{"12", "0", 2, false, "12"}, PadCase{"7", "0", -3, false, "7"}));

// Compares canonical paths, which resolve symbolic links, so the folder plus the executable's file
// name must name the same file that /proc/self/exe points to.
TEST(GetAppDir, IsTheDirectoryOfTheExecutableWithTrailingSlash) {
    const QString dir = GetAppDir();
    ASSERT_TRUE(dir.endsWith(u'/')) << dir.toStdString();
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    EXPECT_EQ(QFileInfo(dir + QFileInfo(exe).fileName()).canonicalFilePath(), exe);
}

// The result must be the same with and without a QCoreApplication, so GetAppDir can be called
// before the application object exists; argc and argv stay on the stack for as long as app does.
TEST(GetAppDir, AgreesWithTheApplicationObject) {
    const QString withoutApp = GetAppDir();
    int argc = 1;
    char name[] = "test_text_helpers";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const QString withApp = GetAppDir();
    EXPECT_TRUE(withApp.endsWith(u'/'));
    EXPECT_EQ(QFileInfo(withApp).canonicalFilePath(), QFileInfo(withoutApp).canonicalFilePath());
}

} // namespace

namespace {

// Sound and picture names: the settings folder first, then the program's folder.
TEST(ResolveInFolders, TakesTheFirstFolderThatHoldsTheName) {
    // Both folders are removed with their contents when the QTemporaryDir objects go out of scope
    // at the end of the test.
    QTemporaryDir settings, program;
    ASSERT_TRUE(settings.isValid() && program.isValid());
    const QString s = settings.path() + "/", p = program.path() + "/";
    // Creates an empty file by opening it for writing, and the QFile closes it when it goes out of
    // scope.
    auto touch = [](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch(p + "both.wav");
    touch(s + "both.wav");
    touch(p + "program.wav");
    // both.wav exists in both folders, so the folder earlier in the list wins.
    EXPECT_EQ(ResolveInFolders("both.wav", {s, p}), s + "both.wav");
    EXPECT_EQ(ResolveInFolders("program.wav", {s, p}), p + "program.wav");
    // A name found in no folder still resolves into the first folder, while an absolute path skips
    // the search entirely.
    EXPECT_EQ(ResolveInFolders("nowhere.wav", {s, p}), s + "nowhere.wav");
    EXPECT_EQ(ResolveInFolders("/abs/x.wav", {s, p}), "/abs/x.wav");
    EXPECT_EQ(ResolveInFolders("", {s, p}), s); // still the folder, never a file
}

} // namespace
