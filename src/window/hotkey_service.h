#pragma once

#include "hotkey_manager.h"

class QAction;
class WindowCommands;
class WindowSurface;

// Binds the global hotkeys to the window's commands: a hotkey triggers the
// action of its command, the menu shows the registered keys, and failures
// appear in the balloon at the read-out.
class HotkeyService : public HotkeyCommands {
public:
    HotkeyService(WindowCommands& commands, WindowSurface& window) : m_commands(commands), m_window(window) {}

    void setMenuShortcut(HotkeyCommand command, const Shortcut& shortcut) override;
    void showBalloon(const QString& text) override;
    void trigger(HotkeyCommand command) override;

private:
    QAction* action(HotkeyCommand command) const;

    WindowCommands& m_commands;
    WindowSurface& m_window;
};
