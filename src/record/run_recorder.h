#pragma once

#include "record_clock.h"
#include "restore_point.h"
#include "run_record.h"

#include <QObject>
#include <QSqlError>

#include <optional>

class RecordDatabase;

// Writes each run into the run log as it happens: one row per run, and one
// committed transaction per event, never one per tick. The front end tells it
// what the run does; durations come from the monotonic clock, so setting the
// system time during a run changes no figure (the events keep both clocks).
// When the log cannot be written the recorder says so once and carries on
// doing nothing: the timer never waits for it or fails because of it.
class RunRecorder : public QObject {
    Q_OBJECT
public:
    RunRecorder(RecordDatabase& database, const RecordClock& clock, QObject* parent = nullptr);
    ~RunRecorder() override; // a run still open ends as quit

    // What the run does. elapsedSeconds is the run's counted time as the
    // read-out has it (pauses left out), so a paused run is restored exactly
    // as it was shown.
    void runStarted(const RunStart& start);
    void paused(int elapsedSeconds);
    void resumed();
    void adjusted(int seconds); // the standard time grew by that much (negative: shrank)
    void messageSent(const QString& text);
    void phaseEntered(int phaseCode);
    void overtimeBegan();
    void runEnded(EndReason reason, int elapsedSeconds);

    // A run the program did not end (it crashed or lost power), where it stands now.
    std::optional<RestorePoint> interruptedRun() const;
    // The interrupted run goes on where it stands: it is logged as crash-restored
    // and recorded from here on like any run. Other open runs end as crashed.
    void takeUp(const RestorePoint& point);
    // Every open run but the one being recorded ends as crashed, at its last event.
    void closeInterrupted();

    bool isRecording() const { return m_runId != 0; }
    qint64 currentRunId() const { return m_runId; }

signals:
    void failed(const QString& problem); // the log stopped being written

private:
    enum class State { Running, Paused };
    RecordMoment now() const;
    qint64 elapsedMsAt(const RecordMoment& moment) const;
    // One event and the run's row, committed together; false when the log failed.
    bool commit(const QString& kind, const RecordMoment& moment, qint64 value = 0, const QString& text = {},
                std::optional<EndReason> end = std::nullopt);
    void reportFailure(const QSqlError& error);
    void forget();

    RecordDatabase& m_db;
    const RecordClock& m_clock;
    qint64 m_runId = 0;
    State m_state = State::Running;
    CountMode m_mode = CountMode::Down;
    int m_targetSeconds = 0;
    int m_adjustedSeconds = 0;
    qint64 m_elapsedMs = 0;  // counted time at m_anchorMono
    qint64 m_anchorMono = 0; // the monotonic time counting last went on from
    qint64 m_pausedMs = 0;
    qint64 m_pauseMono = 0;
    int m_phase = 0;
    QString m_message;
};
