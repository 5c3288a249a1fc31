// The HTTP API with a real client: each command in each state, tokens,
// malformed requests and the pages.
#include "program_settings.h"
#include "remote_fixture.h"
#include "status_json.h"
#include "translations.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {
using S = RemoteRunState;

struct CommandCase {
    S from;
    const char* path;
    const char* body;
    int status;
    S after;
};

void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << stateName(c.from).toStdString() << " " << c.path << " " << c.body << " -> " << c.status;
}

class HttpCommandTest : public RemoteFixture, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(HttpCommandTest, AnswersWithTheNewStateOrConflict) {
    const CommandCase& c = GetParam();
    run.st.state = c.from;
    startServer();
    const HttpResult result = post(QString::fromLatin1(c.path), c.body);
    EXPECT_EQ(result.status, c.status) << result.body.toStdString();
    EXPECT_EQ(run.st.state, c.after);
    if (c.status == 200) {
        EXPECT_EQ(result.json().value("state").toString(), stateName(c.after));
    } else {
        EXPECT_FALSE(result.json().value("error").toString().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(EachCommandInEachState, HttpCommandTest,
                         ::testing::Values(CommandCase{S::Ready, "/api/start", "", 200, S::Running},
                                           CommandCase{S::Running, "/api/start", "", 409, S::Running},
                                           CommandCase{S::Stopped, "/api/start", "", 200, S::Running},
                                           CommandCase{S::Running, "/api/pause", "", 200, S::Paused},
                                           CommandCase{S::Ready, "/api/pause", "", 409, S::Ready},
                                           CommandCase{S::Paused, "/api/continue", "", 200, S::Running},
                                           CommandCase{S::Running, "/api/continue", "", 409, S::Running},
                                           CommandCase{S::Running, "/api/stop", "", 200, S::Stopped},
                                           CommandCase{S::Ready, "/api/stop", "", 409, S::Ready},
                                           CommandCase{S::Paused, "/api/reset", "", 200, S::Ready},
                                           CommandCase{S::Ready, "/api/reset", "", 409, S::Ready},
                                           CommandCase{S::Clock, "/api/start", "", 409, S::Clock},
                                           CommandCase{S::Ready, "/api/stage/3", "", 200, S::Ready},
                                           CommandCase{S::Running, "/api/stage/3", "", 409, S::Running},
                                           CommandCase{S::Paused, "/api/adjust", R"({"seconds": 60})", 200, S::Paused},
                                           CommandCase{S::Ready, "/api/adjust", R"({"seconds": 60})", 409, S::Ready},
                                           CommandCase{S::Stopped, "/api/message", R"({"text": "请加快"})", 200,
                                                       S::Stopped}));

TEST_F(RemoteFixture, CommandsReachTheRunWithTheirArguments) {
    run.st.state = S::Running;
    startServer();
    EXPECT_EQ(post("/api/adjust", R"({"seconds": -30})").status, 200);
    EXPECT_EQ(post("/api/message", R"({"text": "请加快"})").status, 200);
    const HttpResult cleared = post("/api/message", R"({"text": ""})");
    EXPECT_EQ(cleared.status, 200);
    EXPECT_EQ(cleared.json().value("message").toString(), "");
    EXPECT_EQ(post("/api/stop").status, 200);
    EXPECT_EQ(post("/api/stage/8").status, 200);
    EXPECT_EQ(run.calls, QStringList({"adjust -30", "message 请加快", "message ", "stop", "stage 8"}));
}

TEST_F(RemoteFixture, StateIsTheWholeObject) {
    run.st = RunStatus{S::Running,
                       RemoteMode::Down,
                       "00:04:59",
                       0,
                       4,
                       59,
                       false,
                       "1",
                       2,
                       "辩论",
                       "请注意",
                       "请加快",
                       true,
                       {"标题一", "标题二"},
                       0xff0000,
                       {0x000000, 0x102030},
                       {"演讲", "辩论"}};
    startServer();
    const HttpResult result = send("GET", "/api/state");
    ASSERT_EQ(result.status, 200);
    const QJsonObject s = result.json();
    EXPECT_EQ(s.value("state").toString(), "running");
    EXPECT_EQ(s.value("mode").toString(), "down");
    EXPECT_EQ(s.value("display").toString(), "00:04:59");
    EXPECT_EQ(s.value("m").toInt(), 4);
    EXPECT_EQ(s.value("s").toInt(), 59);
    EXPECT_FALSE(s.value("overtime").toBool(true));
    EXPECT_EQ(s.value("phase").toString(), "1");
    EXPECT_EQ(s.value("stage").toObject().value("number").toInt(), 2);
    EXPECT_EQ(s.value("stage").toObject().value("name").toString(), "辩论");
    EXPECT_EQ(s.value("stages").toArray().size(), 8);
    EXPECT_EQ(s.value("stages").toArray().at(0).toString(), "演讲");
    EXPECT_EQ(s.value("stages").toArray().at(7).toString(), "");
    EXPECT_EQ(s.value("note").toString(), "请注意");
    EXPECT_EQ(s.value("message").toString(), "请加快");
    EXPECT_EQ(s.value("messageBlink"), QJsonValue(true));
    EXPECT_EQ(s.value("titles").toArray().at(1).toString(), "标题二");
    EXPECT_EQ(s.value("colors").toObject().value("time").toString(), "#ff0000");
    EXPECT_EQ(s.value("colors").toObject().value("background").toArray().at(1).toString(), "#102030");
    EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$)")
                    .match(s.value("serverTime").toString())
                    .hasMatch())
        << s.value("serverTime").toString().toStdString();
}

TEST_F(RemoteFixture, ControlNeedsTheTokenInTheHeaderOrTheQuery) {
    startServer();
    EXPECT_EQ(send("POST", "/api/start").status, 401);
    EXPECT_EQ(send("POST", "/api/start", {}, {{"Authorization", "Bearer wrong"}}).status, 401);
    EXPECT_EQ(send("POST", "/api/start?token=" + kToken.left(31)).status, 401);
    EXPECT_EQ(send("POST", "/api/start", {}, {{"Authorization", "Basic " + kToken.toLatin1()}}).status, 401);
    EXPECT_EQ(run.st.state, S::Ready);
    EXPECT_TRUE(run.calls.isEmpty());

    EXPECT_EQ(send("POST", "/api/start?token=" + kToken).status, 200);
    EXPECT_EQ(send("POST", "/api/stop", {}, {{"Authorization", "bearer " + kToken.toLatin1()}}).status, 200);
    EXPECT_EQ(send("GET", "/api/state").status, 200) << "viewing needs no token by default";
}

TEST_F(RemoteFixture, AnEmptyTokenOpensNothing) {
    RemoteSettings s = settings();
    s.token.clear();
    startServer(s);
    EXPECT_EQ(send("POST", "/api/start?token=").status, 401);
    EXPECT_EQ(send("POST", "/api/start", {}, {{"Authorization", "Bearer "}}).status, 401);
}

TEST_F(RemoteFixture, ViewerNeedsTokenGuardsTheState) {
    RemoteSettings s = settings();
    s.viewerNeedsToken = true;
    startServer(s);
    EXPECT_EQ(send("GET", "/api/state").status, 401);
    EXPECT_EQ(send("GET", "/api/state?token=nope").status, 401);
    EXPECT_EQ(send("GET", "/api/state?token=" + kToken).status, 200);
    EXPECT_EQ(send("GET", "/api/state", {}, {{"Authorization", "Bearer " + kToken.toLatin1()}}).status, 200);
}

struct BadRequestCase {
    const char* method;
    const char* path;
    const char* body;
    int status;
};

void PrintTo(const BadRequestCase& c, std::ostream* os) {
    *os << c.method << " " << c.path << " " << c.body << " -> " << c.status;
}

class HttpBadRequestTest : public RemoteFixture, public ::testing::WithParamInterface<BadRequestCase> {};

TEST_P(HttpBadRequestTest, IsRefusedAndChangesNothing) {
    const BadRequestCase& c = GetParam();
    run.st.state = S::Running;
    startServer();
    const HttpResult result =
        send(c.method, QString::fromLatin1(c.path), c.body, {{"Authorization", "Bearer " + kToken.toLatin1()}});
    EXPECT_EQ(result.status, c.status) << result.body.toStdString();
    EXPECT_TRUE(run.calls.isEmpty());
    EXPECT_TRUE(stillAnswers());
}

INSTANTIATE_TEST_SUITE_P(
    MalformedOrMisplaced, HttpBadRequestTest,
    ::testing::Values(BadRequestCase{"POST", "/api/adjust", "", 400},
                      BadRequestCase{"POST", "/api/adjust", "{seconds: 5}", 400},
                      BadRequestCase{"POST", "/api/adjust", "[60]", 400},
                      BadRequestCase{"POST", "/api/adjust", R"({"seconds": "60"})", 400},
                      BadRequestCase{"POST", "/api/adjust", R"({"seconds": 1.5})", 400},
                      BadRequestCase{"POST", "/api/adjust", R"({"seconds": 1e300})", 400},
                      BadRequestCase{"POST", "/api/adjust", R"({"seconds": 360000})", 400},
                      BadRequestCase{"POST", "/api/message", R"({"text": 5})", 400},
                      BadRequestCase{"POST", "/api/message", R"({"txt": "a"})", 400},
                      BadRequestCase{"POST", "/api/stage/0", "", 400}, BadRequestCase{"POST", "/api/stage/9", "", 400},
                      BadRequestCase{"POST", "/api/stage/1x", "", 400}, BadRequestCase{"POST", "/api/launch", "", 404},
                      BadRequestCase{"POST", "/api/stage", "", 404}, BadRequestCase{"GET", "/nothing", "", 404},
                      BadRequestCase{"GET", "/api/start", "", 405}, BadRequestCase{"DELETE", "/api/stop", "", 405},
                      BadRequestCase{"POST", "/api/state", "", 405}, BadRequestCase{"POST", "/", "", 405},
                      BadRequestCase{"GET", "/ws", "", 400}));

TEST_F(RemoteFixture, ABodyOverTheLimitIsRefusedUnread) {
    run.st.state = S::Running;
    startServer();
    const QByteArray text(17 * 1024, 'a');
    const HttpResult result = post("/api/message", R"({"text": ")" + text + R"("})");
    EXPECT_EQ(result.status, 413);
    EXPECT_TRUE(run.calls.isEmpty());
    EXPECT_TRUE(stillAnswers());
}

TEST_F(RemoteFixture, PagesComeFromTheProgramItself) {
    startServer();
    const HttpResult viewer = send("GET", "/");
    EXPECT_EQ(viewer.status, 200);
    EXPECT_TRUE(viewer.body.contains("<html") || viewer.body.contains("<!DOCTYPE"))
        << viewer.body.left(80).toStdString();
    EXPECT_EQ(send("GET", "/control").status, 200);
    EXPECT_EQ(send("GET", "/web/viewer.html").body, viewer.body);
    for (const char* path : {"/web/", "/web/missing.css", "/web/../web.qrc", "/web/%2e%2e/web.qrc", "/web/web.qrc/x",
                             "/web/.", "/web//viewer.html", "/viewer.html"})
        EXPECT_EQ(send("GET", QString::fromLatin1(path)).status, 404) << path;
}

TEST_F(RemoteFixture, PageTextsFollowTheBrowserUnlessTheProgramNamesALanguage) {
    startServer();
    const auto texts = [this](const QByteArray& acceptLanguage) {
        const HttpResult result = send("GET", "/web/texts.js", {}, {{"Accept-Language", acceptLanguage}});
        EXPECT_EQ(result.status, 200);
        return QString::fromUtf8(result.body);
    };
    ProgramSettings settings; // the system's language: each browser gets its own
    InstallTranslations(settings);
    EXPECT_TRUE(texts("en-US,en;q=0.9").contains(QStringLiteral(R"("link":"Connection lost")")));
    EXPECT_TRUE(texts("en-US,en;q=0.9").contains(QStringLiteral(R"("lang":"en")")));
    EXPECT_TRUE(texts("zh-CN,zh;q=0.9,en;q=0.8").contains(QStringLiteral(R"("link":"连接中断")")));
    // A browser that names neither language gets the program's.
    EXPECT_TRUE(texts("fr").contains(QStringLiteral(R"("link":")") +
                                     TranslateInto(CurrentLanguage(), "PageTexts", "连接中断")));

    settings.language = QStringLiteral("zh_CN"); // the program's language for every browser
    InstallTranslations(settings);
    EXPECT_TRUE(texts("en").contains(QStringLiteral(R"("link":"连接中断")")));
    settings.language = QStringLiteral("en");
    InstallTranslations(settings);
    EXPECT_TRUE(texts("zh-CN").contains(QStringLiteral(R"("stageNumber":"Stage %1")")));
    InstallTranslations(ProgramSettings{});
}

TEST_F(RemoteFixture, AStageWithoutANameIsNotFoundWithThatReason) {
    run.st.stageNames = {"演讲", "辩论", "", "", "", "", "", ""};
    startServer();
    const HttpResult result = post("/api/stage/3");
    EXPECT_EQ(result.status, 404);
    EXPECT_EQ(result.json().value("error").toString(), "stage 3 is not defined");
    run.st.state = S::Running;
    EXPECT_EQ(post("/api/stage/4").json().value("error").toString(), "stage 4 is not defined");
    EXPECT_EQ(post("/api/stage/2").json().value("error").toString(), "stage is not allowed while the run is running");
    EXPECT_TRUE(run.calls.isEmpty());
}
} // namespace
