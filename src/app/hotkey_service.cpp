#include "hotkey_service.h"

#include "aa_label.h"
#include "balloon_hint.h"
#include "hotkey_shortcut.h"
#include "tfrmmain.h"

#include <QAction>

namespace {
QAction* commandItem(const TimerWindowControls& w, HotkeyCommand command) {
    switch (command) {
    case HotkeyCommand::Start:
        return w.N_start;
    case HotkeyCommand::Pause:
        return w.N_pause;
    case HotkeyCommand::Stop:
        return w.N_stop;
    }
    return nullptr;
}
} // namespace

void HotkeyService::setMenuShortcut(HotkeyCommand command, const Shortcut& shortcut) {
    QAction* item = commandItem(m_window.controls(), command);
    item->setShortcut(shortcut.isEmpty() ? QKeySequence() : QKeySequence(ShortcutToKeyCombination(shortcut)));
}

void HotkeyService::showBalloon(const QString& text) {
    // The text separates its lines with a line feed and a carriage return; show them as plain line breaks.
    QString shown = text;
    shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    m_window.controls().BalloonHint_->showAt(m_window.controls().lbl, QStringLiteral("提示"), shown, 6000);
}

void HotkeyService::trigger(HotkeyCommand command) {
    QAction* item = commandItem(m_window.controls(), command);
    if (item->isEnabled())
        item->trigger();
}
