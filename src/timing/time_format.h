#pragma once

#include <QString>
#include <QTime>

#include <optional>

// A count of seconds (not negative) as hours, minutes and seconds.
inline void SplitSeconds(qint64 seconds, int& h, int& m, int& s) {
    h = int(seconds / 3600);
    m = int((seconds % 3600) / 60);
    s = int(seconds % 60);
}

// The text of the time read-out, free of any window: the five layouts of the
// shown values, the time of day and the taskbar title.
namespace timeformat {

// The decimal of n padded on the left with "0" to two characters; longer texts stay (7 → 07, 125 → 125).
// A negative value keeps its sign ahead of two digits (-5 → -05).
QString TwoDigits(int n);

// The read-out of the shown values in layout showType (0 h:m:s, 1 m:s, 2 h:m,
// 3 total seconds, 4 total minutes). separator blinks only while separatorBlinks is on.
// Any other layout gives nothing: the read-out keeps its text.
std::optional<QString> FormatShown(int showType, int h, int m, int s, const QString& separator, bool separatorBlinks);

// The clock: the hour unpadded, then two-digit minutes and seconds (9:05:03).
QString FormatTimeOfDay(const QTime& time, const QString& separator, bool separatorBlinks);

// The taskbar text while minimised: always hh:mm:ss with ":".
QString FormatTitle(int h, int m, int s);

} // namespace timeformat
