#pragma once

#include "hotkey_grabber.h"

#include <memory>

// The X11 grabber when the application talks to an X server, the null one
// otherwise (offscreen, Wayland without XWayland). Needs the QGuiApplication.
std::unique_ptr<HotkeyGrabber> CreateHotkeyGrabber(QObject* parent = nullptr);
