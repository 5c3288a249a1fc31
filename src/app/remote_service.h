#pragma once

#include "engine_run_control.h"
#include "remote_server.h"
#include "remote_settings.h"

#include <QObject>

#include <optional>

class Settings;
class TimerWindow;
class TimerEngine;

// Remote control of the timer window's run: reads the REMOTE settings and
// (re)starts the server when they changed; a port that cannot be opened is
// shown in a balloon hint while the timer goes on.
class RemoteService : public QObject {
    Q_OBJECT
public:
    RemoteService(Settings& settings, TimerEngine& engine, TimerWindow& window);

    // At start and after the settings dialog closes.
    void applySettings();
    // Where GET /api/log reads the run log from.
    void setLogSource(LogSource source) { m_server.setLogSource(std::move(source)); }
    // The event's rundown: its routes, its part of the state and its OSC commands.
    void setRundown(RundownControl* rundown) { m_server.setRundown(rundown); }
    // The settings dialog opened or closed: commands are refused or taken again, and the pages are told at once.
    void settingsDialogToggled() { m_control.blockedChanged(); }
    // The console's 闪烁: the pages blink the message as the stage does.
    void setMessageBlink(bool on) { m_control.setMessageBlink(on); }

private:
    Settings& m_settings;
    TimerWindow& m_window;
    EngineRunControl m_control;
    RemoteServer m_server;
    std::optional<RemoteSettings> m_applied;
};
