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

RunPosition positionNow(const RunCheckpoint& checkpoint, const RecordMoment& now) {
    qint64 elapsedMs = checkpoint.elapsedMs;
    if (!checkpoint.paused)
        elapsedMs += msSinceCheckpoint(checkpoint.at, now);
    return positionAt(checkpoint.mode, checkpoint.targetSeconds, int(elapsedMs / 1000), checkpoint.paused);
}
