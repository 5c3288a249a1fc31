/*
 * Runs the timer: each command first checks the table from commands(), then drives private steps
 * that change the TimingState s, the run state, the note, the look and the title, and each setter
 * emits its own signal. The paced timer's tick reaches tick(). That method advances the run by one
 * second per clock second on the auto-adjust path, or on every second half-tick otherwise. Each
 * counted second yields an event from CountOneSecond, which becomes a phase change, a sound or an
 * alarm. applySettings has to run first, because it sets the mode, the stage and the tick that a
 * run depends on.
 */
#include "timer_engine.h"

#include <QCoreApplication>

#include "paced_timer.h"
#include "run_course.h"
#include "settings.h"
#include "time_format.h"

#include <utility>

// The ticker is made a child of the engine, so Qt deletes it with the engine. Its tick goes
// straight to tick(), which drops any tick arriving while m_ticking is off.
TimerEngine::TimerEngine(const Settings& settings, const Clock& clock, SoundPlayer& player, QString appDir,
                         QObject* parent)
    : QObject(parent), m_settings(settings), m_clock(clock), m_player(player), m_appDir(std::move(appDir)),
      m_ticker(new PacedTimer(this)) {
    connect(m_ticker, &PacedTimer::tick, this, &TimerEngine::tick);
}

void TimerEngine::applySettings() {
    loadTimingSettings(); // first: the stage load below depends on mode
    buildStageMenu();
    // The phase is reset before the first stage loads, so the stage's look starts from the start
    // phase. settingsApplied comes last, after the tick and the run state are set, so a listener
    // sees the finished state.
    resetPhase();
    setNote(QString());
    selectFirstStage();
    enableTickForMode();
    emit settingsApplied();
}

void TimerEngine::setToStartingValue(int& h, int& m, int& sec) const {
    // Only counting up starts from zero. Every other mode, time of day included, takes the
    // standard time.
    if (s.mode == TimerMode::CountUp) {
        h = m = sec = 0;
    } else {
        h = s.targetHours;
        m = s.targetMinutes;
        sec = s.targetSeconds;
    }
}

void TimerEngine::setTickOn(bool enabled) {
    // Returning on no change keeps warmUp and tickEnabledChanged to real switches, so repeated
    // setTickOn(true) calls open nothing twice.
    if (m_ticking == enabled)
        return;
    m_ticking = enabled;
    m_ticker->setEnabled(enabled);
    // A run opens the sound device, so that the sounds of its phases come without delay.
    if (enabled && s.mode != TimerMode::TimeOfDay)
        m_player.warmUp();
    emit tickEnabledChanged(enabled);
}

void TimerEngine::setRunState(RunState state, bool pauseResumes) {
    // Emits even when only pauseResumes changes, as when a paused run started again goes from
    // Running(false) to Running(true).
    if (m_runState == state && m_pauseResumes == pauseResumes)
        return;
    m_runState = state;
    m_pauseResumes = pauseResumes;
    emit runStateChanged(state);
}

void TimerEngine::setNote(const QString& note) {
    m_note = note;
    emit noteChanged(shownNote());
}

void TimerEngine::setLook(Phase phase) {
    m_look = phase;
    emit lookChanged(phase);
}

void TimerEngine::setTitle(const QString& title) {
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged(title);
}

void TimerEngine::setMuted(bool muted) {
    m_muted = muted;
}

void TimerEngine::setMinimized(bool minimized) {
    m_minimized = minimized;
    // showTime picks the title from m_minimized, so the flag is set before it runs.
    showTime(); // the title follows at once
}

const StagePlan& TimerEngine::plan() const {
    return m_settings.stage(s.stage);
}

bool TimerEngine::canStart() const {
    return commands().startItem();
}

bool TimerEngine::canPause() const {
    return commands().pauseItem();
}

bool TimerEngine::canStop() const {
    return commands().stop;
}

bool TimerEngine::canSelectStage(int g) const {
    // The range test comes first, so m_stages[g - 1] is only read for g in 1..8.
    return g >= 1 && g <= 8 && commands().chooseStage && m_stages[g - 1].offered;
}

bool TimerEngine::canConfigure() const {
    return commands().configure;
}

bool TimerEngine::canClose() const {
    // A paused or stopped run allows closing; only a counting run blocks it.
    return m_runState != RunState::Running;
}

RunSnapshot TimerEngine::snapshot() const {
    RunSnapshot snap;
    snap.state = m_runState;
    snap.mode = s.mode;
    snap.shownHours = s.shownHours;
    snap.shownMinutes = s.shownMinutes;
    snap.shownSeconds = s.shownSeconds;
    snap.readOut = m_readOut;
    snap.steadyReadOut = m_steadyReadOut;
    snap.separatorBlinks = s.separatorBlinks;
    snap.title = m_title;
    snap.phase = m_entered;
    snap.look = m_look;
    snap.stage = s.stage;
    snap.stageName = m_stageName;
    snap.note = shownNote();
    snap.message = m_message;
    snap.pauseResumes = m_pauseResumes;
    snap.titleFirst = m_settings.titles().first;
    snap.titleSecond = m_settings.titles().second;
    const PhaseLook& look = m_settings.look(int(m_look));
    snap.timeColor = look.timeColor;
    snap.backStart = look.backStart;
    snap.backStop = look.backStop;
    return snap;
}

bool TimerEngine::start() {
    if (!canStart())
        return false;
    return startOrReset();
}

bool TimerEngine::startOrReset() {
    // Stopped leads to a reset into Ready, and Ready or Paused to a new run. Running, Clock and
    // any other state refuse.
    switch (m_runState) {
    case RunState::Stopped:
        resetRun();
        return true;
    case RunState::Ready:
    case RunState::Paused: // a new run from the beginning
        return startRun();
    default:
        return false;
    }
}

bool TimerEngine::startRun() {
    emit startingRun();
    restoreStageStandard();
    s.countingUp = s.mode == TimerMode::CountUp;
    s.phase = Phase::Start;
    // The start phase is marked as sounded for this run, and its sound plays before the zero
    // check, so a refused start has already sounded.
    m_sounded.reset();
    m_sounded.set(int(Phase::Start));
    playSlotSound(Phase::Start);
    enterPhase();
    armNextAlarm();
    // The counters start at 0:00:00 counting up and at the standard time counting down, so
    // counting down they hold the time left.
    setToStartingValue(s.countHours, s.countMinutes, s.countSeconds);
    // Counting up may run from a zero standard time; the other modes refuse it with a warning and
    // stay in their current state.
    if (s.mode != TimerMode::CountUp && s.targetHours == 0 && s.targetMinutes == 0 && s.targetSeconds == 0) {
        // What the start has done so far stays; the next start redoes it.
        emit warning(QCoreApplication::translate("TimerEngine", "标准时间不能为零！"));
        return false;
    }
    // lastTick starts at now, so with auto adjust the first second counts only once the clock's
    // second has changed.
    s.lastTick = m_clock.now();
    // A run started from a pause keeps the pause command's "继续" until it is used once.
    setRunState(RunState::Running, m_pauseResumes);
    setTickOn(true);
    // The shown values already hold the starting value here.
    showTime();
    return true;
}

void TimerEngine::resetRun() {
    restoreStageStandard();
    if (!m_message.isEmpty()) {
        m_message.clear();
        emit messageChanged(m_message);
    }
    s.phase = Phase::Start;
    m_entered = Phase::Start;
    setToStartingValue(s.shownHours, s.shownMinutes, s.shownSeconds);
    setRunState(RunState::Ready, false);
    setLook(Phase::Start);
    setNote(QString());
    showTime();
}

bool TimerEngine::pauseOrResume() {
    if (!canPause())
        return false;
    if (!m_pauseResumes) {
        // The separator is set to ":" so the paused read-out shows no blank. Paused with
        // pauseResumes true makes the next call resume.
        s.separator = QStringLiteral(":");
        setTickOn(false);
        setRunState(RunState::Paused, true);
        stopSound();
    } else {
        // The counters and lastTick go on from where they stood.
        setRunState(RunState::Running, false);
        setTickOn(true);
    }
    showTime();
    return true;
}

bool TimerEngine::stop() {
    if (!canStop())
        return false;
    stopRun();
    return true;
}

void TimerEngine::stopRun() {
    setTickOn(false);
    // The automatic stop leaves the overtime sound that has just started.
    if (!s.autoStop && s.phase == Phase::Overtime)
        stopSound();

    // Example: counting down with T = 600 (0:10:00) and R = 450 left shows the used time T − R =
    // 150, that is 0:02:30, with the used note. Counting up with R = 700 against T = 600 shows the
    // overtime R − T = 0:01:40 with the overtime note. With a zero standard time it keeps the
    // shown values and shows the used note.
    const qint64 T = TotalSeconds(s.targetHours, s.targetMinutes, s.targetSeconds);
    const qint64 R = TotalSeconds(s.countHours, s.countMinutes, s.countSeconds);
    const auto stop1 = [&] { return m_settings.run().usedNote; };
    const auto stop2 = [&] { return m_settings.run().overtimeNote; };
    if (s.mode == TimerMode::CountDown) {
        if (!s.countingUp) {
            setNote(stop1());
            SplitSeconds(T - R, s.shownHours, s.shownMinutes, s.shownSeconds);
        } else {
            // The shown values are the overtime the last tick left.
            setNote(stop2());
        }
    } else if (s.mode == TimerMode::CountUp) {
        if (R >= T && !(s.targetHours == 0 && s.targetMinutes == 0 && s.targetSeconds == 0)) {
            setNote(stop2());
            SplitSeconds(R - T, s.shownHours, s.shownMinutes, s.shownSeconds);
        } else {
            setNote(stop1());
        }
    }
    s.separator = QStringLiteral(":");
    showTime();

    // The state becomes Stopped only after the final read-out is drawn, so the next start() resets
    // rather than starts.
    setRunState(RunState::Stopped, false);
    s.phase = Phase::Start;
    setTitle(QStringLiteral("Horavox"));
}

bool TimerEngine::backgroundDoubleClick() {
    if (m_ticking)
        return stop(); // nothing in time-of-day mode
    return startOrReset();
}

bool TimerEngine::readOutDoubleClick() {
    if (s.showMode == ShowMode::TimeOnly)
        return backgroundDoubleClick();
    return pauseOrResume();
}

void TimerEngine::tick() {
    if (!m_ticking)
        return; // a tick that was already on its way when the tick stopped
    // Without auto adjust, the 500 ms ticks take turns: one blanks the separator and only redraws,
    // and the next restores ":" and counts. Two ticks therefore make one second.
    if (!s.autoAdjust) {
        if (s.separator == QLatin1String(":")) {
            s.separator = QStringLiteral(" ");
            showTime();
            return;
        }
        s.separator = QStringLiteral(":");
    } else {
        s.separator = QStringLiteral(" ");
        const QDateTime now = m_clock.now();
        const QTime last = s.lastTick.time();
        const QTime current = now.time();
        // A late tick that saw two second changes counts one.
        if (last.hour() == current.hour() && last.minute() == current.minute() && last.second() == current.second()) {
            showTime();
            return;
        }
        s.lastTick = now;
        s.separator = QStringLiteral(":");
    }

    // Any other mode, such as time of day, counts nothing and only redraws.
    switch (s.mode) {
    case TimerMode::CountUp:
        advanceCountUp();
        break;
    case TimerMode::CountDown:
        advanceCountDown();
        break;
    default:
        showRunTime();
        break;
    }
}

void TimerEngine::enterPhaseCode(Phase code) {
    s.previousPhase = s.phase;
    s.phase = code;
    enterPhase();
}

void TimerEngine::fireArmedAlarm() {
    // phase already holds the armed alarm's code.
    enterPhase();
    showRunTime();
    if (s.phase != Phase::Alarm4)
        armNextAlarm();
}

void TimerEngine::advanceCountUp() {
    // Overtime, then final seconds, then the armed alarm: the first that holds ends the second.
    switch (CountOneSecond(s)) {
    case SecondEvent::Overtime:
        enterPhaseCode(Phase::Overtime);
        break;
    case SecondEvent::FinalSecondGoesOn:
        playSlotSound(Phase::FinalSeconds);
        break;
    case SecondEvent::FinalSeconds:
        enterPhaseCode(Phase::FinalSeconds);
        break;
    case SecondEvent::Alarm:
        fireArmedAlarm();
        // Returns because fireArmedAlarm has already redrawn the read-out.
        return;
    default:
        break;
    }
    showRunTime();
}

void TimerEngine::advanceCountDown() {
    switch (CountOneSecond(s)) {
    case SecondEvent::OvertimeGoesOn:
        // Once overtime has begun, the stage's overtime note is written again every second.
        setNote(plan().overtimeNoteOrDefault());
        break;
    case SecondEvent::Overtime:
        enterPhaseCode(Phase::Overtime);
        s.countingUp = true; // after enterPhase: an automatic stop shows the time used, 00:00:00
        break;
    case SecondEvent::FinalSecondGoesOn:
        playSlotSound(Phase::FinalSeconds);
        break;
    case SecondEvent::FinalSeconds:
        enterPhaseCode(Phase::FinalSeconds);
        break;
    case SecondEvent::Alarm:
        fireArmedAlarm();
        return;
    default:
        break;
    }
    showRunTime();
}

void TimerEngine::loadTimingSettings() {
    const RunSettings& run = m_settings.run();
    // The stored numbers are cast straight to the enums. The separator, layout and over-sign
    // values are only copied here.
    s.mode = TimerMode(run.countMode);
    s.countingUp = s.mode == TimerMode::CountUp;
    s.autoStop = run.autoStop;
    s.separatorBlinks = run.separatorBlinks;
    s.readOutLayout = run.readOutLayout;
    switch (run.zeroPadding) {
    case 0:
        // Padding 0 pads with zeros, 1 with blanks and 2 not at all.
        s.zeroPad = QStringLiteral("0");
        break;
    case 1:
        s.zeroPad = QStringLiteral(" ");
        break;
    case 2:
        s.zeroPad = QString();
        break;
    default:
        break; // keeps the previous padding
    }
    s.autoAdjust = run.autoAdjust;
    s.overSign = run.overSign;
    s.showMode = ShowMode(run.windowMode);
}

void TimerEngine::resetPhase() {
    s.phase = Phase::Start;
    m_entered = Phase::Start;
    m_look = Phase::Start; // the front end applies the look of the start with the rest of the settings
}

void TimerEngine::selectFirstStage() {
    s.stage = 1;
    loadStage();
    // A standard time of ten minutes or more switches the padding to blanks, overriding the
    // padding setting just loaded.
    if (s.targetMinutes > 9)
        s.zeroPad = QStringLiteral(" ");
}

void TimerEngine::enableTickForMode() {
    // In time of day the tick is always on and the state is Clock. In any other mode the tick is
    // off and the state is Ready.
    const bool clock = s.mode == TimerMode::TimeOfDay;
    setTickOn(clock);
    setRunState(clock ? RunState::Clock : RunState::Ready, false);
}
