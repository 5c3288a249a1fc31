#pragma once

#include "run_types.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <memory>

class HotkeyGrabber;
class HotkeyManager;
class HotkeyService;
class QAction;
class QTimer;
class QWidget;
class Settings;
class TimerEngine;
class TimerWindow;
struct TimerWindowParts;

// The timer window's commands, one QAction each: the menu, the button bar,
// the shortcuts and the global hotkeys all trigger these actions. Which of
// them are enabled, and the captions of start and pause, come from the
// engine's table of available commands alone.
class WindowCommands : public QObject {
    Q_OBJECT
public:
    WindowCommands(TimerWindow& window, const TimerWindowParts& parts);
    ~WindowCommands() override;
    // Sets every caption in the interface's language (again after a language change).
    void retranslate();

    QAction* start() const { return m_start; } // "开始", or "清零" after a stop
    QAction* stop() const { return m_stop; }
    QAction* pause() const { return m_pause; } // "暂停", or "继续"
    QAction* addMinute() const { return m_addMinute; }
    QAction* subtractMinute() const { return m_subtractMinute; }
    QAction* adjustMode() const { return m_adjustMode; } // checkable
    QAction* smartAdjust() const { return m_smartAdjust; }
    QAction* buttonBar() const { return m_buttonBar; } // checkable
    QAction* mute() const { return m_mute; }           // checkable
    // Stands for the "阶段选择" submenu: enabled while a stage may be chosen.
    QAction* stageChoice() const { return m_stageChoice; }
    QAction* stage(int number) const { return m_stages[number - 1]; } // 1..8
    QAction* configure() const { return m_configure; }
    QAction* record() const { return m_record; } // 记录: the timing record
    QAction* console() const { return m_console; } // 控制台: opens or raises the operator's console
    QAction* minimize() const { return m_minimize; }
    QAction* about() const { return m_about; }
    QAction* help() const { return m_help; }
    QAction* quit() const { return m_quit; }

    // The about box; its button in the bar shows it in every state.
    void showAbout();

    // Global hotkeys: registered once the delay after start has passed.
    const QTimer& hotkeyDelay() const { return *m_hotkeyDelay; }
    void scheduleHotkeys(); // at start, when the settings turn them on
    void registerHotkeys();
    void unregisterHotkeys();
    // The settings dialog changed the hotkeys: from now on applying the settings registers them again.
    void hotkeysChanged() { m_hotkeysChanged = true; }
    void applyHotkeySettings();

    // While the settings dialog is open the remote control waits: the dialog may be about to apply settings.
    bool settingsDialogOpen() const { return m_settingsDialogOpen; }
    void setSettingsDialogOpen(bool open) { m_settingsDialogOpen = open; }

    // The operator's console. While it is shown on another screen than the
    // stage window, the stage shows only what the audience should see, and
    // menus, dialogs and hints open on the console's screen.
    void setOperatorWindow(QWidget* console, QWidget* hintAnchor);
    QWidget* operatorWindow() const; // the console on its own screen, else none
    // What balloon hints point at: the console's anchor on its own screen, else none.
    QWidget* operatorHintAnchor() const;
    bool audienceOnly() const { return operatorWindow() != nullptr; }
    // What dialogs open over: the console on its own screen, else the timer window.
    QWidget& dialogParent() const;

signals:
    // Commands carried out by the program around the window.
    void configureRequested();
    void consoleRequested();
    void helpRequested();
    void recordRequested();

private:
    QAction* makeAction(const char* name, const QString& caption);
    void wireActions();
    void showAvailable();
    void showStages();
    template <class F> void onTriggered(QAction* action, F handler);

    TimerWindow& m_window;
    Settings& m_settings;
    TimerEngine& m_engine;
    QAction* m_start = nullptr;
    QAction* m_stop = nullptr;
    QAction* m_pause = nullptr;
    QAction* m_addMinute = nullptr;
    QAction* m_subtractMinute = nullptr;
    QAction* m_adjustMode = nullptr;
    QAction* m_smartAdjust = nullptr;
    QAction* m_buttonBar = nullptr;
    QAction* m_mute = nullptr;
    QAction* m_stageChoice = nullptr;
    std::array<QAction*, 8> m_stages{};
    QAction* m_configure = nullptr;
    QAction* m_record = nullptr;
    QAction* m_console = nullptr;
    QPointer<QWidget> m_operatorWindow;
    QPointer<QWidget> m_hintAnchor;
    QAction* m_minimize = nullptr;
    QAction* m_about = nullptr;
    QAction* m_help = nullptr;
    QAction* m_quit = nullptr;
    std::unique_ptr<HotkeyService> m_hotkeyCommands;
    std::unique_ptr<HotkeyManager> m_hotkeys;
    QTimer* m_hotkeyDelay = nullptr;
    bool m_hotkeysChanged = false;
    bool m_settingsDialogOpen = false;
};
