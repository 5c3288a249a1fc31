// The settings dialog's own edits: integer edit, hotkey edit, file name edit, font dialog.
#include "aa_font_dialog.h"
#include "color_panel.h"
#include "filename_edit.h"
#include "gui_test_main.h"
#include "hotkey_edit.h"
#include "int_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <limits>

HORAVOX_GUI_TEST_MAIN()

namespace {

struct FormatCase {
    int value;
    const char* text;
};
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.value << " -> " << c.text;
}

class IntFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(IntFormatTest, ThousandsSeparatorsAndNegativesInParentheses) {
    EXPECT_EQ(IntEdit::formatValue(GetParam().value), QString::fromLatin1(GetParam().text));
    EXPECT_EQ(IntEdit::parseValue(QString::fromLatin1(GetParam().text)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Values, IntFormatTest,
                         ::testing::Values(FormatCase{0, "0"}, FormatCase{7, "7"}, FormatCase{999, "999"},
                                           FormatCase{1000, "1,000"}, FormatCase{1234567, "1,234,567"},
                                           FormatCase{-5, "(5)"}, FormatCase{-12345, "(12,345)"},
                                           FormatCase{std::numeric_limits<int>::max(), "2,147,483,647"},
                                           FormatCase{std::numeric_limits<int>::min(), "(2,147,483,648)"}));

struct ParseCase {
    const char* text;
    int value;
};
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" -> " << c.value;
}

class IntParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(IntParseTest, TypedTextBecomesAWholeNumber) {
    EXPECT_EQ(IntEdit::parseValue(QString::fromLatin1(GetParam().text)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, IntParseTest,
                         ::testing::Values(ParseCase{"", 0}, ParseCase{"-", 0}, ParseCase{"+12", 12},
                                           ParseCase{"-12", -12}, ParseCase{"007", 7},
                                           ParseCase{"99999999999", std::numeric_limits<int>::max()},
                                           ParseCase{"-99999999999", std::numeric_limits<int>::min()},
                                           ParseCase{"1x", 0}));

TEST(IntEditTest, AcceptsDigitsAndALeadingSignOnly) {
    IntEdit edit;
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("-1a2.3-4"));
    EXPECT_EQ(edit.text(), QStringLiteral("-1234"));
    EXPECT_EQ(edit.value(), -1234);
}

struct BoundRuleCase {
    const char* name;
    int setMin, setMax; // applied in this order: min then max (-999: skip)
    int expectMin, expectMax;
};
void PrintTo(const BoundRuleCase& c, std::ostream* os) {
    *os << c.name;
}

class IntBoundsTest : public ::testing::TestWithParam<BoundRuleCase> {};

TEST_P(IntBoundsTest, BoundsPushEachOther) {
    const BoundRuleCase& c = GetParam();
    IntEdit edit;
    if (c.setMin != -999)
        edit.setMinValue(c.setMin);
    if (c.setMax != -999)
        edit.setMaxValue(c.setMax);
    EXPECT_EQ(edit.minValue(), c.expectMin);
    EXPECT_EQ(edit.maxValue(), c.expectMax);
}

INSTANTIATE_TEST_SUITE_P(Rules, IntBoundsTest,
                         ::testing::Values(BoundRuleCase{"StartUnset", -999, -999, 0, 0},
                                           BoundRuleCase{"LowerAboveUpperRaisesUpper", 7, -999, 7, 7},
                                           BoundRuleCase{"UpperBelowLowerLowersLower", -999, -3, -3, -3},
                                           BoundRuleCase{"UpperAboveLowerKeepsLower", -999, 10, 0, 10},
                                           BoundRuleCase{"BothSet", 2, 10, 2, 10},
                                           BoundRuleCase{"UpperBelowASetLower", 5, 4, 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

class FocusFixture : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 100);
        first = new IntEdit(&window);
        second = new IntEdit(&window);
        second->move(0, 40);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
    IntEdit* first = nullptr;
    IntEdit* second = nullptr;
};

TEST_F(FocusFixture, LeavingAppliesTheBoundsBeforeSayingSo) {
    first->setMaxValue(10);
    int seenOnExit = -1;
    QObject::connect(first, &IntEdit::exited, [&] { seenOnExit = first->value(); });
    first->setFocus();
    first->selectAll();
    QTest::keyClicks(first, QStringLiteral("1234"));
    EXPECT_EQ(first->text(), QStringLiteral("1234")) << "plain digits while edited";
    second->setFocus();
    EXPECT_EQ(seenOnExit, 10);
    EXPECT_EQ(first->text(), QStringLiteral("10"));
}

TEST_F(FocusFixture, EqualBoundsEnforceNothingAndTheDisplayFormReturns) {
    first->setMinValue(5);
    first->setMaxValue(5);
    QSignalSpy exits(first, &IntEdit::exited);
    first->setFocus();
    first->selectAll();
    QTest::keyClicks(first, QStringLiteral("-1234"));
    second->setFocus();
    EXPECT_EQ(exits.count(), 1);
    EXPECT_EQ(first->value(), -1234);
    EXPECT_EQ(first->text(), QStringLiteral("(1,234)"));
}

TEST_F(FocusFixture, AnotherWindowTakingTheFocusIsNotLeaving) {
    first->setMaxValue(10);
    first->setValue(50);
    QSignalSpy exits(first, &IntEdit::exited);
    first->setFocus();
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(exits.count(), 0);
    EXPECT_EQ(first->value(), 50);
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* text;
};
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class HotkeyCaptureTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(HotkeyCaptureTest, APressedCombinationIsTaken) {
    const KeyCase& c = GetParam();
    HotkeyEdit edit;
    QSignalSpy changes(&edit, &HotkeyEdit::shortcutChanged);
    QTest::keyClick(&edit, c.key, c.mods);
    EXPECT_EQ(ShortcutToText(edit.shortcut()), QString::fromLatin1(c.text));
    EXPECT_EQ(edit.text(), QString::fromLatin1(c.text));
    EXPECT_EQ(changes.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, HotkeyCaptureTest,
                         ::testing::Values(KeyCase{"F5", Qt::Key_F5, Qt::NoModifier, "F5"},
                                           KeyCase{"CtrlF9", Qt::Key_F9, Qt::ControlModifier, "Ctrl+F9"},
                                           KeyCase{"ShiftCtrlAltA", Qt::Key_A,
                                                   Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier,
                                                   "Shift+Ctrl+Alt+A"},
                                           KeyCase{"AltSpace", Qt::Key_Space, Qt::AltModifier, "Alt+Space"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HotkeyEditTest, BackspaceClearsToNoHotkey) {
    HotkeyEdit edit;
    edit.setShortcut(ShortcutFromText(QStringLiteral("F12")));
    QSignalSpy changes(&edit, &HotkeyEdit::shortcutChanged);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_TRUE(edit.shortcut().isEmpty());
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_EQ(changes.count(), 1);
    QTest::keyClick(&edit, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(edit.shortcut().isEmpty()) << "a modifier alone is no hotkey";
    EXPECT_EQ(changes.count(), 1);
}

TEST(HotkeyEditTest, SettingDoesNotCountAsAChange) {
    HotkeyEdit edit;
    QSignalSpy changes(&edit, &HotkeyEdit::shortcutChanged);
    edit.setShortcut(ShortcutFromText(QStringLiteral("Ctrl+F5")));
    EXPECT_EQ(edit.text(), QStringLiteral("Ctrl+F5"));
    EXPECT_EQ(changes.count(), 0);
}

TEST(FilenameEditTest, PairFilterBecomesQtFilter) {
    EXPECT_EQ(FilenameEdit::qtFilter(QStringLiteral("声音文件|*.wav;*.MID;*.midi")),
              QStringLiteral("声音文件 (*.wav *.MID *.midi)"));
    EXPECT_EQ(FilenameEdit::qtFilter(QStringLiteral("GIF Files(*.gif)|*.gif|All|*.*")),
              QStringLiteral("GIF Files(*.gif) (*.gif);;All (*.*)"));
}

TEST(FilenameEditTest, BrowseIsBracketedAndCancelKeepsTheText) {
    FilenameEdit edit;
    edit.setFileName(QStringLiteral("old.wav"));
    QStringList events;
    QObject::connect(&edit, &FilenameEdit::beforeDialog, [&] { events << QStringLiteral("before"); });
    QObject::connect(&edit, &FilenameEdit::afterDialog, [&] { events << QStringLiteral("after"); });
    FilenameEdit::setFileDialogHook([&](QWidget*, const QString&, const QString&, const QString& current) {
        events << QStringLiteral("dialog:") + current;
        return std::optional<QString>();
    });
    edit.browse();
    FilenameEdit::setFileDialogHook({});
    EXPECT_EQ(events,
              (QStringList{QStringLiteral("before"), QStringLiteral("dialog:old.wav"), QStringLiteral("after")}));
    EXPECT_EQ(edit.fileName(), QStringLiteral("old.wav"));
}

TEST(FilenameEditTest, AnEmptyNameStartsAtTheStartFolder) {
    FilenameEdit edit;
    edit.setStartFolder(QStringLiteral("/usr/share/horavox/sounds/"));
    QStringList starts;
    FilenameEdit::setFileDialogHook([&](QWidget*, const QString&, const QString&, const QString& startAt) {
        starts << startAt;
        return std::optional<QString>();
    });
    edit.browse();
    edit.setFileName(QStringLiteral("/home/a/bell.wav"));
    edit.browse();
    FilenameEdit::setFileDialogHook({});
    EXPECT_EQ(starts, (QStringList{QStringLiteral("/usr/share/horavox/sounds/"), QStringLiteral("/home/a/bell.wav")}));
}

TEST(ColorPanelTest, DoubleClickReportsThePanel) {
    ColorPanel panel;
    panel.setTag(13);
    ColorPanel* reported = nullptr;
    QObject::connect(&panel, &ColorPanel::doubleClicked, [&](ColorPanel* p) { reported = p; });
    QTest::mouseDClick(&panel, Qt::LeftButton);
    EXPECT_EQ(reported, &panel);
    EXPECT_EQ(panel.toolTip(), QStringLiteral("双击更改"));
}

TEST(AAFontDialogTest, UntouchedDialogGivesBackWhatItWasGiven) {
    AAFontDialog dialog;
    QFont font(QStringLiteral("宋体")); // not installed here: the name must survive
    font.setPointSize(48);
    font.setBold(true);
    LabelEffect effect;
    effect.alpha = 80;
    effect.blur = 3;
    effect.noise = 200;
    effect.spray = 4;
    effect.angle = -30;
    effect.outline = true;
    effect.vertMirror = true;
    effect.shadow = true;
    effect.shadowAlpha = 50;
    effect.shadowBlur = 10;
    effect.shadowColor = 0x112233;
    effect.shadowOffsetX = -5;
    effect.shadowOffsetY = 7;
    effect.gradual = true;
    effect.gradualStartColor = 0x0000FF;
    effect.gradualEndColor = 0x00FF00;
    effect.gradualStyle = 5;
    effect.texture = true;
    effect.textureMode = 2;
    effect.texturePicture = QImage(8, 8, QImage::Format_RGB32);
    effect.texturePicture.fill(Qt::red);
    dialog.setEffect(effect);
    dialog.setLabelFont(font);
    dialog.setFontColor(0x808080);
    EXPECT_EQ(dialog.effect(), effect);
    EXPECT_EQ(dialog.labelFont().family(), QStringLiteral("宋体"));
    EXPECT_EQ(dialog.labelFont().pointSize(), 48);
    EXPECT_TRUE(dialog.labelFont().bold());
    EXPECT_EQ(dialog.fontColor(), 0x808080);
    EXPECT_EQ(dialog.sample()->effect(), effect);
}

TEST(AAFontDialogTest, TheSampleFollowsEveryChange) {
    AAFontDialog dialog;
    dialog.setLabelFont(QFont(QStringLiteral("DejaVu Sans"), 20));
    dialog.findChild<QCheckBox*>(QStringLiteral("italic"))->setChecked(true);
    dialog.findChild<QCheckBox*>(QStringLiteral("shadow"))->setChecked(true);
    dialog.findChild<QSpinBox*>(QStringLiteral("angle"))->setValue(45);
    dialog.findChild<QComboBox*>(QStringLiteral("gradualStyle"))->setCurrentIndex(3);
    EXPECT_TRUE(dialog.sample()->labelFont().italic());
    EXPECT_TRUE(dialog.sample()->effect().shadow);
    EXPECT_EQ(dialog.sample()->effect().angle, 45);
    EXPECT_EQ(dialog.sample()->effect().gradualStyle, 3);
    EXPECT_EQ(dialog.effect().gradualStyle, 3);
}

} // namespace
