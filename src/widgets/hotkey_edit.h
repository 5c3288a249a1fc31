#pragma once

#include "shortcut_text.h"

#include <QLineEdit>

// Captures one key combination (Shift, Ctrl, Alt and one key) and shows its
// text. Backspace or Delete without a modifier clears it to "no hotkey".
// Enter and Esc without a modifier are left to the dialog (OK and cancel).
class HotkeyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit HotkeyEdit(QWidget* parent = nullptr);

    Shortcut shortcut() const { return m_shortcut; }
    // Sets the combination without emitting shortcutChanged().
    void setShortcut(const Shortcut& shortcut);

signals:
    // The user typed a new combination or cleared it.
    void shortcutChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Shortcut m_shortcut;
};
