#pragma once

#include "run_types.h"
#include "rundown_schedule.h"

#include <QString>

class Rundown;

// What the console writes about the rundown and the run, as plain texts.
struct ScheduleTexts {
    QString current;      // "3. 茶歇 · 王老师", or "—" with none loaded
    QString next;         // the item after the current one (the first before any), or "—"
    QString offset;       // "+3:20 落后" / "−1:05 提前" / "0:00 准时", or "—" without items
    QString plannedEnd;   // "HH:MM", or "—"
    QString projectedEnd; // "HH:MM", or "—"
};

ScheduleTexts describeSchedule(const Rundown& rundown, const ScheduleFigures& figures);

// The state banner of the console: "已暂停" while paused, else what the run does.

QString runStateText(RunState state);
