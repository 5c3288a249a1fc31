// The command table's argument rules, the token check and the feedback address.
#include "osc_endpoint.h"
#include "remote_command.h"
#include "remote_token.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {
// Each row gives a command name, its JSON argument object, whether it should parse, and the number
// the parsed Command should carry.
struct ArgCase {
    const char* command;
    const char* json;
    bool valid;
    int number;
};

void PrintTo(const ArgCase& c, std::ostream* os) {
    *os << c.command << " " << c.json;
}

class CommandArguments : public ::testing::TestWithParam<ArgCase> {};

TEST_P(CommandArguments, AreCheckedTheSameForEveryProtocol) {
    const ArgCase& c = GetParam();
    const CommandSpec* entry = findCommand(QString::fromLatin1(c.command));
    ASSERT_NE(entry, nullptr);
    // commandFromJson returns a variant, and holding a Command is what counts as acceptance.
    const auto parsed = commandFromJson(*entry, QJsonDocument::fromJson(c.json).object());
    ASSERT_EQ(std::holds_alternative<Command>(parsed), c.valid);
    if (c.valid) {
        EXPECT_EQ(std::get<Command>(parsed).number, c.number);
    }
}

// stage accepts whole numbers from 1 to 8, not 8.5 or "2". adjust accepts -60 up to 359999 and
// refuses 360000, null or a missing field. message accepts an empty text but not null, and its
// number stays 0.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandArguments,
    ::testing::Values(ArgCase{"start", "{}", true, 0}, ArgCase{"stage", R"({"stage": 1})", true, 1},
                      ArgCase{"stage", R"({"stage": 8})", true, 8}, ArgCase{"stage", R"({"stage": 0})", false, 0},
                      ArgCase{"stage", R"({"stage": 8.5})", false, 0}, ArgCase{"stage", R"({"stage": "2"})", false, 0},
                      ArgCase{"adjust", R"({"seconds": -60})", true, -60},
                      ArgCase{"adjust", R"({"seconds": 359999})", true, 359999},
                      ArgCase{"adjust", R"({"seconds": 360000})", false, 0},
                      ArgCase{"adjust", R"({"seconds": null})", false, 0}, ArgCase{"adjust", R"({})", false, 0},
                      ArgCase{"message", R"({"text": ""})", true, 0},
                      ArgCase{"message", R"({"text": null})", false, 0}));

// Lookup is exact: case, surrounding spaces and an empty name all miss.
TEST(CommandTable, NamesAreExact) {
    EXPECT_NE(findCommand(u"continue"), nullptr);
    EXPECT_EQ(findCommand(u"Start"), nullptr);
    EXPECT_EQ(findCommand(u"start "), nullptr);
    EXPECT_EQ(findCommand(u""), nullptr);
}

// The whole token must match, case included. An empty expected token matches nothing, not even an
// empty one.
TEST(RemoteToken, MatchesOnlyTheWholeToken) {
    const QString token = "0123456789abcdef0123456789abcdef";
    EXPECT_TRUE(tokenMatches(token, token));
    EXPECT_FALSE(tokenMatches(token, token.left(31)));
    EXPECT_FALSE(tokenMatches(token, token + "0"));
    EXPECT_FALSE(tokenMatches(token, token.toUpper()));
    EXPECT_FALSE(tokenMatches(token, u""));
    EXPECT_FALSE(tokenMatches("", u""));
}

// The scheme word is read without regard to case, and spaces around it are ignored. The header
// wins over the query, and the query value is percent-decoded. A scheme other than Bearer, or
// Bearer with no value, gives an empty token.
TEST(RemoteToken, ComesFromTheBearerHeaderOrTheQuery) {
    EXPECT_EQ(tokenFromRequest("Bearer abc", ""), "abc");
    EXPECT_EQ(tokenFromRequest("  BEARER   abc  ", ""), "abc");
    EXPECT_EQ(tokenFromRequest("", "a=1&token=x%2By"), "x+y");
    EXPECT_EQ(tokenFromRequest("Bearer abc", "token=def"), "abc");
    EXPECT_EQ(tokenFromRequest("Basic abc", ""), "");
    EXPECT_EQ(tokenFromRequest("Bearer", ""), "");
}

// The host must be an IP literal or localhost, with IPv6 in brackets and the port between 1 and
// 65535. Surrounding spaces are trimmed. A name such as desk.local is refused.
TEST(OscFeedbackAddress, TakesAddressesNotNames) {
    QHostAddress address;
    quint16 port = 0;
    EXPECT_TRUE(parseOscFeedback("127.0.0.1:9000", &address, &port));
    EXPECT_EQ(address, QHostAddress::LocalHost);
    EXPECT_EQ(port, 9000);
    EXPECT_TRUE(parseOscFeedback(" localhost:53001 ", &address, &port));
    EXPECT_EQ(address, QHostAddress::LocalHost);
    EXPECT_TRUE(parseOscFeedback("[::1]:9000", &address, &port));
    EXPECT_EQ(address, QHostAddress::LocalHostIPv6);
    for (const char* bad :
         {"", "127.0.0.1", "127.0.0.1:", "127.0.0.1:0", "127.0.0.1:70000", "desk.local:9000", ":9000"})
        EXPECT_FALSE(parseOscFeedback(QString::fromLatin1(bad), &address, &port)) << bad;
}
} // namespace
