#pragma once

#include "run_status.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>

// The state object every protocol sends:
// {"state": "ready|running|paused|stopped|clock", "mode": "up|down|clock",
//  "display": "00:04:59", "h": 0, "m": 4, "s": 59, "overtime": false, "phase": "1",
//  "stage": {"number": 1, "name": "..."}, "note": "...", "message": "...",
//  "messageBlink": false, "titles": ["...", "..."], "colors": {"time": "#rrggbb", "background": ["#rrggbb", "#rrggbb"]},
//  "locked": false, "lockReason": "", "serverTime": "2026-01-01T12:00:00.000Z"}
// "locked" is true while every command is refused whatever the run's state
// ("lockReason": "settings" while the settings dialog is open).
QString stateName(RemoteRunState state);
QString modeName(RemoteMode mode);
QString colorName(std::uint32_t rgb); // "#rrggbb"
QString lockName(RemoteLock lock);    // "" for none
QString lockRefusal(RemoteLock lock); // the error a refused command answers; "" for none

QJsonObject statusToJson(const RunStatus& status, const QDateTime& serverTime);
QByteArray statusToJsonBytes(const RunStatus& status, const QDateTime& serverTime);
