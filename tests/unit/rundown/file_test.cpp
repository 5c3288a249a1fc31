/*
 * Tests saving and loading the rundown file, and the store that keeps it in step with a live
 * Rundown. The fixture gives each test a temporary folder, a fake clock whose time names
 * kept-aside copies, and an empty rundown. A store is built on these and load() is called where a
 * file should be read; after that, every edit of the rundown is expected to be on disk as soon as
 * the edit call returns. Damaged files are moved aside under a time-stamped name and reported
 * through loadProblem, while an unreadable path stops saving altogether.
 */
#include "rundown_file.h"
#include "rundown_fixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns empty bytes when the file cannot be opened, so a missing file compares as empty instead
// of failing here.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A fatal assertion in a void helper only returns from the helper; the calling test carries on
    // after the failure.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class RundownFile : public testing::Test {
protected:
    QTemporaryDir dir;
    // Declared after dir so the folder exists when its path is taken, since members initialise in
    // declaration order.
    QString path = dir.filePath("rundown.json");
    FakeClock clock;
    Rundown rundown;

    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot would
    // still show up.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(RundownFile, LivesBesideTheSettingsFile) {
    EXPECT_EQ(rundownFileBeside("/home/a/.config/horavox/js.ini"), "/home/a/.config/horavox/rundown.json");
}

TEST_F(RundownFile, RoundTripKeepsEveryField) {
    RundownItem item = plannedItem("23:50", 95, ItemCountMode::ToEnd);
    item.title = QString::fromUtf8("闭幕 🎬, \"引号\"");
    item.speaker = QString(RundownLimits::maxTextLength, u'长');
    item.note = QString::fromUtf8("两\n行");
    item.stage = 8;
    item.endAction = EndAction::StartNext;
    // A default item and one with no start are included so that empty fields also survive the
    // round trip.
    const std::vector<RundownItem> items{item, RundownItem{}, plannedItem("", 0, ItemCountMode::Up)};
    // current 2 points at the third and last item.
    ASSERT_TRUE(saveRundownFile(path, items, 2));
    const RundownLoadReport report = loadRundownFile(path, clock.now());
    EXPECT_TRUE(report.found);
    EXPECT_TRUE(report.problem.isEmpty());
    EXPECT_EQ(report.document.items, items);
    EXPECT_EQ(report.document.current, 2);
}

TEST_F(RundownFile, MissingFileIsAnEmptyRundown) {
    const RundownLoadReport report = loadRundownFile(path, clock.now());
    EXPECT_FALSE(report.found);
    EXPECT_TRUE(report.problem.isEmpty());
    EXPECT_TRUE(report.document.items.empty());
}

TEST_F(RundownFile, StoreWritesEveryChangeAtOnceWithoutLeftovers) {
    RundownStore store(rundown, path, clock);
    store.load();
    EXPECT_FALSE(QFile::exists(path)); // loading an absent file writes nothing
    // Each kind of edit runs in turn against the same rundown. After every one the file must parse
    // and match both the items and the current index, which shows the store writes inside the edit
    // call itself.
    const std::vector<std::function<void()>> edits{
        [&] { rundown.append(titled("A")); }, [&] { rundown.append(titled("B")); },
        [&] { rundown.move(0, 1); },          [&] { rundown.setItem(0, titled("C")); },
        [&] { rundown.setCurrent(1); },       [&] { rundown.removeItems(0, 1); },
    };
    for (const auto& edit : edits) {
        edit();
        const RundownParseResult onDisk = parseRundownJson(readAll(path));
        ASSERT_FALSE(onDisk.error);
        EXPECT_EQ(onDisk.document.items, rundown.items());
        EXPECT_EQ(onDisk.document.current, rundown.current());
        EXPECT_EQ(files(), QStringList{"rundown.json"}); // no temporary file left behind
    }
}

TEST_F(RundownFile, CreatesTheSettingsFolder) {
    const QString nested = dir.filePath("config/horavox/rundown.json");
    // Neither of the two folders under the temporary folder exists yet, so saving must create
    // them; -1 means no current item.
    ASSERT_TRUE(saveRundownFile(nested, {titled("A")}, -1));
    EXPECT_EQ(loadRundownFile(nested, clock.now()).document.items.size(), 1u);
}

TEST_F(RundownFile, AFailedWriteLeavesTheOldFileAndIsReported) {
    // A plain file named blocker stands where the target's folder would have to be, so the write
    // cannot succeed.
    writeAll(dir.filePath("blocker"), "a file where a folder should be");
    const QString impossible = dir.filePath("blocker/rundown.json");
    RundownStore store(rundown, impossible, clock);
    QSignalSpy failed(&store, &RundownStore::saveFailed);
    rundown.append(titled("A"));
    // The append alone triggers a save attempt, which fails once and emits saveFailed.
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(readAll(dir.filePath("blocker")), "a file where a folder should be");
}

TEST_F(RundownFile, DamagedFileIsKeptAsideAndReported) {
    // Only the second item is bad, with a stage outside the accepted range, so the problem names
    // item 2 even though its index is 1.
    const QByteArray damaged = "{\"items\": [{\"title\": \"开场\"}, {\"stage\": 12}]}";
    writeAll(path, damaged);
    // The fake clock fixes the moment used as the kept-aside suffix: year, month and day, a dash,
    // then hours, minutes and seconds.
    clock.set(QDateTime(QDate(2024, 3, 1), QTime(9, 8, 7)));
    RundownStore store(rundown, path, clock);
    QSignalSpy told(&store, &RundownStore::loadProblem);
    const RundownLoadReport report = store.load();
    ASSERT_EQ(told.count(), 1); // the user hears of it, not only the log
    EXPECT_EQ(told.at(0).at(0).toString(), report.problem);
    EXPECT_EQ(report.keptAsidePath, dir.filePath("rundown.json.bad-20240301-090807"));
    EXPECT_TRUE(report.problem.contains(QString::fromUtf8("第 2 项"))) << report.problem.toStdString();
    EXPECT_TRUE(report.problem.contains("rundown.json.bad-20240301-090807"));
    // Nothing from the damaged file is loaded, not even its valid first item.
    EXPECT_EQ(rundown.count(), 0);
    EXPECT_EQ(readAll(report.keptAsidePath), damaged);

    // The next write makes a new file; the damaged one stays as it was.
    rundown.append(titled("A"));
    EXPECT_EQ(told.count(), 1);
    // Once the damaged file has been moved aside the store may write again, unlike the unreadable
    // case below.
    EXPECT_TRUE(store.canSave());
    EXPECT_EQ(parseRundownJson(readAll(path)).document.items.size(), 1u);
    EXPECT_EQ(readAll(report.keptAsidePath), damaged);

    // Damaged again within the same second: a name of its own.
    writeAll(path, "not json");
    // The clock has not moved, so the same stamp comes up and -2 is added instead of overwriting
    // the first kept copy.
    EXPECT_EQ(store.load().keptAsidePath, dir.filePath("rundown.json.bad-20240301-090807-2"));
    EXPECT_EQ(readAll(report.keptAsidePath), damaged);
}

TEST_F(RundownFile, UnreadableFileIsNeverOverwritten) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("rundown.json")); // a folder in the file's place cannot be read
    RundownStore store(rundown, path, clock);
    QSignalSpy told(&store, &RundownStore::loadProblem);
    const RundownLoadReport report = store.load();
    // found is true even though nothing could be read, and nothing is kept aside.
    EXPECT_TRUE(report.found);
    EXPECT_FALSE(report.problem.isEmpty());
    EXPECT_EQ(told.count(), 1);
    EXPECT_TRUE(report.keptAsidePath.isEmpty());
    // With canSave false, the append below must leave the folder in place.
    EXPECT_FALSE(store.canSave());
    rundown.append(titled("A"));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(RundownFile, TenThousandItemsLoad) {
    // Every item of the maximum count gets a five-minute duration, and only the last one gets the
    // longest title.
    std::vector<RundownItem> items(RundownLimits::maxItems, plannedItem("", 5));
    // The longest title there may be, an emoji counted as one character.
    const QString longest = QString(RundownLimits::maxTextLength - 1, QChar(u'讲')) + QString::fromUtf8("🎤");
    items.back().title = longest;
    ASSERT_TRUE(saveRundownFile(path, items, 9999));
    RundownStore store(rundown, path, clock);
    QSignalSpy told(&store, &RundownStore::loadProblem);
    EXPECT_TRUE(store.load().problem.isEmpty());
    EXPECT_EQ(told.count(), 0);
    EXPECT_EQ(rundown.count(), RundownLimits::maxItems);
    EXPECT_EQ(rundown.current(), 9999);
    EXPECT_EQ(rundown.item(9999).title, longest);
}

} // namespace
