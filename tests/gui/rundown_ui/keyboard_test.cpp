// The editor driven from the keyboard alone: shortcuts, typing into cells, Tab between the controls.
#include "editor_fixture.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Key events are delivered through the focus widget, so SetUp makes the editor the active window
// and puts the focus on the table before any key is sent.
class KeyboardTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        QApplication::setActiveWindow(editor.get());
        // If the platform never reports the window as active, SetUp stops here rather than sending
        // keys that would go nowhere.
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        table()->setFocus();
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // When no widget has focus, keys go to the table so that a press is never lost.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : table();
        QTest::keyClick(target, Qt::Key(key), modifiers);
        QApplication::processEvents();
    }
    // Typed text, each character to whichever widget has the focus by then (the first one opens an editor).
    void type(const QString& text) {
        for (const QChar c : text) {
            QWidget* target = QApplication::focusWidget();
            // ASCII characters use their upper-case code, which matches the Qt::Key values ('a'
            // gives Qt::Key_A, '5' gives Qt::Key_5); other characters such as 开 get Key_unknown
            // and are carried only by the event's text.
            const int key = c.unicode() < 0x80 ? c.toUpper().unicode() : int(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            // The release goes to whatever has focus after the press, since the first character
            // may have opened an editor and moved the focus into it.
            QApplication::sendEvent(QApplication::focusWidget(), &release);
            QApplication::processEvents();
        }
    }
};

TEST_F(KeyboardTest, BuildsAndReordersARundownWithoutTheMouse) {
    // The check below requires Insert to leave a title line edit focused.
    press(Qt::Key_Insert); // a new item, its title open for typing
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    // The title editor's text is cleared through its "text" property, so the typed title replaces
    // anything the new item was given.
    QApplication::focusWidget()->setProperty("text", QString());
    type("开场");
    press(Qt::Key_Return);
    EXPECT_EQ(titles().join(' '), "开场");

    // Ctrl+N must likewise leave an open title editor, because the typed characters go to whatever
    // has focus.
    press(Qt::Key_N, Qt::ControlModifier);
    type("茶歇");
    press(Qt::Key_Return);
    EXPECT_EQ(titles().join(' '), "开场 茶歇");

    // Right to the duration cell, typed over: any key starts the edit.
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    ASSERT_EQ(table()->currentIndex().column(), int(Field::Duration));
    type("15:00");
    press(Qt::Key_Return);
    EXPECT_EQ(rundown.item(1).durationSeconds, 900);

    // Ctrl+D duplicates 茶歇, and two Ctrl+Up presses move the copy from row 2 to row 0, giving "茶歇
    // 开场 茶歇"; Delete then removes that row.
    press(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(rundown.count(), 3);
    press(Qt::Key_Up, Qt::ControlModifier);
    press(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(titles().join(' '), "茶歇 开场 茶歇");
    press(Qt::Key_Delete);
    EXPECT_EQ(titles().join(' '), "开场 茶歇");

    // Ctrl+Z brings the deleted row back, and Ctrl+Shift+Z and Ctrl+Y must both act as redo.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(titles().join(' '), "茶歇 开场 茶歇");
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(titles().join(' '), "开场 茶歇");
    press(Qt::Key_Z, Qt::ControlModifier);
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(titles().join(' '), "开场 茶歇");

    // F2 opens the stage's spin box; arrows change it.
    press(Qt::Key_Down);
    ASSERT_EQ(table()->currentIndex().row(), 1);
    for (int i = 0; i < 2; ++i)
        press(Qt::Key_Right);
    ASSERT_EQ(table()->currentIndex().column(), int(Field::Stage));
    press(Qt::Key_F2);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    EXPECT_EQ(rundown.item(1).stage, 3);
}

// While a line edit is open, Home and Delete edit its text rather than the rundown, and Escape
// throws the edit away, so the title stays 开场.
TEST_F(KeyboardTest, ATextEditorKeepsItsOwnUndoAndDelete) {
    fill({"开场"});
    table()->setCurrentIndex(table()->model()->index(0, int(Field::Title)));
    press(Qt::Key_F2);
    auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(line, nullptr);
    press(Qt::Key_Home);
    press(Qt::Key_Delete); // deletes a character, not the item
    EXPECT_EQ(line->text(), "场");
    EXPECT_EQ(rundown.count(), 1);
    press(Qt::Key_Escape);
    EXPECT_EQ(titles().join(' '), "开场");
}

// The loop stops after 30 Tabs or 20 buttons, so a focus chain that never returns fails instead of
// looping; only tool buttons that have a default action are recorded.
TEST_F(KeyboardTest, TabReachesEveryButtonAndComesBackToTheTable) {
    fill({"A", "B"});
    select(0, 0);
    QStringList reached;
    for (int i = 0; i < 30 && reached.size() < 20; ++i) {
        press(Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        if (focus == table())
            break;
        if (auto* button = qobject_cast<QToolButton*>(focus); button && button->defaultAction())
            reached << button->defaultAction()->text();
    }
    EXPECT_EQ(QApplication::focusWidget(), table());
    // Only these five commands are required to be reached; other buttons may be reached as well.
    for (const Command c : {Command::Load, Command::Add, Command::Paste, Command::ImportCsv, Command::ExportCsv})
        EXPECT_TRUE(reached.contains(action(c)->text())) << action(c)->text().toStdString();
}

// Ctrl+Return loads the selected row, so selecting row 1 makes it current.
TEST_F(KeyboardTest, ControlEnterLoadsTheSelectedItem) {
    fill({"A", "B"});
    select(1, 1);
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(rundown.current(), 1);
}

} // namespace
