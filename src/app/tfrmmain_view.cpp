// How the timer window shows what the run decides.
#include "aa_label.h"
#include "flat_button.h"
#include "message_box.h"
#include "paced_timer.h"
#include "phase_background.h"
#include "sound_player.h"
#include "tfrmmain.h"
#include "timer_engine.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>

namespace {

struct ItemTarget {
    QAction* action = nullptr;
    QWidget* widget = nullptr;
};

ItemTarget target(const Tfrmmain& w, Item item) {
    switch (item) {
    case Item::N_start:
        return {w.N_start, nullptr};
    case Item::cmdstart:
        return {nullptr, w.cmdstart};
    case Item::N_stop:
        return {w.N_stop, nullptr};
    case Item::cmdstop:
        return {nullptr, w.cmdstop};
    case Item::N_pause:
        return {w.N_pause, nullptr};
    case Item::cmdpause:
        return {nullptr, w.cmdpause};
    case Item::N_set:
        return {w.N_set, nullptr};
    case Item::cmdset:
        return {nullptr, w.cmdset};
    case Item::N_quit:
        return {w.N_quit, nullptr};
    case Item::cmdquit:
        return {nullptr, w.cmdquit};
    case Item::N_about:
        return {w.N_about, nullptr};
    case Item::N_Help:
        return {w.N_Help, nullptr};
    case Item::N_adjust:
        return {w.N_adjust, nullptr};
    case Item::N_smart:
        return {w.N_smart, nullptr};
    }
    return {};
}

} // namespace

void Tfrmmain::setItemEnabled(Item item, bool enabled) {
    const ItemTarget t = target(*this, item);
    if (t.action)
        t.action->setEnabled(enabled);
    if (t.widget)
        t.widget->setEnabled(enabled);
}

bool Tfrmmain::isItemEnabled(Item item) const {
    const ItemTarget t = target(*this, item);
    return t.action ? t.action->isEnabled() : t.widget->isEnabled();
}

bool Tfrmmain::isItemVisible(Item item) const {
    const ItemTarget t = target(*this, item);
    return t.action ? t.action->isVisible() : t.widget->isVisibleTo(this);
}

void Tfrmmain::setItemCaption(Item item, const QString& caption) {
    const ItemTarget t = target(*this, item);
    if (t.action)
        t.action->setText(caption);
    if (auto* button = qobject_cast<FlatButton*>(t.widget))
        button->setText(caption);
}

void Tfrmmain::focusItem(Item item) {
    if (QWidget* w = target(*this, item).widget)
        w->setFocus();
}

void Tfrmmain::setTimeText(const QString& text) {
    lbl->setCaption(text);
    CenterTimeLabel();
}

void Tfrmmain::setNoteText(const QString& text) {
    lblnote->setCaption(text);
}

void Tfrmmain::setGroupText(const QString& text) {
    lblGroup->setCaption(text);
}

void Tfrmmain::setAppTitle(const QString& title) {
    if (windowTitle() != title)
        setWindowTitle(title);
}

bool Tfrmmain::isMinimized() const {
    return QWidget::isMinimized();
}

void Tfrmmain::showMessage(const QString& text) {
    ShowMessageBox(this, QStringLiteral("Horavox"), text, MessageIcon::None);
}

bool Tfrmmain::isAdjustChecked() const {
    return N_adjust->isChecked();
}

void Tfrmmain::clickAdjust() {
    N_adjust->trigger();
}

void Tfrmmain::setTickEnabled(bool enabled) {
    // After a run the device is readied for the next start sound.
    const bool stopping = !enabled && Timer1->isEnabled();
    Timer1->setEnabled(enabled);
    if (stopping)
        PrepareStartSound();
}

void Tfrmmain::ApplyPhaseBackground(const QString& phase) {
    m_phaseBackground->ApplyPhaseBackground(phase, show_mode);
}

void Tfrmmain::StartBackgroundFlash(const QString& phase, const QString& prevPhase) {
    m_phaseBackground->StartBackgroundFlash(phase, prevPhase);
}

bool Tfrmmain::isMuted() const {
    return N_mute->isChecked();
}

void Tfrmmain::setStageItem(int g, const QString& caption, bool visible) {
    stageItems[g - 1]->setText(caption);
    stageItems[g - 1]->setVisible(visible);
}

void Tfrmmain::setStageActionEnabled(int g, bool enabled) {
    stageItems[g - 1]->setEnabled(enabled);
    stageShortcuts[g - 1]->setEnabled(enabled);
}

void Tfrmmain::setDefaultStageItem(int g) {
    N_group->setDefaultAction(stageItems[g - 1]);
}
