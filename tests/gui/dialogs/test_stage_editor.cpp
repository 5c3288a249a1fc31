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
    host.group = QStringLiteral("3");
    Tfrm_Config& d = open();
    ASSERT_EQ(d.SE_M_A1->value(), 7);
    d.SE_M_A1->setValue(9);
    d.cb_groups->setCurrentIndex(3);
    EXPECT_EQ(d.edt_groups->text(), QStringLiteral("四"));
    EXPECT_EQ(d.SE_M_A1->value(), 0);
    d.cb_groups->setCurrentIndex(2);
    EXPECT_EQ(d.SE_M_A1->value(), 7);
    EXPECT_FALSE(fileBytes().contains("Time_M_A13=9"));
}

TEST_F(StageTest, SavingAnUnnamedStageNamesItAfterItsNumber) {
    Tfrm_Config& d = open();
    d.cb_groups->setCurrentIndex(4);
    ASSERT_TRUE(d.edt_groups->text().isEmpty());
    d.SE_M_ST->setValue(20);
    d.btn_saveGroups->click();
    EXPECT_EQ(d.edt_groups->text(), QStringLiteral("阶段5"));
    EXPECT_EQ(ini->readString(timeKey("TIME"), timeKey("Name_5"), QString()), QStringLiteral("阶段5"));
    EXPECT_EQ(ini->readInteger(timeKey("TIME"), timeKey("Time_M_ST5"), 0), 20);
}

TEST_F(StageTest, ABlankNameIsSavedAsTyped) {
    Tfrm_Config& d = open();
    d.cb_groups->setCurrentIndex(5);
    d.edt_groups->setText(QStringLiteral("  "));
    d.btn_saveGroups->click();
    EXPECT_EQ(d.edt_groups->text(), QStringLiteral("  "));
    // The key exists (so the default is not used); its blanks are dropped on reading.
    EXPECT_EQ(ini->readString(timeKey("TIME"), timeKey("Name_6"), QStringLiteral("absent")), QString());
    EXPECT_FALSE(decode(fileBytes()).contains(QStringLiteral("阶段6")));
}

TEST_F(StageTest, SavedStageStaysWhenTheDialogIsCancelled) {
    Tfrm_Config& d = open();
    d.cb_groups->setCurrentIndex(6);
    d.note_st->setText(QStringLiteral("开场"));
    d.btn_saveGroups->click();
    d.btncancel->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(ini->readString(timeKey("TIME"), timeKey("Note_ST7"), QString()), QStringLiteral("开场"));
}

TEST_F(StageTest, DeletingRemovesOnlyTheNameAndShowsStageOne) {
    writeIni(QStringLiteral("[TIME]\nName_1=开幕\nName_5=五\nTime_M_ST5=33\nNote_A15=x\n"));
    host.group = QStringLiteral("5");
    Tfrm_Config& d = open();
    d.btn1->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("已删除阶段5"));
    EXPECT_EQ(d.cb_groups->currentIndex(), 0);
    EXPECT_EQ(d.edt_groups->text(), QStringLiteral("开幕"));
    d.btncancel->click();
    EXPECT_EQ(ini->readString(timeKey("TIME"), timeKey("Name_5"), QStringLiteral("gone")), QStringLiteral("gone"));
    EXPECT_EQ(ini->readInteger(timeKey("TIME"), timeKey("Time_M_ST5"), 0), 33);
    EXPECT_EQ(ini->readString(timeKey("TIME"), timeKey("Note_A15"), QString()), QStringLiteral("x"));

    // Shown again, the stage has its times and no name; saving names it again.
    Tfrm_Config& again = open();
    again.cb_groups->setCurrentIndex(4);
    EXPECT_EQ(again.SE_M_ST->value(), 33);
    EXPECT_TRUE(again.edt_groups->text().isEmpty());
    again.btn_saveGroups->click();
    EXPECT_EQ(ini->readString(timeKey("TIME"), timeKey("Name_5"), QString()), QStringLiteral("阶段5"));
}

TEST_F(StageTest, StageOneCannotBeDeleted) {
    writeIni(QStringLiteral("[TIME]\nName_1=开幕\n"));
    Tfrm_Config& d = open();
    const QByteArray before = fileBytes();
    d.btn1->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("阶段1不允许删除！"));
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(StageTest, DeletingAStageWithoutNameStillReportsIt) {
    Tfrm_Config& d = open();
    d.cb_groups->setCurrentIndex(7);
    d.btn1->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("已删除阶段8"));
    EXPECT_EQ(d.cb_groups->currentIndex(), 0);
}

TEST_F(StageTest, DoubleClickOnNoteHeadingClearsTheNotesInTheDialogOnly) {
    writeIni(QStringLiteral("[TIME]\nNote_ST1=a\nNote_A31=b\nNote_O1=c\n"));
    Tfrm_Config& d = open();
    const QByteArray before = fileBytes();
    QTest::mouseDClick(d.lbl8, Qt::LeftButton);
    for (QLineEdit* note : {d.note_st, d.note_a1, d.note_a2, d.note_a3, d.note_a4, d.note_djs, d.note_over})
        EXPECT_TRUE(note->text().isEmpty()) << note->objectName().toStdString();
    EXPECT_EQ(fileBytes(), before);
}

// The minute bounds, as the user works down the rows with the focus.
struct BoundCase {
    const char* name;
    int stdHours, stdMinutes;
    bool leaveStandard; // enter and leave the standard minutes first
    int alarm1;         // typed into alarm 1's minutes, then left
    int alarm2;         // typed into alarm 2's minutes, then left (-1: not touched)
    int expectAlarm1;
    int expectAlarm2;
};
void PrintTo(const BoundCase& c, std::ostream* os) {
    *os << c.name;
}

class BoundTest : public DialogTest, public ::testing::WithParamInterface<BoundCase> {
protected:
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

TEST_P(BoundTest, MinutesAreHeldInsideTheirBoundsWhenLeft) {
    const BoundCase& c = GetParam();
    Tfrm_Config& d = open();
    d.PageContro->setCurrentIndex(1);
    d.RzPageControl1->setCurrentIndex(0);
    showActive();
    d.SE_H_ST->setValue(c.stdHours);
    d.SE_M_ST->setValue(c.stdMinutes);
    if (c.leaveStandard)
        leave(d.SE_M_ST, -1, d.note_st);
    leave(d.SE_M_A1, c.alarm1, d.note_a1);
    EXPECT_EQ(d.SE_M_A1->value(), c.expectAlarm1);
    if (c.alarm2 >= 0) {
        leave(d.SE_M_A2, c.alarm2, d.note_a2);
        EXPECT_EQ(d.SE_M_A2->value(), c.expectAlarm2);
    }
}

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

TEST_F(StageTest, BoundsOutliveAStageChangeAndLoadingCorrectsNothing) {
    writeIni(QStringLiteral("[TIME]\nTime_M_A12=50\n"));
    Tfrm_Config& d = open();
    d.PageContro->setCurrentIndex(1);
    showActive();
    d.SE_M_ST->setFocus();
    d.note_st->setFocus();
    EXPECT_EQ(d.SE_M_A1->maxValue(), 5);
    d.cb_groups->setCurrentIndex(1);
    EXPECT_EQ(d.SE_M_A1->value(), 50) << "loading does not correct";
    EXPECT_EQ(d.SE_M_A1->maxValue(), 5) << "bounds stay for the next stage";
    d.SE_M_A1->setFocus();
    d.note_a1->setFocus();
    EXPECT_EQ(d.SE_M_A1->value(), 5);
}

TEST_F(StageTest, EnterOnOkSavesAnUncorrectedValue) {
    Tfrm_Config& d = open();
    d.PageContro->setCurrentIndex(1);
    showActive();
    d.SE_M_ST->setValue(10);
    d.SE_M_ST->setFocus();
    d.note_st->setFocus();
    d.SE_M_A1->setFocus();
    d.SE_M_A1->selectAll();
    QTest::keyClicks(d.SE_M_A1, QStringLiteral("12"));
    QTest::keyClick(d.SE_M_A1, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(ini->readInteger(timeKey("TIME"), timeKey("Time_M_A11"), 0), 12);
}

} // namespace
