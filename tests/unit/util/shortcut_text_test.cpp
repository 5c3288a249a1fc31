/*
 * Tests convert Shortcut values to and from settings-file text, to and from Qt key combinations,
 * and into menu text. ParseCase rows require ShortcutFromText to accept any letter case and
 * modifier order. ShortcutToText must then write one fixed form that reads back to the same value.
 * Refused texts must yield the default Shortcut and an empty string. CombinationCase rows map Qt
 * key events onto what the text form can hold, and a round trip through QKeyCombination must give
 * back the value it started from.
 */
#include "hotkey_shortcut.h"
#include "shortcut_text.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Builds a Shortcut from a key code and the three modifier flags, with each flag false unless
// given, so the table rows stay short.
Shortcut make(int key, bool shift = false, bool ctrl = false, bool alt = false) {
    Shortcut s;
    s.key = key;
    s.shift = shift;
    s.ctrl = ctrl;
    s.alt = alt;
    return s;
}

// Keypad keys are stored by OR-ing this modifier bit into the key code itself rather than as a
// separate flag, and their written text starts with "Num ".
constexpr int kKeypad = Qt::KeypadModifier;

} // namespace

// Prints the key in hex followed by each modifier that is set, so a failing row shows which field
// differs.
void PrintTo(const Shortcut& s, std::ostream* os) {
    *os << "{key=0x" << std::hex << s.key << std::dec << (s.shift ? " shift" : "") << (s.ctrl ? " ctrl" : "")
        << (s.alt ? " alt" : "") << "}";
}

// A text read from the settings file, what it means and how it is written back.
struct ParseCase {
    const char* text;
    Shortcut expected;
    // The canonical text: modifiers always come in the order Shift, Ctrl, Alt, and letters and
    // named keys are capitalised, so "ALT+SHIFT+f5" is written as "Shift+Alt+F5".
    const char* written;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" -> \"" << c.written << '"';
}

class ShortcutTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ShortcutTextParse, ReadsAndWritesCanonically) {
    const ParseCase& c = GetParam();
    const Shortcut parsed = ShortcutFromText(QString::fromUtf8(c.text));
    EXPECT_EQ(parsed, c.expected);
    // The written form is checked on its own, so a wrong canonical spelling fails even when
    // parsing is correct.
    EXPECT_EQ(ShortcutToText(parsed).toStdString(), c.written);
    // The written text reads back to the same shortcut.
    EXPECT_EQ(ShortcutFromText(ShortcutToText(parsed)), parsed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShortcutTextParse,
    ::testing::Values(
        ParseCase{"Ctrl+Alt+A", make(Qt::Key_A, false, true, true), "Ctrl+Alt+A"},
        ParseCase{"alt+ctrl+a", make(Qt::Key_A, false, true, true), "Ctrl+Alt+A"},
        ParseCase{"Shift+Ctrl+F5", make(Qt::Key_F5, true, true), "Shift+Ctrl+F5"},
        ParseCase{"ALT+SHIFT+f5", make(Qt::Key_F5, true, false, true), "Shift+Alt+F5"},
        ParseCase{"F5", make(Qt::Key_F5), "F5"}, ParseCase{"f1", make(Qt::Key_F1), "F1"},
        ParseCase{"F12", make(Qt::Key_F12), "F12"}, ParseCase{"F24", make(Qt::Key_F24), "F24"},
        ParseCase{"PgUp", make(Qt::Key_PageUp), "PgUp"}, ParseCase{"pgdn", make(Qt::Key_PageDown), "PgDn"},
        ParseCase{"Num 5", make(Qt::Key_5 | kKeypad), "Num 5"}, ParseCase{"num 0", make(Qt::Key_0 | kKeypad), "Num 0"},
        ParseCase{"Ctrl+Num +", make(Qt::Key_Plus | kKeypad, false, true), "Ctrl+Num +"},
        ParseCase{"Num -", make(Qt::Key_Minus | kKeypad), "Num -"},
        ParseCase{"Num *", make(Qt::Key_Asterisk | kKeypad), "Num *"},
        ParseCase{"Num .", make(Qt::Key_Period | kKeypad), "Num ."},
        ParseCase{"Num /", make(Qt::Key_Slash | kKeypad), "Num /"}, ParseCase{"5", make(Qt::Key_5), "5"},
        ParseCase{"Shift+0", make(Qt::Key_0, true), "Shift+0"}, ParseCase{"z", make(Qt::Key_Z), "Z"},
        ParseCase{"space", make(Qt::Key_Space), "Space"}, ParseCase{"Enter", make(Qt::Key_Return), "Enter"},
        ParseCase{"esc", make(Qt::Key_Escape), "Esc"}, ParseCase{"Tab", make(Qt::Key_Tab), "Tab"},
        ParseCase{"BkSp", make(Qt::Key_Backspace), "BkSp"}, ParseCase{"Ins", make(Qt::Key_Insert), "Ins"},
        ParseCase{"Del", make(Qt::Key_Delete), "Del"}, ParseCase{"Home", make(Qt::Key_Home), "Home"},
        ParseCase{"End", make(Qt::Key_End), "End"}, ParseCase{"Left", make(Qt::Key_Left), "Left"},
        ParseCase{"right", make(Qt::Key_Right), "Right"}, ParseCase{"Up", make(Qt::Key_Up), "Up"},
        ParseCase{"Down", make(Qt::Key_Down), "Down"},
        ParseCase{"Ctrl+;", make(Qt::Key_Semicolon, false, true), "Ctrl+;"}, ParseCase{"=", make(Qt::Key_Equal), "="},
        ParseCase{",", make(Qt::Key_Comma), ","}, ParseCase{"Alt+-", make(Qt::Key_Minus, false, false, true), "Alt+-"},
        ParseCase{".", make(Qt::Key_Period), "."}, ParseCase{"/", make(Qt::Key_Slash), "/"},
        ParseCase{"`", make(Qt::Key_QuoteLeft), "`"}, ParseCase{"[", make(Qt::Key_BracketLeft), "["},
        ParseCase{"\\", make(Qt::Key_Backslash), "\\"}, ParseCase{"]", make(Qt::Key_BracketRight), "]"},
        ParseCase{"'", make(Qt::Key_Apostrophe), "'"}));

// Texts that are no shortcut.
class ShortcutTextRefuse : public ::testing::TestWithParam<const char*> {};

TEST_P(ShortcutTextRefuse, GivesNoShortcut) {
    const Shortcut parsed = ShortcutFromText(QString::fromUtf8(GetParam()));
    // A refused text leaves the empty default value, which compares equal to Shortcut{} and writes
    // back as an empty string.
    EXPECT_TRUE(parsed.isEmpty());
    EXPECT_EQ(parsed, Shortcut{});
    EXPECT_EQ(ShortcutToText(parsed), QString());
}

// Function keys are accepted only from F1 to F24 and without a leading zero. Keypad names need the
// space in "Num 5" and a single key after it, and a plus after a modifier must be spelt "Num +". A
// stray space, trailing text, a dangling '+', a '-' joiner, an unknown modifier such as Win, or a
// character with no key name refuses the whole text.
INSTANTIATE_TEST_SUITE_P(Table, ShortcutTextRefuse,
                         ::testing::Values("", "Ctrl+", "Ctrl+Alt+", "Shift", "F99", "F0", "F05", "F25", "F+5",
                                           "Ctrl+Foo", "F5x", "F5+", "Ctrl+F5 Alt", "Win+A", "Ctrl-A", "Num 10", "Num5",
                                           "Num", "AB", "Ctrl++", "Ctrl+ A", "中"));

// A key outside the name table writes nothing even when modifiers are set, so Ctrl with F25 never
// becomes a bare "Ctrl+"; a keypad bit on a letter has no Num name either.
TEST(ShortcutText, WritesNothingForKeysWithoutName) {
    EXPECT_EQ(ShortcutToText(make(Qt::Key_F25, false, true)), QString());
    EXPECT_EQ(ShortcutToText(make(Qt::Key_Exclam)), QString());
    EXPECT_EQ(ShortcutToText(make(Qt::Key_A | kKeypad)), QString());
}

// The menu shows the same spelling as the settings file, and nothing for an empty shortcut.
TEST(ShortcutText, MenuShowsTheSettingsText) {
    EXPECT_EQ(ShortcutDisplayText(make(Qt::Key_A, false, true, true)), QStringLiteral("Ctrl+Alt+A"));
    EXPECT_EQ(ShortcutDisplayText(Shortcut{}), QString());
}

// Key combinations of Qt's key events and key-sequence edits.
struct CombinationCase {
    // Qt keeps the keypad flag among the modifiers. The conversion moves it into the key code only
    // for keys that have a Num name, and it gives the empty Shortcut for anything the text form
    // cannot express, such as Meta, F30 or Shift with '!'.
    QKeyCombination combination;
    Shortcut shortcut;
};

void PrintTo(const CombinationCase& c, std::ostream* os) {
    *os << "combination 0x" << std::hex << c.combination.toCombined() << std::dec << " -> ";
    PrintTo(c.shortcut, os);
}

class ShortcutCombination : public ::testing::TestWithParam<CombinationCase> {};

TEST_P(ShortcutCombination, ConvertsFromKeyEvents) {
    EXPECT_EQ(ShortcutFromKeyCombination(GetParam().combination), GetParam().shortcut);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShortcutCombination,
    ::testing::Values(CombinationCase{QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_A),
                                      make(Qt::Key_A, false, true, true)},
                      CombinationCase{QKeyCombination(Qt::ShiftModifier, Qt::Key_F5), make(Qt::Key_F5, true)},
                      CombinationCase{QKeyCombination(Qt::KeypadModifier, Qt::Key_5), make(Qt::Key_5 | kKeypad)},
                      // Both Enter keys are Enter; keypad keys without a Num name are the plain keys.
                      CombinationCase{QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter), make(Qt::Key_Return)},
                      CombinationCase{QKeyCombination(Qt::KeypadModifier, Qt::Key_Home), make(Qt::Key_Home)},
                      // What the settings file cannot hold.
                      CombinationCase{QKeyCombination(Qt::MetaModifier, Qt::Key_A), Shortcut{}},
                      CombinationCase{QKeyCombination(Qt::NoModifier, Qt::Key_F30), Shortcut{}},
                      CombinationCase{QKeyCombination(Qt::ShiftModifier, Qt::Key_Exclam), Shortcut{}}));

// Converting out to QKeyCombination and back must restore each shortcut, including keypad and
// punctuation keys, while an empty shortcut converts to key code 0.
TEST(ShortcutCombination, RoundTripsThroughKeyCombination) {
    for (const char* text : {"Ctrl+Alt+A", "Shift+F5", "Num 5", "Num +", "PgUp", "Enter", "'"}) {
        const Shortcut s = ShortcutFromText(QString::fromLatin1(text));
        EXPECT_EQ(ShortcutFromKeyCombination(ShortcutToKeyCombination(s)), s) << text;
    }
    EXPECT_EQ(ShortcutToKeyCombination(Shortcut{}).key(), Qt::Key(0));
}
