#pragma once

#include "record_clock.h"
#include "record_database.h"
#include "run_recorder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <memory>

// A clock that moves only when told to; the time of day can jump on its own.
class FakeRecordClock : public RecordClock {
public:
    QDateTime wallNow() const override { return wall; }
    qint64 monotonicMs() const override { return mono; }
    QString bootId() const override { return boot; }

    void advance(qint64 ms) {
        wall = wall.addMSecs(ms);
        mono += ms;
    }
    void advanceSeconds(int s) { advance(qint64(s) * 1000); }

    QDateTime wall = QDateTime(QDate(2026, 3, 14), QTime(9, 0), Qt::UTC);
    qint64 mono = 1'000'000;
    QString boot = QStringLiteral("boot-a");
};

// A run log in a fresh folder, on the fake clock.
class RecordFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("log.sqlite"));
    }

    RecordStatus openLog() {
        recorder.reset();
        const RecordStatus status = db.open(path);
        recorder = std::make_unique<RunRecorder>(db, clock);
        return status;
    }

    // The first value of a query on the log's own connection.
    QVariant scalar(const QString& sql) {
        QSqlQuery query(db.connection());
        if (!query.exec(sql) || !query.next())
            return {};
        return query.value(0);
    }

    static QByteArray digestOf(const QString& file) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    QTemporaryDir dir;
    QString path;
    FakeRecordClock clock;
    RecordDatabase db{QStringLiteral("test-record")};
    std::unique_ptr<RunRecorder> recorder;
};

inline RunStart countDown(int seconds, int stage = 1, const QString& name = QStringLiteral("发言")) {
    RunStart start;
    start.stage = stage;
    start.stageName = name;
    start.mode = CountMode::Down;
    start.plannedSeconds = seconds;
    return start;
}
