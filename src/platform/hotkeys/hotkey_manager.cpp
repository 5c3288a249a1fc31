#include "hotkey_manager.h"

#include <QCoreApplication>

#include "hotkey_grabber.h"
#include "settings.h"

namespace {

// Between the failure lines and before the fixed lines: line feed, then carriage return.
const QString kSeparator = QStringLiteral("\n\r");

} // namespace

HotkeyManager::HotkeyManager(const Settings& settings, HotkeyGrabber& grabber, HotkeyCommands& commands, QObject* parent)
    : QObject(parent), m_settings(settings), m_grabber(grabber), m_commands(commands) {
    connect(&m_grabber, &HotkeyGrabber::activated, this, &HotkeyManager::WMHotKey);
}

HotkeyManager::~HotkeyManager() = default;

QString HotkeyManager::RegisterHotkeys() {
    const HotkeySettings& keys = m_settings.hotkeys();
    hotkey_start = ShortcutFromText(keys.start);
    hotkey_pause = ShortcutFromText(keys.pause);
    hotkey_stop = ShortcutFromText(keys.stop);

    // A second registration must not leave the earlier keys grabbed.
    UnregisterHotkeys();
    hotkey_id_start = kIdStart;
    hotkey_id_pause = kIdPause;
    hotkey_id_stop = kIdStop;

    struct Entry {
        HotkeyCommand command;
        const Shortcut& shortcut;
        int id;
        QString failure;
    };
    const Entry entries[] = {
        {HotkeyCommand::Start, hotkey_start, hotkey_id_start,
         QCoreApplication::translate("Hotkeys", "注册热键〖开始〗失败！")},
        {HotkeyCommand::Pause, hotkey_pause, hotkey_id_pause,
         kSeparator + QCoreApplication::translate("Hotkeys", "注册热键〖暂停〗失败！")},
        {HotkeyCommand::Stop, hotkey_stop, hotkey_id_stop,
         kSeparator + QCoreApplication::translate("Hotkeys", "注册热键〖停止〗失败！")},
    };

    QString failures;
    for (const Entry& entry : entries) {
        if (entry.shortcut.isEmpty()) {
            m_commands.setMenuShortcut(entry.command, Shortcut{});
            continue;
        }
        if (m_grabber.grab(entry.shortcut, entry.id))
            m_commands.setMenuShortcut(entry.command, entry.shortcut);
        else
            failures += entry.failure;
    }
    if (failures.isEmpty())
        return {};

    QString text = failures + kSeparator + QCoreApplication::translate("Hotkeys", "相应的操作将不能通过热键进行。") +
                   kSeparator +
                   QCoreApplication::translate("Hotkeys", "如果您要使用热键，请重新设置！(设置->系统->热键)");
    m_commands.showBalloon(text);
    return text;
}

void HotkeyManager::UnregisterHotkeys() {
    for (int id : {hotkey_id_start, hotkey_id_pause, hotkey_id_stop}) {
        if (id != 0)
            m_grabber.ungrab(id);
    }
    hotkey_id_start = 0;
    hotkey_id_pause = 0;
    hotkey_id_stop = 0;
}

void HotkeyManager::WMHotKey(int id) {
    if (id == 0)
        return;
    if (id == hotkey_id_start)
        m_commands.trigger(HotkeyCommand::Start);
    else if (id == hotkey_id_pause)
        m_commands.trigger(HotkeyCommand::Pause);
    else if (id == hotkey_id_stop)
        m_commands.trigger(HotkeyCommand::Stop);
}
