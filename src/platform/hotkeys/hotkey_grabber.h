#pragma once

#include "shortcut_text.h"

#include <QObject>

// System-wide hotkeys: a grabbed shortcut reports activated(id) while any
// program has the keyboard focus.
class HotkeyGrabber : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False when the system refuses the shortcut (another client holds it, or
    // it has no key here). Grabbing an id again replaces its shortcut.
    virtual bool grab(const Shortcut& shortcut, int id) = 0;
    // Harmless for an id that holds nothing.
    virtual void ungrab(int id) = 0;

signals:
    void activated(int id);
};
