#pragma once

#include "output_settings.h"
#include "readout_fit.h"
#include "window_settings.h"
#include "run_types.h"
#include "screen_choice.h"

#include <QObject>
#include <QRect>

#include <memory>

class AALabel;
class Settings;
class QMenu;
class QScreen;
class QTimer;
class TimerEngine;
class WindowSurface;

// The stage output of the timer window: the screen it is shown on (chosen by
// name, the primary one while that is missing), the real full-screen state,
// custom-size and time-only windows kept within reach, the "显示器" menu, and
// the read-out that fills the window. Follows screens coming and going.
class StageOutput : public QObject {
    Q_OBJECT
public:
    StageOutput(WindowSurface& window, const TimerEngine& engine, Settings& settings);
    ~StageOutput() override;

    // Reads the output settings; part of applying the settings.
    void load();
    const OutputSettings& settings() const { return m_output; }

    // The connected screens, and the one the timer goes to.
    QList<ScreenInfo> screens() const;
    QScreen* targetScreen() const;
    QRect targetGeometry() const;

    // Window geometry by mode: full screen covers the target screen in the
    // full-screen state; custom size takes its stored place and size; time
    // only (already sized to the read-out) its stored place or the target's centre. Corrections that keep
    // a window within reach are not written to the file.
    void placeWindow(ShowMode showMode);

    // The "显示器" submenu of the right-click menu.
    QMenu* screenMenu() const { return m_menu; }
    // The menu's caption in the installed language (its items are built on each opening).
    void retranslate();
    // Moves the timer to the screen of that name at once ("" = primary) and stores the choice.
    void chooseScreen(const QString& name);

    // Whether the read-out's size is chosen to fill the window in the current mode.
    bool fitting() const;
    // Chooses the read-out's font size and place, and moves the note, the
    // stage name and the second title out of its way where the file does not
    // place them. Does nothing unless fitting().
    void fitReadout();
    // The same with the places given here instead of the file's (smart adjust's own).
    void fitReadout(const LabelLayout& placed);
    // A fitted read-out's box is as tall as its digits, so that the digits, not the font's
    // line, fill the room; otherwise (and in the time-only window) the box holds the whole line.
    void shapeReadout();
    // While the read-out fills the window, the titles, the note and the stage
    // name are drawn at their file sizes scaled to the window height (a 1080
    // pixel high window shows the file's sizes), so that they keep their share
    // of any screen; a size changed in adjust mode is left as it is.
    void scaleLabels();
    // The factor of scaleLabels(): 1 unless fitting().
    double labelScale() const;
    // Shows the label at a size of the file (a font of smart adjust), scaled as scaleLabels() does.
    void showFileSize(AALabel& label, int points);
    // The size to store for a label: its file size while it shows the scaled one, a size
    // changed in adjust mode scaled back.
    int storedSizeOf(const AALabel& label) const;
    // After each new read-out text: fits again when the widest text of the
    // layout has changed; lets the time-only window grow to a longer text.
    void readoutTextChanged();
    // After the note line's text or the run's state changed: fits again when the note line
    // now needs room (a text, the paused mark) or no longer does.
    void noteChanged();
    // While held, a change of the note line fits nothing (smart adjust lays the labels out first).
    void holdNoteFits(bool held) { m_noteFitsHeld = held; }
    // How many times the read-out was fitted; lets a test see that a running read-out is not.
    int fitCount() const { return m_fitCount; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void screensChanged();
    void rebuildMenu();
    QRect storedCustomGeometry() const;
    QString currentTemplate() const;
    bool noteRoomWanted() const;
    // Places the schedule line, when it shows, over the button bar; the room it takes from the read-out.
    int placeScheduleLine();
    // The size a label like `model` would have with this caption at this point size.
    QSize measure(const AALabel& model, const QString& caption, int pointSize) const;
    // The same with the width of the text itself in that box.
    ReadoutBox measureText(const AALabel& model, const QString& caption, int pointSize) const;

    WindowSurface& m_window;
    const TimerEngine& m_engine;
    Settings& m_settings;
    OutputSettings m_output; // as last applied
    QMenu* m_menu = nullptr;
    QTimer* m_screensSettle = nullptr;
    // Measures texts without touching the read-out; outside the window, so that no screen reader finds it.
    std::unique_ptr<AALabel> m_probe;
    QString m_fittedTemplate;
    bool m_fitting = false;
    bool m_noteFitsHeld = false;
    bool m_fittedNoteRoom = true; // whether the last fit kept a line for the note
    int m_fitCount = 0;
};
