#pragma once

#include "rundown_item.h"

#include <QString>
#include <QTime>

#include <optional>

// The words the rundown file and the remote API use for each field, and the
// readings of typed text shared by the file, the CSV import and the console.

QString countModeKey(ItemCountMode mode);    // "down", "up", "clock", "to-end"
QString endActionKey(EndAction action);  // "none", "load-next", "start-next"
QString countModeName(ItemCountMode mode);   // as the console shows it: "倒计时", …, "至结束时间"
QString endActionName(EndAction action); // as the console shows it
std::optional<ItemCountMode> countModeFromText(const QString& text); // a key or a console name
std::optional<EndAction> endActionFromText(const QString& text); // a key or a console name

// "HH:MM", or "HH:MM:SS" when the seconds are not zero.
QString startText(const QTime& time);
// "H:MM", "HH:MM" or "HH:MM:SS" (hours 0–23); nothing for anything else.
std::optional<QTime> startFromText(const QString& text);

// "H:MM:SS" for an item's duration.
QString durationText(int seconds);
// Whole seconds ("300"), "M:SS" or "H:MM:SS"; nothing for anything else or a negative figure.
std::optional<qint64> durationFromText(const QString& text);
