#pragma once

#include "hotkey_grabber.h"

// Without an X server nothing can be grabbed: every hotkey is refused.
class NullHotkeyGrabber : public HotkeyGrabber {
    Q_OBJECT
public:
    using HotkeyGrabber::HotkeyGrabber;

    bool grab(const Shortcut&, int) override { return false; }
    void ungrab(int) override {}
};
