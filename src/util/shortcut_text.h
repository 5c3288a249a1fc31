#pragma once

#include <QString>

// A key combination as the settings file stores it: "Shift+", "Ctrl+", "Alt+"
// prefixes and a key name ("F5", "A", "Space", "Enter", "Left", "PgUp", ...).
// key is a Qt::Key value; 0 means no shortcut.
struct Shortcut {
    int key = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;

    bool isEmpty() const { return key == 0; }
    bool operator==(const Shortcut&) const = default;
};

// Reads the prefixes in any order and case; a text that does not parse is no shortcut.
Shortcut ShortcutFromText(const QString& text);
// Writes Shift+Ctrl+Alt+key; the empty text for no shortcut.
QString ShortcutToText(const Shortcut& shortcut);
