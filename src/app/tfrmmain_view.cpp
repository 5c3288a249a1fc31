// How the timer window shows the run: it listens to the engine's signals.
#include "aa_label.h"
#include "flat_button.h"
#include "message_box.h"
#include "phase_background.h"
#include "stage_output.h"
#include "tfrmmain.h"
#include "timer_engine.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>

namespace {

void enableItems(std::initializer_list<QAction*> actions, std::initializer_list<QWidget*> widgets, bool on) {
    for (QAction* a : actions)
        a->setEnabled(on);
    for (QWidget* w : widgets)
        w->setEnabled(on);
}

} // namespace

void Tfrmmain::wireEngine() {
    TimerEngine* e = m_engine;
    connect(e, &TimerEngine::runStateChanged, this, &Tfrmmain::showRunState);
    connect(e, &TimerEngine::readOutChanged, this, &Tfrmmain::setTimeText);
    connect(e, &TimerEngine::titleChanged, this, &Tfrmmain::setAppTitle);
    connect(e, &TimerEngine::noteChanged, lblnote, &AALabel::setCaption);
    connect(e, &TimerEngine::stageChanged, this, &Tfrmmain::showStage);
    connect(e, &TimerEngine::stagesChanged, this, &Tfrmmain::showStages);
    connect(e, &TimerEngine::lookChanged, this, &Tfrmmain::ApplyPhaseBackground);
    connect(e, &TimerEngine::phaseEntered, this, [this](Phase phase, Phase previous) {
        if (phase != Phase::Start) // a start changes no background
            StartBackgroundFlash(phase, previous);
    });
    connect(e, &TimerEngine::tickEnabledChanged, this, [this](bool on) {
        if (!on)
            PrepareStartSound(); // for the next start
    });
    connect(e, &TimerEngine::startingRun, this, [this] {
        if (N_adjust->isChecked())
            N_adjust->trigger(); // leaves adjust mode
    });
    connect(e, &TimerEngine::warning, this,
            [this](const QString& text) { ShowMessageBox(this, QStringLiteral("Horavox"), text, MessageIcon::None); });
}

void Tfrmmain::showRunState(RunState state) {
    const bool pauseResumes = m_engine->snapshot().pauseResumes;
    const bool entering = state != m_shownState;
    const bool resumed = m_shownState == RunState::Paused && state == RunState::Running && !pauseResumes;
    m_shownState = state;

    // The menu item and its button always go together.
    const AvailableCommands allowed = m_engine->commands();
    enableItems({N_start}, {cmdstart}, allowed.startItem());
    enableItems({N_stop}, {cmdstop}, allowed.stop);
    enableItems({N_pause}, {cmdpause}, allowed.pauseItem());
    enableItems({N_set}, {cmdset}, allowed.configure);
    enableItems({N_quit, N_about, N_Help, N_adjust, N_smart}, {cmdquit}, allowed.general);
    enableItems({N_addMinute, N_subMinute}, {}, allowed.adjust);
    N_group->setEnabled(allowed.chooseStage);
    const QString startCaption = allowed.reset ? QStringLiteral("清零") : QStringLiteral("开始");
    N_start->setText(startCaption);
    cmdstart->setText(startCaption);
    const QString pauseCaption = pauseResumes ? QStringLiteral("继续") : QStringLiteral("暂停");
    N_pause->setText(pauseCaption);
    cmdpause->setText(pauseCaption);

    // The keyboard goes to the command that ends the new state (a resume leaves it where it is).
    FlatButton* focus = nullptr;
    if (entering && state == RunState::Running && !resumed)
        focus = cmdstop;
    else if (entering && state == RunState::Stopped)
        focus = cmdstart;
    if (focus && focus->isEnabled() && focus->isVisibleTo(this))
        focus->setFocus();
}

void Tfrmmain::showStages() {
    const auto& stages = m_engine->stages();
    for (int g = 1; g <= 8; ++g) {
        const StageEntry& stage = stages[g - 1];
        stageItems[g - 1]->setText(StageMenuCaption(g, stage.name));
        stageItems[g - 1]->setVisible(stage.offered);
        // g_1 is never disabled.
        if (g > 1) {
            stageItems[g - 1]->setEnabled(stage.offered);
            stageShortcuts[g - 1]->setEnabled(stage.offered);
        }
    }
}

void Tfrmmain::showStage(int stage, const QString& name) {
    N_group->setDefaultAction(stageItems[stage - 1]);
    lblGroup->setCaption(name);
}

void Tfrmmain::setTimeText(const QString& text) {
    // A blinking separator's blank takes the colon's room: the digits stay put.
    lbl->setBlankWidthOf(m_engine->snapshot().separatorBlinks ? QChar(u':') : QChar());
    lbl->setCaption(text);
    CenterTimeLabel();
    if (m_output)
        m_output->readoutTextChanged();
}

void Tfrmmain::setAppTitle(const QString& title) {
    if (windowTitle() != title)
        setWindowTitle(title);
}

void Tfrmmain::ApplyPhaseBackground(Phase phase) {
    m_phaseBackground->ApplyPhaseBackground(int(phase), show_mode == ShowMode::TimeOnly);
}

void Tfrmmain::StartBackgroundFlash(Phase phase, Phase prevPhase) {
    m_phaseBackground->StartBackgroundFlash(int(phase), int(prevPhase));
}
