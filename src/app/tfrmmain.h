#pragma once

#include "run_types.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class AALabel;
class BackgroundWidget;
class FlatButton;
class GifAnimator;
class BalloonHint;
class Settings;
class PhaseBackground;
class QAction;
class QMenu;
class QShortcut;
class QTimer;
class SoundPlayer;
class TimerEngine;
class HotkeyGrabber;
class HotkeyManager;
class HotkeyService;
class StageOutput;
class RemoteService;

// The timer window's controls and timers, under the names of its design.
struct TimerWindowControls {
    BackgroundWidget* BG = nullptr;
    GifAnimator* GIFAnimator = nullptr;
    AALabel* lbl = nullptr;
    AALabel* title1 = nullptr;
    AALabel* Title2 = nullptr;
    AALabel* lblnote = nullptr;
    AALabel* lblGroup = nullptr;
    FlatButton* cmdstart = nullptr;
    FlatButton* cmdstop = nullptr;
    FlatButton* cmdpause = nullptr;
    FlatButton* cmdset = nullptr;
    FlatButton* cmdabout = nullptr;
    FlatButton* cmdquit = nullptr;
    BalloonHint* BalloonHint_ = nullptr;

    QMenu* PopupMenu = nullptr;
    QAction* N_start = nullptr;
    QAction* N_stop = nullptr;
    QAction* N_pause = nullptr;
    QAction* N_addMinute = nullptr; // 加一分钟
    QAction* N_subMinute = nullptr; // 减一分钟
    QAction* N_adjust = nullptr;
    QAction* N_smart = nullptr;
    QAction* N_button = nullptr;
    QAction* N_mute = nullptr;
    QMenu* N_group = nullptr;
    std::array<QAction*, 8> stageItems{}; // N11 … N81, also the actions g_1 … g_8
    QAction* N_set = nullptr;
    QAction* N_mini = nullptr;
    QAction* N_about = nullptr;
    QAction* N_Help = nullptr;
    QAction* N_quit = nullptr;
    std::array<QShortcut*, 8> stageShortcuts{}; // Ctrl+1 … Ctrl+8

    QTimer* Timer_hotkey = nullptr;
};

// What the timer window is built on; all of it outlives the window.
struct TimerWindowParts {
    Settings& settings; // the label texture pictures and bare file names live beside its file
    TimerEngine& engine;
    SoundPlayer& player; // opened ahead of the start sound; the settings dialog's sound test
    HotkeyGrabber& hotkeyGrabber;
    QString appDir; // the executable's directory, where the manual is looked for
};

// The timer window: one big read-out over a gradient or picture background,
// two title lines, the note line, the stage name, an animated picture and the
// button bar, driven by the right-click menu. The run itself lives in the
// timing engine; this window shows it.
class Tfrmmain : public QWidget, private TimerWindowControls {
    Q_OBJECT
public:
    explicit Tfrmmain(const TimerWindowParts& parts, QWidget* parent = nullptr);
    ~Tfrmmain() override;

    // Start-up and shut-down.
    void FormCreate();
    void FormClose();

    // Commands of the menu and the button bar.
    void Action_startExecute();
    void Action_stopExecute();
    void Action_pauseExecute();
    void adjustRun(int seconds); // 加一分钟 / 减一分钟, "+" / "-"
    void Action_setExecute();
    void Action_aboutExecute();
    void Action_helpExecute();
    void Action_QUitExecute();
    void N_muteClick();
    void PrepareStartSound();
    void N_buttonClick();
    void N_miniClick();
    void N_adjustClick();
    void N_smartClick();
    void BGDblClick();
    void lblDblClick();

    // Applying the settings file to the window.
    void ApplySettings();
    void LayoutButtons();
    void CenterTimeLabel();
    void ApplyHints();

    // Adjust mode.
    void GIFAnimatorClick(int tag);
    void title1DblClick(AALabel* title);
    void CenterHorizontally(QWidget* element);
    void ClearAdjustMarks();
    void SaveLabelPositions();
    void lblMouseDown();
    // The window's key handler; it sees every key first and swallows none.
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // Global hotkeys.
    void Timer_hotkeyTimer();
    void RegisterHotkeys();
    void UnregisterHotkeys();

    // The look of a phase, and the background flash between two phases.
    void ApplyPhaseBackground(Phase phase);
    void StartBackgroundFlash(Phase phase, Phase prevPhase);

    TimerEngine& engine() { return *m_engine; }
    StageOutput& output() { return *m_output; }
    Settings& settings() { return *m_settings; }
    const TimerWindowControls& controls() const { return *this; }
    // The tag of the element the adjust keys move (0: the window); clicks choose it in adjust mode.
    int adjustTarget() const { return adjust_target; }
    void setAdjustTarget(int tag) { adjust_target = tag; }
    // The settings dialog changed the hotkeys: the next ApplySettings registers them again.
    void hotkeysChanged() { hotkey_changed = true; }
    // The settings file's folder, with the trailing "/".
    QString settingsDir() const { return settings_dir; }
    // While the settings dialog is open the remote control waits: the dialog may be about to apply settings.
    bool settingsDialogOpen() const { return m_settingsDialogOpen; }

signals:
    // The window accepted a close: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class StageOutput;
    void createControls();
    void createMenu();
    void wireControls();
    void wireEngine();
    // The engine's run shown in the window: captions, enabled items and focus of each state.
    void showRunState(RunState state);
    void showStages();
    void showStage(int stage, const QString& name);
    void setTimeText(const QString& text);
    void setAppTitle(const QString& title);
    void setButtonsVisible(bool visible);
    void applyWindowMode();
    void placeLabels();
    void applyStayOnTop(bool onTop);
    std::array<FlatButton*, 6> buttons() const;
    std::array<AALabel*, 5> labels() const;
    QWidget* adjustElement(int tag) const;

    QString app_dir;
    QString settings_dir; // the settings file's folder, with the trailing "/"
    ShowMode show_mode = ShowMode::FullScreen;
    bool hotkey_changed = false;
    int adjust_target = 0;
    Settings* m_settings; // not owned, like the engine and the player
    TimerEngine* m_engine;
    SoundPlayer* m_player;
    std::unique_ptr<PhaseBackground> m_phaseBackground;
    std::unique_ptr<HotkeyService> m_hotkeyCommands;
    std::unique_ptr<HotkeyManager> m_hotkeys;
    StageOutput* m_output = nullptr;   // a child object of the window
    RemoteService* m_remote = nullptr; // a child of the window
    QString m_windowHint;
    RunState m_shownState = RunState::Ready;
    bool m_closing = false;
    bool m_refusingClose = false;
    bool m_settingsDialogOpen = false;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
