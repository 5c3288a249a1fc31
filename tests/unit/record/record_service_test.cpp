// The program's record of the engine's runs: every way a run ends, one row per
// run with its events, a run taken up after a crash, and the kept days.
#include "engine_fixture.h"
#include "program_settings.h"
#include "record_fixture.h"
#include "record_service.h"
#include "run_query.h"

#include <QSignalSpy>

#include <functional>
#include <ostream>

namespace {

QByteArray digestOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

QStringList eventKinds(const RunRow& run) {
    QStringList kinds;
    for (const RunEvent& event : run.events)
        kinds << event.kind;
    return kinds;
}

// A count down of five minutes on an engine with a fake clock, recorded by the
// service on its own fake clock; both clocks move together.
class ServiceTest : public ::testing::Test, public EngineFixture {
public:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("log.sqlite"));
        setIni();
    }
    void setIni(const QString& system = {}, int standardSeconds = 300) {
        writeIni(QStringLiteral("[SYSTEM]\njsMode=1\n%1[TIME]\nTime_H_ST1=0\nTime_M_ST1=0\nTime_S_ST1=%2\n")
                     .arg(system)
                     .arg(standardSeconds));
        applySettings();
    }
    bool openService(bool restore = true, int keepDays = 365) {
        service = std::make_unique<RecordService>(engine, &recordClock);
        ProgramSettings program;
        program.restoreRun = restore;
        program.keepRecordDays = keepDays;
        return service->open(path, program);
    }
    // n seconds of the run, on both clocks.
    void runFor(int n) {
        runSeconds(n);
        recordClock.advanceSeconds(n);
    }
    // The program ends without a word: the log is left as the last event wrote it.
    void crash() {
        service->database().close();
        service.reset();
    }
    QList<RunRow> runs() {
        RecordDatabase reader(QStringLiteral("reader"));
        EXPECT_EQ(reader.open(path), RecordStatus::Ready);
        bool ok = false;
        QList<RunRow> rows = findRuns(reader.connection(), RunFilter{}, true, &ok);
        EXPECT_TRUE(ok);
        return rows;
    }
    int left() const { return int(TotalSeconds(st().countHours, st().countMinutes, st().countSeconds)); }

    QTemporaryDir dir;
    QString path;
    FakeRecordClock recordClock;
    std::unique_ptr<RecordService> service;
};

TEST_F(ServiceTest, OneRowCarriesPausesMessagesAdjustmentsAndOvertime) {
    setIni({}, 10);
    openService();
    start();
    runFor(3);
    engine.pauseOrResume();
    recordClock.advanceSeconds(20);
    engine.message(QStringLiteral("请总结"));
    engine.pauseOrResume();
    engine.adjust(5);
    runFor(14); // 2 s into overtime
    engine.stop();

    const QList<RunRow> rows = runs();
    ASSERT_EQ(rows.size(), 1);
    const RunRow& run = rows[0];
    EXPECT_EQ(eventKinds(run), (QStringList{"start", "pause", "message", "resume", "adjust", "overtime", "end"}));
    EXPECT_EQ(run.plannedSeconds, 10);
    EXPECT_EQ(run.adjustedSeconds, 5);
    EXPECT_EQ(run.actualSeconds, 17);
    EXPECT_EQ(run.pausedSeconds, 20);
    EXPECT_EQ(run.overtimeSeconds, 2);
    EXPECT_EQ(run.endReason, QStringLiteral("stopped"));
    EXPECT_EQ(run.events[2].text, QStringLiteral("请总结"));
}

TEST_F(ServiceTest, EachRunCarriesTheItemItIsFor) {
    RunItemLabel item{QStringLiteral("开场致辞"), QStringLiteral("王老师")};
    openService();
    service->setItemSource([&item] { return item; });
    start();
    runFor(2);
    item = {QStringLiteral("下一项"), QStringLiteral("李老师")}; // only the start counts
    engine.stop();
    engine.start(); // the reset
    item = {};      // a stage chosen by hand: no item
    start();
    runFor(1);
    crash();

    // Taken up after the crash under the name it started with, whatever is current now.
    TimerEngine again(settings, clock, player, appDir());
    again.applySettings();
    RecordService restarted(again, &recordClock);
    restarted.setItemSource([] { return RunItemLabel{QStringLiteral("别的"), QStringLiteral("别人")}; });
    ASSERT_TRUE(restarted.open(path, ProgramSettings{}));
    again.stop();

    const QList<RunRow> rows = runs();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].title, QStringLiteral("开场致辞"));
    EXPECT_EQ(rows[0].speaker, QStringLiteral("王老师"));
    EXPECT_EQ(rows[1].title, QString());
    EXPECT_EQ(rows[1].speaker, QString());
}

struct EndingCase {
    const char* name;
    const char* system; // [SYSTEM] lines
    std::function<void(ServiceTest&)> end;
    QStringList reasons; // of every run, in order
};

void PrintTo(const EndingCase& c, std::ostream* os) {
    *os << c.name;
}

class ServiceEndingTest : public ServiceTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(ServiceEndingTest, EachWayARunEndsIsLogged) {
    const EndingCase& c = GetParam();
    setIni(QString::fromUtf8(c.system), 5);
    openService();
    start();
    runFor(2);
    c.end(*this);
    service.reset();
    QStringList reasons;
    for (const RunRow& run : runs())
        reasons << run.endReason;
    EXPECT_EQ(reasons, c.reasons);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ServiceEndingTest,
    ::testing::Values(EndingCase{"Stopped", "", [](ServiceTest& t) { t.engine.stop(); }, {"stopped"}},
                      EndingCase{"StoppedInOvertime", "", [](ServiceTest& t) { t.runFor(5);
                                     t.engine.stop(); },
                                 {"stopped"}},
                      EndingCase{"AutoStop", "AutoStop=1\n", [](ServiceTest& t) { t.runFor(4); }, {"auto-stop"}},
                      EndingCase{"ResetByAStartFromAPause", "",
                                 [](ServiceTest& t) {
                                     t.engine.pauseOrResume();
                                     t.engine.backgroundDoubleClick(); // a new run from the beginning
                                     t.engine.stop();
                                 },
                                 {"reset", "stopped"}},
                      EndingCase{"QuitWhilePaused", "", [](ServiceTest& t) { t.engine.pauseOrResume(); }, {"quit"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RestoreCase {
    const char* name;
    bool paused;     // paused before the crash
    int away;        // seconds between the crash and the start again
    bool restoreRun; // SYSTEM/RestoreRun
    RunState state;  // after the start again
    int elapsed;     // counted seconds shown then
};

void PrintTo(const RestoreCase& c, std::ostream* os) {
    *os << c.name;
}

class ServiceRestoreTest : public ServiceTest, public ::testing::WithParamInterface<RestoreCase> {};

// A count down of 5:00 with 4:00 left when the program dies.
TEST_P(ServiceRestoreTest, ARunTheProgramDidNotEndGoesOnWhereTheClockSays) {
    const RestoreCase& c = GetParam();
    openService();
    start();
    runFor(60);
    engine.message(QStringLiteral("请总结"));
    if (c.paused)
        engine.pauseOrResume();
    crash();
    recordClock.advanceSeconds(c.away);

    TimerEngine again(settings, clock, player, appDir());
    again.applySettings();
    auto restarted = std::make_unique<RecordService>(again, &recordClock);
    QSignalSpy restored(restarted.get(), &RecordService::runRestored);
    ProgramSettings program;
    program.restoreRun = c.restoreRun;
    EXPECT_EQ(restarted->open(path, program), c.restoreRun);
    EXPECT_EQ(restored.count(), c.restoreRun ? 1 : 0);
    EXPECT_EQ(again.runState(), c.state);
    if (c.restoreRun) {
        const TimingState& s = again.state();
        const int shown = int(TotalSeconds(s.countHours, s.countMinutes, s.countSeconds));
        EXPECT_EQ(c.elapsed > 300 ? 300 + shown : 300 - shown, c.elapsed);
        EXPECT_EQ(again.snapshot().message, QStringLiteral("请总结"));
        if (c.paused)
            again.pauseOrResume();
        again.stop();
    }
    restarted.reset();

    const QList<RunRow> rows = runs();
    ASSERT_EQ(rows.size(), 1) << "the run is taken up, not begun again";
    const QStringList kinds = eventKinds(rows[0]);
    EXPECT_EQ(kinds.contains(QStringLiteral("crash-restored")), c.restoreRun);
    EXPECT_EQ(rows[0].endReason, c.restoreRun ? QStringLiteral("stopped") : QStringLiteral("crashed"));
    EXPECT_EQ(rows[0].actualSeconds, c.restoreRun ? c.elapsed : 60);
}

INSTANTIATE_TEST_SUITE_P(Table, ServiceRestoreTest,
                         ::testing::Values(RestoreCase{"RunningShowsTwoThirty", false, 90, true, RunState::Running, 150},
                                           RestoreCase{"RunningIntoOvertime", false, 300, true, RunState::Running, 360},
                                           RestoreCase{"PausedStaysPaused", true, 600, true, RunState::Paused, 60},
                                           RestoreCase{"TurnedOffLogsACrash", false, 90, false, RunState::Ready, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceTest, QuittingLeavesNothingToRestore) {
    openService();
    start();
    runFor(10);
    engine.pauseOrResume();
    service.reset();
    TimerEngine again(settings, clock, player, appDir());
    again.applySettings();
    RecordService restarted(again, &recordClock);
    EXPECT_FALSE(restarted.open(path, ProgramSettings{}));
    EXPECT_EQ(again.runState(), RunState::Ready);
}

TEST_F(ServiceTest, RunsOlderThanTheKeptDaysAreRemovedAtStart) {
    for (int daysAgo : {400, 300}) {
        recordClock.wall = QDateTime(QDate(2026, 3, 14).addDays(-daysAgo), QTime(9, 0), Qt::UTC);
        openService();
        start();
        runFor(1);
        engine.stop();
        engine.start(); // reset
        service.reset();
    }
    recordClock.wall = QDateTime(QDate(2026, 3, 14), QTime(9, 0), Qt::UTC);
    openService(true, 0);
    service.reset();
    EXPECT_EQ(runs().size(), 2) << "0 keeps all";
    openService(true, 365);
    service.reset();
    const QList<RunRow> rows = runs();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].day, QDate(2026, 3, 14).addDays(-300));
}

TEST_F(ServiceTest, ALogThatIsNoDatabaseLeavesTheTimerRunning) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    const QByteArray before = digestOf(path);
    EXPECT_FALSE(openService());
    EXPECT_FALSE(service->database().canRead());
    EXPECT_EQ(service->logReply(QUrlQuery()).status, 503);
    start();
    runFor(3);
    EXPECT_TRUE(engine.stop());
    EXPECT_EQ(left(), 297);
    service.reset();
    EXPECT_EQ(digestOf(path), before) << "the file is never replaced or rewritten";
}

} // namespace
