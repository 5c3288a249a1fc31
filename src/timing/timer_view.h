#pragma once

#include <QString>

// The commands of the timer window whose enabled state, caption or focus the
// run decides. Each menu item and its button are separate entries.
enum class Item {
    N_start,
    cmdstart,
    N_stop,
    cmdstop,
    N_pause,
    cmdpause,
    N_set,
    cmdset,
    N_quit,
    cmdquit,
    N_about,
    N_Help,
    N_adjust,
    N_smart,
};

// What the timing engine asks of the timer window. The window implements it
// with its real menu items, buttons, labels and timers; tests use a fake.
class TimerView {
public:
    virtual ~TimerView() = default;

    // Items of the menu and the button bar.
    virtual void setItemEnabled(Item item, bool enabled) = 0;
    virtual bool isItemEnabled(Item item) const = 0;
    virtual bool isItemVisible(Item item) const = 0;
    virtual void setItemCaption(Item item, const QString& caption) = 0;
    virtual void focusItem(Item item) = 0;

    // The labels: the read-out lbl (the window re-centres it, CenterTimeLabel),
    // the note line lblnote and the stage name lblGroup.
    virtual void setTimeText(const QString& text) = 0;
    virtual void setNoteText(const QString& text) = 0;
    virtual void setGroupText(const QString& text) = 0;

    // The application title (taskbar text) and whether the window is minimised.
    virtual void setAppTitle(const QString& title) = 0;
    virtual bool isMinimized() const = 0;

    // A modal message box captioned with the application title and an OK button.
    virtual void showMessage(const QString& text) = 0;

    // Adjust mode (menu item N_adjust): its check mark, and a click on it.
    virtual bool isAdjustChecked() const = 0;
    virtual void clickAdjust() = 0;

    // Window mode show_mode: 0 full screen, 1 time only, 2 custom size.
    virtual int showMode() const = 0;

    // Timer1, the 500 ms tick.
    virtual void setTickEnabled(bool enabled) = 0;

    // Look of a phase, and the background flash between two phases.
    virtual void ApplyPhaseBackground(const QString& phase) = 0;
    virtual void StartBackgroundFlash(const QString& phase, const QString& prevPhase) = 0;

    // The mute check mark N_mute.
    virtual bool isMuted() const = 0;

    // The stage submenu: item of stage g (1..8), its action g_<g>, the default (bold) item.
    virtual void setStageItem(int g, const QString& caption, bool visible) = 0;
    virtual void setStageActionEnabled(int g, bool enabled) = 0;
    virtual void setDefaultStageItem(int g) = 0;
};
