// The settings command: the settings dialog, then the settings applied again.
#include "config_dialog.h"
#include "main_config_host.h"
#include "remote_service.h"
#include "settings.h"
#include "stage_output.h"
#include "tfrmmain.h"

void Tfrmmain::Action_setExecute() {
    // A stay-on-top custom-size window would hide the dialog's own file and font dialogs.
    if (show_mode == ShowMode::CustomSize && windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        applyStayOnTop(false);
    // The dialog shows and saves the read-out's own font size, not the one fitted to the window.
    m_output->restoreStoredReadoutSize();
    const HotkeySettings hotkeysBefore = m_settings->hotkeys();
    {
        MainConfigHost host(*this, *m_engine, *m_player);
        Tfrm_Config dialog(host, *m_settings, this);
        m_settingsDialogOpen = true;
        dialog.runModal();
        m_settingsDialogOpen = false;
    }
    // Switching the hotkeys on or off takes effect now, not at the next start.
    if (!(m_settings->hotkeys() == hotkeysBefore))
        hotkeysChanged();
    ApplySettings();
    CenterTimeLabel();
    m_remote->applySettings(); // the dialog may have changed where and whether the remote listens
}
