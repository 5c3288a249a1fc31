#pragma once

#include "run_types.h"

// What the user may do in each state of the run: the one table behind the
// menu, the buttons, the hotkeys and the remote control. The start item
// resets a stopped run; the pause item resumes a paused one.
struct AvailableCommands {
    bool start = false;     // a new run from the beginning
    bool reset = false;     // back to ready after a stop ("清零")
    bool pause = false;
    bool resume = false;    // the pause command reads "继续"
    bool stop = false;
    bool adjust = false;    // more or less time for the run
    bool configure = false; // the settings dialog
    bool general = false;   // quit, about, help and the layout commands
    bool chooseStage = false; // only between runs: a paused run keeps its stage and its time

    bool startItem() const { return start || reset; }
    bool pauseItem() const { return pause || resume; }
    bool operator==(const AvailableCommands&) const = default;
};

// pauseResumes: the pause command resumes (a paused run, or one started again from a pause).
AvailableCommands AvailableCommandsFor(RunState state, bool pauseResumes);
