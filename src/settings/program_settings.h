#pragma once

#include <QString>

class IniFile;

// How the program itself behaves between runs: crash restore, the timing
// record's retention and the interface language. A file without these keys
// restores runs, keeps a year of records and follows the system's language.
struct ProgramSettings {
    bool restoreRun = true; // SYSTEM/RestoreRun
    int keepRecordDays = 365; // RECORD/KeepDays, 0 = keep all
    QString language; // SYSTEM/Language: empty = the system's, "zh_CN" or "en"

    bool operator==(const ProgramSettings&) const = default;
};

ProgramSettings LoadProgramSettings(const IniFile& ini);
// Writes only what differs from the file (a file that never stored a key keeps
// lacking it while its value stays the default). Throws IniWriteError when the
// file cannot be written.
void SaveProgramSettings(IniFile& ini, const ProgramSettings& settings);
