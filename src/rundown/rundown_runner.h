#pragma once

#include "rundown_item.h"
#include "run_types.h"

#include <QObject>

class Clock;
class Rundown;
class TimerEngine;

// Why an item cannot be loaded just now.
enum class LoadRefusal {
    None,
    RunActive,  // a run is counting or paused: its stage cannot change
    NoSuchItem, // the index is outside the rundown
    NoNextItem,
    NoPreviousItem,
};

// Runs the rundown on the timing engine. Loading an item sets the run up as
// choosing a stage does (only between runs), with the item's duration and
// count mode and the look, alarms, final seconds and sounds of its stage
// plan; a "至结束时间" item counts down to its planned end. The engine's runs
// are reported to the rundown as the item's actual start and end, and when a
// run ends (stopped, or stopped by itself) the item's end action loads or
// starts the next one. A time-of-day item has no run: it counts as started
// when it is loaded and as ended when another one is. Applying the settings
// loads stage 1; the current item is loaded again after it (when no run goes
// on), as its stage plan's look and alarms may have changed.
class RundownRunner : public QObject {
    Q_OBJECT
public:
    RundownRunner(Rundown& rundown, TimerEngine& engine, const Clock& clock, QObject* parent = nullptr);

    LoadRefusal canLoad(int index) const;
    LoadRefusal load(int index); // 0-based
    LoadRefusal next();
    LoadRefusal previous();
    // The current item put into the engine again (at start, after the settings
    // are applied); NoSuchItem when none is current.
    LoadRefusal loadCurrent();
    // The rundown's current item while its run counts or is paused, -1 otherwise.
    int runningItem() const;
    // The engine whose runs decide when an item may be loaded; a view follows its run state.
    const TimerEngine& engine() const { return m_engine; }

    // While on, a run the engine starts is one the program takes up after it
    // ended without ending it (a crash): the current item keeps the actual
    // start it was given back, rather than beginning anew.
    void setTakingUpRun(bool on) { m_takingUp = on; }
    // The event begins afresh: every item forgets when it ran, but for the
    // item under way (its run counting or paused, or its time of day shown),
    // which keeps its start so that its end still counts.
    void resetProgress();
    // The program is quitting: a run under way ends with it (the record ends
    // it as quit), and so does its item's.
    void endRunningItem();

signals:
    void loaded(int index);

private:
    void onRunStateChanged(RunState state);
    void afterEnd(int ended); // the end action, once the engine has finished stopping
    void startRun();          // from Ready or, via a reset, from Stopped
    void leaveClockItem();

    Rundown& m_rundown;
    TimerEngine& m_engine;
    const Clock& m_clock;
    bool m_starting = false; // a start has begun and has not yet reached Running
    bool m_itemRuns = false; // the engine's run is the current item's
    bool m_takingUp = false;
};

TimerMode engineModeFor(ItemCountMode mode);
