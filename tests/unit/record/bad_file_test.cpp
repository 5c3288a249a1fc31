#include "record_fixture.h"
#include "record_schema.h"
#include "run_query.h"

#include <QDir>
#include <QSignalSpy>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

// Whatever is wrong with the file, the recorder takes every call without
// complaint, records nothing, and leaves the file as it found it.
class BadFileTest : public RecordFixture {
protected:
    void writeFile(const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A log with one finished run, closed.
    void makeLog() {
        ASSERT_EQ(openLog(), RecordStatus::Ready);
        recorder->runStarted(countDown(60));
        clock.advanceSeconds(61);
        recorder->runEnded(EndReason::Stopped, 61);
        recorder.reset();
        db.close();
    }

    // A whole run told to a recorder that cannot write.
    void runAWholeRun() {
        recorder->runStarted(countDown(60));
        clock.advanceSeconds(10);
        recorder->paused(10);
        recorder->resumed();
        recorder->adjusted(30);
        recorder->messageSent(QStringLiteral("请总结"));
        recorder->phaseEntered(7);
        recorder->overtimeBegan();
        recorder->runEnded(EndReason::Stopped, 100);
        EXPECT_FALSE(recorder->isRecording());
        EXPECT_FALSE(recorder->interruptedRun());
    }
};

TEST_F(BadFileTest, NotADatabaseIsLeftAlone) {
    for (const QByteArray& bytes :
         {QByteArray("[SYSTEM]\r\njsMode=1\r\n"), QByteArray("SQLite format 3").append('\0').append(QByteArray(4080, 'x'))}) {
        writeFile(bytes);
        const QByteArray before = digestOf(path);
        EXPECT_EQ(openLog(), RecordStatus::Unavailable);
        EXPECT_TRUE(db.problem().contains(QStringLiteral("不是计时记录"))) << db.problem().toStdString();
        runAWholeRun();
        recorder.reset();
        db.close();
        EXPECT_EQ(digestOf(path), before);
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    }
}

TEST_F(BadFileTest, NewerSchemaIsLeftAlone) {
    makeLog();
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
        other.setDatabaseName(path);
        ASSERT_TRUE(other.open());
        QSqlQuery(other).exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        QSqlQuery(other).exec(QStringLiteral("UPDATE schema_version SET version = %1").arg(currentSchemaVersion() + 1));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("newer"));
    const QByteArray before = digestOf(path);
    EXPECT_EQ(openLog(), RecordStatus::Unavailable);
    EXPECT_TRUE(db.problem().contains(QStringLiteral("更新版本"))) << db.problem().toStdString();
    runAWholeRun();
    recorder.reset();
    db.close();
    EXPECT_EQ(digestOf(path), before);
}

TEST_F(BadFileTest, LockedByAnotherProgramStillShowsItsRuns) {
    makeLog();
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
    other.setDatabaseName(path);
    ASSERT_TRUE(other.open());
    ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
    EXPECT_EQ(openLog(), RecordStatus::ReadOnly);
    EXPECT_TRUE(db.problem().contains(QStringLiteral("另一个程序"))) << db.problem().toStdString();
    EXPECT_EQ(findRuns(db.connection(), {}).size(), 1);
    runAWholeRun();
    QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM runs")).toInt(), 1);
}

TEST_F(BadFileTest, LockedInTheMiddleOfARunStopsRecordingOnce) {
    ASSERT_EQ(openLog(), RecordStatus::Ready);
    QSignalSpy failures(recorder.get(), &RunRecorder::failed);
    recorder->runStarted(countDown(60));
    clock.advanceSeconds(10);
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
    other.setDatabaseName(path);
    ASSERT_TRUE(other.open());
    ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("BEGIN IMMEDIATE")));
    recorder->paused(10);
    EXPECT_EQ(db.status(), RecordStatus::ReadOnly);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0][0].toString().contains(QStringLiteral("另一个程序")));
    recorder->resumed();
    recorder->runEnded(EndReason::Stopped, 20);
    EXPECT_EQ(failures.size(), 1) << "told once";
    QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM events")).toInt(), 1) << "the start stays";
}

TEST_F(BadFileTest, FullDiskStopsRecordingAndKeepsWhatWasWritten) {
    ASSERT_EQ(openLog(), RecordStatus::Ready);
    QSignalSpy failures(recorder.get(), &RunRecorder::failed);
    recorder->runStarted(countDown(60));
    // The disk fills up: the file cannot grow by a single page more.
    const int pages = scalar(QStringLiteral("PRAGMA page_count")).toInt();
    ASSERT_EQ(scalar(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)).toInt(), pages);
    const QString longText(400, QChar(0x8BF7));
    for (int i = 0; i < 50 && failures.isEmpty(); ++i) {
        clock.advanceSeconds(1);
        recorder->messageSent(longText + QString::number(i));
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0][0].toString().contains(QStringLiteral("磁盘已满"))) << failures[0][0].toString().toStdString();
    EXPECT_EQ(db.status(), RecordStatus::ReadOnly);
    EXPECT_FALSE(recorder->isRecording());
    runAWholeRun();
    recorder.reset();
    db.close();
    ASSERT_EQ(openLog(), RecordStatus::Ready);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM runs")).toInt(), 1) << "nothing written before is lost";
    EXPECT_GE(scalar(QStringLiteral("SELECT count(*) FROM events")).toInt(), 1);
}

// Runs `check` without the power to write files it does not own: as root,
// in a child process turned into nobody; its exit code is the result.
int withoutFilePrivileges(const std::function<int()>& check) {
    if (geteuid() != 0)
        return check();
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(100);
        _exit(check());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

TEST_F(BadFileTest, ReadOnlyFileShowsItsRunsAndStaysAsItWas) {
    makeLog();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)); // others may make the shared-memory file
    const QByteArray before = digestOf(path);
    const int result = withoutFilePrivileges([this] {
        RecordDatabase readOnly(QStringLiteral("read-only"));
        if (readOnly.open(path) != RecordStatus::ReadOnly)
            return 1;
        if (!readOnly.problem().contains(QStringLiteral("只读")))
            return 2;
        if (findRuns(readOnly.connection(), {}).size() != 1)
            return 3;
        RunRecorder quiet(readOnly, clock);
        quiet.runStarted(countDown(60));
        quiet.runEnded(EndReason::Stopped, 0);
        return quiet.isRecording() ? 4 : 0;
    });
    EXPECT_EQ(result, 0) << "1: not read-only, 2: no word of it, 3: runs not shown, 4: recorded anyway";
    EXPECT_EQ(digestOf(path), before);
}

} // namespace
