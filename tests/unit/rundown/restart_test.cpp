// The rundown's progress across a restart: a program that runs on and one
// that is killed at a moment and started again from its files (the run it was
// counting taken up, as the record does after a crash) show the same schedule
// figures then and after the rest of the event.
#include "engine_fixture.h"
#include "rundown.h"
#include "rundown_fields.h"
#include "rundown_file.h"
#include "rundown_progress_store.h"
#include "rundown_runner.h"
#include "rundown_schedule.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>
#include <vector>

namespace {

const QDate eventDay(2024, 3, 1);

QDateTime at(const QString& text) {
    return QDateTime(eventDay, *startFromText(text));
}

RundownItem planned(const char* title, const char* start, int seconds, EndAction end) {
    RundownItem it;
    it.title = QString::fromUtf8(title);
    if (*start)
        it.plannedStart = startFromText(QString::fromLatin1(start));
    it.durationSeconds = seconds;
    it.endAction = end;
    return it;
}

// The rundown side of one program: the items and their progress from the files
// in dir, run on an engine of its own.
struct Program {
    Program(const Settings& settings, const Clock& clock, SoundPlayer& player, const QString& dir)
        : engine(settings, clock, player, dir), runner(rundown, engine, clock),
          store(rundown, dir + "rundown.json", clock), progress(rundown, progressFileBeside(store.path()), clock) {}

    // As the program starts: the settings applied, the items, their progress,
    // the current item, then the run the record takes up, if any.
    void startUp(const std::optional<RunToRestore>& run) {
        engine.applySettings();
        store.load();
        progress.load();
        runner.loadCurrent();
        runner.setTakingUpRun(true);
        if (run) {
            EXPECT_TRUE(engine.restoreRun(*run));
        }
        runner.setTakingUpRun(false);
        QCoreApplication::processEvents(); // the runner's answer to the settings
    }

    // The run to take up after a kill now, as the record would give it back.
    std::optional<RunToRestore> runToRestore() const {
        const RunState state = engine.runState();
        if (state != RunState::Running && state != RunState::Paused)
            return std::nullopt;
        const TimingState& s = engine.state();
        const qint64 standard = s.targetHours * 3600 + s.targetMinutes * 60 + s.targetSeconds;
        const qint64 counters = s.countHours * 3600 + s.countMinutes * 60 + s.countSeconds;
        RunToRestore run;
        run.stage = engine.snapshot().stage;
        run.elapsedSeconds = s.countingUp ? standard + counters : standard - counters;
        run.paused = state == RunState::Paused;
        return run;
    }

    Rundown rundown;
    TimerEngine engine;
    RundownRunner runner;
    RundownStore store;
    RundownProgressStore progress;
};

// What the operator sees of the schedule, and of the run.
QString figuresText(Program& p, const QDateTime& now) {
    const ScheduleFigures f = computeSchedule(p.rundown, now);
    // A stopped run is not taken up after a restart (the record ended it): stopped and ready are alike between runs.
    const RunState state = p.engine.runState();
    const bool underWay = state == RunState::Running || state == RunState::Paused;
    QStringList parts{QStringLiteral("current %1 %2").arg(p.rundown.current()).arg(underWay ? int(state) : -1),
                      QStringLiteral("offset %1").arg(f.offsetSeconds),
                      QStringLiteral("planned end %1").arg(f.plannedEnd.value_or(0)),
                      QStringLiteral("projected end %1").arg(f.projectedEnd.value_or(0))};
    for (int i = 0; i < p.rundown.count(); ++i) {
        const ItemProgress& progress = p.rundown.progress(i);
        parts << QStringLiteral("%1 %2→%3")
                     .arg(p.rundown.item(i).title)
                     .arg(progress.started.value_or(0))
                     .arg(progress.ended.value_or(0));
    }
    return parts.join(u'\n');
}

// What happens to rundown.json while the program is down, done alike to the
// program that ran on.
enum class EditWhileDown { None, RemoveFirst, MoveLastToFirst };

struct RestartCase {
    const char* name;
    std::vector<RundownItem> items;
    // Steps as "load N", "start", "go" (a start from stopped too), "pause", "stop", "run S" (seconds of
    // ticks), "wait S" (no ticks).
    const char* before; // up to the kill
    EditWhileDown edit;
    const char* after; // then, on both programs
};

void PrintTo(const RestartCase& c, std::ostream* out) {
    *out << c.name;
}

class ProgressAcrossRestart : public EngineTest, public ::testing::WithParamInterface<RestartCase> {
protected:
    void SetUp() override { writeIni("[SYSTEM]\njsMode=1\nAutoStop=1\n"); }

    std::unique_ptr<Program> program(const QString& dir) {
        return std::make_unique<Program>(settings, clock, player, dir);
    }

    // Half-second ticks on every program, the event loop between them.
    void runFor(const std::vector<Program*>& programs, int seconds) {
        for (int i = 0; i < 2 * seconds; ++i) {
            clock.advanceMs(500);
            for (Program* p : programs)
                if (p->engine.tickRunning())
                    p->engine.tick();
            QCoreApplication::processEvents();
        }
    }

    void play(const std::vector<Program*>& programs, const QString& script) {
        for (const QString& step : script.split(u';', Qt::SkipEmptyParts)) {
            const QString command = step.trimmed().section(u' ', 0, 0);
            const int argument = step.trimmed().section(u' ', 1).toInt();
            if (command == "run") {
                runFor(programs, argument);
            } else if (command == "wait") {
                clock.advanceMs(argument * 1000);
            } else {
                for (Program* p : programs) {
                    // "go": a start from a stopped run as well, which needs a reset first.
                    if (command == "go" && p->engine.runState() == RunState::Stopped) {
                        ASSERT_TRUE(p->engine.start());
                    }
                    const bool done = command == "load"                         ? p->runner.load(argument) == LoadRefusal::None
                                      : command == "start" || command == "go" ? p->engine.start()
                                      : command == "pause" ? p->engine.pauseOrResume()
                                      : command == "stop"  ? p->engine.stop()
                                                           : false;
                    ASSERT_TRUE(done) << step.toStdString();
                }
            }
            QCoreApplication::processEvents(); // the end actions
        }
    }

    QTemporaryDir ranOn, restarted;
};

// rundown.json edited by hand: the items' order changed, their ids kept with them.
void editFile(const QString& path, EditWhileDown edit) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    QJsonArray items = root.value("items").toArray();
    int current = root.value("current").toInt();
    if (edit == EditWhileDown::RemoveFirst) {
        items.removeFirst();
        current = current > 1 ? current - 1 : 0;
    } else {
        items.prepend(items.takeAt(items.size() - 1));
        current = current == items.size() ? 1 : current + 1;
    }
    root.insert("items", items);
    root.insert("current", current);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(root).toJson());
}

void editInMemory(Rundown& rundown, EditWhileDown edit) {
    if (edit == EditWhileDown::RemoveFirst)
        ASSERT_TRUE(rundown.removeItems(0, 1));
    else
        ASSERT_TRUE(rundown.move(rundown.count() - 1, 0));
}

TEST_P(ProgressAcrossRestart, FiguresAreThoseOfAProgramThatRanOn) {
    const RestartCase& c = GetParam();
    clock.set(at("08:58"));
    const auto ranOnProgram = program(ranOn.path() + "/");
    Program& a = *ranOnProgram;
    a.startUp(std::nullopt);
    ASSERT_TRUE(a.rundown.replaceAll(c.items));
    play({&a}, QString::fromLatin1(c.before));

    // The kill: the files as they are now, in a folder of their own.
    for (const char* name : {"rundown.json", "rundown-progress.json"})
        QFile::copy(ranOn.filePath(name), restarted.filePath(name));
    if (c.edit != EditWhileDown::None) {
        editFile(restarted.filePath("rundown.json"), c.edit);
        editInMemory(a.rundown, c.edit);
    }
    const auto restartedProgram = program(restarted.path() + "/");
    Program& b = *restartedProgram;
    b.startUp(a.runToRestore());
    EXPECT_EQ(figuresText(b, clock.now()), figuresText(a, clock.now()));

    play({&a, &b}, QString::fromLatin1(c.after));
    EXPECT_EQ(figuresText(b, clock.now()), figuresText(a, clock.now()));
    if (a.engine.runState() == RunState::Running || a.engine.runState() == RunState::Paused) {
        EXPECT_EQ(b.engine.snapshot().readOut, a.engine.snapshot().readOut);
    }
}

// Planned 09:00–09:10, 09:10–09:30, 09:30–09:40.
std::vector<RundownItem> threeTalks(EndAction end) {
    return {planned("开场", "09:00", 600, end), planned("主讲", "", 1200, end), planned("问答", "", 600, end)};
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgressAcrossRestart,
    ::testing::Values(
        RestartCase{"MidItem", threeTalks(EndAction::StartNext), "wait 300; load 0; start; run 900",
                    EditWhileDown::None, "run 1500"},
        RestartCase{"MidItemPaused", threeTalks(EndAction::StartNext), "wait 120; load 0; start; run 200; pause",
                    EditWhileDown::None, "wait 100; pause; run 1000"},
        RestartCase{"BetweenItems", threeTalks(EndAction::LoadNext), "wait 120; load 0; start; run 420; stop; wait 60",
                    EditWhileDown::None, "go; run 600; stop; wait 30"},
        RestartCase{"AfterTheLast", threeTalks(EndAction::StartNext), "wait 300; load 0; start; run 2500",
                    EditWhileDown::None, "wait 600"},
        RestartCase{"FirstItemDeletedWhileDown", threeTalks(EndAction::LoadNext),
                    "wait 120; load 0; start; run 500; stop; go; run 300; stop", EditWhileDown::RemoveFirst,
                    "go; run 700"},
        RestartCase{"ItemsReorderedWhileDown", threeTalks(EndAction::LoadNext),
                    "wait 120; load 0; start; run 500; stop; go; run 300", EditWhileDown::MoveLastToFirst,
                    "run 100; stop"}),
    [](const auto& info) { return std::string(info.param.name); });

class ProgressRestartRules : public ProgressAcrossRestart {};

// The operator begins afresh: after a restart too, only the item under way has a start.
TEST_F(ProgressRestartRules, AResetStaysResetAndKeepsTheRunningItemsStart) {
    clock.set(at("09:00"));
    const auto ranOnProgram = program(ranOn.path() + "/");
    Program& a = *ranOnProgram;
    a.startUp(std::nullopt);
    ASSERT_TRUE(a.rundown.replaceAll(threeTalks(EndAction::LoadNext)));
    play({&a}, "load 0; start; run 420; stop; go; run 100");
    ASSERT_EQ(a.rundown.current(), 1);
    const std::optional<qint64> secondStarted = a.rundown.progress(1).started;
    a.runner.resetProgress();
    EXPECT_FALSE(a.rundown.progress(0).started);
    EXPECT_EQ(a.rundown.progress(1).started, secondStarted);

    const auto restartedProgram = program(ranOn.path() + "/");
    Program& b = *restartedProgram;
    b.startUp(a.runToRestore());
    EXPECT_EQ(figuresText(b, clock.now()), figuresText(a, clock.now()));

    // Between runs nothing is kept.
    play({&a, &b}, "stop");
    ASSERT_EQ(a.rundown.current(), 2);
    a.runner.resetProgress();
    for (int i = 0; i < a.rundown.count(); ++i)
        EXPECT_EQ(a.rundown.progress(i), ItemProgress{}) << i;
    const auto third = program(ranOn.path() + "/");
    third->startUp(std::nullopt);
    for (int i = 0; i < third->rundown.count(); ++i)
        EXPECT_EQ(third->rundown.progress(i), ItemProgress{}) << i;
}

// Quitting ends the item's run as it ends the record's: started again, the item begins anew.
TEST_F(ProgressRestartRules, QuittingMidItemEndsIt) {
    clock.set(at("09:00"));
    const auto ranOnProgram = program(ranOn.path() + "/");
    Program& a = *ranOnProgram;
    a.startUp(std::nullopt);
    ASSERT_TRUE(a.rundown.replaceAll(threeTalks(EndAction::StartNext)));
    play({&a}, "load 0; start; run 300");
    a.runner.endRunningItem();
    const auto restartedProgram = program(ranOn.path() + "/");
    Program& b = *restartedProgram;
    b.startUp(std::nullopt);
    EXPECT_EQ(b.rundown.current(), 0);
    EXPECT_EQ(b.engine.runState(), RunState::Ready);
    EXPECT_EQ(b.rundown.progress(0), (ItemProgress{at("09:00").toSecsSinceEpoch(), at("09:05").toSecsSinceEpoch()}));
}

} // namespace
