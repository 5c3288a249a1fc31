// What readers see for each way a value can be stored.
#include "ini_test_support.h"

#include <string>

namespace {

// No row stores this text, so an expected result equal to it shows the reader fell back to the
// default rather than finding an empty or other value.
const char* const kDefault = "DEFAULT";

// One row of the string table: the raw bytes put into js.ini, the section and key asked for, and
// what readString must return with kDefault as its default.
struct ReadCase {
    const char* label;
    QByteArray file;
    const char* section;
    const char* key;
    QString expected;
};

// Lets gtest name a failing row by its label and file bytes, with line ends and high bytes shown
// as escapes instead of raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.label << ": " << visibleBytes(c.file);
}

class ReadString : public IniFixture, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadString, GivesTheStoredTextOrTheDefault) {
    const ReadCase& c = GetParam();
    putFile(c.file);
    IniFile ini(path());
    EXPECT_EQ(ini.readString(c.section, c.key, kDefault), c.expected);
}

// Builds the long values for the cut rows. A value is kept up to 2047 bytes, and a multibyte
// character that would cross that limit is dropped whole: 2046 a's followed by the two bytes B3 AC
// make 2048 bytes, so the second byte falls past the limit and only the 2046 a's remain.
QByteArray repeated(char c, int n) {
    return QByteArray(n, c);
}

// Rows expecting kDefault show where a key is not found: in another section, before any section
// line, or behind a leading ';'. The quote rows show that one matching pair of outer quotes is
// removed after blanks are trimmed, while mismatched quotes stay in the value.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadString,
    ::testing::Values(
        ReadCase{"plain", "[Title1]\r\nCaption=abc\r\n", "Title1", "Caption", "abc"},
        ReadCase{"section case", "[TimeLabel]\r\nFontName=x\r\n", "TIMELABEL", "FontName", "x"},
        ReadCase{"key case", "[SYSTEM]\r\nleft_user=12\r\n", "SYSTEM", "Left_user", "12"},
        ReadCase{"blanks around", "[Title1]\r\n  Caption  =  \t two words \t \r\n", "Title1", "Caption", "two words"},
        ReadCase{"double quotes", "[Title1]\r\nCaption=\"  in quotes \"\r\n", "Title1", "Caption", "  in quotes "},
        ReadCase{"single quotes", "[Title1]\r\nCaption='x'\r\n", "Title1", "Caption", "x"},
        ReadCase{"quotes inside blanks", "[Title1]\r\nCaption=  \"x\"  \r\n", "Title1", "Caption", "x"},
        ReadCase{"one pair only", "[Title1]\r\nCaption=\"\"x\"\"\r\n", "Title1", "Caption", "\"x\""},
        ReadCase{"unmatched quotes", "[Title1]\r\nCaption=\"x'\r\n", "Title1", "Caption", "\"x'"},
        ReadCase{"lone quote", "[Title1]\r\nCaption=\"\r\n", "Title1", "Caption", "\""},
        ReadCase{"empty quotes", "[Title1]\r\nCaption=\"\"\r\n", "Title1", "Caption", ""},
        ReadCase{"empty value", "[Title1]\r\nCaption=\r\n", "Title1", "Caption", ""},
        ReadCase{"blank value", "[Title1]\r\nCaption=   \r\n", "Title1", "Caption", ""},
        ReadCase{"missing key", "[Title1]\r\nCenter=1\r\n", "Title1", "Caption", kDefault},
        ReadCase{"missing section", "[Title2]\r\nCaption=x\r\n", "Title1", "Caption", kDefault},
        ReadCase{"key of the next section", "[Title1]\r\n[Title2]\r\nCaption=x\r\n", "Title1", "Caption", kDefault},
        ReadCase{"key before any section", "Caption=x\r\n[Title1]\r\n", "Title1", "Caption", kDefault},
        ReadCase{"equals in value", "[BK]\r\nBKF0=a=b\r\n", "BK", "BKF0", "a=b"},
        ReadCase{"commented key", "[Title1]\r\n;Caption=x\r\n", "Title1", "Caption", kDefault},
        ReadCase{"GBK text", "[NoteLabel]\r\nText_Stop2=\xB3\xAC\xA1\xA1\xCA\xB1\xA3\xBA\r\n", "NOTELABEL",
                 "Text_Stop2", QString::fromUtf8("超　时：")},
        ReadCase{"LF line ends", "[Title1]\nCaption=lf\nCenter=0\n", "Title1", "Caption", "lf"},
        ReadCase{"no final newline", "[Title1]\r\nCaption=end", "Title1", "Caption", "end"},
        ReadCase{"UTF-8 byte-order mark", "\xEF\xBB\xBF[Title1]\r\nCaption=bom\r\n", "Title1", "Caption", "bom"},
        ReadCase{"repeated key, first wins", "[Title1]\r\nCaption=first\r\ncaption=second\r\n", "Title1", "Caption",
                 "first"},
        ReadCase{"repeated section, first wins", "[Title1]\r\nCaption=first\r\n[TITLE1]\r\nCaption=second\r\n",
                 "Title1", "Caption", "first"},
        ReadCase{"repeated section adds keys", "[Title1]\r\nCenter=1\r\n[x]\r\n[title1]\r\nCaption=later\r\n", "Title1",
                 "Caption", "later"},
        ReadCase{"GBK section name ending in 0x5D", "[\xDA\x5D]\r\nK=x\r\n", "赸", "K", "x"},
        ReadCase{"GBK section name with 0x5D inside", "[a\xDA\x5D\xB3\xAC]\r\nK=x\r\n", "a赸超", "K", "x"},
        ReadCase{"four-byte character in section name", "[\x94\x39\xFC\x36]\r\nK=x\r\n", "😀", "K", "x"},
        ReadCase{"text after the closing bracket", "[\xDA\x5D]junk\r\nK=x\r\n", "赸", "K", "x"},
        ReadCase{"blanks in section line", "[ Title1 ]\r\nCaption=x\r\n", "Title1", "Caption", "x"},
        ReadCase{"cut at 2047 bytes", "[T]\r\nK=" + repeated('a', 3000) + "\r\n", "T", "K",
                 QString(repeated('a', 2047))},
        ReadCase{"2047 bytes kept whole", "[T]\r\nK=" + repeated('a', 2047) + "\r\n", "T", "K",
                 QString(repeated('a', 2047))},
        ReadCase{"quotes go before the cut", "[T]\r\nK=\"" + repeated('a', 2047) + "\"\r\n", "T", "K",
                 QString(repeated('a', 2047))},
        ReadCase{"cut keeps a whole two-byte character", "[T]\r\nK=" + repeated('a', 2045) + "\xB3\xAC" + "b\r\n", "T",
                 "K", QString(repeated('a', 2045)) + QString::fromUtf8("超")},
        ReadCase{"cut drops a split two-byte character", "[T]\r\nK=" + repeated('a', 2046) + "\xB3\xAC\r\n", "T", "K",
                 QString(repeated('a', 2046))},
        ReadCase{"cut drops a split four-byte character", "[T]\r\nK=" + repeated('a', 2044) + "\x94\x39\xFC\x36\r\n",
                 "T", "K", QString(repeated('a', 2044))},
        ReadCase{"cut keeps a whole four-byte character", "[T]\r\nK=" + repeated('a', 2043) + "\x94\x39\xFC\x36\r\n",
                 "T", "K", QString(repeated('a', 2043)) + QString::fromUtf8("😀")},
        ReadCase{"line of 10000 characters", "[T]\r\nK=" + repeated('z', 10000) + "\r\nJ=after\r\n", "T", "J",
                 "after"}));

// The pairs of spellings the program uses for one section or key.
struct Spelling {
    // Used only when the pair differs in the key; for a section pair the key is fixed as Key1.
    const char* section;
    const char* written;
    const char* read;
    bool sectionPair; // the pair differs in the section, not in the key
};

void PrintTo(const Spelling& s, std::ostream* os) {
    *os << s.written << " / " << s.read;
}

class PairedSpellings : public IniFixture, public ::testing::WithParamInterface<Spelling> {};

// Writes with one spelling and reads with the other, first from the same object and then from a
// fresh IniFile that must parse the file. It then writes again using the second spelling.
TEST_P(PairedSpellings, ReachOneKey) {
    const Spelling& s = GetParam();
    IniFile ini(path());
    const QString writtenSection = s.sectionPair ? s.written : s.section;
    const QString readSection = s.sectionPair ? s.read : s.section;
    const QString writtenKey = s.sectionPair ? "Key1" : s.written;
    const QString readKey = s.sectionPair ? "Key1" : s.read;

    ini.writeInteger(writtenSection, writtenKey, 30);
    EXPECT_EQ(ini.readInteger(readSection, readKey, -1), 30);
    // A new IniFile starts from the disk, so this shows the case-blind match holds after parsing
    // and not only in memory.
    EXPECT_EQ(IniFile(path()).readInteger(readSection, readKey, -1), 30);

    // Writing with the other spelling replaces the line instead of adding one.
    ini.writeInteger(readSection, readKey, 31);
    EXPECT_EQ(ini.readInteger(writtenSection, writtenKey, -1), 31);
    // The file must hold one section line and one key line, both in the first spelling: the second
    // write changed the value in place and kept the stored spelling.
    const QByteArray expected = "[" + writtenSection.toLatin1() + "]\r\n" + writtenKey.toLatin1() + "=31\r\n";
    // Comparing visibleBytes output makes any mismatch show its line ends.
    EXPECT_EQ(visibleBytes(fileBytes()), visibleBytes(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PairedSpellings,
    ::testing::Values(Spelling{"", "TIMELABEL", "TimeLabel", true}, Spelling{"", "TimeLabel", "TIMELABEL", true},
                      Spelling{"", "NOTELABEL", "NoteLabel", true}, Spelling{"", "TIME", "Time", true},
                      Spelling{"", "Sound", "SOUND", true}, Spelling{"", "FLASH", "Flash", true},
                      Spelling{"TIME", "Time_s_ST1", "Time_S_ST1", false},
                      Spelling{"SYSTEM", "GroupTop0", "Grouptop0", false},
                      Spelling{"SYSTEM", "left_user", "Left_user", false}, Spelling{"SYSTEM", "left", "Left", false}));

// Two blocks whose section names differ only in case act as one section, so a key from either
// block reads under either spelling.
TEST_F(IniFixture, TwoSpellingsOfASectionAreOneSection) {
    putFile("[TimeLabel]\r\nMaoHao=0\r\n[TIMELABEL]\r\nCenter=0\r\n");
    IniFile ini(path());
    EXPECT_FALSE(ini.readBool("TimeLabel", "Center", true));
    EXPECT_FALSE(ini.readBool("TIMELABEL", "MaoHao", true));
}

// stored is the raw text after BKC0=, and def is the default passed to readInteger.
struct IntCase {
    const char* stored;
    int def;
    int expected;
};

void PrintTo(const IntCase& c, std::ostream* os) {
    *os << '"' << c.stored << "\" default " << c.def << " -> " << c.expected;
}

class ReadInteger : public IniFixture, public ::testing::WithParamInterface<IntCase> {};

TEST_P(ReadInteger, ParsesOrGivesTheDefault) {
    putFile(QByteArray("[BK]\r\nBKC0=") + GetParam().stored + "\r\n");
    EXPECT_EQ(IniFile(path()).readInteger("BK", "BKC0", GetParam().def), GetParam().expected);
}

// Hex values that fit in 32 bits are taken as their two's-complement int: 0xFF000002 gives
// -16777214, and $FFFFFFFF gives -1. Values that need more bits, such as 0x1FFFFFFFF or 2147483648
// (one past the int maximum), give the default. So do trailing junk, a bare prefix, and the
// leading zero of 007.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadInteger,
    ::testing::Values(IntCase{"0xFF", 7, 255}, IntCase{"0XFF", 7, 255}, IntCase{"$FF", 7, 255}, IntCase{"$ff", 7, 255},
                      IntCase{"0x0", 7, 0}, IntCase{"abc", 7, 7}, IntCase{"", 7, 7}, IntCase{"   ", 7, 7},
                      IntCase{"12abc", 7, 7}, IntCase{"1.5", 7, 7}, IntCase{"0x", 7, 7}, IntCase{"$", 7, 7},
                      IntCase{"0xFG", 7, 7}, IntCase{"-", 7, 7}, IntCase{"- 5", 7, 7}, IntCase{"15780518", 7, 15780518},
                      IntCase{"-16777214", 7, -16777214}, IntCase{"0xFF000002", 7, -16777214},
                      IntCase{"$FFFFFFFF", 7, -1}, IntCase{"0x1FFFFFFFF", 7, 7}, IntCase{"+42", 7, 42},
                      IntCase{" 42 ", 7, 42}, IntCase{"\"42\"", 7, 42}, IntCase{"007", 7, 7},
                      IntCase{"2147483647", 7, 2147483647}, IntCase{"-2147483648", 7, -2147483647 - 1},
                      IntCase{"2147483648", 7, 7}, IntCase{"99999999999999999999", 7, 7}));

// line is the whole line placed under [SYSTEM].
struct BoolCase {
    const char* line; // nullptr: no Mute key
    bool def;
    bool expected;
};

void PrintTo(const BoolCase& c, std::ostream* os) {
    *os << (c.line ? c.line : "(missing)") << " default " << c.def << " -> " << c.expected;
}

class ReadBool : public IniFixture, public ::testing::WithParamInterface<BoolCase> {};

// readBool follows readInteger: any nonzero parsed value is true and 0 is false. Text that does
// not parse, such as abc, true or an empty value, gives the default.
TEST_P(ReadBool, IsANonZeroInteger) {
    const BoolCase& c = GetParam();
    // When a Mute line is present, it gets its own CRLF after the [SYSTEM] header.
    putFile(QByteArray("[SYSTEM]\r\n") + (c.line ? QByteArray(c.line) + "\r\n" : QByteArray()));
    EXPECT_EQ(IniFile(path()).readBool("SYSTEM", "Mute", c.def), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadBool,
                         ::testing::Values(BoolCase{"Mute=1", false, true}, BoolCase{"Mute=2", false, true},
                                           BoolCase{"Mute=-1", false, true}, BoolCase{"Mute=0x10", false, true},
                                           BoolCase{"Mute=0", true, false}, BoolCase{"Mute=abc", true, true},
                                           BoolCase{"Mute=abc", false, false}, BoolCase{"Mute=", true, true},
                                           BoolCase{"Mute=true", false, false}, BoolCase{nullptr, true, true},
                                           BoolCase{nullptr, false, false}));

// With no file on disk, every read returns its default, and deleting a key that is not there must
// not create the file.
TEST_F(IniFixture, MissingFileGivesDefaultsAndIsNotCreated) {
    IniFile ini(path());
    EXPECT_EQ(ini.readString("Title1", "Caption", "Velkaro"), "Velkaro");
    EXPECT_EQ(ini.readInteger("SYSTEM", "jsMode", 1), 1);
    EXPECT_TRUE(ini.readBool("TimeLabel", "MaoHao", true));
    ini.deleteKey("TIME", "Name_3");
    EXPECT_FALSE(fileExists());
}

} // namespace
