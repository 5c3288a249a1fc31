/*
 * Routes global hotkey commands to the window's Start, Pause and Stop actions, mirrors the
 * registered keys into those actions' shortcuts, and shows hotkey messages as a hint at the
 * window.
 */
#include "hotkey_service.h"

#include "hotkey_shortcut.h"
#include "window_commands.h"
#include "window_surface.h"

#include <QAction>

QAction* HotkeyService::action(HotkeyCommand command) const {
    switch (command) {
    case HotkeyCommand::Start:
        return m_commands.start();
    case HotkeyCommand::Pause:
        return m_commands.pause();
    case HotkeyCommand::Stop:
        return m_commands.stop();
    }
    return nullptr;
}

void HotkeyService::setMenuShortcut(HotkeyCommand command, const Shortcut& shortcut) {
    // An empty shortcut clears the action's key sequence rather than converting an empty
    // combination.
    action(command)->setShortcut(shortcut.isEmpty() ? QKeySequence()
                                                    : QKeySequence(ShortcutToKeyCombination(shortcut)));
}

void HotkeyService::showBalloon(const QString& text) {
    // The text separates its lines with a line feed and a carriage return; show them as plain line breaks.
    QString shown = text;
    shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    m_window.showHint(shown, 6000);
}

void HotkeyService::trigger(HotkeyCommand command) {
    QAction* item = action(command);
    // A disabled action is skipped, so a hotkey does only what the menu offers at that moment.
    if (item->isEnabled())
        item->trigger();
}
