#pragma once

#include "label_style.h"
#include "run_types.h"
#include "window_surface.h"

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
class PausedMark;
class Rundown;
class ScheduleLine;
class TimeOnlyPausedMark;
class Clock;
class PhaseBackground;
class QMenu;
class QShortcut;
class SoundPlayer;
class TimerEngine;
class HotkeyGrabber;
class StageOutput;
class WindowCommands;

// What the timer window is built on; all of it outlives the window.
struct TimerWindowParts {
    Settings& settings; // the label texture pictures and bare file names live beside its file
    TimerEngine& engine;
    SoundPlayer& player; // opened ahead of the start sound; the settings dialog's sound test
    HotkeyGrabber& hotkeyGrabber;
};

// The timer window: one big read-out over a gradient or picture background,
// two title lines, the note line, the stage name, an animated picture and the
// button bar. It keeps the widgets and their layout and shows what the
// engine's signals say; its commands (menu, buttons, shortcuts, hotkeys) are
// the actions of its WindowCommands.
class TimerWindow : public QWidget, public WindowSurface {
    Q_OBJECT
public:
    explicit TimerWindow(const TimerWindowParts& parts, QWidget* parent = nullptr);
    ~TimerWindow() override;

    WindowCommands& commands() { return *m_commands; }
    StageOutput& output() { return *m_output; }

    // The last steps before the program ends: hotkeys released, adjusted positions kept.
    void prepareClose();
    // Applies the settings file to the window (and the run to stage 1).
    void applySettings();

    // WindowSurface
    QWidget& widget() override { return *this; }
    ShowMode showMode() const override { return m_showMode; }
    AALabel& label(LabelId id) const override;
    GifAnimator& picture() const override { return *m_picture; }
    BackgroundWidget& background() const override { return *m_background; }
    ScheduleLine* scheduleLine() const override { return m_scheduleLine; }
    bool adjusting() const override;
    int readOutBottomLimit() const override;
    void centerReadOut() override;
    void centerHorizontally(QWidget& element) override;
    void relayout() override;
    void showHint(const QString& text, int msecs) override;

    // The rundown whose schedule the window shows on a line of its own when the settings ask for it.
    void showScheduleOf(const Rundown& rundown, const Clock& clock);

    // The right-click menu at that point, or on the operator's console when that has a screen of its own.
    void popupMenu(QPoint globalPos);

    // The parts of the view its commands switch.
    void setButtonBarVisible(bool visible);
    void setAdjusting(bool on); // adjust mode on or off (the command's check mark is already set)
    void smartLayout();         // 智能调整
    void saveLabelPositions();
    void prepareStartSound();

    // The element the adjust keys move (0: the window, 1-5 the labels, 6 the picture); clicks choose it in adjust mode.
    int adjustTarget() const { return m_adjustTarget; }
    void setAdjustTarget(int tag) { m_adjustTarget = tag; }

    // The settings file's folder, with the trailing "/": the label texture pictures live there.
    QString settingsDir() const { return m_settingsDir; }
    // Leaves the stay-on-top state (the settings dialog's own file and font dialogs must show above it).
    void dropStayOnTop();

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
    void createControls();
    void createMenu();
    // The window's own texts (hints, tooltips) in the installed language; the
    // commands' captions, and the buttons and menus that show them, follow
    // their actions.
    void retranslate();
    void wireControls();
    void wireEngine();
    void showInitialState();
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void selectForAdjust(int tag);
    void clearAdjustMarks();
    void backgroundDoubleClicked();
    void readOutDoubleClicked();
    void titleDoubleClicked(AALabel& title);
    void readOutPressed();
    void applyHints();
    void layoutButtons();
    // The engine's run shown in the window: the focus of each state.
    void showRunState(RunState state);
    void showStage(int stage, const QString& name);
    void setTimeText(const QString& text);
    void setAppTitle(const QString& title);
    void applyWindowMode();
    void placeLabels();
    void applyStayOnTop(bool onTop);
    void applyPhaseLook(Phase phase);
    std::array<FlatButton*, 6> buttons() const;
    std::array<AALabel*, 5> labels() const;
    QWidget* adjustElement(int tag) const;

    QString m_settingsDir; // the settings file's folder, with the trailing "/"
    ShowMode m_showMode = ShowMode::FullScreen;
    int m_adjustTarget = 0;
    Settings* m_settings; // not owned, like the engine and the player
    TimerEngine* m_engine;
    SoundPlayer* m_player;

    BackgroundWidget* m_background = nullptr;
    GifAnimator* m_picture = nullptr;
    AALabel* m_readOut = nullptr;
    AALabel* m_title1 = nullptr;
    AALabel* m_title2 = nullptr;
    AALabel* m_note = nullptr;
    AALabel* m_stageName = nullptr;
    PausedMark* m_pausedMark = nullptr; // a child object of the window
    TimeOnlyPausedMark* m_timeOnlyPausedMark = nullptr; // a child object of the window
    ScheduleLine* m_scheduleLine = nullptr; // a child object of the window, once there is a rundown
    FlatButton* m_startButton = nullptr;
    FlatButton* m_stopButton = nullptr;
    FlatButton* m_pauseButton = nullptr;
    FlatButton* m_settingsButton = nullptr;
    FlatButton* m_aboutButton = nullptr;
    FlatButton* m_quitButton = nullptr;
    BalloonHint* m_balloon = nullptr;
    QMenu* m_menu = nullptr;
    QMenu* m_stageMenu = nullptr;
    std::array<QShortcut*, 8> m_stageShortcuts{}; // Ctrl+1 … Ctrl+8

    WindowCommands* m_commands = nullptr; // a child object of the window
    std::unique_ptr<PhaseBackground> m_phaseBackground;
    StageOutput* m_output = nullptr; // a child object of the window
    QString m_windowHint;
    RunState m_shownState = RunState::Ready;
    bool m_closing = false;
    bool m_refusingClose = false;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
