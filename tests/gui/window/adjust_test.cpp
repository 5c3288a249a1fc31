/*
 * Checks how the timer window's layout is adjusted. The tests cover the smart-adjust command,
 * entering and leaving adjust mode, picking an element by clicking, moving and resizing it with
 * Ctrl and the arrow or F11/F12 keys, and centring the title by double-click. Each test writes an
 * ini through WindowTest, opens the window and triggers commands. It then checks element positions
 * and font sizes, or reads stored ini values, where read() gives "<missing>" for a key that was
 * never written. Positions stored in custom-size mode 2 go to keys ending in 2, and those of the
 * default mode to keys ending in 0.
 */
#include "aa_label.h"
#include "flat_button.h"
#include "gif_animator.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

#include <ostream>

namespace {

// At 1024 x 768 in custom-size mode with AutoFit off, smart adjust must give these exact positions
// and font sizes. With no message sent, the note keeps its placeholder caption. The same values
// must be written to the custom-size keys.
TEST_F(WindowTest, SmartAdjustOn1024x768) {
    writeIni("[SYSTEM]\nShowMode=2\nWidth=1024\nHeight=768\n[TIMELABEL]\nAutoFit=0");
    TimerWindow& w = open();
    w.commands().smartAdjust()->trigger();
    EXPECT_EQ(elementsOf(w).title1->y(), 54);
    EXPECT_EQ(elementsOf(w).readOut->y(), 291);
    EXPECT_EQ(elementsOf(w).stageName->x(), 102);
    EXPECT_EQ(elementsOf(w).title1->labelFont().pointSize(), 60);
    EXPECT_EQ(elementsOf(w).title2->labelFont().pointSize(), 60);
    EXPECT_EQ(elementsOf(w).stageName->labelFont().pointSize(), 28);
    EXPECT_EQ(elementsOf(w).readOut->labelFont().pointSize(), 100);
    EXPECT_EQ(elementsOf(w).note->labelFont().pointSize(), 28);
    EXPECT_EQ(elementsOf(w).note->caption(), "提示文字");
    // Stored for custom-size mode.
    EXPECT_EQ(read("SYSTEM", "Title1Top2"), "54");
    EXPECT_EQ(read("TIMELABEL", "Top2"), "291");
    EXPECT_EQ(read("TimeLabel", "FontSize"), "100");
    EXPECT_EQ(read("SYSTEM", "left_user"), "5");
}

// Toggling twice enters and then leaves adjust mode. Leaving writes the positions and the group
// font size for the default mode, and nothing to the custom-size keys.
TEST_F(WindowTest, LeavingAdjustModeStoresThePositionsOfTheMode) {
    TimerWindow& w = open();
    w.commands().adjustMode()->trigger();
    EXPECT_FALSE(elementsOf(w).startButton->isVisibleTo(&w)); // adjust mode hides the bar
    w.commands().adjustMode()->trigger();
    EXPECT_TRUE(elementsOf(w).startButton->isVisibleTo(&w));
    EXPECT_EQ(read("SYSTEM", "Title1Top0"), QString::number(elementsOf(w).title1->y()));
    EXPECT_EQ(read("SYSTEM", "GIFleft0"), QString::number(elementsOf(w).picture->x()));
    EXPECT_EQ(read("Group", "FontSize"), "48");
    EXPECT_EQ(read("SYSTEM", "left_user"), "<missing>"); // only in custom-size mode
    EXPECT_EQ(read("SYSTEM", "Title1Top2"), "<missing>");
}

TEST_F(WindowTest, ClickSelectsALabelWithTheMarkOnlyInAdjustMode) {
    TimerWindow& w = open();
    // Element 1 is the title. Outside adjust mode a click must leave the target at 0, the window
    // itself.
    clickElement(w, 1);
    EXPECT_EQ(w.adjustTarget(), 0);
    w.commands().adjustMode()->trigger();
    clickElement(w, 3);
    EXPECT_EQ(w.adjustTarget(), 3);
    // The note lacks its transparent effect while it is the selection, and has it once the picture
    // (6) is selected instead.
    EXPECT_FALSE(elementsOf(w).note->effectTransparent());
    clickElement(w, 6);
    EXPECT_TRUE(elementsOf(w).note->effectTransparent());
}

// The placeholder stands in for the note only while the layout is adjusted by hand.
TEST_F(WindowTest, SmartAdjustAndLeavingAdjustModeKeepTheSpeakersMessage) {
    TimerWindow& w = open();
    engine->start();
    // The message must be accepted while the engine runs. Smart adjust must then keep it on the
    // note.
    ASSERT_TRUE(engine->message(QStringLiteral("请结束")));
    w.commands().smartAdjust()->trigger();
    EXPECT_EQ(elementsOf(w).note->caption(), QStringLiteral("请结束"));

    engine->stop(); // the message survives the stop
    w.commands().adjustMode()->trigger();
    // Entering adjust mode swaps in the placeholder, and leaving restores the message, which was
    // kept across the stop.
    EXPECT_EQ(elementsOf(w).note->caption(), QStringLiteral("提示文字"));
    w.commands().adjustMode()->trigger();
    EXPECT_EQ(elementsOf(w).note->caption(), QStringLiteral("请结束"));
}

TEST_F(WindowTest, StartingARunLeavesAdjustMode) {
    TimerWindow& w = open();
    w.commands().adjustMode()->trigger();
    w.commands().start()->trigger();
    EXPECT_FALSE(w.commands().adjustMode()->isChecked());
    // Starting a run must uncheck adjust mode and, as leaving the mode does, store the positions.
    EXPECT_NE(read("SYSTEM", "NoteTop0"), "<missing>");
}

struct KeyCase {
    const char* name;
    int mode;     // window mode
    bool centred; // Title1/Center
    int target;   // adjust_target
    int key;
    // Expected change in x, in y and in the label's point size after one key press.
    int dx, dy, dsize;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class AdjustKeys : public WindowTest, public ::testing::WithParamInterface<KeyCase> {
    void TestBody() override {}
};

// Maps the adjust-target numbers used here to widgets: 0 is the window itself, 1 the title, 3 the
// note, 5 the read-out and 6 the picture. Any other number gives null.
QWidget* element(TimerWindow& w, int target) {
    switch (target) {
    case 0:
        return &w;
    case 1:
        return elementsOf(w).title1;
    case 3:
        return elementsOf(w).note;
    case 5:
        return elementsOf(w).readOut;
    case 6:
        return elementsOf(w).picture;
    }
    return nullptr;
}

TEST_P(AdjustKeys, MovesOrResizesTheSelection) {
    const KeyCase& c = GetParam();
    // Center=0 under TIMELABEL lets the read-out move sideways, while the title's centring is set
    // per case.
    writeIni(QString("[SYSTEM]\nShowMode=%1\nWidth=800\nHeight=600\n[Title1]\nCenter=%2\n[TIMELABEL]\nCenter=0")
                 .arg(c.mode)
                 .arg(c.centred ? 1 : 0));
    TimerWindow& w = open();
    w.commands().adjustMode()->trigger();
    clickElement(w, c.target);
    QWidget* e = element(w, c.target);
    const QPoint before = e->pos();
    // qobject_cast yields null for the window and the picture, which are not labels, so their size
    // stays 0 and the font check is skipped.
    auto* label = qobject_cast<AALabel*>(e);
    const int sizeBefore = label ? label->labelFont().pointSize() : 0;

    pressKey(w, c.key, Qt::ControlModifier);

    EXPECT_EQ(e->pos() - before, QPoint(c.dx, c.dy));
    if (label) {
        EXPECT_EQ(label->labelFont().pointSize() - sizeBefore, c.dsize);
    }
}

// Ctrl with an arrow moves by 2 pixels, and Ctrl+F12 or Ctrl+F11 change the point size by 4. A
// centred title ignores sideways moves but not vertical ones. The window moves only in custom-size
// mode 2, and any other key does nothing. The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Targets, AdjustKeys,
                         ::testing::Values(KeyCase{"ReadOutRight", 0, true, 5, Qt::Key_Right, 2, 0, 0},
                                           KeyCase{"ReadOutUp", 0, true, 5, Qt::Key_Up, 0, -2, 0},
                                           KeyCase{"ReadOutBigger", 0, true, 5, Qt::Key_F12, 0, 0, 4},
                                           KeyCase{"NoteLeft", 0, true, 3, Qt::Key_Left, -2, 0, 0},
                                           KeyCase{"NoteSmaller", 0, true, 3, Qt::Key_F11, 0, 0, -4},
                                           KeyCase{"CentredTitleStaysPut", 0, true, 1, Qt::Key_Right, 0, 0, 0},
                                           KeyCase{"CentredTitleGoesDown", 0, true, 1, Qt::Key_Down, 0, 2, 0},
                                           KeyCase{"FreeTitleMovesRight", 0, false, 1, Qt::Key_Right, 2, 0, 0},
                                           KeyCase{"GifMoves", 0, true, 6, Qt::Key_Left, -2, 0, 0},
                                           KeyCase{"GifHasNoFont", 0, true, 6, Qt::Key_F12, 0, 0, 0},
                                           KeyCase{"WindowStillInFullScreen", 0, true, 0, Qt::Key_Right, 0, 0, 0},
                                           KeyCase{"WindowMovesInCustomSize", 2, true, 0, Qt::Key_Right, 2, 0, 0},
                                           KeyCase{"OtherKeyNothing", 0, true, 5, Qt::Key_A, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, AdjustKeysNeedCtrlAndAdjustMode) {
    writeIni("[TIMELABEL]\nCenter=0");
    TimerWindow& w = open();
    const QPoint start = elementsOf(w).readOut->pos();
    // setAdjustTarget selects the read-out without entering adjust mode, so Ctrl+Right must do
    // nothing. In adjust mode, a key without Ctrl must do nothing either.
    w.setAdjustTarget(5);
    pressKey(w, Qt::Key_Right, Qt::ControlModifier); // adjust mode off
    EXPECT_EQ(elementsOf(w).readOut->pos(), start);
    w.commands().adjustMode()->trigger();
    clickElement(w, 5);
    pressKey(w, Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(elementsOf(w).readOut->pos(), start);
    // The key reaches the window through its key preview, also when a button has the focus.
    w.show();
    elementsOf(w).startButton->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
    // Sent to whichever widget holds the focus, or to the window when none does, as a real key
    // press would arrive.
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &w, &press);
    EXPECT_EQ(elementsOf(w).readOut->pos(), start + QPoint(2, 0));
}

TEST_F(WindowTest, DoubleClickInAdjustModeCentresTheTitle) {
    // Title1Left0=7 with centring off places the title at x 7. Emitting doubleClicked directly
    // skips the mouse. The title must be centred only in adjust mode, halving the spare width with
    // integer division.
    writeIni("[SYSTEM]\nTitle1Left0=7\n[Title1]\nCenter=0");
    TimerWindow& w = open();
    ASSERT_EQ(elementsOf(w).title1->x(), 7);
    emit elementsOf(w).title1->doubleClicked(); // not in adjust mode: nothing
    EXPECT_EQ(elementsOf(w).title1->x(), 7);
    w.commands().adjustMode()->trigger();
    emit elementsOf(w).title1->doubleClicked();
    EXPECT_EQ(elementsOf(w).title1->x(), (w.width() - elementsOf(w).title1->width()) / 2);
}

} // namespace
