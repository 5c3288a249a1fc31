#pragma once

#include <QString>

#include <optional>

// The typed amount of the console's adjustment: minutes, or minutes:seconds,
// with an optional sign ("+2:30", "-1:00", "−0:45", "5"; no sign adds time).
// Seconds after a colon are two digits below 60; at most 99:59. Nothing, zero,
// or anything else gives no amount.
std::optional<int> parseAdjustAmount(const QString& text);
