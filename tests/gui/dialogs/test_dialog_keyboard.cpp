// The settings dialog without a mouse and with a screen reader: every control
// is a focus stop with a name of its own, and what opens with a double-click
// opens with Space or Enter.
#include "click_label.h"
#include "color_panel.h"
#include "dialog_fixture.h"
#include "hotkey_edit.h"
#include "int_edit.h"
#include "shortcut_text.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <map>
#include <set>

namespace {

using KeyboardTest = DialogTest;

// The controls a user works with; the parts of composite controls (the edit
// inside a spin box or a list, the scroll arrows of a tab bar) are not counted.
std::vector<QWidget*> controlsOf(QWidget* page) {
    std::vector<QWidget*> controls;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        QWidget* parent = w->parentWidget();
        if (qobject_cast<QTabBar*>(parent) || qobject_cast<QAbstractSpinBox*>(parent) ||
            qobject_cast<QComboBox*>(parent))
            continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QAbstractButton*>(w) || qobject_cast<ColorPanel*>(w))
            controls.push_back(w);
    }
    return controls;
}

QString accessibleName(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

TEST_F(KeyboardTest, EveryControlIsAFocusStopWithANameOfItsOwnOnItsPage) {
    SettingsDialog& d = open();
    for (int p = 0; p < d.pages()->count(); ++p) {
        QWidget* page = d.pages()->widget(p);
        std::map<QString, QString> owners; // name -> object name
        const auto controls = controlsOf(page);
        EXPECT_GT(controls.size(), 5u);
        for (QWidget* w : controls) {
            const QString who = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) + " in " +
                                                                w->parentWidget()->objectName()
                                                          : w->objectName();
            EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus) << who.toStdString() << " is skipped by Tab";
            const QString name = accessibleName(w);
            EXPECT_FALSE(name.isEmpty()) << who.toStdString() << " has no accessible name";
            if (name.isEmpty())
                continue;
            const auto [it, fresh] = owners.emplace(name, who);
            EXPECT_TRUE(fresh) << who.toStdString() << " and " << it->second.toStdString() << " are both named "
                               << name.toStdString();
        }
    }
}

TEST_F(KeyboardTest, TheSizeFieldsAreNotNamedAfterTheirGroup) {
    SettingsDialog& d = open();
    EXPECT_EQ(accessibleName(d.systemPage().customWidth()), QStringLiteral("自定义大小 宽"));
    EXPECT_EQ(accessibleName(d.systemPage().customHeight()), QStringLiteral("自定义大小 高"));
    EXPECT_EQ(accessibleName(looksPage(d).rows()[6].back1), QStringLiteral("超时 背景1"));
    EXPECT_EQ(accessibleName(looksPage(d).rows()[5].sound->browseButton()), QStringLiteral("读秒 声音文件 浏览"));
    EXPECT_EQ(accessibleName(d.displayPage().animationFile()->lineEdit()), QStringLiteral("GIF文件"));
}

// Tab from the first control of the page 效果 reaches every colour panel and browse button.
TEST_F(KeyboardTest, TabReachesTheColourPanelsAndBrowseButtons) {
    SettingsDialog& d = open();
    d.pages()->setCurrentWidget(&d.stagesPage());
    d.stagesPage().tabs()->setCurrentWidget(&looksPage(d));
    showActive();
    looksPage(d).timeColorHeading()->setFocus();
    std::set<QWidget*> visited;
    for (int i = 0; i < 200 && QApplication::focusWidget(); ++i) {
        visited.insert(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (const PhaseRowControls& row : looksPage(d).rows()) {
        for (QWidget* w :
             {static_cast<QWidget*>(row.timeColor), static_cast<QWidget*>(row.back1), static_cast<QWidget*>(row.back2),
              static_cast<QWidget*>(row.pictureFile->browseButton()), static_cast<QWidget*>(row.sound->browseButton())})
            EXPECT_TRUE(visited.count(w)) << w->objectName().toStdString() << " of row " << row.slot;
    }
}

struct OpeningKey {
    const char* name;
    Qt::Key key;
};
void PrintTo(const OpeningKey& k, std::ostream* os) {
    *os << k.name;
}

class OpenedByKey : public KeyboardTest, public ::testing::WithParamInterface<OpeningKey> {};

TEST_P(OpenedByKey, AColourPanelAsksForAColour) {
    SettingsDialog& d = open();
    colorAnswers.push_back(QColor(Qt::red));
    looksPage(d).rows()[6].back1->setFocus();
    QTest::keyClick(looksPage(d).rows()[6].back1, GetParam().key);
    EXPECT_TRUE(colorAnswers.empty()) << "no colour dialog";
    EXPECT_EQ(looksPage(d).rows()[6].back1->color(), 255);
}

TEST_P(OpenedByKey, AHeadingDoesWhatItsDoubleClickDoes) {
    SettingsDialog& d = open();
    looksPage(d).rows()[1].sound->setFileName(QStringLiteral("a.wav"));
    EXPECT_TRUE(looksPage(d).soundsHeading()->focusPolicy() & Qt::TabFocus);
    QTest::keyClick(looksPage(d).soundsHeading(), GetParam().key); // 声音文件: double-click clears all
    EXPECT_TRUE(looksPage(d).rows()[1].sound->fileName().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Keys, OpenedByKey,
                         ::testing::Values(OpeningKey{"Space", Qt::Key_Space}, OpeningKey{"Return", Qt::Key_Return},
                                           OpeningKey{"Enter", Qt::Key_Enter}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, SpaceOnABrowseButtonOpensTheFileDialog) {
    SettingsDialog& d = open();
    QTest::keyClick(looksPage(d).rows()[6].sound->browseButton(), Qt::Key_Space);
    EXPECT_EQ(fileDialogs.size(), 1u);
}

TEST_F(KeyboardTest, CtrlTabInAHotkeyFieldChangesThePageInsteadOfBeingRecorded) {
    SettingsDialog& d = open();
    showActive();
    d.systemPage().startHotkey()->setFocus();
    QTest::keyClick(d.systemPage().startHotkey(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(ShortcutToText(d.systemPage().startHotkey()->shortcut()), QStringLiteral("F5"));
    EXPECT_EQ(d.pages()->currentIndex(), 1);

    d.pages()->setCurrentIndex(0);
    d.systemPage().startHotkey()->setFocus();
    QTest::keyClick(d.systemPage().startHotkey(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(d.pages()->currentIndex(), d.pages()->count() - 1);
    EXPECT_EQ(ShortcutToText(d.systemPage().startHotkey()->shortcut()), QStringLiteral("F5"));
}

} // namespace
