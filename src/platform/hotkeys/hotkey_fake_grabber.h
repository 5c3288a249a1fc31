#pragma once

#include "hotkey_grabber.h"
#include "shortcut_text.h"

#include <QString>

#include <map>
#include <set>
#include <string>
#include <vector>

// Records grabs and releases; keys listed in refused fail as if another
// program held them; press() plays the system reporting a hotkey.
class FakeHotkeyGrabber : public HotkeyGrabber {
public:
    bool grab(const Shortcut& shortcut, int id) override {
        log.push_back("grab " + std::to_string(id) + " " + ShortcutToText(shortcut).toStdString());
        if (refused.count(ShortcutToText(shortcut).toStdString()))
            return false;
        held[id] = shortcut;
        return true;
    }
    void ungrab(int id) override {
        log.push_back("ungrab " + std::to_string(id));
        held.erase(id);
    }
    void press(int id) { emit activated(id); }

    std::set<std::string> refused;
    std::map<int, Shortcut> held;
    std::vector<std::string> log;
};
