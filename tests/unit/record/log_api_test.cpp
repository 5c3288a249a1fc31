#include "log_api.h"
#include "record_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class LogApiTest : public RecordFixture {
protected:
    void SetUp() override {
        RecordFixture::SetUp();
        ASSERT_EQ(openLog(), RecordStatus::Ready);
        for (int day : {13, 14, 14, 16}) {
            clock.wall = QDateTime(QDate(2026, 3, day), QTime(12, 0), Qt::UTC).addSecs(m_runs++);
            recorder->runStarted(countDown(120, 1, QStringLiteral("第%1场").arg(m_runs)));
            clock.advanceSeconds(100);
            recorder->runEnded(EndReason::Stopped, 100);
        }
    }

    LogReply ask(const QString& query) { return logReply(db, QUrlQuery(query), QDate(2026, 3, 14)); }

    static QJsonObject json(const LogReply& reply) { return QJsonDocument::fromJson(reply.body).object(); }

    int m_runs = 0;
};

TEST_F(LogApiTest, JsonByDefaultForTheDaysAsked) {
    const LogReply reply = ask(QStringLiteral("from=2026-03-13&to=2026-03-14"));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.contentType, "application/json");
    const QJsonArray runs = json(reply)[QStringLiteral("runs")].toArray();
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs[0].toObject()[QStringLiteral("stageName")].toString(), QStringLiteral("第1场"));
    EXPECT_EQ(runs[0].toObject()[QStringLiteral("events")].toArray().size(), 2);
    EXPECT_EQ(json(reply)[QStringLiteral("days")].toArray().size(), 2);
}

TEST_F(LogApiTest, DaysLeftOutAreToday) {
    EXPECT_EQ(json(ask(QString()))[QStringLiteral("runs")].toArray().size(), 2);
    EXPECT_EQ(json(ask(QStringLiteral("from=2026-03-13")))[QStringLiteral("runs")].toArray().size(), 3);
}

TEST_F(LogApiTest, CsvWhenAskedFor) {
    const LogReply reply = ask(QStringLiteral("from=2026-03-01&to=2026-03-31&format=csv"));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.contentType, "text/csv; charset=utf-8");
    EXPECT_TRUE(reply.body.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(reply.body.count("\r\n"), 5);
    EXPECT_TRUE(QString::fromUtf8(reply.body).contains(QStringLiteral("第4场")));
}

TEST_F(LogApiTest, BadQueriesAreRefused) {
    for (const char* query : {"from=2026-3-14", "from=yesterday", "to=2026-02-30", "from=2026-03-14T00:00",
                              "from=%2B2026-03-14", "from=2026-03-15&to=2026-03-14", "from=2025-01-01&to=2026-03-14",
                              "format=xml", "format=CSV"}) {
        const LogReply reply = ask(QString::fromLatin1(query));
        EXPECT_EQ(reply.status, 400) << query;
        EXPECT_EQ(reply.contentType, "application/json") << query;
        EXPECT_FALSE(json(reply)[QStringLiteral("error")].toString().isEmpty()) << query;
    }
    EXPECT_EQ(ask(QStringLiteral("from=2025-03-14&to=2026-03-14")).status, 200) << "a year and a day is allowed";
}

TEST_F(LogApiTest, ALogThatCannotBeReadIsUnavailable) {
    recorder.reset();
    db.close();
    const LogReply reply = ask(QString());
    EXPECT_EQ(reply.status, 503);
}

} // namespace
