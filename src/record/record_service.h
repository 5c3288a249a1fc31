#pragma once

#include "log_api.h"
#include "record_clock.h"
#include "record_database.h"
#include "run_recorder.h"
#include "run_types.h"

#include <QObject>
#include <QUrlQuery>

#include <functional>
#include <memory>

struct ProgramSettings;

// The rundown item a run is for, as its start is recorded (empty: none).
struct RunItemLabel {
    QString title;
    QString speaker;
};
class TimerEngine;

// The program's timing record: opens the run log, trims it to the kept days,
// takes up a run the program did not end (or logs it as crashed), and records
// every run of the engine from its signals and its counters. The timer never
// depends on it: a log that cannot be used leaves the run as it is.
class RecordService : public QObject {
    Q_OBJECT
public:
    // clock: where the record takes its times from; the system's when none is given.
    explicit RecordService(TimerEngine& engine, const RecordClock* clock = nullptr, QObject* parent = nullptr);
    ~RecordService() override; // a run still open ends as quit

    // Opens the log at path (the engine's settings applied, no run started),
    // removes the runs older than the kept days and, when the settings allow,
    // takes up an interrupted run where the clock says it is now. True when a
    // run was taken up.
    bool open(const QString& path, const ProgramSettings& program);

    // Asked at each start for the title and speaker the run is recorded under.
    void setItemSource(std::function<RunItemLabel()> source) { m_itemSource = std::move(source); }

    bool restoredRun() const { return m_restored; }
    RecordDatabase& database() { return m_db; }
    const RecordDatabase& database() const { return m_db; }
    // The answer to a remote request for the run log (?from&to&format).
    LogReply logReply(const QUrlQuery& query) const;

signals:
    void runRestored(); // open() took up an interrupted run
    void failed(const QString& problem); // the log stopped being written

private:
    bool restore();
    void onRunState(RunState state);
    void onPhase(Phase phase);
    int elapsedSeconds() const; // the engine's counted time
    RunStart runStart() const;
    CountMode engineMode() const;

    TimerEngine& m_engine;
    SystemRecordClock m_systemClock;
    const RecordClock& m_clock;
    RecordDatabase m_db;
    std::unique_ptr<RunRecorder> m_recorder;
    std::function<RunItemLabel()> m_itemSource;
    RunState m_state = RunState::Ready;
    Phase m_phase = Phase::Start; // the phase last entered in this run
    bool m_starting = false;      // a start has begun: the next running state is a new run
    bool m_restoring = false;     // the engine's signals tell of the restore, not of a run
    bool m_restored = false;
};
