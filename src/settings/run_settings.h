#pragma once

#include <QString>

class IniFile;

// How a run counts and reads out, and the notes its end shows. A stored
// number outside the known choices is kept as it is, so that the program
// behaves as it always has with such a file.
struct RunSettings {
    int countMode = 1;             // 0 counts up, 1 counts down, 2 shows the time of day
    bool autoStop = false;         // the run stops by itself when its time is up
    bool separatorBlinks = true;   // the read-out's separator blinks while running
    int readOutLayout = 0;         // which figures the read-out shows (hours, minutes, totals)
    int zeroPadding = 0;           // 0 pads with "0", 1 with a blank, 2 not at all
    bool autoAdjust = false;       // seconds follow the wall clock rather than the ticks
    int windowMode = 0;            // 0 full screen, 1 time only, 2 custom size
    QString overSign;              // put before the digits in overtime
    QString autoStopNote = QStringLiteral("时间到");
    QString usedNote = QStringLiteral("实际用时");       // after a stop within the time
    QString overtimeNote = QStringLiteral("超\u3000时："); // after a stop in overtime

    bool operator==(const RunSettings&) const = default;
};

RunSettings LoadRunSettings(const IniFile& ini);
