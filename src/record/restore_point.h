#pragma once

#include "run_record.h"

#include <QDateTime>
#include <QString>

// A moment as the record notes it: the time of day, and the monotonic clock
// with the boot it counts from.
struct RecordMoment {
    QDateTime wall;
    qint64 mono = 0;
    QString bootId;
};

// Where an open run stood at its last committed event.
struct RunCheckpoint {
    CountMode mode = CountMode::Down;
    int targetSeconds = 0; // the standard time with the adjustments
    qint64 elapsedMs = 0;  // counted time at the checkpoint
    bool paused = false;
    RecordMoment at;
};

// Where a run stands: its counted time and what the read-out shows.
struct RunPosition {
    int elapsedSeconds = 0;
    int shownSeconds = 0; // time left counting down, time used counting up, overtime past the target counting down
    bool overtime = false;
    bool paused = false;

    friend bool operator==(const RunPosition&, const RunPosition&) = default;
};

// The time that passed since the checkpoint. Within the same boot the monotonic
// clock tells, whatever happened to the time of day; after a reboot only the
// time of day can, and a time of day before the checkpoint counts as none.
qint64 msSinceCheckpoint(const RecordMoment& checkpoint, const RecordMoment& now);

// The run's counted time now: a running run went on counting since its
// checkpoint, a paused one stands where it was paused.
qint64 elapsedMsNow(const RunCheckpoint& checkpoint, const RecordMoment& now);

// Where the run stands now (see elapsedMsNow).
RunPosition positionNow(const RunCheckpoint& checkpoint, const RecordMoment& now);

// The position of a run that counted `elapsedSeconds` towards `targetSeconds`.
RunPosition positionAt(CountMode mode, int targetSeconds, int elapsedSeconds, bool paused);

// A run the program did not end, found when it starts again, and where it stands now.
struct RestorePoint {
    qint64 runId = 0;
    RunStart start;          // stage, names, mode and the standard time of the run's start
    int adjustedSeconds = 0; // the sum of its adjustments
    QString message;         // the message to the speaker shown when it was interrupted
    int phase = 0;           // the phase code last entered
    RunPosition position;
    qint64 elapsedMs = 0; // the counted time to the millisecond, so that restores in a row lose nothing
    RecordMoment at;      // when the position was taken

    int targetSeconds() const { return start.plannedSeconds + adjustedSeconds; }
};
