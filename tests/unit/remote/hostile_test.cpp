// The server as a hostile network sees it: floods, foreign pages and host
// names, guessing, crowding out the operator, pipelining, protocol breaches.
#include "remote_fixture.h"
#include "ws_client.h"
#include "ws_frames.h"

#include <QFile>
#include <QHostInfo>
#include <QWebSocket>

#include <vector>

namespace {
qint64 residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

class HostileTest : public RemoteFixture {
protected:
    // A raw WebSocket past its handshake.
    std::unique_ptr<QTcpSocket> rawWebSocket(const QByteArray& extra = {}) {
        auto socket = rawConnection();
        socket->write(upgradeRequest("/ws", extra));
        const QByteArray answer = readResponse(*socket);
        EXPECT_EQ(statusOf(answer), 101) << answer.toStdString();
        return socket;
    }
    QString wsUrl(const QString& query = {}) const {
        return QStringLiteral("ws://127.0.0.1:%1/ws%2").arg(server->httpPort()).arg(query);
    }
    HttpResult raw(const QByteArray& request) {
        auto socket = rawConnection();
        socket->write(request);
        const QByteArray answer = readResponse(*socket);
        return {statusOf(answer), answer};
    }
};

TEST_F(HostileTest, APingFloodFromAClientThatDoesNotReadIsCutOffWithBoundedMemory) {
    limits.maxWebSocketPending = 64 * 1024;
    startServer();
    auto socket = rawWebSocket();
    socket->setReadBufferSize(4096); // Qt must not read the pongs for us either
    const QByteArray ping = clientFrame(0x9, QByteArray(125, 'p'));
    QByteArray burst;
    for (int i = 0; i < 500; ++i)
        burst += ping;
    const qint64 before = residentKb();
    qint64 sent = 0;
    qint64 peak = before;
    // Bounded: 256 MB or 20 s, whichever comes first; the client's own buffer stays small.
    (void)QTest::qWaitFor(
        [&] {
            while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 256 * 1024 &&
                   sent < 256LL * 1024 * 1024) {
                socket->write(burst);
                sent += burst.size();
            }
            peak = qMax(peak, residentKb());
            return socket->state() == QAbstractSocket::UnconnectedState || sent >= 256LL * 1024 * 1024;
        },
        20000);
    EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState) << "sent " << sent << " bytes of pings";
    EXPECT_LT(peak - before, 48 * 1024) << "kB grown while " << sent << " bytes of pings went unanswered";
    EXPECT_TRUE(stillAnswers());
}

TEST_F(HostileTest, AnUnmaskedFrameClosesWithProtocolError) {
    startServer();
    auto socket = rawWebSocket();
    readResponse(*socket, 200); // the state the server sends first
    socket->readAll();
    socket->write(clientFrame(0x1, R"({"cmd":"start"})", false));
    const QByteArray rest = readUntilClosed(*socket);
    const qsizetype close = rest.indexOf('\x88'); // a close frame, its code first
    ASSERT_GE(close, 0) << rest.toHex().toStdString();
    EXPECT_EQ(rest.mid(close + 2, 2), QByteArray("\x03\xea", 2)) << "1002: " << rest.toHex().toStdString();
    EXPECT_TRUE(run.calls.isEmpty());
}

TEST_F(HostileTest, OnlyTheProgramsOwnPagesMayCommandOrOpenAWebSocket) {
    run.st.state = RemoteRunState::Ready;
    startServer();
    const QByteArray hostAndPort = "127.0.0.1:" + QByteArray::number(server->httpPort());
    const QByteArray own = "http://" + hostAndPort;
    const QByteArray auth = "Bearer " + kToken.toLatin1();
    for (const QByteArray& origin :
         {QByteArray("http://evil.example"), QByteArray("null"), QByteArray("http://127.0.0.1:1"),
          QByteArray("https://127.0.0.1:") + QByteArray::number(server->httpPort())}) {
        EXPECT_EQ(send("POST", "/api/start", {}, {{"Authorization", auth}, {"Origin", origin}}).status, 403)
            << origin.data();
        EXPECT_EQ(raw(upgradeRequest("/ws", "Origin: " + origin + "\r\n", hostAndPort)).status, 403) << origin.data();
    }
    EXPECT_TRUE(run.calls.isEmpty());
    EXPECT_EQ(raw(upgradeRequest("/ws", "Origin: " + own + "\r\n", hostAndPort)).status, 101);
    EXPECT_EQ(send("POST", "/api/start", {}, {{"Authorization", auth}, {"Origin", own}}).status, 200);
    EXPECT_EQ(send("GET", "/api/state", {}, {{"Origin", "http://evil.example"}}).status, 200)
        << "reading is left to the browser's own rules";
}

struct HostCase {
    const char* name;
    QByteArray hostLines;
    int status;
};

void PrintTo(const HostCase& c, std::ostream* os) {
    *os << c.name;
}

class HostHeaderTest : public HostileTest, public ::testing::WithParamInterface<HostCase> {};

TEST_P(HostHeaderTest, OnlyNamesOfThisProgramAreServed) {
    const HostCase& c = GetParam();
    startServer();
    for (const QByteArray& path : {QByteArray("/api/state"), QByteArray("/control")}) {
        const HttpResult result = raw("GET " + path + " HTTP/1.1\r\n" + c.hostLines + "Connection: close\r\n\r\n");
        EXPECT_EQ(result.status, c.status) << path.data();
    }
    auto socket = rawConnection();
    socket->write("GET /ws HTTP/1.1\r\n" + c.hostLines +
                  "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                  "Sec-WebSocket-Version: 13\r\n\r\n");
    EXPECT_EQ(statusOf(readResponse(*socket)), c.status == 200 ? 101 : c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, HostHeaderTest,
    ::testing::Values(
        HostCase{"address", "Host: 127.0.0.1:4040\r\n", 200}, HostCase{"IPv6 address", "Host: [::1]:4040\r\n", 200},
        HostCase{"LAN address", "Host: 192.168.1.20\r\n", 200}, HostCase{"localhost", "Host: LOCALHOST:4040\r\n", 200},
        HostCase{"this computer", "Host: " + QHostInfo::localHostName().toLatin1() + "\r\n", 200},
        HostCase{"foreign name", "Host: evil.example\r\n", 421},
        HostCase{"rebinding name with port", "Host: a.evil.example:4040\r\n", 421}, HostCase{"missing", "", 400},
        HostCase{"repeated", "Host: 127.0.0.1\r\nHost: 127.0.0.1\r\n", 400},
        HostCase{"bad port", "Host: 127.0.0.1:x\r\n", 400}, HostCase{"user info", "Host: a@127.0.0.1\r\n", 400}));

// The back-off's figures are made small here; its arithmetic on a fake
// clock is tested on its own.
TEST_F(HostileTest, WrongTokensAreSlowedButNotTheRightOneNorOtherAddresses) {
    limits.backoff.freeFailures = 2;
    limits.backoff.firstDelayMs = 300;
    limits.backoff.maxDelayMs = 300;
    run.st.state = RemoteRunState::Ready;
    startServer();
    const QByteArray wrong = "POST /api/start HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer wrong\r\n\r\n";
    EXPECT_EQ(raw(wrong).status, 401);
    EXPECT_EQ(raw(wrong).status, 401);

    auto slowed = rawConnection();
    QElapsedTimer clock;
    clock.start();
    slowed->write(wrong);
    // While that guess waits, the right token and another address go straight through.
    EXPECT_EQ(post("/api/start").status, 200);
    QTcpSocket other;
    other.setProxy(QNetworkProxy::NoProxy);
    ASSERT_TRUE(other.bind(QHostAddress(QStringLiteral("127.0.0.2"))));
    other.connectToHost(QHostAddress::LocalHost, server->httpPort());
    ASSERT_TRUE(other.waitForConnected(3000));
    other.write(wrong);
    EXPECT_EQ(statusOf(readResponse(other)), 401);
    EXPECT_LT(clock.elapsed(), 250);

    const QByteArray answer = readResponse(*slowed);
    EXPECT_GE(clock.elapsed(), 290);
    EXPECT_EQ(statusOf(answer), 429);
    EXPECT_TRUE(answer.contains("Retry-After: 1\r\n")) << answer.toStdString();

    // Over the WebSocket too, one guess at a time.
    WsClient ws(wsUrl());
    ASSERT_TRUE(ws.waitMessages(1));
    clock.restart();
    ws.socket.sendTextMessage(R"({"cmd":"stop","token":"wrong"})");
    ASSERT_TRUE(ws.waitMessages(2));
    EXPECT_GE(clock.elapsed(), 290);
    EXPECT_EQ(run.calls, QStringList({"start"}));
}

TEST_F(HostileTest, AWeakTokenKeepsEverythingClosedAndSaysWhy) {
    server = std::make_unique<RemoteServer>(run, limits);
    RemoteSettings s = settings();
    s.oscPort = 0;
    for (const char* token : {"4821", "abcdefabcdefabc", "aaaaaaaaaaaaaaaaaaaa", "12345678901234567"}) {
        s.token = QString::fromLatin1(token);
        const QStringList problems = server->start(s);
        ASSERT_EQ(problems.size(), 1) << token;
        EXPECT_TRUE(problems[0].contains(QStringLiteral("令牌"))) << problems[0].toStdString();
        EXPECT_FALSE(server->isListening()) << token;
    }
    s.token = kToken;
    EXPECT_TRUE(server->start(s).isEmpty());
    EXPECT_TRUE(server->isListening());
}

TEST_F(HostileTest, ATokenHolderGetsInWhileSixtyFourAnonymousClientsIdle) {
    startServer();
    std::vector<std::unique_ptr<WsClient>> idle;
    for (int i = 0; i < 64; ++i)
        idle.push_back(std::make_unique<WsClient>(wsUrl()));
    for (auto& c : idle)
        ASSERT_TRUE(c->waitMessages(1));
    QTest::qWait(20); // they have all been quiet for a while
    for (int round = 0; round < 15; ++round) {
        WsClient operatorClient(wsUrl("?token=" + kToken));
        ASSERT_TRUE(operatorClient.waitMessages(1)) << "round " << round;
        operatorClient.socket.close();
        ASSERT_TRUE(operatorClient.waitClosed());
        // An anonymous newcomer fills the place again; another one is refused.
        WsClient* refill = idle.emplace_back(std::make_unique<WsClient>(wsUrl())).get();
        ASSERT_TRUE(refill->waitMessages(1));
    }
    EXPECT_EQ(raw(upgradeRequest()).status, 503);
}

TEST_F(HostileTest, SlowClientsCannotKeepTheOperatorOut) {
    limits.maxHttpConnections = 8;
    limits.staleMs = 100;
    startServer();
    std::vector<std::unique_ptr<QTcpSocket>> slow;
    for (int i = 0; i < 8; ++i) {
        slow.push_back(rawConnection());
        slow.back()->write("GET /api/state HTTP/1.1\r\n"); // and the rest, one byte now and then
    }
    QTest::qWait(150);
    for (auto& s : slow)
        s->write("X");
    EXPECT_EQ(send("GET", "/api/state").status, 200);
}

TEST_F(HostileTest, ARequestBegunMustBeFinishedSoon) {
    limits.idleMs = 5000;
    limits.headMs = 200;
    startServer();
    auto silent = rawConnection();
    auto trickle = rawConnection();
    trickle->write("GET /api/state HTTP/1.1\r\n");
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            trickle->write("X"); // a byte now and then does not keep it open
            QTest::qWait(20);
            return trickle->state() == QAbstractSocket::UnconnectedState;
        },
        2000));
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(silent->state(), QAbstractSocket::ConnectedState) << "a connection that has sent nothing waits longer";
}

TEST_F(HostileTest, AThousandPipelinedRequestsAreAllAnswered) {
    startServer();
    auto socket = rawConnection();
    const QByteArray one = "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    socket->write(one.repeated(999) + "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    const QByteArray all = readUntilClosed(*socket, 15000);
    EXPECT_EQ(all.count("HTTP/1.1 200 OK"), 1000);
}

TEST_F(HostileTest, PagesCannotBeFramed) {
    startServer();
    for (const char* path : {"/", "/control"}) {
        QNetworkRequest request(QUrl(base() + QString::fromLatin1(path)));
        std::unique_ptr<QNetworkReply> reply(nam.get(request));
        ASSERT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 5000));
        EXPECT_EQ(reply->rawHeader("X-Frame-Options"), "DENY") << path;
        const QByteArray policy = reply->rawHeader("Content-Security-Policy");
        EXPECT_TRUE(policy.contains("frame-ancestors 'none'")) << policy.data();
        EXPECT_TRUE(policy.contains("default-src 'self'")) << policy.data();
    }
}

} // namespace
