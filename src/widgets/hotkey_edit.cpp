/*
 * Turns key presses into a stored key combination and shows it as text. keyPressEvent sorts each
 * key: a modifier pressed alone is swallowed, Tab and a plain Enter or Esc are passed on, and a
 * plain Backspace or Delete clears the combination. Any other key becomes a Shortcut built from
 * the key and the Shift, Ctrl and Alt bits. It is kept only when it has a text form and differs
 * from the current one. setShortcut changes the value and text silently, and keyPressEvent emits
 * shortcutChanged() after it.
 */
#include "hotkey_edit.h"

#include <QKeyEvent>

HotkeyEdit::HotkeyEdit(QWidget* parent) : QLineEdit(parent) {
    setPlaceholderText(tr("无"));
    setContextMenuPolicy(Qt::NoContextMenu);
}

void HotkeyEdit::setShortcut(const Shortcut& shortcut) {
    m_shortcut = shortcut;
    setText(ShortcutToText(shortcut));
}

void HotkeyEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Meta and keypad bits are masked off, so Ctrl+Meta+A is recorded as Ctrl+A.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_unknown:
        // A lone modifier is accepted and dropped, so the edit waits for the key that completes
        // the combination.
        event->accept();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Never a hotkey: Tab moves the focus, Ctrl+Tab changes the page.
        event->ignore();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // With any modifier (Ctrl+Enter, say) the key falls through and is recorded.
        if (mods == Qt::NoModifier) {
            event->ignore();
            return;
        }
        break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (mods == Qt::NoModifier) {
            event->accept();
            // Clearing an already empty combination emits nothing.
            if (!m_shortcut.isEmpty()) {
                setShortcut(Shortcut{});
                emit shortcutChanged();
            }
            return;
        }
        break;
    default:
        break;
    }
    // Accepted even when it is not stored below, so the key never reaches the parent.
    event->accept();
    Shortcut s;
    s.key = key;
    s.shift = mods & Qt::ShiftModifier;
    s.ctrl = mods & Qt::ControlModifier;
    s.alt = mods & Qt::AltModifier;
    // Keys the settings file has no name for cannot be stored, so they are not taken.
    if (ShortcutToText(s).isEmpty() || s == m_shortcut)
        return;
    setShortcut(s);
    emit shortcutChanged();
}
