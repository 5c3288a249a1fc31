/*
 * Adapts the timing engine to the remote's RunControl interface. status() turns one engine
 * snapshot into a RunStatus. Each command goes through only when mayCommand() allows it and, for
 * most commands, the engine's matching commands() flag is set. The engine signals connected in the
 * constructor, blockedChanged() and a change of the blink flag all come out as the single
 * changed() signal. The blink flag lives here and not in the engine.
 */
#include "engine_run_control.h"

#include "platform_color.h"
#include "timer_engine.h"


namespace {

// Maps each engine state to its remote state one to one; the return after the switch gives Ready
// for a value outside the enum.
RemoteRunState remoteState(RunState state) {
    switch (state) {
    case RunState::Ready:
        return RemoteRunState::Ready;
    case RunState::Running:
        return RemoteRunState::Running;
    case RunState::Paused:
        return RemoteRunState::Paused;
    case RunState::Stopped:
        return RemoteRunState::Stopped;
    case RunState::Clock:
        return RemoteRunState::Clock;
    }
    return RemoteRunState::Ready;
}

// Count-up and time of day have their own remote modes; every other timer mode is reported as a
// count-down.
RemoteMode remoteMode(TimerMode mode) {
    switch (mode) {
    case TimerMode::CountUp:
        return RemoteMode::Up;
    case TimerMode::TimeOfDay:
        return RemoteMode::Clock;
    default:
        return RemoteMode::Down;
    }
}

// Clears the top byte of the 32-bit rgb() value, so only red, green and blue remain.
std::uint32_t rgb(qint32 colorValue) {
    return colorFromValue(colorValue).rgb() & 0xFFFFFFu;
}

} // namespace

EngineRunControl::EngineRunControl(TimerEngine& engine, std::function<bool()> blocked, QObject* parent)
    : RunControl(parent), m_engine(engine), m_blocked(std::move(blocked)) {
    // These three signals, like the ones connected below, all come out as the one changed()
    // signal.
    for (auto signal : {&TimerEngine::readOutChanged, &TimerEngine::noteChanged, &TimerEngine::messageChanged})
        connect(&m_engine, signal, this, &RunControl::changed);
    connect(&m_engine, &TimerEngine::runStateChanged, this, &RunControl::changed);
    connect(&m_engine, &TimerEngine::phaseEntered, this, &RunControl::changed);
    connect(&m_engine, &TimerEngine::lookChanged, this, &RunControl::changed);
    connect(&m_engine, &TimerEngine::stageChanged, this, &RunControl::changed);
    connect(&m_engine, &TimerEngine::stagesChanged, this, &RunControl::changed);
}

RunStatus EngineRunControl::status() const {
    // One snapshot is taken so the fields describe the same moment; stage names and the phase note
    // are read from the engine directly.
    const RunSnapshot snap = m_engine.snapshot();
    RunStatus st;
    st.state = remoteState(snap.state);
    st.mode = remoteMode(snap.mode);
    st.display = snap.steadyReadOut;
    st.h = snap.shownHours;
    st.m = snap.shownMinutes;
    st.s = snap.shownSeconds;
    // Overtime is reported only in the overtime phase, and never while the state is Ready or
    // Clock.
    st.overtime = snap.phase == Phase::Overtime && snap.state != RunState::Ready && snap.state != RunState::Clock;
    st.phase = phaseCode(snap.phase);
    st.stageNumber = snap.stage;
    st.stageName = snap.stageName;
    // One name per slot of stageNames; a stage the engine does not offer is sent as an empty
    // string.
    for (std::size_t g = 0; g < st.stageNames.size(); ++g)
        st.stageNames[g] = m_engine.stages()[g].offered ? m_engine.stages()[g].name : QString();
    st.note = m_engine.phaseNote();
    st.message = snap.message;
    st.titles = {snap.titleFirst, snap.titleSecond};
    st.timeColor = rgb(snap.timeColor);
    st.background = {rgb(snap.backStart), rgb(snap.backStop)};
    // Settings is reported exactly when mayCommand() refuses, matching the refusals of the
    // commands below.
    st.lock = mayCommand() ? RemoteLock::None : RemoteLock::Settings;
    st.messageBlink = m_messageBlink;
    return st;
}

void EngineRunControl::setMessageBlink(bool on) {
    // Setting the current value again emits nothing, so changed() fires only on a real change.
    if (on == m_messageBlink)
        return;
    m_messageBlink = on;
    emit changed();
}

// Only the settings dialog holds the remote back: a message box (the refusal
// to close, say) must not lock the operator out.
bool EngineRunControl::mayCommand() const {
    // With no blocked function (the constructor's default), commands are never held back.
    return !m_blocked || !m_blocked();
}

// Each command is allowed exactly when the menu offers it.
bool EngineRunControl::start() {
    // && short-circuits: the engine is called only once both checks pass, and its own result is
    // returned.
    return mayCommand() && m_engine.commands().start && m_engine.start();
}

bool EngineRunControl::reset() {
    return mayCommand() && m_engine.commands().reset && m_engine.start();
}

bool EngineRunControl::stop() {
    return mayCommand() && m_engine.commands().stop && m_engine.stop();
}

bool EngineRunControl::pause() {
    return mayCommand() && m_engine.commands().pause && m_engine.pauseOrResume();
}

bool EngineRunControl::resume() {
    return mayCommand() && m_engine.commands().resume && m_engine.pauseOrResume();
}

bool EngineRunControl::selectStage(int number) {
    // Stage choice and messages have no commands() flag; only the block check stands before the
    // engine's own answer.
    return mayCommand() && m_engine.selectStage(number);
}

bool EngineRunControl::adjust(int seconds) {
    return mayCommand() && m_engine.commands().adjust && m_engine.adjust(seconds);
}

bool EngineRunControl::setMessage(const QString& text) {
    return mayCommand() && m_engine.message(text);
}
