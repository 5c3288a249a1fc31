#include "timer_engine.h"

#include <QCoreApplication>

#include "paced_timer.h"
#include "run_course.h"
#include "settings.h"
#include "time_format.h"

#include <utility>

TimerEngine::TimerEngine(const Settings& settings, const Clock& clock, SoundPlayer& player, QString appDir,
                         QObject* parent)
    : QObject(parent), m_settings(settings), m_clock(clock), m_player(player), m_appDir(std::move(appDir)),
      m_ticker(new PacedTimer(this)) {
    connect(m_ticker, &PacedTimer::tick, this, &TimerEngine::tick);
}

void TimerEngine::applySettings() {
    LoadTimingSettings(); // first: the stage load below depends on js_mode
    BuildStageMenu();
    ResetPhase();
    setNote(QString());
    SelectFirstStage();
    EnableTickForMode();
}

void TimerEngine::setToStartingValue(int& h, int& m, int& sec) const {
    if (s.js_mode == JsMode::CountUp) {
        h = m = sec = 0;
    } else {
        h = s.std_h;
        m = s.std_m;
        sec = s.std_s;
    }
}

void TimerEngine::setTimer1(bool enabled) {
    if (m_timer1 == enabled)
        return;
    m_timer1 = enabled;
    m_ticker->setEnabled(enabled);
    // A run opens the sound device, so that the sounds of its phases come without delay.
    if (enabled && s.js_mode != JsMode::TimeOfDay)
        m_player.warmUp();
    emit tickEnabledChanged(enabled);
}

void TimerEngine::setRunState(RunState state, bool pauseResumes) {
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
    ShowTime(); // the title follows at once
}

const StagePlan& TimerEngine::plan() const {
    return m_settings.stage(s.cur_group.toInt());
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
    return g >= 1 && g <= 8 && commands().chooseStage && m_stages[g - 1].offered;
}

bool TimerEngine::canConfigure() const {
    return commands().configure;
}

bool TimerEngine::canClose() const {
    return m_runState != RunState::Running;
}

RunSnapshot TimerEngine::snapshot() const {
    RunSnapshot snap;
    snap.state = m_runState;
    snap.mode = s.js_mode;
    snap.shown_h = s.shown_h;
    snap.shown_m = s.shown_m;
    snap.shown_s = s.shown_s;
    snap.readOut = m_readOut;
    snap.steadyReadOut = m_steadyReadOut;
    snap.separatorBlinks = s.maohao;
    snap.title = m_title;
    snap.phase = m_entered;
    snap.look = m_look;
    snap.stage = s.cur_group.toInt();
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
    s.counting_up = s.js_mode == JsMode::CountUp;
    s.phase = Phase::Start;
    m_sounded.reset();
    m_sounded.set(int(Phase::Start));
    PlaySlotSound(Phase::Start);
    EnterPhase();
    ArmNextAlarm();
    setToStartingValue(s.run_h, s.run_m, s.run_s);
    if (s.js_mode != JsMode::CountUp && s.std_h == 0 && s.std_m == 0 && s.std_s == 0) {
        // What the start has done so far stays; the next start redoes it.
        emit warning(QCoreApplication::translate("TimerEngine", "标准时间不能为零！"));
        return false;
    }
    s.last_time = m_clock.now();
    // A run started from a pause keeps the pause command's "继续" until it is used once.
    setRunState(RunState::Running, m_pauseResumes);
    setTimer1(true);
    // The shown values already hold the starting value here.
    ShowTime();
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
    setToStartingValue(s.shown_h, s.shown_m, s.shown_s);
    setRunState(RunState::Ready, false);
    setLook(Phase::Start);
    setNote(QString());
    ShowTime();
}

bool TimerEngine::pauseOrResume() {
    if (!canPause())
        return false;
    if (!m_pauseResumes) {
        s.separator = QStringLiteral(":");
        setTimer1(false);
        setRunState(RunState::Paused, true);
        StopSound();
    } else {
        // The counters and last_time go on from where they stood.
        setRunState(RunState::Running, false);
        setTimer1(true);
    }
    ShowTime();
    return true;
}

bool TimerEngine::stop() {
    if (!canStop())
        return false;
    stopRun();
    return true;
}

void TimerEngine::stopRun() {
    setTimer1(false);
    // The automatic stop leaves the overtime sound that has just started.
    if (!s.auto_stop && s.phase == Phase::Overtime)
        StopSound();

    const qint64 T = TotalSeconds(s.std_h, s.std_m, s.std_s);
    const qint64 R = TotalSeconds(s.run_h, s.run_m, s.run_s);
    const auto stop1 = [&] { return m_settings.run().usedNote; };
    const auto stop2 = [&] { return m_settings.run().overtimeNote; };
    if (s.js_mode == JsMode::CountDown) {
        if (!s.counting_up) {
            setNote(stop1());
            SplitSeconds(T - R, s.shown_h, s.shown_m, s.shown_s);
        } else {
            // The shown values are the overtime the last tick left.
            setNote(stop2());
        }
    } else if (s.js_mode == JsMode::CountUp) {
        if (R >= T && !(s.std_h == 0 && s.std_m == 0 && s.std_s == 0)) {
            setNote(stop2());
            SplitSeconds(R - T, s.shown_h, s.shown_m, s.shown_s);
        } else {
            setNote(stop1());
        }
    }
    s.separator = QStringLiteral(":");
    ShowTime();

    setRunState(RunState::Stopped, false);
    s.phase = Phase::Start;
    setTitle(QStringLiteral("Horavox"));
}

bool TimerEngine::backgroundDoubleClick() {
    if (m_timer1)
        return stop(); // nothing in time-of-day mode
    return startOrReset();
}

bool TimerEngine::readOutDoubleClick() {
    if (s.show_mode == ShowMode::TimeOnly)
        return backgroundDoubleClick();
    return pauseOrResume();
}

void TimerEngine::tick() {
    if (!m_timer1)
        return; // a tick that was already on its way when Timer1 stopped
    if (!s.auto_adjust) {
        if (s.separator == QLatin1String(":")) {
            s.separator = QStringLiteral(" ");
            ShowTime();
            return;
        }
        s.separator = QStringLiteral(":");
    } else {
        s.separator = QStringLiteral(" ");
        const QDateTime now = m_clock.now();
        const QTime last = s.last_time.time();
        const QTime current = now.time();
        // A late tick that saw two second changes counts one.
        if (last.hour() == current.hour() && last.minute() == current.minute() && last.second() == current.second()) {
            ShowTime();
            return;
        }
        s.last_time = now;
        s.separator = QStringLiteral(":");
    }

    switch (s.js_mode) {
    case JsMode::CountUp:
        advanceCountUp();
        break;
    case JsMode::CountDown:
        advanceCountDown();
        break;
    default:
        ShowRunTime();
        break;
    }
}

void TimerEngine::enterPhaseCode(Phase code) {
    s.prev_phase = s.phase;
    s.phase = code;
    EnterPhase();
}

void TimerEngine::fireArmedAlarm() {
    // phase already holds the armed alarm's code.
    EnterPhase();
    ShowRunTime();
    if (s.phase != Phase::Alarm4)
        ArmNextAlarm();
}

void TimerEngine::advanceCountUp() {
    // Overtime, then final seconds, then the armed alarm: the first that holds ends the second.
    switch (CountOneSecond(s)) {
    case SecondEvent::Overtime:
        enterPhaseCode(Phase::Overtime);
        break;
    case SecondEvent::FinalSecondGoesOn:
        PlaySlotSound(Phase::FinalSeconds);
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
    ShowRunTime();
}

void TimerEngine::advanceCountDown() {
    switch (CountOneSecond(s)) {
    case SecondEvent::OvertimeGoesOn:
        setNote(plan().overtimeNoteOrDefault());
        break;
    case SecondEvent::Overtime:
        enterPhaseCode(Phase::Overtime);
        s.counting_up = true; // after EnterPhase: an automatic stop shows the time used, 00:00:00
        break;
    case SecondEvent::FinalSecondGoesOn:
        PlaySlotSound(Phase::FinalSeconds);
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
    ShowRunTime();
}

void TimerEngine::LoadTimingSettings() {
    const RunSettings& run = m_settings.run();
    s.js_mode = JsMode(run.countMode);
    s.counting_up = s.js_mode == JsMode::CountUp;
    s.auto_stop = run.autoStop;
    s.maohao = run.separatorBlinks;
    s.show_type = run.readOutLayout;
    switch (run.zeroPadding) {
    case 0:
        s.zero_pad = QStringLiteral("0");
        break;
    case 1:
        s.zero_pad = QStringLiteral(" ");
        break;
    case 2:
        s.zero_pad = QString();
        break;
    default:
        break; // keeps the previous padding
    }
    s.auto_adjust = run.autoAdjust;
    s.over_sign = run.overSign;
    s.show_mode = ShowMode(run.windowMode);
}

void TimerEngine::ResetPhase() {
    s.phase = Phase::Start;
    m_entered = Phase::Start;
    m_look = Phase::Start; // the front end applies the look of the start with the rest of the settings
}

void TimerEngine::SelectFirstStage() {
    s.cur_group = QStringLiteral("1");
    LoadStage();
    if (s.std_m > 9)
        s.zero_pad = QStringLiteral(" ");
}

void TimerEngine::EnableTickForMode() {
    const bool clock = s.js_mode == JsMode::TimeOfDay;
    setTimer1(clock);
    setRunState(clock ? RunState::Clock : RunState::Ready, false);
}
