// The rundown's routes, its part of the state and its OSC, over the real rundown, runner and timing engine on a
// fake clock (the engine's own timer is cut off: the tests tick it).
#include "engine_fixture.h"
#include "osc_fixture.h"
#include "paced_timer.h"
#include "rundown.h"
#include "rundown_remote.h"
#include "rundown_runner.h"
#include "ws_client.h"

#include <QCoreApplication>
#include <QJsonArray>

namespace {

// Fills in only the title, duration and end action. Every other field keeps its default.
RundownItem item(const QString& title, int seconds, EndAction end = EndAction::None) {
    RundownItem it;
    it.title = title;
    it.durationSeconds = seconds;
    it.endAction = end;
    return it;
}

// "12:00:30" on the fake clock's day as the state object writes it.
QString isoAt(const char* time) {
    // The time is read as local on the fake clock's day and converted to UTC ISO with
    // milliseconds. The tests compare that string word for word.
    return QDateTime(QDate(2024, 3, 1), QTime::fromString(time, "HH:mm:ss")).toUTC().toString(Qt::ISODateWithMs);
}

// Combines the OSC fixture, which provides the server, fake run and desk, with EngineFixture,
// which provides the engine, clock and settings. The runner is declared after the rundown it
// refers to, and the remote after both.
class RundownApiTest : public OscFixture, public EngineFixture {
protected:
    void SetUp() override {
        OscFixture::SetUp();
        // With the ticker cut off, the engine moves only when a test calls tick.
        QObject::disconnect(&engine.ticker(), &PacedTimer::tick, &engine, &TimerEngine::tick);
        // These settings are written and applied before the rundown is filled.
        writeIni("[SYSTEM]\njsMode=1\nAutoStop=1\n");
        applySettings();
        RundownItem first = item("开场", 10, EndAction::StartNext);
        first.plannedStart = QTime(12, 0);
        // Three items of 10 seconds each. The first two start the next item when they end, and the
        // last has no end action. The first is planned at 12:00, so the planned end is 12:00:30.
        ASSERT_TRUE(rundown.replaceAll({first, item("主讲", 10, EndAction::StartNext), item("问答", 10)}));
    }
    void serve() {
        startServer();
        server->setRundown(&remote);
    }
    // Differs from serve() only in also starting OSC.
    void serveWithOsc() {
        startOsc();
        server->setRundown(&remote);
    }
    // Half-second ticks with the event loop between them (the end actions come through it).
    void runFor(int seconds) {
        // Two half-second ticks per second. processEvents between ticks lets queued end actions
        // run.
        for (int i = 0; i < 2 * seconds; ++i) {
            tick();
            QCoreApplication::processEvents();
        }
    }
    // If the state has no "rundown" member, this is an empty object.
    QJsonObject rundownState() { return send("GET", "/api/state").json().value("rundown").toObject(); }
    HttpResult put(const QByteArray& body) {
        return send("PUT", "/api/rundown", body, {{"Authorization", "Bearer " + kToken.toLatin1()}});
    }

    Rundown rundown;
    RundownRunner runner{rundown, engine, clock};
    RundownRemote remote{rundown, runner, engine, clock};
};

TEST_F(RundownApiTest, GetListsTheItemsAndTheLoadedOne) {
    serve();
    // load takes a zero-based index, so 1 loads the second item, and the reply's "current" then
    // reads 2.
    ASSERT_EQ(runner.load(1), LoadRefusal::None);
    const HttpResult got = send("GET", "/api/rundown");
    ASSERT_EQ(got.status, 200);
    const QJsonArray items = got.json().value("items").toArray();
    ASSERT_EQ(items.size(), 3);
    // A planned start is written as HH:mm, and the end action as "start-next".
    EXPECT_EQ(items[0].toObject().value("start").toString(), "12:00");
    EXPECT_EQ(items[1].toObject().value("title").toString(), "主讲");
    EXPECT_EQ(items[1].toObject().value("endAction").toString(), "start-next");
    EXPECT_EQ(got.json().value("current").toInt(), 2);
    EXPECT_EQ(send("DELETE", "/api/rundown").status, 405);
}

TEST_F(RundownApiTest, ViewingNeedsTheTokenWhenTheViewerDoes) {
    RemoteSettings s = RemoteFixture::settings();
    s.viewerNeedsToken = true;
    startServer(s);
    server->setRundown(&remote);
    EXPECT_EQ(send("GET", "/api/rundown").status, 401);
    EXPECT_EQ(send("GET", "/api/rundown", {}, {{"Authorization", "Bearer " + kToken.toLatin1()}}).status, 200);
}

// The state each route case is set up in before its request.
enum class Before { NoneLoaded, FirstLoaded, LastLoaded, Running, Paused, Stopped };

struct RouteCase {
    const char* name;
    Before before;
    const char* method; // "POST" with the token, "ANON" a POST without it
    const char* path;
    int status;
    int current; // counted from 1 afterwards
    const char* errorHas;
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class RundownRouteTest : public RundownApiTest, public ::testing::WithParamInterface<RouteCase> {
protected:
    // FirstLoaded, Running and Paused load index 0, while LastLoaded and Stopped load index 2.
    // processEvents lets the runner take in the engine's changes before the request.
    void setUpState(Before before) {
        if (before == Before::NoneLoaded)
            return;
        // The last item has no end action: a stop leaves it loaded.
        const bool last = before == Before::LastLoaded || before == Before::Stopped;
        ASSERT_EQ(runner.load(last ? 2 : 0), LoadRefusal::None);
        if (before == Before::Running || before == Before::Paused || before == Before::Stopped) {
            ASSERT_TRUE(engine.start());
        }
        if (before == Before::Paused) {
            ASSERT_TRUE(engine.pauseOrResume());
        }
        if (before == Before::Stopped) {
            ASSERT_TRUE(engine.stop());
        }
        QCoreApplication::processEvents();
    }
};

TEST_P(RundownRouteTest, FollowsTheMenusRules) {
    const RouteCase& c = GetParam();
    serve();
    setUpState(c.before);
    const QByteArray method(c.method);
    // "POST" sends with the token, "ANON" sends a POST without it, and any other method is sent
    // without a token.
    const HttpResult result = method == "POST" ? post(c.path) : send(method == "ANON" ? "POST" : method, c.path);
    EXPECT_EQ(result.status, c.status) << result.body.constData();
    // current() is zero-based and -1 when nothing is loaded, which is why the table shows 0 then.
    EXPECT_EQ(rundown.current() + 1, c.current);
    // contains("") is true, so rows with an empty errorHas check only the status.
    EXPECT_TRUE(result.json().value("error").toString().contains(c.errorHas)) << result.body.constData();
    if (c.status == 200) {
        EXPECT_EQ(result.json().value("rundown").toObject().value("index").toInt(), c.current) << "the new state";
    }
}

// After a stop on the last item, previous goes back to the second. Commands while running or
// paused get 409 naming the state. Item numbers count from 1. 0, non-digits, an empty number and
// the nine-digit "000000002" are all refused with 400, though the last has the value 2.
INSTANTIATE_TEST_SUITE_P(
    Table, RundownRouteTest,
    ::testing::Values(
        RouteCase{"NextLoadsTheFirst", Before::NoneLoaded, "POST", "/api/next", 200, 1, ""},
        RouteCase{"NoPreviousBeforeAny", Before::NoneLoaded, "POST", "/api/previous", 409, 0, "no previous item"},
        RouteCase{"LoadSecond", Before::FirstLoaded, "POST", "/api/load/2", 200, 2, ""},
        RouteCase{"LoadAfterAStop", Before::Stopped, "POST", "/api/load/1", 200, 1, ""},
        RouteCase{"PreviousAfterAStop", Before::Stopped, "POST", "/api/previous", 200, 2, ""},
        RouteCase{"PreviousOfTheLast", Before::LastLoaded, "POST", "/api/previous", 200, 2, ""},
        RouteCase{"NoNextAfterTheLast", Before::LastLoaded, "POST", "/api/next", 409, 3, "no next item"},
        RouteCase{"NextWhileRunning", Before::Running, "POST", "/api/next", 409, 1, "the run is running"},
        RouteCase{"LoadWhilePaused", Before::Paused, "POST", "/api/load/3", 409, 1, "the run is paused"},
        RouteCase{"NoSuchItem", Before::FirstLoaded, "POST", "/api/load/4", 404, 1, "no item 4"},
        RouteCase{"ItemZero", Before::FirstLoaded, "POST", "/api/load/0", 400, 1, "number from 1"},
        RouteCase{"NotANumber", Before::FirstLoaded, "POST", "/api/load/2x", 400, 1, "number from 1"},
        RouteCase{"TooManyDigits", Before::FirstLoaded, "POST", "/api/load/000000002", 400, 1, "number from 1"},
        RouteCase{"Empty", Before::FirstLoaded, "POST", "/api/load/", 400, 1, "number from 1"},
        RouteCase{"GetIsNoCommand", Before::FirstLoaded, "GET", "/api/next", 405, 1, "use POST"},
        RouteCase{"NoToken", Before::FirstLoaded, "ANON", "/api/previous", 401, 1, "token"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RundownApiTest, CommandsWaitWhileTheSettingsAreOpen) {
    serve();
    // The qualifier names the fake run that RemoteFixture provides.
    RemoteFixture::run.lock(RemoteLock::Settings);
    const HttpResult result = post("/api/next");
    EXPECT_EQ(result.status, 409);
    EXPECT_EQ(result.json().value("error").toString(), "settings dialog is open");
    // A PUT is refused as well, and the rundown keeps its three items.
    EXPECT_EQ(put(R"({"items": []})").status, 409);
    EXPECT_EQ(rundown.count(), 3);
}

struct PutCase {
    const char* name;
    const char* body;
    int status;
    int badIndex; // 0: none in the answer
};

class RundownPutTest : public RundownApiTest, public ::testing::WithParamInterface<PutCase> {};

// A refused PUT changes nothing, not even the items before the bad one.
TEST_P(RundownPutTest, RefusesMalformedRundownsWhole) {
    serve();
    const HttpResult result = put(GetParam().body);
    EXPECT_EQ(result.status, GetParam().status) << result.body.constData();
    EXPECT_EQ(result.json().value("index").toInt(), GetParam().badIndex);
    EXPECT_EQ(rundown.count(), 3) << "nothing changed";
}

// index counts from 1 and names the bad item. Rows that fault the body as a whole, such as
// NotJson, ItemsNotAList and CurrentOutOfRange, carry no index.
INSTANTIATE_TEST_SUITE_P(
    Table, RundownPutTest,
    ::testing::Values(PutCase{"NotJson", "{items", 400, 0}, PutCase{"ItemsNotAList", R"({"items": 3})", 400, 0},
                      PutCase{"SecondStageOutOfRange", R"({"items": [{"title": "a"}, {"stage": 9}]})", 400, 2},
                      PutCase{"ThirdMode", R"({"items": [{}, {}, {"mode": "sideways"}]})", 400, 3},
                      PutCase{"NegativeDuration", R"({"items": [{"duration": -1}]})", 400, 1},
                      PutCase{"CurrentOutOfRange", R"({"items": [{}], "current": 5})", 400, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RundownApiTest, PutReplacesTheRundownAndLoadsItsCurrentItem) {
    serve();
    // Without the token, a PUT is refused before its body is read.
    EXPECT_EQ(send("PUT", "/api/rundown", R"({"items": []})").status, 401);
    // "current" counts from 1, so 1 loads index 0. The engine takes mode "up" as CountUp and stage
    // 2 as its default stage.
    const HttpResult result = put(R"({"items": [{"title": "甲", "duration": 90, "mode": "up", "stage": 2},
                                                {"title": "乙"}], "current": 1})");
    ASSERT_EQ(result.status, 200) << result.body.constData();
    EXPECT_EQ(result.json().value("items").toArray().size(), 2);
    EXPECT_EQ(rundown.current(), 0);
    EXPECT_EQ(st().mode, TimerMode::CountUp) << "the engine took up the loaded item";
    EXPECT_EQ(view.defaultStage, 2);
    EXPECT_EQ(put(R"({"items": []})").status, 200);
    // An empty list is accepted, and the state then has no rundown object.
    EXPECT_FALSE(send("GET", "/api/state").json().contains("rundown")) << "no items: no rundown object";
}

TEST_F(RundownApiTest, PutWhileAnItemRunsMustKeepIt) {
    serve();
    clock.set(QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
    ASSERT_EQ(runner.load(1), LoadRefusal::None);
    start();
    // The second item (index 1) has run three seconds. A PUT that leaves it out is refused with
    // 409.
    runFor(3);
    const HttpResult dropped = put(R"({"items": [{"title": "开场"}, {"title": "新"}]})");
    EXPECT_EQ(dropped.status, 409);
    EXPECT_TRUE(dropped.json().value("error").toString().contains("item 2 is running")) << dropped.body.constData();
    EXPECT_EQ(rundown.count(), 3);

    // Kept without naming it: the same item found; named: it may be edited. The run goes on either way.
    EXPECT_EQ(put(R"({"items": [{"title": "新"}, {"title": "主讲", "duration": 10, "endAction": "start-next"}]})")
                  .status,
              200);
    // The kept item is found by its content and now sits at index 1.
    EXPECT_EQ(rundown.current(), 1);
    // Named as current, the running item may take a new title and duration.
    EXPECT_EQ(put(R"({"items": [{"title": "主讲（延长）", "duration": 20}], "current": 1})").status, 200);
    EXPECT_EQ(rundown.current(), 0);
    EXPECT_EQ(runState(), RunState::Running);
    ASSERT_TRUE(rundown.progress(0).started);
    // Its start time stays at 12:00 through both replacements.
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(*rundown.progress(0).started).time(), QTime(12, 0)) << "its start kept";
}

TEST_F(RundownApiTest, TheStateFollowsAWholeThreeItemRun) {
    serve();
    // index counts from 1, with 0 meaning none loaded. offset is in seconds, and projectedEnd is a
    // clock time on the fake day.
    struct Expect {
        int index;
        const char* title;
        const char* next;
        int offset;
        const char* projectedEnd;
    };
    const auto check = [this](const Expect& e, const char* when) {
        const QJsonObject r = rundownState();
        EXPECT_EQ(r.value("index").toInt(), e.index) << when;
        EXPECT_EQ(r.value("title").toString(), e.title) << when;
        EXPECT_EQ(r.value("next").toString(), e.next) << when;
        EXPECT_EQ(r.value("offset").toInt(), e.offset) << when;
        EXPECT_EQ(r.value("plannedEnd").toString(), isoAt("12:00:30")) << when;
        EXPECT_EQ(r.value("projectedEnd").toString(), isoAt(e.projectedEnd)) << when;
    };
    // Before anything is loaded, next names the first item and the projected end equals the
    // planned end.
    check({0, "", "开场", 0, "12:00:30"}, "before anything is loaded");
    ASSERT_EQ(post("/api/next").status, 200);
    // The first item was planned for 12:00, so a clock at 12:00:05 gives an offset of 5 and a
    // projected end of 12:00:35.
    clock.set(QDateTime(QDate(2024, 3, 1), QTime(12, 0, 5))); // five seconds late
    check({1, "开场", "主讲", 5, "12:00:35"}, "loaded, not started");
    start();
    runFor(4);
    check({1, "开场", "主讲", 5, "12:00:35"}, "the first item running");
    // After 12 seconds, the first item's 10 seconds have passed and its end action has started the
    // second one. The offset stays 5.
    runFor(8);
    check({2, "主讲", "问答", 5, "12:00:35"}, "the second started on its own");
    // The third item ends with no end action, so the run stops with index 3 and nothing next.
    runFor(20);
    check({3, "问答", "", 5, "12:00:35"}, "all ended");
    EXPECT_EQ(runState(), RunState::Stopped);
}

// A page showing the list fetches it again when the revision moves: with every edit of the items, pushed at once,
// and not with a load, which the index already tells.
TEST_F(RundownApiTest, TheRevisionMovesWithEachEditOfTheItemsAndIsPushed) {
    serve();
    // A missing revision reads as -1 and fails the check below.
    const auto revision = [this] { return rundownState().value("revision").toInteger(-1); };
    const qint64 first = revision();
    ASSERT_GE(first, 0);
    ASSERT_EQ(post("/api/load/2").status, 200);
    EXPECT_EQ(revision(), first) << "a load is no edit";

    // This WebSocket connects without a token under the default settings.
    WsClient client(QStringLiteral("ws://127.0.0.1:%1/ws").arg(server->httpPort()));
    ASSERT_TRUE(client.waitConnected());
    ASSERT_TRUE(client.waitMessages(1));
    RundownItem renamed = rundown.item(2);
    renamed.title = QStringLiteral("问答（延长）");
    ASSERT_TRUE(rundown.setItem(2, renamed)); // neither the loaded item nor the next one: only the revision tells
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return client.received.last().value("rundown").toObject().value("revision").toInteger() > first; }, 3000))
        << "pushed";
    const qint64 second = revision();
    EXPECT_GT(second, first);
    // A PUT moves the revision as well.
    ASSERT_EQ(put(R"({"items": [{"title": "甲"}]})").status, 200);
    EXPECT_GT(revision(), second);
}

TEST_F(RundownApiTest, OscDrivesTheRundownAndFeedsBackTheItem) {
    serveWithOsc();
    // With nothing loaded, next loads the first item, and the title and next feedback follow.
    lo_send(desk, "/horavox/next", "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return rundown.current() == 0; }, 3000));
    EXPECT_TRUE(feedbackBecomes("/horavox/title", "开场"));
    EXPECT_TRUE(feedbackBecomes("/horavox/next", "主讲"));
    // OSC load counts from 1, so 3 loads index 2, which has no next item.
    lo_send(desk, "/horavox/load", "i", 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rundown.current() == 2; }, 3000));
    EXPECT_TRUE(feedbackBecomes("/horavox/title", "问答"));
    EXPECT_TRUE(feedbackBecomes("/horavox/next", ""));
    lo_send(desk, "/horavox/load", "i", 0);  // no item 0
    lo_send(desk, "/horavox/load", "s", "2"); // not a number
    lo_send(desk, "/horavox/load", "");       // nothing
    lo_send(desk, "/horavox/previous", "");
    // After the three refused loads, previous still moves from index 2 to index 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rundown.current() == 1; }, 3000));
    // The second item, planned 12:00:10–12:00:20, started at 12:00:07: it ends three seconds ahead.
    clock.set(QDateTime(QDate(2024, 3, 1), QTime(12, 0, 7)));
    // The engine is started directly, and the offset feedback reads -3.
    engine.start();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return feedback.last().path == "/horavox/offset" && feedback.last().number == -3; }, 3000));
}

// The event begins afresh: the item running keeps its start, the others forget theirs.
TEST_F(RundownApiTest, ResetProgressKeepsOnlyTheRunningItemsStart) {
    serve();
    clock.set(QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
    ASSERT_EQ(runner.load(0), LoadRefusal::None);
    start();
    runFor(15); // the first item ends and starts the second
    ASSERT_EQ(rundown.current(), 1);
    // Without the token, the request is refused and the first item's progress stays recorded.
    EXPECT_EQ(send("POST", "/api/reset-progress").status, 401);
    EXPECT_TRUE(rundown.progress(0).ended);
    const HttpResult result = post("/api/reset-progress");
    EXPECT_EQ(result.status, 200) << result.body.constData();
    // The ended first item is back to an empty progress record, while the running second item
    // keeps its start.
    EXPECT_EQ(rundown.progress(0), ItemProgress{});
    EXPECT_TRUE(rundown.progress(1).started);
    // GET is not allowed on this route.
    EXPECT_EQ(send("GET", "/api/reset-progress").status, 405);
}

} // namespace
