#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class AALabel;
class BackgroundWidget;
class BalloonHint;
class Settings;
struct PhaseLook;

// A gradient's two colours as stored colour values.
struct GradientPair {
    qint32 start = 0;
    qint32 stop = 0;
    bool operator==(const GradientPair&) const = default;
};

// A phase look's background gradient.
GradientPair GradientOf(const PhaseLook& look);

// The colour switching of a background flash, free of timers and widgets.
// It remembers which pair is on screen instead of comparing colours, so two
// phases that share a start colour still flash and end on the new pair.
class BackgroundFlash {
public:
    // New colours for a flash; onScreen is the pair shown now. The count of
    // switches left is kept, so a flash requested while one runs finishes its count.
    void prepare(GradientPair from, GradientPair to, GradientPair onScreen);

    struct Step {
        GradientPair show; // the pair to put on screen
        bool finished = false;
    };
    // One switch: the other pair; after the last one, the new phase's pair.
    Step step();

    // Ends a flash at once and makes the next one a full one.
    void reset();

    int flash_count = 4; // switches left in the current flash
    qint32 flash_from_start = 255;
    qint32 flash_from_stop = 255;
    qint32 flash_to_start = 255;
    qint32 flash_to_stop = 255;

private:
    bool m_showingTo = true; // the new phase's pair is on screen
};

// The look of each phase: the read-out's colour and the background's gradient
// or picture, and the short flash of the background on entering a phase.
class PhaseBackground : public QObject {
    Q_OBJECT
public:
    PhaseBackground(const Settings& settings, BackgroundWidget& bg, AALabel& lbl, BalloonHint& balloon, QString appDir,
                    std::function<void()> repaintButtons, QObject* parent = nullptr);

    // Applies the colour of the read-out and the background of phase; the
    // buttons are repainted unless the window shows the time only. Ends a running flash.
    // Phases are given by their slot (0 start … 7 overtime).
    void ApplyPhaseBackground(int phase, bool timeOnly);
    // Flashes the background between prevPhase's and phase's colours when
    // phase's look flashes and neither phase shows a picture.
    void StartBackgroundFlash(int phase, int prevPhase);
    // One switch of the flash, every 250 ms while Timer2 runs.
    void Timer2Timer();

    const BackgroundFlash& flash() const { return m_flash; }
    bool flashRunning() const { return Timer2.isActive(); }

    QTimer Timer2;

private:
    void showPair(GradientPair pair);

    const Settings& m_settings;
    BackgroundWidget& m_bg;
    AALabel& m_lbl;
    BalloonHint& m_balloon;
    QString m_appDir;
    std::function<void()> m_repaintButtons;
    BackgroundFlash m_flash;
};
