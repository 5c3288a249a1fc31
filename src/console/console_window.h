#pragma once

#include "run_types.h"

#include <QWidget>

class Clock;
class MessageBlink;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;
class Rundown;
class RundownList;
class RundownRunner;
class StagePreview;
class TimerEngine;
class TimerWindow;

// What the console is built on; all of it outlives the console.
struct ConsoleParts {
    TimerWindow& stage; // its commands, and the drawing the preview shows
    TimerEngine& engine;
    Rundown& rundown;
    RundownRunner& runner;
    const Clock& clock;
};

// The operator's console (操作台): a normal window with a live preview of the
// stage, large transport buttons, the adjustment, the message to the speaker,
// the rundown with its current and next item, the time of day and the
// schedule figures. Its buttons trigger the stage window's own actions and
// follow their captions and enabled states, so the console, the menu, the
// hotkeys and the remote control always agree.
class Console : public QWidget {
    Q_OBJECT
public:
    explicit Console(const ConsoleParts& parts, QWidget* parent = nullptr);
    ~Console() override;

    // The place of the rundown: a read-only list until an editor takes its room.
    void setRundownEditor(QWidget* editor);

    StagePreview& preview() const { return *m_preview; }
    // Applies the typed adjustment; false (nothing changes) when the text is no amount or the run cannot be adjusted.
    bool applyTypedAdjustment();
    // Sends the typed message to the speaker, or clears it.
    bool sendMessage();
    bool clearMessage();
    // Asks, then begins the event's progress afresh (the item under way keeps its start).
    void confirmResetProgress();
    // The time of day and the schedule figures, as they are now (every second while shown).
    void refreshFigures();

signals:
    // Shown, hidden or moved to another screen.
    void placementChanged();
    // 闪烁 switched on or off: the stage blinks the message while it is on.
    void messageBlinkChanged(bool on);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    QWidget* createStatusPanel();
    QWidget* createTransport();
    QWidget* createAdjustRow();
    QWidget* createMessageRow();
    QPushButton* actionButton(QAction* action, const char* name, const QString& role);
    void wireEngine();
    void showRunState(RunState state);
    void showAvailable();
    void showRundownCommands();

    TimerWindow& m_stage;
    TimerEngine& m_engine;
    Rundown& m_rundown;
    RundownRunner& m_runner;
    const Clock& m_clock;

    StagePreview* m_preview = nullptr;
    QLabel* m_stateBanner = nullptr;
    QLabel* m_timeOfDay = nullptr;
    QLabel* m_current = nullptr;
    QLabel* m_next = nullptr;
    QLabel* m_offset = nullptr;
    QLabel* m_plannedEnd = nullptr;
    QLabel* m_projectedEnd = nullptr;
    QPushButton* m_previousItem = nullptr;
    QPushButton* m_nextItem = nullptr;
    QPushButton* m_resetProgress = nullptr;
    QLineEdit* m_amount = nullptr;
    QPushButton* m_applyAmount = nullptr;
    QLineEdit* m_message = nullptr;
    QPushButton* m_sendMessage = nullptr;
    QPushButton* m_clearMessage = nullptr;
    QCheckBox* m_blink = nullptr;
    MessageBlink* m_blinker = nullptr;
    QVBoxLayout* m_rundownSlot = nullptr;
    RundownList* m_rundownList = nullptr;
    QWidget* m_rundownEditor = nullptr;
    QTimer* m_secondTimer = nullptr;
};
