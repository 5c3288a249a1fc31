#pragma once

#include <QString>

class IniFile;

// The operator's console. A file without these keys opens it on the primary
// screen, and only when the stage output is on another one.
struct ConsoleSettings {
    QString screen; // CONSOLE/Screen: the screen it was last on; empty = primary

    bool operator==(const ConsoleSettings&) const = default;
};

ConsoleSettings LoadConsoleSettings(const IniFile& ini);
// Writes only what differs from the file. Throws IniWriteError when the file cannot be written.
void SaveConsoleSettings(IniFile& ini, const ConsoleSettings& settings);
