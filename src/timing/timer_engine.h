#pragma once

#include "available_commands.h"
#include "clock.h"
#include "run_types.h"
#include "sound_player.h"
#include "timing_state.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <array>
#include <bitset>
#include <optional>

class PacedTimer;
class Settings;
struct StagePlan;

// One of the eight stages as the stage menu offers it.
struct StageEntry {
    QString name;         // TIME/Name_<g>
    bool offered = false; // named (stage 1 always)
};

// A run to take up again where it stands (see TimerEngine::restoreRun).
struct RunToRestore {
    int stage = 1;
    int adjustedSeconds = 0; // the sum of the run's ± adjustments
    qint64 elapsedSeconds = 0; // counted time, pauses left out
    bool paused = false;
    QString message;
};

// Everything a front end needs to draw a run, for one that joins late; the
// signals of TimerEngine tell each change.
struct RunSnapshot {
    RunState state = RunState::Ready;
    TimerMode mode = TimerMode::CountDown;
    int shownHours = 0, shownMinutes = 0, shownSeconds = 0;
    QString readOut;            // the read-out text
    QString steadyReadOut;      // the same with the separator that does not blink
    bool separatorBlinks = true;
    QString title;              // the application title (the time while minimised)
    Phase phase = Phase::Start; // the phase last entered
    Phase look = Phase::Start;  // the phase whose time colour and background are shown
    int stage = 1;
    QString stageName;
    QString note;              // what the note line shows: the message while there is one, else the phase's note
    QString message;           // the message to the speaker, empty when none
    bool pauseResumes = false; // the pause command resumes ("继续")
    QString titleFirst, titleSecond; // the two title lines
    qint32 timeColor = 0;            // the read-out's colour in the look shown (a stored colour value)
    qint32 backStart = 0, backStop = 0; // the background gradient of that look
};

// The run: start, pause, stop and reset, the 500 ms tick , phases,
// alarms, notes, sounds, the read-out and the stages. A model free of widgets:
// it takes its settings as typed values from Settings (and reads no file in a
// tick or a phase change), takes the time of day from its
// clock, plays sounds through its player, and tells front ends everything
// through its signals. Commands keep the rules of the menu: one that is not
// allowed in the current state does nothing and returns false; the can...()
// queries tell beforehand.
//
// The tick is the engine's own paced 500 ms tick, on while a run counts (and
// always in time-of-day mode); tickEnabledChanged(on) tells front ends. A
// tick that comes while the tick is off is ignored. appDir is the settings file's folder with its
// trailing "/": bare sound file names are looked up there first, then in the
// program's directory.
class TimerEngine : public QObject {
    Q_OBJECT
public:
    TimerEngine(const Settings& settings, const Clock& clock, SoundPlayer& player, QString appDir, QObject* parent = nullptr);

    // The timing part of applying the settings file: modes, display settings,
    // the stage list, stage 1 loaded, the tick on exactly in time-of-day mode.
    // Leaves the engine Ready (or Clock).
    void applySettings();

    // Commands of the menu, the buttons, the hotkeys and the double-clicks.
    bool start(); // start in Ready, reset in Stopped
    bool pauseOrResume(); // pause or resume
    bool stop();
    bool backgroundDoubleClick();        // stop while the tick runs, otherwise start (also from a pause) or reset
    bool readOutDoubleClick();       // the time-only window: as backgroundDoubleClick; otherwise pause or resume
    bool selectStage(int tag); // choose stage tag (1..8)
    // As choosing a stage, but with this standard time and count mode: an agenda item (timer_engine_item.cpp).
    bool loadPlan(int stage, int seconds, TimerMode mode);
    bool canLoadPlan() const; // between runs, or in time-of-day mode
    // While running or paused: the run goes on as if its standard time had
    // been that many seconds longer (negative: shorter). Counting up the
    // alarms stay at their elapsed times; counting down they keep their
    // distance to the end, as the stage defines them, so taking time away can
    // carry the run over them. The phase the run lands in is entered at once
    // (look, note and sound); phases jumped over stay silent, and a paused run
    // stays silent. A phase's sound plays at most once in a run, however the
    // run reaches the phase again (the final seconds still sound every second).
    bool adjust(int seconds);
    // A message to the speaker, shown on the note line instead of the phase's
    // note until it is cleared (empty text); at most 500 characters. It
    // survives pause and stop; reset clears it.
    bool message(const QString& text);
    // In Ready: the run of stage `stage` goes on as if it had counted
    // elapsedSeconds, silently (its sounds were heard when its phases began),
    // in the phase it has reached, paused if it was. False in time-of-day mode
    // or when the stage cannot be chosen.
    bool restoreRun(const RunToRestore& run);
    void tick();

    // What the front end tells the engine of itself.
    void setMuted(bool muted);         // no sound starts while muted
    void setMinimized(bool minimized); // the title shows the time while minimised

    // Queries: what is allowed now, as one table, and its parts.
    AvailableCommands commands() const { return AvailableCommandsFor(m_runState, m_pauseResumes); }
    bool canStart() const; // start or reset
    bool canPause() const; // pause or resume
    bool canStop() const;
    bool canAdjust() const;
    bool canSelectStage(int g) const;
    bool canConfigure() const; // the settings may be changed
    bool canClose() const;     // no run is counting
    RunState runState() const { return m_runState; }
    bool tickRunning() const { return m_ticking; }
    // The tick's timer; tests drive tick() themselves and leave it alone.
    PacedTimer& ticker() { return *m_ticker; }
    bool isMuted() const { return m_muted; }
    const std::array<StageEntry, 8>& stages() const { return m_stages; }
    RunSnapshot snapshot() const;
    QString phaseNote() const { return m_note; } // the note line without the message
    const TimingState& state() const { return s; }

signals:
    void runStateChanged(RunState state); // also when only the pause command's meaning changed
    void readOutChanged(const QString& text);
    void titleChanged(const QString& title);
    void noteChanged(const QString& note); // each time the note line is written
    void messageChanged(const QString& text);
    void adjusted(int seconds); // the standard time grew by that much (negative: shrank)
    void phaseEntered(Phase phase, Phase previous);
    void lookChanged(Phase phase); // time colour and background of the phase now apply
    void stageChanged(int stage, const QString& name);
    void stagesChanged(); // the names of the stage menu were read again
    void tickEnabledChanged(bool on);
    void startingRun();                // a start begins: editing modes end
    void settingsApplied();            // applySettings() has finished (stage 1 as the settings have it)
    void warning(const QString& text); // a refused command the user must hear of

private:
    // The steps of applySettings, in its order.
    void loadTimingSettings(); // the run settings: mode, auto stop, separator, layout, padding, auto adjust, window mode, over sign
    void buildStageMenu();
    void resetPhase();        // phase := start
    void selectFirstStage();  // stage := 1, loadStage, zeroPad rule
    void enableTickForMode(); // the tick on exactly in time-of-day mode

    bool startOrReset();
    bool startRun();
    void resetRun();
    void stopRun();
    void loadStage();
    void armNextAlarm();
    void enterPhase();
    void showTime();
    std::optional<QString> readOutWith(const QString& separator, const QTime& timeOfDay) const;
    void showRunTime();
    void playSlotSound(Phase slot);
    void playPhaseSound();
    void stopSound();

    void setTickOn(bool enabled);
    void setRunState(RunState state, bool pauseResumes);
    void setNote(const QString& note);
    void setLook(Phase phase);
    void setTitle(const QString& title);
    void advanceCountUp();
    void advanceCountDown();
    void enterPhaseCode(Phase code); // previousPhase := phase; phase := code; enterPhase
    void fireArmedAlarm();
    const StagePlan& plan() const; // the current stage's plan
    QString noteOf(Phase code) const;
    // The value a run starts from: 0:00:00 counting up, the standard time counting down.
    void setToStartingValue(int& h, int& m, int& sec) const;
    // Live adjustment and restore (timer_engine_live.cpp).
    qint64 elapsedSeconds() const;           // counted time of the run, pauses left out
    void setCountersAt(qint64 elapsed);      // the run counters of a run that has counted that long
    qint64 endShift() const;                 // counting down: how far the adjustments moved the end
    TimingState stageCourse() const;         // what the alarms are measured on
    void measureArmedAlarmFromTheEnd();      // counting down: the armed alarm moves with the end
    void landAt(qint64 elapsed);             // the phase and armed alarm of a run that has counted that long
    void landIn(Phase phase);
    void restoreStageStandard();    // the standard time of the stage, before any adjustment
    void moveTo(qint64 elapsed);    // the counters and the phase of a run that has counted that long
    QString shownNote() const;

    const Settings& m_settings;
    const Clock& m_clock;
    SoundPlayer& m_player;
    QString m_appDir;
    TimingState s;
    RunState m_runState = RunState::Ready;
    bool m_pauseResumes = false;
    bool m_ticking = false;
    PacedTimer* m_ticker; // a child of the engine
    bool m_muted = false;
    bool m_minimized = false;
    QString m_readOut;
    QString m_steadyReadOut;
    QString m_title = QStringLiteral("Horavox");
    QString m_note; // the phase's note
    QString m_message;
    std::optional<std::array<int, 3>> m_stageStandard; // targetHours, targetMinutes, targetSeconds before the first adjustment
    bool m_quiet = false;                              // no sound while an adjustment moves a paused run
    std::bitset<8> m_sounded;                          // the phases whose sound this run has played, by code
    Phase m_entered = Phase::Start;
    Phase m_look = Phase::Start;
    QString m_stageName;
    std::array<StageEntry, 8> m_stages{};
};

// The caption of stage g's menu item: "g name  Ctrl+g".
QString StageMenuCaption(int g, const QString& name);
