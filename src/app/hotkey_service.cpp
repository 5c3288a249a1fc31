#include "hotkey_service.h"

#include "aa_label.h"
#include "balloon_hint.h"
#include "hotkey_grabber_factory.h"
#include "hotkey_shortcut.h"
#include "tfrmmain.h"

#include <QAction>

namespace {
QAction* commandItem(Tfrmmain& w, HotkeyCommand command) {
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

HotkeyService::HotkeyService(IniFile& ini, Tfrmmain& window)
    : m_window(window), m_grabber(CreateHotkeyGrabber()),
      m_manager(std::make_unique<HotkeyManager>(ini, *m_grabber, *this)) {}

HotkeyService::~HotkeyService() = default;

void HotkeyService::RegisterHotkeys() {
    m_manager->RegisterHotkeys();
}

void HotkeyService::UnregisterHotkeys() {
    m_manager->UnregisterHotkeys();
}

void HotkeyService::setMenuShortcut(HotkeyCommand command, const Shortcut& shortcut) {
    QAction* item = commandItem(m_window, command);
    item->setShortcut(shortcut.isEmpty() ? QKeySequence() : QKeySequence(ShortcutToKeyCombination(shortcut)));
}

void HotkeyService::showBalloon(const QString& text) {
    // The text separates its lines with a line feed and a carriage return; show them as plain line breaks.
    QString shown = text;
    shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    m_window.BalloonHint_->showAt(m_window.lbl, QStringLiteral("提示"), shown, 6000);
}

void HotkeyService::trigger(HotkeyCommand command) {
    QAction* item = commandItem(m_window, command);
    if (item->isEnabled())
        item->trigger();
}
