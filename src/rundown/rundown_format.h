#pragma once

#include <QString>

// How far the event runs behind or ahead, as one figure with a sign and a
// word: "+3:20 落后", "−1:05 提前" (a true minus sign), "0:00 准时";
// hours show when there are any ("+1:02:03 落后").
QString offsetText(qint64 seconds);

// A length of time as "M:SS" or "H:MM:SS", with "−" before a negative one.
QString spanText(qint64 seconds);

// The time of day of a moment (seconds since the epoch) as "HH:MM".
QString timeOfDayText(qint64 secondsSinceEpoch);
