// The stage editor: choosing, saving, naming and deleting stages, and the minute bounds.
#include "click_label.h"
#include "dialog_fixture.h"
#include "int_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using StageTest = DialogTest;

QString timeKey(const char* name) {
    return QLatin1String(name);
}

TEST_F(StageTest, SwitchingStagesDiscardsUnsavedEdits) {
    writeIni(QStringLiteral("[TIME]\nTime_M_A13=7\nName_3=三\nName_4=四\n"));
    host.stage = 3;
    SettingsDialog& d = open();
    ASSERT_EQ(timesPage(d).minutesEdit(1)->value(), 7);
    timesPage(d).minutesEdit(1)->setValue(9);
    timesPage(d).stageChoice()->setCurrentIndex(3);
    EXPECT_EQ(timesPage(d).stageName()->text(), QStringLiteral("四"));
    // Stage 4 has no alarm 1 key, so its row shows 0 and the unsaved 9 is not carried over.
    EXPECT_EQ(timesPage(d).minutesEdit(1)->value(), 0);
    timesPage(d).stageChoice()->setCurrentIndex(2);
    EXPECT_EQ(timesPage(d).minutesEdit(1)->value(), 7);
    EXPECT_FALSE(fileBytes().contains("Time_M_A13=9"));
}

// Index 4 is stage 5. Saving with an empty name fills the name field and Name_5 with the default
// name built from the number 5, and writes the standard row's 20 minutes to Time_M_ST5.
TEST_F(StageTest, SavingAnUnnamedStageNamesItAfterItsNumber) {
    SettingsDialog& d = open();
    timesPage(d).stageChoice()->setCurrentIndex(4);
    ASSERT_TRUE(timesPage(d).stageName()->text().isEmpty());
    timesPage(d).minutesEdit(0)->setValue(20);
    timesPage(d).saveButton()->click();
    EXPECT_EQ(timesPage(d).stageName()->text(), QStringLiteral("阶段5"));
    EXPECT_EQ(ini->readString(timeKey("TIME"), timeKey("Name_5"), QString()), QStringLiteral("阶段5"));
    EXPECT_EQ(ini->readInteger(timeKey("TIME"), timeKey("Time_M_ST5"), 0), 20);
}

// Two spaces count as a name here, so index 5, stage 6, is saved without the default name.
TEST_F(StageTest, ABlankNameIsSavedAsTyped) {
    SettingsDialog& d = open();
    timesPage(d).stageChoice()->setCurrentIndex(5);
    timesPage(d).stageName()->setText(QStringLiteral("  "));
    timesPage(d).saveButton()->click();
    EXPECT_EQ(timesPage(d).stageName()->text(), QStringLiteral("  "));
    // The key exists (so the default is not used); its blanks are dropped on reading.
    EXPECT_EQ(ini->readString(timeKey("TIME"), timeKey("Name_6"), QStringLiteral("absent")), QString());
    EXPECT_FALSE(decode(fileBytes()).contains(QStringLiteral("阶段6")));
}

// Saving writes the file at once, so cancelling the dialog afterwards does not undo the note
// stored under Note_ST7.
TEST_F(StageTest, SavedStageStaysWhenTheDialogIsCancelled) {
    SettingsDialog& d = open();
    timesPage(d).stageChoice()->setCurrentIndex(6);
    timesPage(d).noteEdit(0)->setText(QStringLiteral("开场"));
    timesPage(d).saveButton()->click();
    d.cancelButton()->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(ini->readString(timeKey("TIME"), timeKey("Note_ST7"), QString()), QStringLiteral("开场"));
}

// Deleting stage 5 removes only Name_5. Its minutes and notes stay, exactly one message is shown,
// and the choice jumps to index 0 with stage 1's name. The later cancel does not bring the name
// back, so deletion is written immediately.
TEST_F(StageTest, DeletingRemovesOnlyTheNameAndShowsStageOne) {
    writeIni(QStringLiteral("[TIME]\nName_1=开幕\nName_5=五\nTime_M_ST5=33\nNote_A15=x\n"));
    host.stage = 5;
    SettingsDialog& d = open();
    timesPage(d).deleteButton()->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("已删除阶段5"));
    EXPECT_EQ(timesPage(d).stageChoice()->currentIndex(), 0);
    EXPECT_EQ(timesPage(d).stageName()->text(), QStringLiteral("开幕"));
    d.cancelButton()->click();
    EXPECT_EQ(ini->readString(timeKey("TIME"), timeKey("Name_5"), QStringLiteral("gone")), QStringLiteral("gone"));
    EXPECT_EQ(ini->readInteger(timeKey("TIME"), timeKey("Time_M_ST5"), 0), 33);
    EXPECT_EQ(ini->readString(timeKey("TIME"), timeKey("Note_A15"), QString()), QStringLiteral("x"));

    // Shown again, the stage has its times and no name; saving names it again.
    SettingsDialog& again = open();
    // Index 4 is stage 5 again: the kept Time_M_ST5 shows 33 and the name is empty, so saving
    // writes the default name once more.
    again.stagesPage().times().stageChoice()->setCurrentIndex(4);
    EXPECT_EQ(again.stagesPage().times().minutesEdit(0)->value(), 33);
    EXPECT_TRUE(again.stagesPage().times().stageName()->text().isEmpty());
    again.stagesPage().times().saveButton()->click();
    EXPECT_EQ(ini->readString(timeKey("TIME"), timeKey("Name_5"), QString()), QStringLiteral("阶段5"));
}

// Stage 1 is refused with one message, and the file stays byte-for-byte as it was.
TEST_F(StageTest, StageOneCannotBeDeleted) {
    writeIni(QStringLiteral("[TIME]\nName_1=开幕\n"));
    SettingsDialog& d = open();
    const QByteArray before = fileBytes();
    timesPage(d).deleteButton()->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("阶段1不允许删除！"));
    EXPECT_EQ(fileBytes(), before);
}

// Index 7 is stage 8, which has no Name_8 key. The message still names stage 8, and the choice
// still returns to index 0.
TEST_F(StageTest, DeletingAStageWithoutNameStillReportsIt) {
    SettingsDialog& d = open();
    timesPage(d).stageChoice()->setCurrentIndex(7);
    timesPage(d).deleteButton()->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("已删除阶段8"));
    EXPECT_EQ(timesPage(d).stageChoice()->currentIndex(), 0);
}

// A double-click on the heading empties all seven note edits, indices 0 to 6, only on screen. The
// file bytes are compared afterwards to show nothing was written.
TEST_F(StageTest, DoubleClickOnNoteHeadingClearsTheNotesInTheDialogOnly) {
    writeIni(QStringLiteral("[TIME]\nNote_ST1=a\nNote_A31=b\nNote_O1=c\n"));
    SettingsDialog& d = open();
    const QByteArray before = fileBytes();
    // The object name streamed with each check identifies which note edit failed.
    QTest::mouseDClick(timesPage(d).notesHeading(), Qt::LeftButton);
    for (QLineEdit* note :
         {timesPage(d).noteEdit(0), timesPage(d).noteEdit(1), timesPage(d).noteEdit(2), timesPage(d).noteEdit(3),
          timesPage(d).noteEdit(4), timesPage(d).noteEdit(5), timesPage(d).noteEdit(6)})
        EXPECT_TRUE(note->text().isEmpty()) << note->objectName().toStdString();
    EXPECT_EQ(fileBytes(), before);
}

// The minute bounds, as the user works down the rows with the focus.
struct BoundCase {
    const char* name;
    // Set with setValue, without focus, so no bound is applied until the standard edit is entered
    // and left.
    int stdHours, stdMinutes;
    bool leaveStandard; // enter and leave the standard minutes first
    int alarm1;         // typed into alarm 1's minutes, then left
    int alarm2;         // typed into alarm 2's minutes, then left (-1: not touched)
    // Checked only when alarm2 is not -1; it is 0 in the cases that leave alarm 2 untouched.
    int expectAlarm1;
    int expectAlarm2;
};
// Lets gtest print a case by its name in failure output.
void PrintTo(const BoundCase& c, std::ostream* os) {
    *os << c.name;
}

class BoundTest : public DialogTest, public ::testing::WithParamInterface<BoundCase> {
protected:
    // Focusing with a tab reason and then moving the focus to next is what makes the edit run its
    // leave-time bound check. The ASSERT returns from this helper only, not from the test. A
    // negative value types nothing, so the edit is only entered and left; otherwise selectAll
    // makes the typed digits replace the old value.
    void leave(IntEdit* edit, int value, QWidget* next) {
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus()) << edit->objectName().toStdString();
        if (value >= 0) {
            edit->selectAll();
            QTest::keyClicks(edit, QString::number(value));
        }
        next->setFocus(Qt::TabFocusReason);
    }
};

// Page 1 and tab 0 bring up the times rows, and showActive lets focus changes take effect. The
// standard row is filled first, then optionally entered and left, and then alarm 1 and, if asked,
// alarm 2 are typed into and left in that order.
TEST_P(BoundTest, MinutesAreHeldInsideTheirBoundsWhenLeft) {
    const BoundCase& c = GetParam();
    SettingsDialog& d = open();
    d.pages()->setCurrentIndex(1);
    d.stagesPage().tabs()->setCurrentIndex(0);
    showActive();
    timesPage(d).hoursEdit(0)->setValue(c.stdHours);
    timesPage(d).minutesEdit(0)->setValue(c.stdMinutes);
    if (c.leaveStandard)
        leave(timesPage(d).minutesEdit(0), -1, timesPage(d).noteEdit(0));
    leave(timesPage(d).minutesEdit(1), c.alarm1, timesPage(d).noteEdit(1));
    EXPECT_EQ(timesPage(d).minutesEdit(1)->value(), c.expectAlarm1);
    if (c.alarm2 >= 0) {
        leave(timesPage(d).minutesEdit(2), c.alarm2, timesPage(d).noteEdit(2));
        EXPECT_EQ(timesPage(d).minutesEdit(2)->value(), c.expectAlarm2);
    }
}

// In CeilingIsTheStandardMinutes, 12 typed under a 0 h 10 min standard becomes 10. One hour on the
// standard still gives 10. In FloorFollowsTheRowAbove, alarm 1 holds 5, so 3 typed into alarm 2
// becomes 5. With alarm 1 at the standard's 10, floor and ceiling are equal and alarm 2 keeps 3.
INSTANTIATE_TEST_SUITE_P(Cases, BoundTest,
                         ::testing::Values(BoundCase{"CeilingIsTheStandardMinutes", 0, 10, true, 12, -1, 10, 0},
                                           BoundCase{"HoursDoNotRaiseTheCeiling", 1, 10, true, 12, -1, 10, 0},
                                           BoundCase{"NoBoundsBeforeTheStandardIsLeft", 0, 10, false, 12, -1, 12, 0},
                                           BoundCase{"InsideTheRangeIsKept", 0, 10, true, 4, -1, 4, 0},
                                           BoundCase{"FloorFollowsTheRowAbove", 0, 10, true, 5, 3, 5, 5},
                                           BoundCase{"AboveTheFloorIsKept", 0, 10, true, 5, 7, 5, 7},
                                           BoundCase{"FloorAndCeilingEqualEnforceNothing", 0, 10, true, 10, 3, 10, 3},
                                           BoundCase{"NegativeRaisedToTheFloor", 0, 10, true, -3, -1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving the standard minutes sets alarm 1's ceiling to 5 on stage 1. Index 1 is stage 2, whose
// Time_M_A12 of 50 loads unclamped. The ceiling of 5 stays, so entering and leaving alarm 1 only
// then clamps 50 to 5.
TEST_F(StageTest, BoundsOutliveAStageChangeAndLoadingCorrectsNothing) {
    writeIni(QStringLiteral("[TIME]\nTime_M_A12=50\n"));
    SettingsDialog& d = open();
    d.pages()->setCurrentIndex(1);
    showActive();
    timesPage(d).minutesEdit(0)->setFocus();
    timesPage(d).noteEdit(0)->setFocus();
    EXPECT_EQ(timesPage(d).minutesEdit(1)->maxValue(), 5);
    timesPage(d).stageChoice()->setCurrentIndex(1);
    EXPECT_EQ(timesPage(d).minutesEdit(1)->value(), 50) << "loading does not correct";
    EXPECT_EQ(timesPage(d).minutesEdit(1)->maxValue(), 5) << "bounds stay for the next stage";
    timesPage(d).minutesEdit(1)->setFocus();
    timesPage(d).noteEdit(1)->setFocus();
    EXPECT_EQ(timesPage(d).minutesEdit(1)->value(), 5);
}

// Leaving the standard at 10 sets the ceiling, but Return accepts the dialog while the focus is
// still in alarm 1. The leave check never runs, so 12 is saved to Time_M_A11 unclamped.
TEST_F(StageTest, EnterOnOkSavesAnUncorrectedValue) {
    SettingsDialog& d = open();
    d.pages()->setCurrentIndex(1);
    showActive();
    timesPage(d).minutesEdit(0)->setValue(10);
    timesPage(d).minutesEdit(0)->setFocus();
    timesPage(d).noteEdit(0)->setFocus();
    timesPage(d).minutesEdit(1)->setFocus();
    timesPage(d).minutesEdit(1)->selectAll();
    QTest::keyClicks(timesPage(d).minutesEdit(1), QStringLiteral("12"));
    QTest::keyClick(timesPage(d).minutesEdit(1), Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(ini->readInteger(timeKey("TIME"), timeKey("Time_M_A11"), 0), 12);
}

} // namespace
