#pragma once

#include <QObject>

class RemoteService;
class Settings;
class SoundPlayer;
class TimerEngine;
class TimerWindow;

// The settings command of the timer window: the settings dialog over it,
// then the settings applied again to the window, the hotkeys and the remote
// control.
class SettingsCommand : public QObject {
    Q_OBJECT
public:
    SettingsCommand(TimerWindow& window, Settings& settings, TimerEngine& engine, SoundPlayer& player,
                    RemoteService* remote);

    void run();

private:
    void setDialogOpen(bool open); // remote commands wait while it is open

    TimerWindow& m_window;
    Settings& m_settings;
    TimerEngine& m_engine;
    SoundPlayer& m_player;
    RemoteService* m_remote; // none in a window tested without the network
};
