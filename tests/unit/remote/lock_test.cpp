// While the settings dialog is open every command is refused with that
// reason, over HTTP, the WebSocket and OSC alike; the state says so and is
// pushed at once when the dialog opens and closes.
#include "osc_fixture.h"
#include "ws_client.h"

#include <string>

namespace {
using S = RemoteRunState;

// This exact error text comes with every refused command, whichever protocol sent it.
const QString kReason = QStringLiteral("settings dialog is open");

// Each row gives a command, a run state in which it is accepted, the HTTP route and JSON body that
// send it, and the entry FakeRunControl records when it runs.
struct LockedCommand {
    const char* name;
    S before; // a state in which the command would be taken
    const char* path;
    const char* body;
    const char* call; // what reaches the run once the dialog is closed
};

void PrintTo(const LockedCommand& c, std::ostream* os) {
    *os << c.name;
}

class LockedCommandTest : public RemoteFixture, public ::testing::WithParamInterface<LockedCommand> {};

TEST_P(LockedCommandTest, IsRefusedWithTheReasonAndTakenOnceTheDialogCloses) {
    const LockedCommand& c = GetParam();
    // The run is first put in a state that accepts the command, so the later 200 shows that the
    // lock was the only reason for the 409.
    run.st.state = c.before;
    startServer();
    run.lock(RemoteLock::Settings);
    const HttpResult refused = post(c.path, c.body);
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.json().value("error").toString(), kReason);
    // A refused command must reach nothing: no call is recorded and the state is unchanged.
    EXPECT_TRUE(run.calls.isEmpty()) << run.calls.join(", ").toStdString();
    EXPECT_EQ(run.st.state, c.before);

    run.lock(RemoteLock::None);
    const HttpResult taken = post(c.path, c.body);
    EXPECT_EQ(taken.status, 200) << taken.body.toStdString();
    // With toBool(true), a reply that lacks "locked" fails this check instead of passing it.
    EXPECT_FALSE(taken.json().value("locked").toBool(true));
    // Exactly one call is expected, which shows the refused attempt was not queued and replayed on
    // unlock.
    EXPECT_EQ(run.calls, QStringList{QString::fromUtf8(c.call)});
}

// "ClearMessage" sends an empty text and is recorded as "message " with a trailing space.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, LockedCommandTest,
    ::testing::Values(LockedCommand{"Start", S::Ready, "/api/start", "", "start"},
                      LockedCommand{"Stop", S::Running, "/api/stop", "", "stop"},
                      LockedCommand{"Pause", S::Running, "/api/pause", "", "pause"},
                      LockedCommand{"Continue", S::Paused, "/api/continue", "", "continue"},
                      LockedCommand{"Reset", S::Stopped, "/api/reset", "", "reset"},
                      LockedCommand{"Stage", S::Ready, "/api/stage/3", "", "stage 3"},
                      LockedCommand{"Adjust", S::Running, "/api/adjust", R"({"seconds": 60})", "adjust 60"},
                      LockedCommand{"Message", S::Running, "/api/message", R"({"text": "请加快"})", "message 请加快"},
                      LockedCommand{"ClearMessage", S::Ready, "/api/message", R"({"text": ""})", "message "}),
    [](const auto& info) { return std::string(info.param.name); });

class LockStateTest : public OscFixture {
protected:
    // The WebSocket URL carries the token in the query.
    QString wsUrl() const {
        return QStringLiteral("ws://127.0.0.1:%1/ws?token=%2").arg(server->httpPort()).arg(kToken);
    }
};

TEST_F(LockStateTest, TheStateTellsTheLockAndEveryProtocolHearsItAtOnce) {
    startOsc();
    // Before any lock, HTTP reports locked false with an empty reason, and the first OSC feedback
    // says the same.
    const QJsonObject open = send("GET", "/api/state").json();
    EXPECT_EQ(open.value("locked"), QJsonValue(false));
    EXPECT_EQ(open.value("lockReason"), QJsonValue(QString()));
    EXPECT_TRUE(feedbackBecomes("/horavox/locked", 0)) << "the first feedback tells the desk it may command";
    WsClient client(wsUrl());
    // The first message is the state sent on connect. Locking must then bring a second message
    // even though nothing else changed.
    ASSERT_TRUE(client.waitMessages(1));

    // Nothing else changes: the dialog opening alone is pushed.
    run.lock(RemoteLock::Settings);
    ASSERT_TRUE(client.waitMessages(2));
    EXPECT_EQ(client.received[1].value("locked"), QJsonValue(true));
    // The pushed state gives the short reason "settings", while refusals carry the longer kReason
    // text.
    EXPECT_EQ(client.received[1].value("lockReason"), QJsonValue("settings"));
    EXPECT_TRUE(feedbackBecomes("/horavox/locked", 1));
    const QJsonObject state = send("GET", "/api/state").json();
    EXPECT_EQ(state.value("locked"), QJsonValue(true));
    EXPECT_EQ(state.value("lockReason"), QJsonValue("settings"));

    const QJsonObject answer = client.command({{"cmd", "start"}});
    EXPECT_FALSE(answer.value("ok").toBool(true));
    EXPECT_EQ(answer.value("error").toString(), kReason);
    // These OSC commands get no reply. They are checked only by the empty call list after the
    // unlock.
    lo_send(desk, "/horavox/start", "");
    lo_send(desk, "/horavox/message", "s", "请加快");
    // Loopback delivers a datagram at once: by the end of an HTTP round trip the server has read both.
    EXPECT_EQ(post("/api/stop").status, 409);

    run.lock(RemoteLock::None);
    // The test waits on the last message, because the unlock may bring more than one push.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.received.last().value("locked") == QJsonValue(false); }, 3000));
    EXPECT_EQ(client.received.last().value("lockReason"), QJsonValue(QString()));
    EXPECT_TRUE(feedbackBecomes("/horavox/locked", 0));
    EXPECT_TRUE(run.calls.isEmpty()) << "nothing sent while locked ran: " << run.calls.join(", ").toStdString();

    // Once unlocked, WebSocket and OSC commands run again in the order they were sent.
    EXPECT_TRUE(client.command({{"cmd", "start"}}).value("ok").toBool());
    lo_send(desk, "/horavox/pause", "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.st.state == S::Paused; }, 3000));
    EXPECT_EQ(run.calls, QStringList({"start", "pause"}));
}
} // namespace
