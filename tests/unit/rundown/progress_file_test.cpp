// The items' ids in rundown.json and their progress in rundown-progress.json.
#include "rundown_file.h"
#include "rundown_fixture.h"
#include "rundown_progress_store.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Gives empty bytes for a file that cannot be opened, so a missing progress file reads as empty.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A fatal failure here returns only from this helper; the test itself goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Epoch seconds of the moment at() gives for this time, the unit that progress is kept in.
qint64 secs(const char* time) {
    return at(QString::fromLatin1(time)).toSecsSinceEpoch();
}

class ProgressFile : public testing::Test {
protected:
    // Every test starts at 09:30, so stores stamp writes with that moment and kept-aside names end
    // in 093000.
    void SetUp() override { clock.set(at("09:30")); }

    // A rundown of three items on disk, the first ended and the second running.
    void writeEvent() {
        // A separate rundown with its own stores plays the earlier run. Its files stay on disk
        // when these locals go out of scope, and the fixture's rundown then starts from them.
        Rundown first;
        RundownStore store(first, rundownPath, clock);
        RundownProgressStore progress(first, progressPath, clock);
        // Both stores load first, as at a real start, so the edits that follow are written by
        // them.
        store.load();
        progress.load();
        // current 1 makes B the running item: A gets both times, B only a start and C none.
        first.replaceAll({titled("A"), titled("B"), titled("C")}, 1);
        first.markStarted(0, at("09:00"));
        first.markEnded(0, at("09:10"));
        first.markStarted(1, at("09:11"));
        ids = first.ids();
    }

    // The program's start: the items, then their progress.
    ProgressLoadReport startUp(RundownProgressStore& progress) {
        // Items are loaded before progress because progress entries carry item ids and can only
        // attach to items already loaded.
        store.load();
        return progress.load();
    }

    QTemporaryDir dir;
    QString rundownPath = dir.filePath("rundown.json");
    // Built from rundownPath, so it must stay declared after it; store likewise needs rundown,
    // because members initialise in declaration order.
    QString progressPath = progressFileBeside(rundownPath);
    FakeClock clock;
    Rundown rundown;
    // The fixture's store exists from the start but reads nothing until startUp or a test calls
    // load().
    RundownStore store{rundown, rundownPath, clock};
    std::vector<QString> ids;

    // Sorted by name so the final list compares in a fixed order.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

TEST_F(ProgressFile, LivesBesideTheRundown) {
    EXPECT_EQ(progressFileBeside("/home/a/.config/horavox/rundown.json"),
              "/home/a/.config/horavox/rundown-progress.json");
}

TEST_F(ProgressFile, RoundTrip) {
    // Ids made of letters, digits, a dash and an underscore; the second item is still running, so
    // it has no end.
    const ProgressDocument document{at("09:30"),
                                    {{"a1", {secs("09:00"), secs("09:10")}}, {"b-2_X", {secs("09:11"), std::nullopt}}}};
    QString reason;
    // parseProgressJson returns an empty optional on failure and fills reason, which is printed
    // only if the assertion fails.
    const auto back = parseProgressJson(progressJsonBytes(document), &reason);
    ASSERT_TRUE(back) << reason.toStdString();
    EXPECT_EQ(back->saved, document.saved);
    EXPECT_EQ(back->items, document.items);
}

struct BadProgress {
    const char* name;
    const char* json;
};

// Mixes the file fixture into a parameterised test so that each damaged body runs in a fresh
// folder.
class DamagedProgress : public ProgressFile, public testing::WithParamInterface<BadProgress> {};

TEST_P(DamagedProgress, IsKeptAsideReportedAndNeverOverwritten) {
    writeEvent();
    const QByteArray damaged = GetParam().json;
    // The valid progress file just written is overwritten with the damaged bytes, while the
    // rundown file stays intact.
    writeAll(progressPath, damaged);
    RundownProgressStore progress(rundown, progressPath, clock);
    QSignalSpy told(&progress, &RundownProgressStore::loadProblem);
    const ProgressLoadReport report = startUp(progress);
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told.at(0).at(0).toString(), report.problem);
    // The stamp comes from the 09:30 clock set in SetUp.
    EXPECT_EQ(report.keptAsidePath, progressPath + ".bad-20240301-093000");
    EXPECT_TRUE(report.problem.contains("rundown-progress.json.bad-20240301-093000")) << report.problem.toStdString();
    EXPECT_EQ(readAll(report.keptAsidePath), damaged);
    // No progress from the damaged file reaches any item.
    for (int i = 0; i < rundown.count(); ++i)
        EXPECT_EQ(rundown.progress(i), ItemProgress{});
    // The next start writes a new file; the damaged one stays as it was.
    rundown.markStarted(2, at("09:30"));
    EXPECT_EQ(readAll(report.keptAsidePath), damaged);
    QString reason;
    EXPECT_TRUE(parseProgressJson(readAll(progressPath), &reason)) << reason.toStdString();
}

// Each body breaks a different rule: not JSON, not an object, no saved time, items not a list, an
// entry without an id or a start, an id containing a space, a start not in date-time form, an end
// before its start, or one id used twice.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedProgress,
    testing::Values(
        BadProgress{"NotJson", "{\"saved\": "}, BadProgress{"NotAnObject", "[1, 2]"},
        BadProgress{"NoTime", R"({"items": []})"}, BadProgress{"ItemsNotAList", R"({"saved": "2024-03-01T09:00:00Z"})"},
        BadProgress{"NoId", R"({"saved": "2024-03-01T09:00:00Z", "items": [{"started": "2024-03-01T09:00:00Z"}]})"},
        BadProgress{"IdOfOtherCharacters",
                    R"({"saved": "2024-03-01T09:00:00Z", "items": [{"id": "a b", "started": "2024-03-01T09:00:00Z"}]})"},
        BadProgress{"NoStart", R"({"saved": "2024-03-01T09:00:00Z", "items": [{"id": "a"}]})"},
        BadProgress{"StartNotATime",
                    R"({"saved": "2024-03-01T09:00:00Z", "items": [{"id": "a", "started": "nine o'clock"}]})"},
        BadProgress{"EndedBeforeStarted",
                    R"({"saved": "2024-03-01T09:00:00Z", "items": [{"id": "a", "started": "2024-03-01T09:00:00Z",
                        "ended": "2024-03-01T08:00:00Z"}]})"},
        BadProgress{"SameIdTwice", R"({"saved": "2024-03-01T09:00:00Z", "items": [
                        {"id": "a", "started": "2024-03-01T09:00:00Z"}, {"id": "a", "started": "2024-03-01T09:01:00Z"}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressFile, UnreadableFileIsNeverOverwritten) {
    writeEvent();
    // The progress file written by writeEvent is removed so that a folder can take its name.
    QFile::remove(progressPath);
    ASSERT_TRUE(QDir(dir.path()).mkdir("rundown-progress.json"));
    RundownProgressStore progress(rundown, progressPath, clock);
    QSignalSpy told(&progress, &RundownProgressStore::loadProblem);
    const ProgressLoadReport report = startUp(progress);
    EXPECT_EQ(told.count(), 1);
    // Nothing is kept aside, and the folder is not replaced even when markStarted below gives new
    // progress to write.
    EXPECT_TRUE(report.keptAsidePath.isEmpty());
    rundown.markStarted(2, at("09:30"));
    EXPECT_TRUE(QFileInfo(progressPath).isDir());
}

struct AgeCase {
    const char* name;
    qint64 hoursLater; // from the last write to the start
    bool applied;
};

class ProgressAge : public ProgressFile, public testing::WithParamInterface<AgeCase> {};

// Progress from another day's event is not applied; nor, with a clock put back a day, one from the future.
TEST_P(ProgressAge, OnlyRecentProgressIsApplied) {
    writeEvent();
    // writeEvent saved at 09:30, and moving the clock by whole hours sets the gap the store sees
    // at start.
    clock.set(at("09:30").addSecs(GetParam().hoursLater * 3600));
    RundownProgressStore progress(rundown, progressPath, clock);
    const ProgressLoadReport report = startUp(progress);
    EXPECT_TRUE(report.problem.isEmpty());
    // A file that is too old is not reported as a problem; it is skipped quietly with tooOld set.
    EXPECT_EQ(report.tooOld, !GetParam().applied);
    EXPECT_EQ(rundown.progress(0).ended.has_value(), GetParam().applied);
    // A ended and B started in writeEvent, so these two show whether the file was applied.
    EXPECT_EQ(rundown.progress(1).started.has_value(), GetParam().applied);
}

// A file from 23 hours before is applied; one from 25 hours before or 25 hours after is not.
INSTANTIATE_TEST_SUITE_P(Table, ProgressAge,
                         testing::Values(AgeCase{"Now", 0, true}, AgeCase{"TheSameDay", 23, true},
                                         AgeCase{"TheNextDay", 25, false}, AgeCase{"ClockPutBackADay", -25, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The file follows the run and the edits at once, and no temporary file stays behind.
TEST_F(ProgressFile, StoreWritesEveryChangeAtOnce) {
    RundownProgressStore progress(rundown, progressPath, clock);
    startUp(progress);
    EXPECT_FALSE(QFile::exists(progressPath)); // nothing ran: nothing to write
    rundown.replaceAll({titled("A"), titled("B"), titled("C")});
    // Items with no times give no progress to write, so the file is still absent.
    EXPECT_FALSE(QFile::exists(progressPath));
    // Maps a stored id back to the title of the item that holds it now, or to ? if no item does.
    const auto titleOf = [&](const QString& id) {
        const auto found = std::find(rundown.ids().begin(), rundown.ids().end(), id);
        return found == rundown.ids().end() ? QStringLiteral("?") : rundown.item(int(found - rundown.ids().begin())).title;
    };
    // Reads the file back as one string: title, start and end for each entry, with 0 for a missing
    // time, joined by |.
    const auto onDisk = [&] {
        QString reason;
        const auto document = parseProgressJson(readAll(progressPath), &reason);
        EXPECT_TRUE(document) << reason.toStdString();
        QStringList entries;
        for (const SavedItemProgress& entry : document ? document->items : std::vector<SavedItemProgress>{})
            entries << QStringLiteral("%1 %2 %3")
                           .arg(titleOf(entry.id))
                           .arg(entry.progress.started.value_or(0))
                           .arg(entry.progress.ended.value_or(0));
        return entries.join(u'|');
    };
    rundown.markStarted(0, at("09:00"));
    EXPECT_EQ(onDisk(), QString("A %1 0").arg(secs("09:00")));
    rundown.markEnded(0, at("09:10"));
    EXPECT_EQ(onDisk(), QString("A %1 %2").arg(secs("09:00")).arg(secs("09:10")));
    rundown.move(0, 2); // the times go with their item
    rundown.markStarted(0, at("09:11"));
    // After the move the order is B, C, A. B is started at index 0 and is listed before A, whose
    // times moved with it to index 2.
    EXPECT_EQ(onDisk(), QString("B %1 0|A %2 %3").arg(secs("09:11")).arg(secs("09:00")).arg(secs("09:10")));
    rundown.removeItems(2, 1); // and leave with it
    // Removing A at index 2 also removes its entry from the file.
    EXPECT_EQ(onDisk(), QString("B %1 0").arg(secs("09:11")));
    rundown.clearProgress();
    // With no times left, the file holds no entries.
    EXPECT_EQ(onDisk(), QString());
    // Only the two real files remain, so no write left a temporary file behind.
    EXPECT_EQ(files(), (QStringList{"rundown-progress.json", "rundown.json"}));
}

TEST_F(ProgressFile, AFailedWriteLeavesTheOldFileAndIsReported) {
    writeAll(dir.filePath("blocker"), "a file where a folder should be");
    Rundown other;
    // A plain file stands where the progress file's folder should be, so any write must fail.
    RundownProgressStore progress(other, dir.filePath("blocker/rundown-progress.json"), clock);
    progress.load();
    QSignalSpy failed(&progress, &RundownProgressStore::saveFailed);
    // append alone gives no progress to write; markStarted then causes the single failed write.
    other.append(titled("A"));
    other.markStarted(0, at("09:00"));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(readAll(dir.filePath("blocker")), "a file where a folder should be");
}

// The ids in rundown.json: kept as they are, given where missing, never shared.
TEST_F(ProgressFile, ItemIdsSurviveTheFileAndOldFilesGetThem) {
    // A has no id, C repeats B's, D's is a number and E's contains a space. B's id is expected to
    // survive, and after load all five ids must be distinct and pass isItemId.
    writeAll(rundownPath, R"({"items": [{"title": "A"}, {"title": "B", "id": "kept-1"}, {"title": "C", "id": "kept-1"},
                                        {"title": "D", "id": 7}, {"title": "E", "id": "two words"}], "current": 2})");
    store.load();
    ASSERT_EQ(rundown.count(), 5);
    EXPECT_EQ(rundown.id(1), "kept-1");
    const QSet<QString> distinct(rundown.ids().begin(), rundown.ids().end());
    EXPECT_EQ(distinct.size(), 5);
    for (const QString& id : rundown.ids())
        EXPECT_TRUE(isItemId(id)) << id.toStdString();
    // The ids given are written at once, so the next start finds the same ones.
    const RundownParseResult onDisk = parseRundownJson(readAll(rundownPath));
    ASSERT_FALSE(onDisk.error);
    // The ids filled in during load are already in the file, so it matches the loaded rundown.
    EXPECT_EQ(onDisk.document.ids, rundown.ids());
    EXPECT_EQ(onDisk.document.items, rundown.items());
    // The file's current 2 is the second item, index 1.
    EXPECT_EQ(onDisk.document.current, 1);
    // A copy is another item.
    rundown.duplicate(1);
    EXPECT_NE(rundown.id(2), rundown.id(1));
}

TEST_F(ProgressFile, ProgressOfAnotherRundownIsNotApplied) {
    writeEvent();
    // With rundown.json replaced by items that carry no ids, the loaded items get ids that the
    // progress file does not know.
    writeAll(rundownPath, R"({"items": [{"title": "A"}, {"title": "B"}, {"title": "C"}], "current": 2})");
    RundownProgressStore progress(rundown, progressPath, clock);
    startUp(progress);
    ASSERT_EQ(rundown.count(), 3);
    // Same titles and count as before, yet no times apply, because matching goes by id and not by
    // position or title.
    for (int i = 0; i < rundown.count(); ++i)
        EXPECT_EQ(rundown.progress(i), ItemProgress{}) << i;
}

} // namespace
