// What a large run log adds to start-up: opening the log, looking for an
// interrupted run and applying the retention, on a log of many runs against an
// empty one; and the size of a year of runs. Run by hand, never by ctest:
//   cmake --build <build> --target record_open_bench && <build>/bin/record_open_bench [runs]
#include "record_clock.h"
#include "record_database.h"
#include "run_query.h"
#include "run_recorder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Runs shaped as the recorder writes them: start, a pause and a resume, an
// adjustment, a message, overtime and the end; 50 a day going back from today.
void fill(const QString& path, int runs) {
    RecordDatabase db(QStringLiteral("fill"));
    db.open(path);
    QSqlDatabase connection = db.connection();
    QSqlQuery query(connection);
    query.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    connection.transaction();
    QSqlQuery run(connection), event(connection);
    run.prepare(QStringLiteral(
        "INSERT INTO runs (day, started_at, ended_at, stage, stage_name, title, speaker, mode, planned_s, adjusted_s,"
        " elapsed_ms, paused_ms, overtime_s, end_reason, state, phase, last_wall, last_mono, boot_id)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, 'down', 300, 30, 345000, 20000, 15, 'stopped', 'ended', 7, ?, 0, ?)"));
    event.prepare(QStringLiteral("INSERT INTO events (run_id, kind, wall, mono, elapsed_ms, value, text)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?)"));
    const QDateTime now = QDateTime::currentDateTime();
    const QString boot = SystemRecordClock().bootId();
    for (int i = 0; i < runs; ++i) {
        const QDateTime start = now.addDays(-(i / 50)).addSecs(-(i % 50) * 600);
        const qint64 t = start.toMSecsSinceEpoch();
        run.addBindValue(start.date().toString(Qt::ISODate));
        run.addBindValue(t);
        run.addBindValue(t + 365'000);
        run.addBindValue(i % 8 + 1);
        run.addBindValue(QStringLiteral("第%1位发言").arg(i % 8 + 1));
        run.addBindValue(QStringLiteral("议题 %1").arg(i % 50));
        run.addBindValue(QStringLiteral("发言人"));
        run.addBindValue(t + 365'000);
        run.addBindValue(boot);
        run.exec();
        const qint64 id = run.lastInsertId().toLongLong();
        const struct {
            const char* kind;
            qint64 at, elapsed, value;
            const char* text;
        } events[] = {{"start", 0, 0, 0, ""},          {"pause", 100, 100, 0, ""},          {"resume", 120, 100, 0, ""},
                      {"adjust", 150, 130, 30, ""},    {"message", 200, 180, 0, "请总结"}, {"overtime", 350, 330, 0, ""},
                      {"end", 365, 345, 0, "stopped"}};
        for (const auto& e : events) {
            event.addBindValue(id);
            event.addBindValue(QString::fromLatin1(e.kind));
            event.addBindValue(t + e.at * 1000);
            event.addBindValue(e.at * 1000);
            event.addBindValue(e.elapsed * 1000);
            event.addBindValue(e.value);
            event.addBindValue(QString::fromUtf8(e.text));
            event.exec();
        }
    }
    connection.commit();
}

// Median milliseconds of what start-up does with the log.
double startUpMs(const QString& path) {
    std::vector<double> times;
    SystemRecordClock clock;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer timer;
        timer.start();
        {
            RecordDatabase db(QStringLiteral("bench"));
            db.open(path);
            RunRecorder recorder(db, clock);
            (void)recorder.interruptedRun();
            removeOldRuns(db.connection(), 365, QDate::currentDate().addDays(365 * 10)); // nothing old enough
        }
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Median milliseconds of one event's commit, what the program pays when
// something happens in a run (never in a tick).
double eventCommitMs(const QString& path) {
    SystemRecordClock clock;
    RecordDatabase db(QStringLiteral("events"));
    db.open(path);
    RunRecorder recorder(db, clock);
    recorder.runStarted(RunStart{1, QStringLiteral("发言"), {}, {}, CountMode::Down, 300});
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer timer;
        timer.start();
        recorder.messageSent(QString::number(i));
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    recorder.runEnded(EndReason::Stopped, 0);
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 100'000;
    // The folder decides what a synchronous commit costs: pass one on the disk to measure (TMPDIR).
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.sqlite"));
    const QString year = dir.filePath(QStringLiteral("year.sqlite"));
    const QString large = dir.filePath(QStringLiteral("large.sqlite"));
    fill(empty, 0);
    fill(year, 50 * 365);
    fill(large, runs);
    const double emptyMs = startUpMs(empty);
    const double largeMs = startUpMs(large);
    std::printf("start-up with an empty log:     %.2f ms (median of 15)\n", emptyMs);
    std::printf("start-up with %d runs:      %.2f ms (median of 15), %.2f ms more\n", runs, largeMs,
                largeMs - emptyMs);
    std::printf("one event's commit:             %.2f ms (median of 200, in %s)\n", eventCommitMs(large),
                qPrintable(dir.path()));
    std::printf("a year of 50 runs a day:        %.1f MB\n", QFileInfo(year).size() / 1e6);
    std::printf("%d runs:                    %.1f MB\n", runs, QFileInfo(large).size() / 1e6);
    return 0;
}
