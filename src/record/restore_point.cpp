#include "restore_point.h"

#include <algorithm>

qint64 msSinceCheckpoint(const RecordMoment& checkpoint, const RecordMoment& now) {
    if (!checkpoint.bootId.isEmpty() && checkpoint.bootId == now.bootId)
        return std::max<qint64>(0, now.mono - checkpoint.mono);
    if (!checkpoint.wall.isValid() || !now.wall.isValid())
        return 0;
    return std::max<qint64>(0, checkpoint.wall.msecsTo(now.wall));
}

RunPosition positionAt(CountMode mode, int targetSeconds, int elapsedSeconds, bool paused) {
    RunPosition position;
    position.elapsedSeconds = elapsedSeconds;
    position.paused = paused;
    position.overtime = elapsedSeconds > targetSeconds;
    if (mode == CountMode::Up)
        position.shownSeconds = elapsedSeconds;
    else
        position.shownSeconds = position.overtime ? elapsedSeconds - targetSeconds : targetSeconds - elapsedSeconds;
    return position;
}

qint64 elapsedMsNow(const RunCheckpoint& checkpoint, const RecordMoment& now) {
    if (checkpoint.paused)
        return checkpoint.elapsedMs;
    return checkpoint.elapsedMs + msSinceCheckpoint(checkpoint.at, now);
}

RunPosition positionNow(const RunCheckpoint& checkpoint, const RecordMoment& now) {
    return positionAt(checkpoint.mode, checkpoint.targetSeconds, int(elapsedMsNow(checkpoint, now) / 1000),
                      checkpoint.paused);
}
