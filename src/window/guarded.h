#pragma once

#include "message_box.h"

#include <QString>

#include <exception>

// Runs an event handler; an error it raises (a refused settings write, say)
// is shown in a message box and the program goes on.
template <class F> void guarded(QWidget* parent, F&& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ShowMessageBox(parent, QStringLiteral("Horavox"), QString::fromUtf8(e.what()), MessageIcon::Critical);
    }
}
