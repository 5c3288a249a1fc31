#pragma once

#include <QString>

class IniFile;

// The settings of the stage output. A file without their keys behaves as
// before they existed: the primary screen, no overtime mark, and the read-out
// at its stored font size, except for a file that has never stored one,
// where the read-out fills the window; no schedule line.
struct OutputSettings {
    QString screen;       // SYSTEM/Screen: the screen's name; empty = primary
    bool autoFit = false; // TIMELABEL/AutoFit
    int fitPercent = 90;  // TIMELABEL/FitPercent, 10..100
    QString overSign;     // TIMELABEL/OverSign: put before the digits in overtime
    bool showSchedule = false; // RUNDOWN/ShowScheduleOnStage: the rundown's offset and ends on a line of their own

    bool operator==(const OutputSettings&) const = default;
};

// The share of the window width the read-out may fill, held within 10..100 percent.
int SaneFitPercent(int stored);

OutputSettings LoadOutputSettings(const IniFile& ini);
// Whether the file holds the key at all (with any value).
bool IniHasKey(const IniFile& ini, const QString& section, const QString& key);
// Throws IniWriteError when the file cannot be written.
void SaveOutputSettings(IniFile& ini, const OutputSettings& settings);
