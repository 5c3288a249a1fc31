#include "available_commands.h"

AvailableCommands AvailableCommandsFor(RunState state, bool pauseResumes) {
    AvailableCommands c;
    switch (state) {
    case RunState::Ready:
        c.start = true;
        c.configure = true;
        c.general = true;
        c.chooseStage = true;
        break;
    case RunState::Running:
    case RunState::Paused:
        c.pause = !pauseResumes;
        c.resume = pauseResumes;
        c.stop = true;
        c.adjust = true;
        break;
    case RunState::Stopped:
        c.reset = true;
        c.general = true;
        c.chooseStage = true;
        break;
    case RunState::Clock:
        // The time of day has no run: only what is not about a run.
        c.configure = true;
        c.general = true;
        break;
    }
    return c;
}
