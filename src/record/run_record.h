#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// The words of the run log, as they are stored and as the exports write them.

enum class CountMode { Down, Up };

// How a run ended. Crashed: the program ended without ending the run and the
// run was not taken up again when it started next.
enum class EndReason { Stopped, AutoStop, Reset, Quit, Crashed };

QString countModeName(CountMode mode); // "down", "up"
CountMode countModeFromName(const QString& name);
QString endReasonName(EndReason reason); // "stopped", "auto-stop", "reset", "quit", "crashed"

// What the record needs to know when a run starts.
struct RunStart {
    int stage = 1;
    QString stageName;
    QString title; // the rundown item's title and speaker, when there is one
    QString speaker;
    CountMode mode = CountMode::Down;
    int plannedSeconds = 0; // the standard time
};

// One event of a run: "start", "pause", "resume", "adjust" (value: seconds),
// "message" (text, empty when cleared), "overtime", "crash-restored", "end" (text: the reason).
struct RunEvent {
    QString kind;
    QDateTime wall;
    qint64 elapsedMs = 0; // the run's counted time at the event
    qint64 value = 0;
    QString text;
};

// One run as the record window and the exports show it.
struct RunRow {
    qint64 id = 0;
    QDate day; // the local date of the start
    QDateTime started;
    QDateTime ended; // invalid while the run is open
    int stage = 1;
    QString stageName;
    QString title;
    QString speaker;
    CountMode mode = CountMode::Down;
    int plannedSeconds = 0;  // the standard time at the start
    int adjustedSeconds = 0; // the sum of the adjustments
    int actualSeconds = 0;   // counted time, pauses left out
    int pausedSeconds = 0;
    int overtimeSeconds = 0;
    QString endReason; // empty while the run is open
    bool restored = false;
    QList<RunEvent> events; // filled only when asked for

    int targetSeconds() const { return plannedSeconds + adjustedSeconds; }
    int overUnderSeconds() const { return actualSeconds - targetSeconds(); } // positive: over
};

// The totals of one day.
struct DayTotals {
    QDate day;
    int runs = 0;
    int plannedSeconds = 0; // targets, adjustments included
    int actualSeconds = 0;
    int overtimeSeconds = 0;
};

// Totals per day of runs listed by day, in their order.
QList<DayTotals> totalsByDay(const QList<RunRow>& runs);

// "1:02:03", "2:03": the way the record writes a duration.
QString formatDuration(int seconds);
// "+0:30", "-1:00", "0:00".
QString formatOverUnder(int seconds);
