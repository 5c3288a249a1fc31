#pragma once

#include <QString>

class IniFile;

// The system-wide hotkeys: whether they are grabbed, and their keys as text ("F5", "Ctrl+Alt+S").
struct HotkeySettings {
    bool enabled = false;
    QString start = QStringLiteral("F5");
    QString pause = QStringLiteral("F8");
    QString stop = QStringLiteral("F11");

    bool operator==(const HotkeySettings&) const = default;
};

HotkeySettings LoadHotkeySettings(const IniFile& ini);
