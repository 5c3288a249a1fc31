#include "record_service.h"

#include "program_settings.h"
#include "restore_point.h"
#include "run_query.h"
#include "stage_plan.h"
#include "timer_engine.h"

#include <QDebug>

RecordService::RecordService(TimerEngine& engine, const RecordClock* clock, QObject* parent)
    : QObject(parent), m_engine(engine), m_clock(clock ? *clock : m_systemClock) {
    m_recorder = std::make_unique<RunRecorder>(m_db, m_clock);
    connect(m_recorder.get(), &RunRecorder::failed, this, [this](const QString& problem) {
        qWarning().noquote() << "The timing record is no longer written:" << problem;
        emit failed(problem);
    });
    connect(&m_engine, &TimerEngine::startingRun, this, [this] { m_starting = !m_restoring; });
    connect(&m_engine, &TimerEngine::runStateChanged, this, &RecordService::onRunState);
    connect(&m_engine, &TimerEngine::phaseEntered, this, [this](Phase phase) { onPhase(phase); });
    connect(&m_engine, &TimerEngine::messageChanged, this, [this](const QString& text) {
        if (!m_restoring)
            m_recorder->messageSent(text);
    });
    connect(&m_engine, &TimerEngine::adjusted, this, [this](int seconds) {
        if (!m_restoring)
            m_recorder->adjusted(seconds);
    });
}

RecordService::~RecordService() {
    // Quitting normally leaves nothing to restore.
    if (m_recorder->isRecording())
        m_recorder->runEnded(EndReason::Quit, elapsedSeconds());
    m_recorder.reset();
    m_db.close();
}

bool RecordService::open(const QString& path, const ProgramSettings& program) {
    m_state = m_engine.runState();
    if (m_db.open(path) != RecordStatus::Ready)
        qWarning().noquote() << "The timing record cannot be written:" << m_db.problem();
    m_restored = program.restoreRun && restore();
    if (!m_restored)
        m_recorder->closeInterrupted();
    if (m_db.canWrite() && removeOldRuns(m_db.connection(), program.keepRecordDays, m_clock.wallNow().date()) < 0)
        qWarning() << "Old runs could not be removed from the timing record";
    if (m_restored)
        emit runRestored();
    return m_restored;
}

bool RecordService::restore() {
    const std::optional<RestorePoint> point = m_recorder->interruptedRun();
    // A run of another count mode would be shown as something it never was.
    if (!point || point->start.mode != engineMode() || m_engine.runState() != RunState::Ready)
        return false;
    RunToRestore run;
    run.stage = point->start.stage;
    run.adjustedSeconds = point->adjustedSeconds;
    // The engine counts whole seconds from now on: a running run starts on the
    // second it is in the middle of, so that what it shows stays within a
    // second of the clock (the record itself counts on to the millisecond).
    run.elapsedSeconds = point->position.paused ? point->position.elapsedSeconds : (point->elapsedMs + 999) / 1000;
    run.paused = point->position.paused;
    run.message = point->message;
    m_restoring = true;
    const bool restored = m_engine.restoreRun(run);
    m_restoring = false;
    m_starting = false;
    m_state = m_engine.runState();
    m_phase = m_engine.snapshot().phase;
    if (!restored)
        return false;
    m_recorder->takeUp(*point);
    return true;
}

LogReply RecordService::logReply(const QUrlQuery& query) const {
    return ::logReply(m_db, query, m_clock.wallNow().date());
}

void RecordService::onRunState(RunState state) {
    if (m_restoring)
        return;
    const RunState before = std::exchange(m_state, state);
    const bool starting = std::exchange(m_starting, false);
    if (state == before && !starting)
        return; // only the pause command's meaning changed
    switch (state) {
    case RunState::Running:
        if (starting || before != RunState::Paused) {
            m_phase = Phase::Start;
            m_recorder->runStarted(runStart()); // a run still open ends as reset
        } else {
            m_recorder->resumed();
        }
        break;
    case RunState::Paused:
        m_recorder->paused(elapsedSeconds());
        break;
    case RunState::Stopped: {
        // With the automatic stop on, a run in overtime has stopped by itself.
        const bool automatic = m_phase == Phase::Overtime && m_engine.state().autoStop;
        m_recorder->runEnded(automatic ? EndReason::AutoStop : EndReason::Stopped, elapsedSeconds());
        break;
    }
    case RunState::Ready:
    case RunState::Clock:
        if (m_recorder->isRecording())
            m_recorder->runEnded(EndReason::Reset, elapsedSeconds());
        break;
    }
}

void RecordService::onPhase(Phase phase) {
    // The start of a new run enters its first phase before the run is under way.
    if (m_restoring || m_starting)
        return;
    const Phase before = std::exchange(m_phase, phase);
    m_recorder->phaseEntered(int(phase));
    if (phase == Phase::Overtime && before != Phase::Overtime)
        m_recorder->overtimeBegan();
}

int RecordService::elapsedSeconds() const {
    const TimingState& s = m_engine.state();
    const qint64 standard = TotalSeconds(s.targetHours, s.targetMinutes, s.targetSeconds);
    const qint64 counters = TotalSeconds(s.countHours, s.countMinutes, s.countSeconds);
    if (s.mode != TimerMode::CountDown)
        return int(counters);
    // Counting down the counters hold the time left, in overtime the time past the standard.
    return int(s.countingUp ? standard + counters : standard - counters);
}

CountMode RecordService::engineMode() const {
    return m_engine.state().mode == TimerMode::CountUp ? CountMode::Up : CountMode::Down;
}

RunStart RecordService::runStart() const {
    const TimingState& s = m_engine.state();
    const RunSnapshot snapshot = m_engine.snapshot();
    RunStart start;
    start.stage = snapshot.stage;
    start.stageName = snapshot.stageName;
    start.mode = engineMode();
    start.plannedSeconds = int(TotalSeconds(s.targetHours, s.targetMinutes, s.targetSeconds));
    if (m_itemSource) {
        RunItemLabel label = m_itemSource();
        start.title = std::move(label.title);
        start.speaker = std::move(label.speaker);
    }
    return start;
}
