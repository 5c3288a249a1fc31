#pragma once

#include "hotkey_manager.h"

#include <memory>

class HotkeyGrabber;
class IniFile;
class Tfrmmain;

// Binds the global hotkeys to the timer window: a hotkey chooses the menu
// item of its command, the menu shows the registered keys, and failures
// appear in the balloon at the read-out.
class HotkeyService : public HotkeyCommands {
public:
    HotkeyService(IniFile& ini, Tfrmmain& window);
    ~HotkeyService() override;

    void RegisterHotkeys();
    void UnregisterHotkeys();

    void setMenuShortcut(HotkeyCommand command, const Shortcut& shortcut) override;
    void showBalloon(const QString& text) override;
    void trigger(HotkeyCommand command) override;

private:
    Tfrmmain& m_window;
    std::unique_ptr<HotkeyGrabber> m_grabber;
    std::unique_ptr<HotkeyManager> m_manager;
};
