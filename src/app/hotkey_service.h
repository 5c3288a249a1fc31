#pragma once

#include "hotkey_manager.h"

class Tfrmmain;

// Binds the global hotkeys to the timer window: a hotkey chooses the menu
// item of its command, the menu shows the registered keys, and failures
// appear in the balloon at the read-out.
class HotkeyService : public HotkeyCommands {
public:
    explicit HotkeyService(Tfrmmain& window) : m_window(window) {}

    void setMenuShortcut(HotkeyCommand command, const Shortcut& shortcut) override;
    void showBalloon(const QString& text) override;
    void trigger(HotkeyCommand command) override;

private:
    Tfrmmain& m_window;
};
