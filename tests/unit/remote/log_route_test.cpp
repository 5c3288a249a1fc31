// GET /api/log through the real server over a real run log: the token always,
// the days asked for, JSON or CSV, and what is refused.
#include "log_api.h"
#include "record_fixture.h"
#include "remote_fixture.h"

#include <QJsonArray>

namespace {

// Runs on 13, 14 and 16 March; "today" is the 14th.
class LogRouteTest : public RemoteFixture {
protected:
    // Four runs are recorded, one each on the 13th and 16th and two on the 14th. That is why
    // "today", the 14th, holds two runs. Each run is named 第n场, lasts 100 seconds on the fake
    // clock and ends as stopped.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(db.open(dir.filePath(QStringLiteral("log.sqlite"))), RecordStatus::Ready);
        RunRecorder recorder(db, clock);
        int n = 0;
        for (int day : {13, 14, 14, 16}) {
            // addSecs(++n) gives runs on the same day distinct start times: the two on the 14th
            // start at 12:00:02 and 12:00:03.
            clock.wall = QDateTime(QDate(2026, 3, day), QTime(12, 0), Qt::UTC).addSecs(++n);
            recorder.runStarted(countDown(120, 1, QStringLiteral("第%1场").arg(n)));
            clock.advanceSeconds(100);
            recorder.runEnded(EndReason::Stopped, 100);
        }
    }
    // Wires the server's log source to logReply over the test database, with the 14th fixed as
    // today. Each call is counted in asked, so a test can see whether a refused request reached
    // the log.
    void startWithLog(const RemoteSettings& s = settings()) {
        startServer(s);
        server->setLogSource([this](const QUrlQuery& query) {
            ++asked;
            const LogReply log = logReply(db, query, QDate(2026, 3, 14));
            HttpReply reply;
            reply.status = log.status;
            reply.contentType = log.contentType;
            reply.body = log.body;
            return reply;
        });
    }
    // The token goes in a Bearer header unless withToken is false. In that case a test may still
    // put it in the query.
    HttpResult get(const QString& pathAndQuery, bool withToken = true) {
        QList<QPair<QByteArray, QByteArray>> headers;
        if (withToken)
            headers.append({"Authorization", "Bearer " + kToken.toLatin1()});
        return send("GET", pathAndQuery, {}, headers);
    }
    // If the body is not a JSON object, the "runs" lookup finds nothing and the count is 0.
    static int runsIn(const HttpResult& result) { return int(result.json()[QStringLiteral("runs")].toArray().size()); }

    QTemporaryDir dir;
    FakeRecordClock clock;
    RecordDatabase db{QStringLiteral("remote-log-test")};
    int asked = 0;
};

TEST_F(LogRouteTest, TheTokenIsNeededEvenWhereViewersNeedNone) {
    RemoteSettings s = settings();
    s.viewerNeedsToken = false;
    startWithLog(s);
    EXPECT_EQ(send("GET", "/api/state").status, 200) << "viewers may look";
    EXPECT_EQ(get(QStringLiteral("/api/log"), false).status, 401);
    // A query token that merely contains the right one still fails.
    EXPECT_EQ(get(QStringLiteral("/api/log?token=wrong%1").arg(kToken), false).status, 401);
    EXPECT_EQ(asked, 0) << "the log is not read for a refused request";
    // Even with viewerNeedsToken off, the log demands the token. It may come in the query.
    EXPECT_EQ(get(QStringLiteral("/api/log?from=2026-03-13&token=%1").arg(kToken), false).status, 200)
        << "the token may come in the query";
    EXPECT_EQ(get(QStringLiteral("/api/log")).status, 200);
}

TEST_F(LogRouteTest, TheDaysAskedForAsJsonOrCsv) {
    startWithLog();
    const HttpResult today = get(QStringLiteral("/api/log"));
    EXPECT_EQ(today.status, 200);
    EXPECT_EQ(runsIn(today), 2) << "no days given: today";
    // The range includes both end dates: 13 to 16 holds all four runs, and 15 to 31 holds only the
    // run on the 16th.
    EXPECT_EQ(runsIn(get(QStringLiteral("/api/log?from=2026-03-13&to=2026-03-16"))), 4);
    EXPECT_EQ(runsIn(get(QStringLiteral("/api/log?from=2026-03-15&to=2026-03-31&format=json"))), 1);

    // The CSV request goes through nam directly because the test needs the reply headers, which
    // HttpResult does not keep.
    QNetworkRequest request(QUrl(base() + QStringLiteral("/api/log?from=2026-03-01&to=2026-03-31&format=csv")));
    request.setRawHeader("Authorization", "Bearer " + kToken.toLatin1());
    std::unique_ptr<QNetworkReply> reply(nam.get(request));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 5000));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_EQ(reply->header(QNetworkRequest::ContentTypeHeader).toString(), "text/csv; charset=utf-8");
    EXPECT_EQ(reply->rawHeader("Cache-Control"), "no-store");
    const QByteArray csv = reply->readAll();
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF")) << "spreadsheets read the Chinese as UTF-8";
    // March holds all four runs, so there are five CRLF line ends: one for the header line and one
    // per run.
    EXPECT_EQ(csv.count("\r\n"), 5) << "a header and four runs";
    EXPECT_TRUE(QString::fromUtf8(csv).contains(QStringLiteral("第4场")));
}

TEST_F(LogRouteTest, BadRequestsAreRefusedWithTheReason) {
    startWithLog();
    // Each query breaks one rule: a date without zero padding, a word for a date, from after to, a
    // range reaching back to 2020, an unknown format, and a day that does not exist. Each must
    // give 400 with a non-empty error.
    for (const char* query : {"?from=2026-3-14", "?to=tomorrow", "?from=2026-03-16&to=2026-03-14",
                              "?from=2020-01-01&to=2026-03-14", "?format=xml", "?from=2026-02-30"}) {
        const HttpResult result = get(QStringLiteral("/api/log") + QLatin1String(query));
        EXPECT_EQ(result.status, 400) << query;
        EXPECT_FALSE(result.json()[QStringLiteral("error")].toString().isEmpty()) << query;
    }
    const HttpResult post = send("POST", "/api/log", {}, {{"Authorization", "Bearer " + kToken.toLatin1()}});
    EXPECT_EQ(post.status, 405);
    // A refused request must leave the server still answering.
    EXPECT_TRUE(stillAnswers());
}

TEST_F(LogRouteTest, WithoutALogTheRouteIsUnavailable) {
    // Without setLogSource, the route answers 503 with a reason.
    startServer(); // no source given
    HttpResult result = get(QStringLiteral("/api/log"));
    EXPECT_EQ(result.status, 503);
    EXPECT_FALSE(result.json()[QStringLiteral("error")].toString().isEmpty());
    // startWithLog builds a new server, and its source then faces a closed database, which also
    // gives 503.
    startWithLog();
    db.close(); // a log that cannot be read
    result = get(QStringLiteral("/api/log"));
    EXPECT_EQ(result.status, 503);
    EXPECT_FALSE(result.json()[QStringLiteral("error")].toString().isEmpty());
}

} // namespace
