// The request head parser on its own: what it takes, what it refuses and
// that no input makes it read past what it was given.
#include "http_request.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {
using Status = HeadParse::Status;

// The head ends at the blank line, so headLength is the offset of the first body byte and the body
// is left unread. The query keeps its percent-encoding. The Authorization value, sent as "  Bearer
// t ", comes back without the surrounding spaces, and it is found by its lowercase name. An
// HTTP/1.1 request with no Connection header counts as keep-alive.
TEST(HttpRequestHead, ReadsTheRequestLineAndHeaders) {
    const QByteArray text = "POST /api/adjust?token=abc%20d HTTP/1.1\r\nHost: x\r\nContent-Length: 15\r\n"
                            "Authorization:  Bearer t \r\n\r\n{\"seconds\": 60}";
    const HeadParse p = parseRequestHead(text, {});
    ASSERT_EQ(p.status, Status::Complete);
    EXPECT_EQ(p.head.method, "POST");
    EXPECT_EQ(p.head.path, "/api/adjust");
    EXPECT_EQ(p.head.query, "token=abc%20d");
    EXPECT_EQ(p.head.contentLength, 15);
    EXPECT_EQ(p.head.header("authorization"), "Bearer t");
    // headLength covers the request line, the headers and the closing CRLF CRLF, which puts it
    // exactly at the "{" that starts the body.
    EXPECT_EQ(p.headLength, text.indexOf("{"));
    EXPECT_TRUE(p.head.keepAlive());
    EXPECT_FALSE(p.head.wantsWebSocket());
}

TEST(HttpRequestHead, KnowsKeepAliveAndUpgrades) {
    // Each case parses with default HttpLimits and looks only at the head, whatever the parse
    // status was.
    auto head = [](const QByteArray& text) { return parseRequestHead(text, {}).head; };
    // HTTP/1.0 closes unless it asks for keep-alive, and HTTP/1.1 stays open unless it asks to
    // close. The Connection and Upgrade tokens match without regard to case.
    EXPECT_FALSE(head("GET / HTTP/1.0\r\n\r\n").keepAlive());
    EXPECT_TRUE(head("GET / HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n").keepAlive());
    EXPECT_FALSE(head("GET / HTTP/1.1\r\nConnection: close\r\n\r\n").keepAlive());
    // Connection is read as a list, so "Upgrade" among other tokens is enough. The next line shows
    // that an Upgrade header alone, without Connection: Upgrade, is not a WebSocket request.
    EXPECT_TRUE(
        head("GET /ws HTTP/1.1\r\nConnection: keep-alive, Upgrade\r\nUpgrade: WebSocket\r\n\r\n").wantsWebSocket());
    EXPECT_FALSE(head("GET /ws HTTP/1.1\r\nUpgrade: websocket\r\n\r\n").wantsWebSocket());
}

// One row of the table holds the input bytes, the expected parse status and the expected
// errorStatus, which is 0 when there is no error.
struct HeadCase {
    const char* name;
    QByteArray text;
    Status status;
    int error;
};

// gtest uses this to name a failing row by its name instead of dumping its bytes.
void PrintTo(const HeadCase& c, std::ostream* os) {
    *os << c.name;
}

class HttpRequestHeadTable : public ::testing::TestWithParam<HeadCase> {};

TEST_P(HttpRequestHeadTable, Parses) {
    const HeadCase& c = GetParam();
    // The limits are kept small so that short inputs can reach each one: a head of 256 bytes, a
    // body of up to 100 bytes and at most four headers.
    HttpLimits limits;
    limits.maxHead = 256;
    limits.maxBody = 100;
    limits.maxHeaders = 4;
    const HeadParse p = parseRequestHead(c.text, limits);
    EXPECT_EQ(p.status, c.status);
    EXPECT_EQ(p.errorStatus, c.error);
}

// The NeedMore rows are prefixes of valid heads: input that stops before CRLF CRLF is not yet an
// error. "same length twice" passes because both values agree. The body limit is inclusive: 100
// passes and 101 gives 413. "too many headers" sends five headers against a limit of four. "head
// too long" never ends and runs past 256 bytes, so it is refused with 431 instead of waiting for
// more.
INSTANTIATE_TEST_SUITE_P(
    Heads, HttpRequestHeadTable,
    ::testing::Values(
        HeadCase{"empty", "", Status::NeedMore, 0}, HeadCase{"partial line", "GET /api/sta", Status::NeedMore, 0},
        HeadCase{"line end split", "GET / HTTP/1.1\r", Status::NeedMore, 0},
        HeadCase{"headers on their way", "GET / HTTP/1.1\r\nHost: x\r\n", Status::NeedMore, 0},
        HeadCase{"binary first line", QByteArray("\x16\x03\x01\x02\x00", 5), Status::Error, 400},
        HeadCase{"bare LF", "GET / HTTP/1.1\nHost: x\n\n", Status::Error, 400},
        HeadCase{"no version", "GET /\r\n\r\n", Status::Error, 400},
        HeadCase{"HTTP/2", "GET / HTTP/2\r\n\r\n", Status::Error, 505},
        HeadCase{"absolute target", "GET http://x/ HTTP/1.1\r\n\r\n", Status::Error, 400},
        HeadCase{"bad method", "G(T / HTTP/1.1\r\n\r\n", Status::Error, 400},
        HeadCase{"space in target", "GET /a b HTTP/1.1\r\n\r\n", Status::Error, 400},
        HeadCase{"header without colon", "GET / HTTP/1.1\r\nHost\r\n\r\n", Status::Error, 400},
        HeadCase{"space before colon", "GET / HTTP/1.1\r\nHost : x\r\n\r\n", Status::Error, 400},
        HeadCase{"control char in value", "GET / HTTP/1.1\r\nX: a\x01\r\n\r\n", Status::Error, 400},
        HeadCase{"length with sign", "POST / HTTP/1.1\r\nContent-Length: +5\r\n\r\n", Status::Error, 400},
        HeadCase{"length overflow", "POST / HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n", Status::Error,
                 400},
        HeadCase{"same length twice", "POST / HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 5\r\n\r\n",
                 Status::Complete, 0},
        HeadCase{"body at the limit", "POST / HTTP/1.1\r\nContent-Length: 100\r\n\r\n", Status::Complete, 0},
        HeadCase{"body over the limit", "POST / HTTP/1.1\r\nContent-Length: 101\r\n\r\n", Status::Error, 413},
        HeadCase{"chunked", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", Status::Error, 411},
        HeadCase{"too many headers", "GET / HTTP/1.1\r\nA: 1\r\nB: 2\r\nC: 3\r\nD: 4\r\nE: 5\r\n\r\n", Status::Error,
                 431},
        HeadCase{"head too long", "GET / HTTP/1.1\r\nX: " + QByteArray(300, 'x'), Status::Error, 431}));

// Whatever arrives, the parser ends with a verdict inside the bytes it was
// given: run under the sanitizers this also catches any read past the end.
TEST(HttpRequestHead, RandomInputNeverReadsPastTheEnd) {
    // With a fixed seed every run draws the same 3000 inputs, so a failure repeats.
    QRandomGenerator random(7);
    // The explicit size keeps the embedded zero byte and the byte after it in the alphabet.
    // Without it, the literal would stop at the zero.
    const QByteArray alphabet("GET POST/ HTTP/1.1\r\n:abc-Content-Length0123456789\x00\xff", 52);
    for (int i = 0; i < 3000; ++i) {
        QByteArray text(int(random.bounded(0, 400)), Qt::Uninitialized);
        for (char& c : text)
            c = alphabet[int(random.bounded(alphabet.size()))];
        // Half the inputs start with a valid request line, so the parser also gets past it into
        // the headers.
        if (i % 2 == 0)
            text.prepend("GET / HTTP/1.1\r\n");
        const QByteArray exact = text; // a copy of exactly that size
        // The view passes the size explicitly, so the parser has only that size to find the end
        // by.
        const HeadParse p = parseRequestHead(QByteArrayView(exact.constData(), exact.size()), {});
        // A complete head must end inside the input, and an error must carry a 4xx or 5xx code.
        // NeedMore is accepted as it is.
        if (p.status == Status::Complete) {
            EXPECT_LE(p.headLength, exact.size());
        }
        if (p.status == Status::Error) {
            EXPECT_TRUE(p.errorStatus >= 400 && p.errorStatus < 600);
        }
    }
}
} // namespace
