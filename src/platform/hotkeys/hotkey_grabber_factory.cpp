#include "hotkey_grabber_factory.h"

#include "hotkey_null_grabber.h"
#include "hotkey_x11_grabber.h"

#include <QGuiApplication>

std::unique_ptr<HotkeyGrabber> CreateHotkeyGrabber(QObject* parent) {
    // Offscreen still answers the X11 interface, but with no connection.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->connection())
        return std::make_unique<X11HotkeyGrabber>(x11->connection(), parent);
    return std::make_unique<NullHotkeyGrabber>(parent);
}
