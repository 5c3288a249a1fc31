#pragma once

#include "hotkey_grabber.h"

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <map>
#include <vector>

struct xcb_connection_t;

// Hotkeys as passive key grabs on the X root window. Each shortcut is grabbed
// once per NumLock/CapsLock state so that it works whatever the lock keys say;
// the presses arrive through Qt's native event filter.
class X11HotkeyGrabber : public HotkeyGrabber, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // connection stays Qt's; the grabber only borrows it.
    explicit X11HotkeyGrabber(xcb_connection_t* connection, QObject* parent = nullptr);
    ~X11HotkeyGrabber() override;

    bool grab(const Shortcut& shortcut, int id) override;
    void ungrab(int id) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Grab {
        Shortcut shortcut;
        std::vector<std::uint8_t> keycodes;
        std::uint16_t modifiers = 0;
        std::vector<std::uint16_t> lockMasks;
    };

    void release(const Grab& grab);
    std::uint16_t numLockMask() const;

    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    std::map<int, Grab> m_grabs;
};
