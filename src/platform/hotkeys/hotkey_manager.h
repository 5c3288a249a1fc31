#pragma once

#include "shortcut_text.h"

#include <QObject>
#include <QString>

class HotkeyGrabber;
class Settings;

// The menu commands a hotkey performs.
enum class HotkeyCommand { Start, Pause, Stop };

// What the hotkeys need of the timer window.
class HotkeyCommands {
public:
    virtual ~HotkeyCommands() = default;
    // The shortcut shown on the command's menu item; an empty one removes it.
    virtual void setMenuShortcut(HotkeyCommand command, const Shortcut& shortcut) = 0;
    // Balloon hint at the read-out, header "提示", 6000 ms.
    virtual void showBalloon(const QString& text) = 0;
    // Chooses the command's menu item, which does nothing while it is disabled.
    virtual void trigger(HotkeyCommand command) = 0;
};

// The global hotkeys for start, pause/continue and stop, read from the
// Hotkey section and held through a HotkeyGrabber.
class HotkeyManager : public QObject {
    Q_OBJECT
public:
    // Fixed ids in place of the global atoms "score_start", "score_pause", "score_stop".
    static constexpr int kIdStart = 1;
    static constexpr int kIdPause = 2;
    static constexpr int kIdStop = 3;

    // ini, grabber and commands must outlive the manager.
    HotkeyManager(const Settings& settings, HotkeyGrabber& grabber, HotkeyCommands& commands, QObject* parent = nullptr);
    ~HotkeyManager() override;

    // Grabs the three hotkeys (releasing earlier ones first) and returns the
    // balloon text it showed, empty when everything was registered.
    QString RegisterHotkeys();
    // Releases the hotkeys; harmless when none are held.
    void UnregisterHotkeys();
    // A hotkey was pressed: performs the matching command.
    void WMHotKey(int id);

    Shortcut hotkeyStart() const { return hotkey_start; }
    Shortcut hotkeyPause() const { return hotkey_pause; }
    Shortcut hotkeyStop() const { return hotkey_stop; }

private:
    const Settings& m_settings;
    HotkeyGrabber& m_grabber;
    HotkeyCommands& m_commands;

    Shortcut hotkey_start;
    Shortcut hotkey_pause;
    Shortcut hotkey_stop;
    // 0 while nothing is registered.
    int hotkey_id_start = 0;
    int hotkey_id_pause = 0;
    int hotkey_id_stop = 0;
};
