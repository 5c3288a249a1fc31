// The WebSocket at /ws with real QWebSocket clients: the state at once and on
// every change, commands with and without the token, the client limit.
#include "remote_fixture.h"
#include "ws_client.h"

#include <QWebSocket>

namespace {
class WebSocketTest : public RemoteFixture {
protected:
    QString wsUrl(const QString& query = {}) const {
        return QStringLiteral("ws://127.0.0.1:%1/ws%2").arg(server->httpPort()).arg(query);
    }
};

TEST_F(WebSocketTest, SendsTheStateAtOnceAndOnEveryChange) {
    run.st.display = "00:05:00";
    startServer();
    WsClient client(wsUrl());
    ASSERT_TRUE(client.waitMessages(1));
    EXPECT_EQ(client.received[0].value("display").toString(), "00:05:00");
    EXPECT_EQ(client.received[0].value("state").toString(), "ready");

    run.show("00:04:59");
    ASSERT_TRUE(client.waitMessages(2));
    EXPECT_EQ(client.received[1].value("display").toString(), "00:04:59");

    // Two changes in one go arrive as one update; a signal without a change sends nothing.
    run.st.phase = "1";
    emit run.changed();
    run.show("00:04:58");
    ASSERT_TRUE(client.waitMessages(3));
    EXPECT_EQ(client.received[2].value("phase").toString(), "1");
    EXPECT_EQ(client.received[2].value("display").toString(), "00:04:58");
    emit run.changed();
    QTest::qWait(50);
    EXPECT_EQ(client.received.size(), 3);
}

TEST_F(WebSocketTest, CommandsNeedTheTokenInTheMessageOrTheAddress) {
    startServer();
    WsClient anonymous(wsUrl());
    ASSERT_TRUE(anonymous.waitMessages(1));
    QJsonObject answer = anonymous.command({{"cmd", "start"}});
    EXPECT_FALSE(answer.value("ok").toBool(true));
    EXPECT_EQ(answer.value("error").toString(), "wrong or missing token");
    answer = anonymous.command({{"cmd", "start"}, {"token", "wrong"}});
    EXPECT_FALSE(answer.value("ok").toBool(true));
    EXPECT_EQ(run.st.state, RemoteRunState::Ready);

    answer = anonymous.command({{"cmd", "start"}, {"token", kToken}, {"id", 7}});
    EXPECT_TRUE(answer.value("ok").toBool());
    EXPECT_EQ(answer.value("id").toInt(), 7);
    EXPECT_EQ(run.st.state, RemoteRunState::Running);
    EXPECT_TRUE(QTest::qWaitFor([&] { return anonymous.received.last().value("state") == "running"; }, 3000));

    WsClient trusted(wsUrl("?token=" + kToken));
    ASSERT_TRUE(trusted.waitMessages(1));
    EXPECT_TRUE(trusted.command({{"cmd", "adjust"}, {"seconds", 60}}).value("ok").toBool());
    EXPECT_TRUE(trusted.command({{"cmd", "message"}, {"text", "请加快"}}).value("ok").toBool());
    EXPECT_TRUE(trusted.command({{"cmd", "pause"}}).value("ok").toBool());
    answer = trusted.command({{"cmd", "pause"}});
    EXPECT_FALSE(answer.value("ok").toBool(true));
    EXPECT_EQ(answer.value("error").toString(), "pause is not allowed while the run is paused");
    EXPECT_EQ(run.calls, QStringList({"start", "adjust 60", "message 请加快", "pause"}));
}

TEST_F(WebSocketTest, MalformedMessagesGetAnErrorAndTheClientStays) {
    startServer();
    WsClient client(wsUrl("?token=" + kToken));
    ASSERT_TRUE(client.waitMessages(1));
    for (const char* text :
         {"", "not json", "[1,2]", R"({"cmd": 5})", R"({"cmd": "launch"})", R"({"cmd": "stage", "stage": 9})",
          R"({"cmd": "adjust", "seconds": "x"})", R"({"cmd": "message"})"}) {
        const qsizetype before = client.received.size();
        client.socket.sendTextMessage(QString::fromLatin1(text));
        ASSERT_TRUE(client.waitMessages(before + 1)) << text;
        EXPECT_FALSE(client.received.last().value("ok").toBool(true)) << text;
    }
    client.socket.sendBinaryMessage("\x01\x02");
    EXPECT_TRUE(client.waitMessages(10));
    EXPECT_TRUE(run.calls.isEmpty());
    EXPECT_EQ(client.socket.state(), QAbstractSocket::ConnectedState);
}

TEST_F(WebSocketTest, ViewerNeedsTokenGuardsTheUpgrade) {
    RemoteSettings s = settings();
    s.viewerNeedsToken = true;
    startServer(s);
    WsClient refused(wsUrl());
    EXPECT_TRUE(refused.waitClosed());
    EXPECT_TRUE(refused.received.isEmpty());

    WsClient admitted(wsUrl("?token=" + kToken));
    EXPECT_TRUE(admitted.waitMessages(1));
}

TEST_F(WebSocketTest, TheSixtyFifthClientGetsServiceUnavailable) {
    startServer();
    std::vector<std::unique_ptr<WsClient>> clients;
    for (int i = 0; i < 64; ++i)
        clients.push_back(std::make_unique<WsClient>(wsUrl()));
    for (auto& c : clients)
        ASSERT_TRUE(c->waitMessages(1));

    auto socket = rawConnection();
    socket->write("GET /ws HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                  "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    EXPECT_EQ(statusOf(readResponse(*socket)), 503);

    // One leaves: the next one gets in.
    clients.front()->socket.close();
    ASSERT_TRUE(clients.front()->waitClosed());
    WsClient late(wsUrl());
    EXPECT_TRUE(late.waitMessages(1));
}

TEST_F(WebSocketTest, AnUpgradeElsewhereIsNotFound) {
    startServer();
    auto socket = rawConnection();
    socket->write("GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                  "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    EXPECT_EQ(statusOf(readResponse(*socket)), 404);
}
} // namespace
