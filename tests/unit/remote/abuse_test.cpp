// What no browser sends: garbage, huge bodies, half-open and idle
// connections, too many of them, bad WebSocket frames. The server must
// answer or close, and go on answering others.
#include "remote_fixture.h"

#include <QRandomGenerator>
#include <QWebSocket>

namespace {
class AbuseTest : public RemoteFixture {
protected:
    void SetUp() override {
        limits.idleMs = 300; // short, so a test sees the idle close without waiting long
        limits.maxHttpConnections = 8;
    }
};

TEST_F(AbuseTest, RandomBytesAreAnsweredOrDropped) {
    startServer();
    QRandomGenerator random(42);
    for (int round = 0; round < 20; ++round) {
        auto socket = rawConnection();
        QByteArray junk(int(random.bounded(1, 4000)), Qt::Uninitialized);
        for (char& c : junk)
            c = char(random.bounded(256));
        socket->write(junk);
        const QByteArray answer = readUntilClosed(*socket);
        EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState) << "round " << round;
        if (!answer.isEmpty()) {
            EXPECT_TRUE(answer.startsWith("HTTP/1.1 4")) << answer.left(40).toStdString();
        }
    }
    EXPECT_TRUE(stillAnswers());
}

TEST_F(AbuseTest, MalformedHeadsGetTheirStatus) {
    startServer();
    const struct {
        QByteArray request;
        int status;
    } cases[] = {
        {"GET / HTTP/1.1\n\n", 400},
        {"GET\r\n\r\n", 400},
        {"GET / HTTP/2.0\r\n\r\n", 505},
        {"GET nopath HTTP/1.1\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nno colon\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\n folded: x\r\n\r\n", 400},
        {"POST /api/start HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
        {"POST /api/start HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", 400},
        {"POST /api/start HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 411},
        {"GET /web/../web.qrc HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 404},
        {"GET /web/%2e%2e%2fweb.qrc HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 404},
        {"GET / HTTP/1.1\r\nX: " + QByteArray(9000, 'x') + "\r\n\r\n", 431},
        {"GET / HTTP/1.1\r\n" + QByteArray("A: b\r\n").repeated(70) + "\r\n", 431},
    };
    for (const auto& c : cases) {
        auto socket = rawConnection();
        socket->write(c.request);
        EXPECT_EQ(statusOf(readResponse(*socket)), c.status) << c.request.left(60).toStdString();
    }
    EXPECT_TRUE(stillAnswers());
    EXPECT_TRUE(run.calls.isEmpty());
}

TEST_F(AbuseTest, AHugeBodyIsRefusedBeforeItIsSent) {
    run.st.state = RemoteRunState::Running;
    startServer();
    auto socket = rawConnection();
    socket->write("POST /api/message HTTP/1.1\r\nAuthorization: Bearer " + kToken.toLatin1() +
                  "\r\nContent-Length: 10485760\r\n\r\n");
    EXPECT_EQ(statusOf(readResponse(*socket)), 413);
    // What follows is not read into memory: the connection is closed.
    socket->write(QByteArray(1024 * 1024, 'x'));
    EXPECT_TRUE(QTest::qWaitFor([&] { return socket->state() == QAbstractSocket::UnconnectedState; }, 3000));
    EXPECT_TRUE(run.calls.isEmpty());
    EXPECT_TRUE(stillAnswers());
}

TEST_F(AbuseTest, HalfOpenAndIdleConnectionsAreClosed) {
    startServer();
    auto silent = rawConnection();
    auto partial = rawConnection();
    partial->write("POST /api/start HTTP/1.1\r\nContent-Length: 10\r\n\r\n12345"); // the rest never comes
    auto trickle = rawConnection();
    trickle->write("GET /api/state HTTP/1.1\r\n");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            trickle->write("X: y\r\n"); // a header now and then does not keep it open
            QTest::qWait(20);
            return silent->state() == QAbstractSocket::UnconnectedState &&
                   partial->state() == QAbstractSocket::UnconnectedState &&
                   trickle->state() == QAbstractSocket::UnconnectedState;
        },
        3000));
    EXPECT_TRUE(run.calls.isEmpty());
    EXPECT_TRUE(stillAnswers());
}

TEST_F(AbuseTest, KeepAliveRequestsFollowEachOther) {
    run.st.state = RemoteRunState::Ready;
    startServer();
    auto socket = rawConnection();
    const QByteArray auth = "Host: 127.0.0.1\r\nAuthorization: Bearer " + kToken.toLatin1() + "\r\n";
    socket->write("POST /api/start HTTP/1.1\r\n" + auth + "\r\nPOST /api/pause HTTP/1.1\r\n" + auth +
                  "Content-Length: 2\r\n\r\n{}GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    const QByteArray all = readUntilClosed(*socket);
    EXPECT_EQ(all.count("HTTP/1.1 200 OK"), 3) << all.toStdString();
    EXPECT_EQ(run.calls, QStringList({"start", "pause"}));
}

TEST_F(AbuseTest, ConnectionsBeyondTheLimitGetServiceUnavailable) {
    startServer();
    std::vector<std::unique_ptr<QTcpSocket>> held;
    for (int i = 0; i < limits.maxHttpConnections; ++i)
        held.push_back(rawConnection());
    QTest::qWait(20); // let the server take them in
    auto extra = rawConnection();
    EXPECT_EQ(statusOf(readResponse(*extra)), 503);
    held.clear(); // or they time out
    EXPECT_TRUE(QTest::qWaitFor([&] { return stillAnswers(); }, 3000));
}

TEST_F(AbuseTest, BadWebSocketFramesCloseOnlyThatClient) {
    startServer();
    QWebSocket watcher;
    watcher.setProxy(QNetworkProxy::NoProxy);
    int watcherMessages = 0;
    QObject::connect(&watcher, &QWebSocket::textMessageReceived, [&] { ++watcherMessages; });
    watcher.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(server->httpPort())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcherMessages == 1; }, 3000));

    // Upgrade by hand, then send frames no client should: unmasked, reserved bits, a huge length.
    auto socket = rawConnection();
    socket->write("GET /ws HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                  "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    EXPECT_EQ(statusOf(readResponse(*socket)), 101);
    socket->write(QByteArray::fromHex("817f7fffffffffffffff") + QByteArray(1000, 'x'));
    EXPECT_TRUE(QTest::qWaitFor([&] { return socket->state() == QAbstractSocket::UnconnectedState; }, 3000));

    // A message over the limit closes that client too.
    QWebSocket big;
    big.setProxy(QNetworkProxy::NoProxy);
    big.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(server->httpPort())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return big.state() == QAbstractSocket::ConnectedState; }, 3000));
    big.sendTextMessage(QString(20000, QLatin1Char('a')));
    EXPECT_TRUE(QTest::qWaitFor([&] { return big.state() == QAbstractSocket::UnconnectedState; }, 3000));

    run.show("00:00:01");
    EXPECT_TRUE(QTest::qWaitFor([&] { return watcherMessages == 2; }, 3000));
    EXPECT_TRUE(stillAnswers());
}
} // namespace
