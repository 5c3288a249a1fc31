#pragma once

#include "shortcut_text.h"

#include <QKeyCombination>
#include <QString>

// Further conversions of Shortcut, defined next to ShortcutFromText.

// The text a menu item shows for the shortcut (the settings file's text).
QString ShortcutDisplayText(const Shortcut& shortcut);
// For key-sequence edits and QAction shortcuts: QKeySequence(ShortcutToKeyCombination(s)).
// A shortcut without a key name gives the empty combination.
QKeyCombination ShortcutToKeyCombination(const Shortcut& shortcut);
// A combination the settings file cannot hold (Meta, a key without a name) is no shortcut.
Shortcut ShortcutFromKeyCombination(QKeyCombination combination);
