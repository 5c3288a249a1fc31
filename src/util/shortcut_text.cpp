#include "shortcut_text.h"

#include <QKeyCombination>

// Key names are those of settings files written on Windows ("PgUp", "BkSp",
// "Num 5"). Keypad keys carry Qt::KeypadModifier inside Shortcut::key so that
// "Num 5" and "5" stay apart.

namespace {

constexpr int kKeypad = Qt::KeypadModifier;

struct KeyName {
    const char* name;
    int key;
};

const KeyName kNamedKeys[] = {
    {"Space", Qt::Key_Space},
    {"Enter", Qt::Key_Return},
    {"Esc", Qt::Key_Escape},
    {"Tab", Qt::Key_Tab},
    {"BkSp", Qt::Key_Backspace},
    {"Ins", Qt::Key_Insert},
    {"Del", Qt::Key_Delete},
    {"Home", Qt::Key_Home},
    {"End", Qt::Key_End},
    {"PgUp", Qt::Key_PageUp},
    {"PgDn", Qt::Key_PageDown},
    {"Left", Qt::Key_Left},
    {"Right", Qt::Key_Right},
    {"Up", Qt::Key_Up},
    {"Down", Qt::Key_Down},
    {"Num *", Qt::Key_Asterisk | kKeypad},
    {"Num +", Qt::Key_Plus | kKeypad},
    {"Num -", Qt::Key_Minus | kKeypad},
    {"Num .", Qt::Key_Period | kKeypad},
    {"Num /", Qt::Key_Slash | kKeypad},
    {";", Qt::Key_Semicolon},
    {"=", Qt::Key_Equal},
    {",", Qt::Key_Comma},
    {"-", Qt::Key_Minus},
    {".", Qt::Key_Period},
    {"/", Qt::Key_Slash},
    {"`", Qt::Key_QuoteLeft},
    {"[", Qt::Key_BracketLeft},
    {"\\", Qt::Key_Backslash},
    {"]", Qt::Key_BracketRight},
    {"'", Qt::Key_Apostrophe},
};

bool isDigitKey(int key) {
    return key >= Qt::Key_0 && key <= Qt::Key_9;
}
bool isLetterKey(int key) {
    return key >= Qt::Key_A && key <= Qt::Key_Z;
}
bool isFunctionKey(int key) {
    return key >= Qt::Key_F1 && key <= Qt::Key_F24;
}

QString keyName(int key) {
    if (isFunctionKey(key))
        return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    if (isLetterKey(key) || isDigitKey(key))
        return QString(QChar(key));
    if ((key & kKeypad) && isDigitKey(key & ~kKeypad))
        return QStringLiteral("Num ") + QChar(key & ~kKeypad);
    for (const KeyName& entry : kNamedKeys) {
        if (entry.key == key)
            return QString::fromLatin1(entry.name);
    }
    return {};
}

// "F1".."F24" with no sign, blank or leading zero.
int functionKeyFromName(const QString& name) {
    if (name.size() < 2 || name.size() > 3 || name[0].toUpper() != u'F' || name[1] == u'0')
        return 0;
    int number = 0;
    for (qsizetype i = 1; i < name.size(); ++i) {
        if (!name[i].isDigit() || name[i].unicode() > 0x7f)
            return 0;
        number = number * 10 + (name[i].unicode() - '0');
    }
    return number >= 1 && number <= 24 ? Qt::Key_F1 + number - 1 : 0;
}

int keyFromName(const QString& name) {
    if (const int f = functionKeyFromName(name))
        return f;
    if (name.size() == 1) {
        const char16_t c = QChar(name[0]).toUpper().unicode();
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            return c;
    }
    static const QString numPrefix = QStringLiteral("Num ");
    if (name.size() == numPrefix.size() + 1 && name.startsWith(numPrefix, Qt::CaseInsensitive)) {
        const char16_t c = name.back().unicode();
        if (c >= u'0' && c <= u'9')
            return c | kKeypad;
    }
    for (const KeyName& entry : kNamedKeys) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.key;
    }
    return 0;
}

// Strips one modifier prefix from the front of rest; false when none is there.
bool takeModifier(QStringView& rest, Shortcut& shortcut) {
    struct Prefix {
        const char* text;
        bool Shortcut::*flag;
    };
    static const Prefix prefixes[] = {
        {"Shift+", &Shortcut::shift}, {"Ctrl+", &Shortcut::ctrl}, {"Alt+", &Shortcut::alt}};
    for (const Prefix& prefix : prefixes) {
        const QLatin1String text(prefix.text);
        if (rest.startsWith(text, Qt::CaseInsensitive)) {
            shortcut.*prefix.flag = true;
            rest = rest.mid(text.size());
            return true;
        }
    }
    return false;
}

} // namespace

Shortcut ShortcutFromText(const QString& text) {
    Shortcut shortcut;
    const QString trimmed = text.trimmed();
    QStringView rest(trimmed);
    while (takeModifier(rest, shortcut)) {
    }
    shortcut.key = keyFromName(rest.toString());
    if (shortcut.key == 0)
        return {};
    return shortcut;
}

QString ShortcutToText(const Shortcut& shortcut) {
    const QString name = keyName(shortcut.key);
    if (name.isEmpty())
        return {};
    QString text;
    if (shortcut.shift)
        text += QStringLiteral("Shift+");
    if (shortcut.ctrl)
        text += QStringLiteral("Ctrl+");
    if (shortcut.alt)
        text += QStringLiteral("Alt+");
    return text + name;
}

QString ShortcutDisplayText(const Shortcut& shortcut) {
    return ShortcutToText(shortcut);
}

QKeyCombination ShortcutToKeyCombination(const Shortcut& shortcut) {
    if (keyName(shortcut.key).isEmpty())
        return QKeyCombination(Qt::Key(0));
    Qt::KeyboardModifiers modifiers;
    if (shortcut.shift)
        modifiers |= Qt::ShiftModifier;
    if (shortcut.ctrl)
        modifiers |= Qt::ControlModifier;
    if (shortcut.alt)
        modifiers |= Qt::AltModifier;
    if (shortcut.key & kKeypad)
        modifiers |= Qt::KeypadModifier;
    return QKeyCombination(modifiers, Qt::Key(shortcut.key & ~kKeypad));
}

Shortcut ShortcutFromKeyCombination(QKeyCombination combination) {
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (modifiers & Qt::MetaModifier)
        return {};
    int key = combination.key();
    // Both Enter keys are one key in the settings file.
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    else if (modifiers & Qt::KeypadModifier)
        key |= kKeypad;
    // Keypad keys without a "Num" name (Home, arrows with NumLock off) are the plain keys.
    if (keyName(key).isEmpty())
        key &= ~kKeypad;
    if (keyName(key).isEmpty())
        return {};
    Shortcut shortcut;
    shortcut.key = key;
    shortcut.shift = modifiers.testFlag(Qt::ShiftModifier);
    shortcut.ctrl = modifiers.testFlag(Qt::ControlModifier);
    shortcut.alt = modifiers.testFlag(Qt::AltModifier);
    return shortcut;
}
