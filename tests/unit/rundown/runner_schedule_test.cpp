// The schedule figures after real runs: the runner drives the engine on the fake
// clock, marks when each item actually started and ended, and the offset and
// the projected end are read from those marks.
#include "rundown_schedule.h"
#include "runner_fixture.h"

#include <QCoreApplication>

#include <vector>

namespace {

const QDate eventDay(2024, 3, 1);

// "HH:MM" on the event day, "+1 HH:MM" on the next one.
QDateTime at(const QString& text) {
    const bool nextDay = text.startsWith(QLatin1String("+1 "));
    const QTime time = *startFromText(nextDay ? text.mid(3) : text);
    return QDateTime(eventDay.addDays(nextDay ? 1 : 0), time);
}

// The time of day of a moment as "HH:MM" (":SS" when not zero), "+N " for a later day.
QString dayText(qint64 secondsSinceEpoch) {
    const QDateTime t = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch);
    const qint64 days = eventDay.daysTo(t.date());
    return (days == 0 ? QString() : QStringLiteral("+%1 ").arg(days)) + startText(t.time());
}

RundownItem planned(const char* start, int seconds, EndAction end = EndAction::None,
                    ItemCountMode mode = ItemCountMode::Down) {
    RundownItem it = item(QStringLiteral("项目"), seconds, mode, end);
    if (*start)
        it.plannedStart = startFromText(QString::fromLatin1(start));
    return it;
}

struct RunCase {
    const char* name;
    bool autoStop;
    std::vector<RundownItem> items;
    // What happens, in order: "at HH:MM" (the clock, before anything runs),
    // "load N", "start", "run S" (seconds of ticks), "stop" (by hand), "wait S" (no run).
    const char* script;
    int current;
    const char* actualSeconds; // per item, "-" for one that has not run
    qint64 offset;             // seconds behind the plan; negative: ahead
    const char* projectedEnd;
};

void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.name;
}

class ScheduleAfterRuns : public RunnerTest, public ::testing::WithParamInterface<RunCase> {
protected:
    void play(const QString& script) {
        for (const QString& step : script.split(u';', Qt::SkipEmptyParts)) {
            const QString command = step.trimmed().section(u' ', 0, 0);
            const QString argument = step.trimmed().section(u' ', 1);
            if (command == "at")
                clock.set(at(argument));
            else if (command == "load")
                ASSERT_EQ(runner.load(argument.toInt()), LoadRefusal::None) << step.toStdString();
            else if (command == "start")
                ASSERT_TRUE(engine.start()) << step.toStdString();
            else if (command == "stop")
                ASSERT_TRUE(engine.stop()) << step.toStdString();
            else if (command == "run")
                runFor(argument.toInt());
            else if (command == "wait")
                clock.advanceMs(argument.toLongLong() * 1000);
            else
                FAIL() << "unknown step " << step.toStdString();
            QCoreApplication::processEvents(); // the end actions
        }
    }
    QString actualSeconds(const ScheduleFigures& figures) const {
        QStringList seconds;
        for (const ItemSchedule& it : figures.items)
            seconds << (it.actualSeconds ? QString::number(*it.actualSeconds) : QStringLiteral("-"));
        return seconds.join(u' ');
    }
};

TEST_P(ScheduleAfterRuns, OffsetAndProjectedEndFromWhatTheRunnerMarked) {
    const RunCase& c = GetParam();
    writeIni(QStringLiteral("[SYSTEM]\njsMode=1\nAutoStop=%1\n").arg(c.autoStop ? 1 : 0));
    applySettings();
    ASSERT_TRUE(rundown.replaceAll(c.items));
    play(QString::fromLatin1(c.script));
    const ScheduleFigures figures = computeSchedule(rundown, clock.now());
    EXPECT_EQ(rundown.current(), c.current);
    EXPECT_EQ(actualSeconds(figures), QString::fromLatin1(c.actualSeconds));
    EXPECT_EQ(figures.offsetSeconds, c.offset);
    ASSERT_TRUE(figures.projectedEnd);
    EXPECT_EQ(dayText(*figures.projectedEnd), QString::fromLatin1(c.projectedEnd));
}

// Planned 09:00–09:10, 09:10–09:30, 09:30–09:40.
std::vector<RundownItem> threeTalks(EndAction end) {
    return {planned("09:00", 600, end), planned("", 1200, end), planned("", 600)};
}

constexpr int hundredHours = 99 * 3600 + 59 * 60 + 59;

INSTANTIATE_TEST_SUITE_P(
    Table, ScheduleAfterRuns,
    ::testing::Values(RunCase{"StartedLateRunsThroughOnItsOwn", true, threeTalks(EndAction::StartNext),
                              "at 09:03; load 0; start; run 2400; wait 120", 2, "600 1200 600", 180, "09:43"},
                      RunCase{"StartedEarly", true, threeTalks(EndAction::StartNext),
                              "at 08:58; load 0; start; run 720", 1, "600 120 -", -120, "09:38"},
                      RunCase{"EndedEarlyByHandLoadsTheNext", false, threeTalks(EndAction::LoadNext),
                              "at 09:00; load 0; start; run 420; stop", 1, "420 - -", -180, "09:37"},
                      RunCase{"WaitingAfterwardsEatsTheLead", false, threeTalks(EndAction::LoadNext),
                              "at 09:00; load 0; start; run 420; stop; wait 120", 1, "420 - -", -60, "09:39"},
                      RunCase{"OverrunThenTheNextStartsAtTheStop", false, threeTalks(EndAction::StartNext),
                              "at 09:00; load 0; start; run 900; stop; run 60", 1, "900 60 -", 300, "09:45"},
                      RunCase{"CountToEndCatchesUpTheDelay",
                              false,
                              {planned("09:00", 600, EndAction::StartNext),
                               planned("", 1200, EndAction::StartNext, ItemCountMode::ToEnd), planned("", 600)},
                              "at 09:00; load 0; start; run 900; stop; run 900; stop; run 60",
                              2,
                              "900 900 60",
                              0,
                              "09:40"},
                      RunCase{"AcrossMidnight",
                              true,
                              {planned("23:50", 1200, EndAction::StartNext), planned("", 1200)},
                              "at 23:55; load 0; start; run 1500",
                              1,
                              "1200 300",
                              300,
                              "+1 00:35"},
                      // A count down of no time cannot start (as with a stage): "start next" stops at it, and the wait is a delay.
        RunCase{"AZeroLengthItemHaltsStartNext",
                true,
                {planned("09:00", 600, EndAction::StartNext), planned("", 0, EndAction::StartNext), planned("", 600)},
                "at 09:00; load 0; start; run 660",
                1,
                "600 - -",
                60,
                "09:21"},
        RunCase{"AHundredHourItem",
                              true,
                              {planned("09:00", hundredHours), planned("", 0)},
                              "at 09:30; load 0; start; run 3600",
                              0,
                              "3600 -",
                              1800,
                              "+4 13:29:59"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
