// The remote control refuses exactly what the menu refuses, in every state.
#include "engine_run_control.h"
#include "timer_engine.h"
#include "window_fixture.h"

#include <QAction>

#include <functional>
#include <string>

namespace {

// Each value names the sequence openIn drives the engine through before the check; TimeOfDay
// instead opens with a [SYSTEM] jsMode entry and takes no steps.
enum class Steps { None, Start, Pause, Stop, RestartFromPause, TimeOfDay };

struct AgreementCase {
    const char* name;
    Steps steps;
};

// Lets googletest print a case by its name in failure messages rather than as raw bytes.
void PrintTo(const AgreementCase& c, std::ostream* os) {
    *os << c.name;
}

// One command as the menu offers it and as the remote sends it.
struct Command {
    const char* name;
    // Reads the window's menu: the command counts as offered only if its item is enabled and,
    // where one item serves two commands, shows that command's text.
    std::function<bool(TimerWindow&)> offered;
    // Sends the same command over the remote and returns whether the engine took it.
    std::function<bool(EngineRunControl&)> send;
};

WindowCommands& items(TimerWindow& w) {
    return w.commands();
}

// Start and reset share one menu item and differ only by its text, as do pause and resume; adjust
// is checked against the add-minute item and sent as 60.
const Command kCommands[] = {
    {"start", [](TimerWindow& w) { return items(w).start()->isEnabled() && items(w).start()->text() == "开始"; },
     [](EngineRunControl& r) { return r.start(); }},
    {"reset", [](TimerWindow& w) { return items(w).start()->isEnabled() && items(w).start()->text() == "清零"; },
     [](EngineRunControl& r) { return r.reset(); }},
    {"pause", [](TimerWindow& w) { return items(w).pause()->isEnabled() && items(w).pause()->text() == "暂停"; },
     [](EngineRunControl& r) { return r.pause(); }},
    {"resume", [](TimerWindow& w) { return items(w).pause()->isEnabled() && items(w).pause()->text() == "继续"; },
     [](EngineRunControl& r) { return r.resume(); }},
    {"stop", [](TimerWindow& w) { return items(w).stop()->isEnabled(); }, [](EngineRunControl& r) { return r.stop(); }},
    {"adjust", [](TimerWindow& w) { return items(w).addMinute()->isEnabled(); },
     [](EngineRunControl& r) { return r.adjust(60); }},
};

class RemoteMenuAgreement : public WindowTest, public ::testing::WithParamInterface<AgreementCase> {
protected:
    // The ini file is written before open() so the window reads it; TimeOfDay gets a [SYSTEM]
    // file, every other case a [TIME] one.
    TimerWindow& openIn(Steps steps) {
        writeIni(steps == Steps::TimeOfDay ? "[SYSTEM]\njsMode=2" : "[TIME]\nTime_M_ST1=10");
        TimerWindow& w = open();
        TimerEngine& e = *engine;
        switch (steps) {
        case Steps::None:
        case Steps::TimeOfDay:
            break;
        case Steps::Start:
            e.start();
            break;
        case Steps::Pause:
            e.start();
            e.pauseOrResume();
            break;
        case Steps::Stop:
            e.start();
            e.stop();
            break;
        case Steps::RestartFromPause:
            e.start();
            e.pauseOrResume();
            // Double-clicking the background while paused is the last step; the test checks
            // whatever state that leaves.
            e.backgroundDoubleClick();
            break;
        }
        return w;
    }
};

TEST_P(RemoteMenuAgreement, EachCommandIsTakenExactlyWhenTheMenuOffersIt) {
    for (const Command& command : kCommands) {
        // A fresh window for each command, because a send the engine takes changes its state and
        // would skew the next command's check.
        TimerWindow& w = openIn(GetParam().steps);
        // Read before the remote exists or sends anything, so it reflects the state openIn
        // produced.
        const bool offered = command.offered(w);
        EngineRunControl remote(*engine);
        EXPECT_EQ(command.send(remote), offered) << command.name;
    }
}

// The case name becomes the test's suffix, e.g.
// States/RemoteMenuAgreement.EachCommandIsTakenExactlyWhenTheMenuOffersIt/Running.
INSTANTIATE_TEST_SUITE_P(States, RemoteMenuAgreement,
                         ::testing::Values(AgreementCase{"Ready", Steps::None}, AgreementCase{"Running", Steps::Start},
                                           AgreementCase{"Paused", Steps::Pause}, AgreementCase{"Stopped", Steps::Stop},
                                           AgreementCase{"RestartedFromPause", Steps::RestartFromPause},
                                           AgreementCase{"TimeOfDay", Steps::TimeOfDay}),
                         [](const auto& info) { return std::string(info.param.name); });

// The one table, as the menu shows it in each state of the run.
struct TableRow {
    RunState state;
    // Whether the pause item currently resumes, which swaps pause for resume in the expected set.
    bool pauseResumes;
    AvailableCommands expected;
};

TEST(AvailableCommandsTable, EachStateAllowsWhatItsMenuShows) {
    // Arguments follow the field order of AvailableCommands, so each row reads as a line of nine
    // flags.
    const auto allowed = [](bool start, bool reset, bool pause, bool resume, bool stop, bool adjust, bool configure,
                            bool general, bool chooseStage) {
        return AvailableCommands{start, reset, pause, resume, stop, adjust, configure, general, chooseStage};
    };
    // Running with pauseResumes set expects the same as Paused: resume in place of pause, with
    // stop and adjust still allowed.
    const TableRow rows[] = {
        {RunState::Ready, false, allowed(true, false, false, false, false, false, true, true, true)},
        {RunState::Running, false, allowed(false, false, true, false, true, true, false, false, false)},
        {RunState::Running, true, allowed(false, false, false, true, true, true, false, false, false)},
        {RunState::Paused, true, allowed(false, false, false, true, true, true, false, false, false)},
        {RunState::Stopped, false, allowed(false, true, false, false, false, false, false, true, true)},
        {RunState::Clock, false, allowed(false, false, false, false, false, false, true, true, false)},
    };
    // The message prints the state as its integer value, since RunState has no printer here.
    for (const TableRow& row : rows)
        EXPECT_EQ(AvailableCommandsFor(row.state, row.pauseResumes), row.expected)
            << "state " << int(row.state) << " resumes " << row.pauseResumes;
}

} // namespace
