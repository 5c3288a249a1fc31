#include "settings_command.h"

#include "settings_dialog.h"
#include "main_config_host.h"
#include "remote_service.h"
#include "settings.h"
#include "stage_output.h"
#include "timer_window.h"
#include "window_commands.h"

SettingsCommand::SettingsCommand(TimerWindow& window, Settings& settings, TimerEngine& engine, SoundPlayer& player,
                                 RemoteService* remote)
    : QObject(&window), m_window(window), m_settings(settings), m_engine(engine), m_player(player), m_remote(remote) {
    connect(&window.commands(), &WindowCommands::configureRequested, this, &SettingsCommand::run);
}

void SettingsCommand::setDialogOpen(bool open) {
    m_window.commands().setSettingsDialogOpen(open);
    if (m_remote)
        m_remote->settingsDialogToggled();
}

void SettingsCommand::run() {
    WindowCommands& commands = m_window.commands();
    // A stay-on-top custom-size window would hide the dialog's own file and font dialogs.
    m_window.dropStayOnTop();
    const HotkeySettings hotkeysBefore = m_settings.hotkeys();
    {
        MainConfigHost host(m_window, m_engine, m_player);
        // Over the operator's console when it has a screen of its own, never in front of the audience.
        SettingsDialog dialog(host, m_settings, &commands.dialogParent());
        setDialogOpen(true);
        dialog.runModal();
        setDialogOpen(false);
    }
    // Switching the hotkeys on or off takes effect now, not at the next start.
    if (!(m_settings.hotkeys() == hotkeysBefore))
        commands.hotkeysChanged();
    m_window.applySettings();
    m_window.centerReadOut();
    if (m_remote)
        m_remote->applySettings(); // the dialog may have changed where and whether the remote listens
}
