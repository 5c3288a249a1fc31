#include "aa_label.h"
#include "flat_button.h"
#include "gif_animator.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

#include <ostream>

namespace {

TEST_F(WindowTest, SmartAdjustOn1024x768) {
    writeIni("[SYSTEM]\nShowMode=2\nWidth=1024\nHeight=768\n[TIMELABEL]\nAutoFit=0");
    Tfrmmain& w = open();
    w.controls().N_smart->trigger();
    EXPECT_EQ(w.controls().title1->y(), 54);
    EXPECT_EQ(w.controls().lbl->y(), 291);
    EXPECT_EQ(w.controls().lblGroup->x(), 102);
    EXPECT_EQ(w.controls().title1->labelFont().pointSize(), 60);
    EXPECT_EQ(w.controls().Title2->labelFont().pointSize(), 60);
    EXPECT_EQ(w.controls().lblGroup->labelFont().pointSize(), 28);
    EXPECT_EQ(w.controls().lbl->labelFont().pointSize(), 100);
    EXPECT_EQ(w.controls().lblnote->labelFont().pointSize(), 28);
    EXPECT_EQ(w.controls().lblnote->caption(), "提示文字");
    // Stored for custom-size mode.
    EXPECT_EQ(read("SYSTEM", "Title1Top2"), "54");
    EXPECT_EQ(read("TIMELABEL", "Top2"), "291");
    EXPECT_EQ(read("TimeLabel", "FontSize"), "100");
    EXPECT_EQ(read("SYSTEM", "left_user"), "5");
}

TEST_F(WindowTest, LeavingAdjustModeStoresThePositionsOfTheMode) {
    Tfrmmain& w = open();
    w.controls().N_adjust->trigger();
    EXPECT_FALSE(w.controls().cmdstart->isVisibleTo(&w)); // adjust mode hides the bar
    w.controls().N_adjust->trigger();
    EXPECT_TRUE(w.controls().cmdstart->isVisibleTo(&w));
    EXPECT_EQ(read("SYSTEM", "Title1Top0"), QString::number(w.controls().title1->y()));
    EXPECT_EQ(read("SYSTEM", "GIFleft0"), QString::number(w.controls().GIFAnimator->x()));
    EXPECT_EQ(read("Group", "FontSize"), "48");
    EXPECT_EQ(read("SYSTEM", "left_user"), "<missing>"); // only in custom-size mode
    EXPECT_EQ(read("SYSTEM", "Title1Top2"), "<missing>");
}

TEST_F(WindowTest, ClickSelectsALabelWithTheMarkOnlyInAdjustMode) {
    Tfrmmain& w = open();
    w.GIFAnimatorClick(1);
    EXPECT_EQ(w.adjustTarget(), 0);
    w.controls().N_adjust->trigger();
    w.GIFAnimatorClick(3);
    EXPECT_EQ(w.adjustTarget(), 3);
    EXPECT_FALSE(w.controls().lblnote->effectTransparent());
    w.GIFAnimatorClick(6);
    EXPECT_TRUE(w.controls().lblnote->effectTransparent());
}

// The placeholder stands in for the note only while the layout is adjusted by hand.
TEST_F(WindowTest, SmartAdjustAndLeavingAdjustModeKeepTheSpeakersMessage) {
    Tfrmmain& w = open();
    w.engine().start();
    ASSERT_TRUE(w.engine().message(QStringLiteral("请结束")));
    w.controls().N_smart->trigger();
    EXPECT_EQ(w.controls().lblnote->caption(), QStringLiteral("请结束"));

    w.engine().stop(); // the message survives the stop
    w.controls().N_adjust->trigger();
    EXPECT_EQ(w.controls().lblnote->caption(), QStringLiteral("提示文字"));
    w.controls().N_adjust->trigger();
    EXPECT_EQ(w.controls().lblnote->caption(), QStringLiteral("请结束"));
}

TEST_F(WindowTest, StartingARunLeavesAdjustMode) {
    Tfrmmain& w = open();
    w.controls().N_adjust->trigger();
    w.Action_startExecute();
    EXPECT_FALSE(w.controls().N_adjust->isChecked());
    EXPECT_NE(read("SYSTEM", "NoteTop0"), "<missing>");
}

struct KeyCase {
    const char* name;
    int mode;     // window mode
    bool centred; // Title1/Center
    int target;   // adjust_target
    int key;
    int dx, dy, dsize;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class AdjustKeys : public WindowTest, public ::testing::WithParamInterface<KeyCase> {
    void TestBody() override {}
};

QWidget* element(Tfrmmain& w, int target) {
    switch (target) {
    case 0:
        return &w;
    case 1:
        return w.controls().title1;
    case 3:
        return w.controls().lblnote;
    case 5:
        return w.controls().lbl;
    case 6:
        return w.controls().GIFAnimator;
    }
    return nullptr;
}

TEST_P(AdjustKeys, MovesOrResizesTheSelection) {
    const KeyCase& c = GetParam();
    writeIni(QString("[SYSTEM]\nShowMode=%1\nWidth=800\nHeight=600\n[Title1]\nCenter=%2\n[TIMELABEL]\nCenter=0")
                 .arg(c.mode)
                 .arg(c.centred ? 1 : 0));
    Tfrmmain& w = open();
    w.controls().N_adjust->trigger();
    w.GIFAnimatorClick(c.target);
    QWidget* e = element(w, c.target);
    const QPoint before = e->pos();
    auto* label = qobject_cast<AALabel*>(e);
    const int sizeBefore = label ? label->labelFont().pointSize() : 0;

    w.FormKeyDown(c.key, Qt::ControlModifier);

    EXPECT_EQ(e->pos() - before, QPoint(c.dx, c.dy));
    if (label) {
        EXPECT_EQ(label->labelFont().pointSize() - sizeBefore, c.dsize);
    }
}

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
    Tfrmmain& w = open();
    const QPoint start = w.controls().lbl->pos();
    w.setAdjustTarget(5);
    w.FormKeyDown(Qt::Key_Right, Qt::ControlModifier); // adjust mode off
    EXPECT_EQ(w.controls().lbl->pos(), start);
    w.controls().N_adjust->trigger();
    w.GIFAnimatorClick(5);
    w.FormKeyDown(Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(w.controls().lbl->pos(), start);
    // The key reaches the window through its key preview, also when a button has the focus.
    w.show();
    w.controls().cmdstart->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &w, &press);
    EXPECT_EQ(w.controls().lbl->pos(), start + QPoint(2, 0));
}

TEST_F(WindowTest, DoubleClickInAdjustModeCentresTheTitle) {
    writeIni("[SYSTEM]\nTitle1Left0=7\n[Title1]\nCenter=0");
    Tfrmmain& w = open();
    ASSERT_EQ(w.controls().title1->x(), 7);
    w.title1DblClick(w.controls().title1); // not in adjust mode: nothing
    EXPECT_EQ(w.controls().title1->x(), 7);
    w.controls().N_adjust->trigger();
    w.title1DblClick(w.controls().title1);
    EXPECT_EQ(w.controls().title1->x(), (w.width() - w.controls().title1->width()) / 2);
}

} // namespace
