// How the timer window shows the run: it listens to the engine's signals.
#include "aa_label.h"
#include "flat_button.h"
#include "message_box.h"
#include "paused_mark.h"
#include "phase_background.h"
#include "schedule_line.h"
#include "time_only_paused_mark.h"
#include "stage_output.h"
#include "timer_engine.h"
#include "timer_window.h"
#include "window_commands.h"

#include <QMenu>

void TimerWindow::wireEngine() {
    TimerEngine* e = m_engine;
    // The commands' enabled states change first (WindowCommands listens from its construction on).
    connect(e, &TimerEngine::runStateChanged, this, &TimerWindow::showRunState);
    connect(e, &TimerEngine::readOutChanged, this, &TimerWindow::setTimeText);
    connect(e, &TimerEngine::titleChanged, this, &TimerWindow::setAppTitle);
    connect(e, &TimerEngine::noteChanged, m_note, &AALabel::setCaption);
    connect(e, &TimerEngine::stageChanged, this, &TimerWindow::showStage);
    connect(e, &TimerEngine::lookChanged, this, &TimerWindow::applyPhaseLook);
    connect(e, &TimerEngine::phaseEntered, this, [this](Phase phase, Phase previous) {
        if (phase != Phase::Start) // a start changes no background
            m_phaseBackground->StartBackgroundFlash(int(phase), int(previous));
    });
    connect(e, &TimerEngine::tickEnabledChanged, this, [this](bool on) {
        if (!on)
            prepareStartSound(); // for the next start
    });
    connect(e, &TimerEngine::warning, this,
            [this](const QString& text) { ShowMessageBox(this, QStringLiteral("Horavox"), text, MessageIcon::None); });
}

void TimerWindow::showScheduleOf(const Rundown& rundown, const Clock& clock) {
    if (m_scheduleLine)
        return;
    m_scheduleLine = new ScheduleLine(*this, rundown, clock);
    connect(m_scheduleLine, &ScheduleLine::shownChanged, this, [this] { m_output->fitReadout(); });
    m_scheduleLine->setWanted(m_output->settings().showSchedule && m_showMode != ShowMode::TimeOnly);
}

void TimerWindow::showRunState(RunState state) {
    const bool pauseResumes = m_engine->snapshot().pauseResumes;
    const bool entering = state != m_shownState;
    const bool resumed = m_shownState == RunState::Paused && state == RunState::Running && !pauseResumes;
    m_shownState = state;
    m_pausedMark->showRunState(state);
    m_timeOnlyPausedMark->setShown(state == RunState::Paused && m_showMode == ShowMode::TimeOnly);
    if (m_output)
        m_output->noteChanged(); // the paused mark needs the note's line

    // The keyboard goes to the command that ends the new state (a resume leaves it where it is).
    FlatButton* focus = nullptr;
    if (entering && state == RunState::Running && !resumed)
        focus = m_stopButton;
    else if (entering && state == RunState::Stopped)
        focus = m_startButton;
    if (focus && focus->isEnabled() && focus->isVisibleTo(this))
        focus->setFocus();
}

void TimerWindow::showStage(int stage, const QString& name) {
    m_stageMenu->setDefaultAction(m_commands->stage(stage));
    m_stageName->setCaption(name);
}

void TimerWindow::setTimeText(const QString& text) {
    // A blinking separator's blank takes the colon's room: the digits stay put.
    m_readOut->setBlankWidthOf(m_engine->snapshot().separatorBlinks ? QChar(u':') : QChar());
    m_readOut->setCaption(text);
    centerReadOut();
    if (m_output)
        m_output->readoutTextChanged();
}

void TimerWindow::setAppTitle(const QString& title) {
    if (windowTitle() != title)
        setWindowTitle(title);
}

void TimerWindow::applyPhaseLook(Phase phase) {
    m_phaseBackground->ApplyPhaseBackground(int(phase), m_showMode == ShowMode::TimeOnly);
}
