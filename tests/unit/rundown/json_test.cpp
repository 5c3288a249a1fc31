/*
 * Tests turning rundown JSON into a RundownDocument and back. Well-formed input is checked for
 * defaults, for every field and for a round trip. A parameterised table of malformed documents
 * checks that parsing stops with an error naming the first bad item, or -1 for the document as a
 * whole, and returns no items. The limits on item count and text length are tested on both sides
 * of the boundary.
 */
#include "rundown_fixture.h"
#include "rundown_json.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

RundownDocument parsed(const char* json) {
    const RundownParseResult result = parseRundownJson(QByteArray(json));
    // The streamed message is only evaluated when the expectation fails, which is exactly when
    // error holds a value to dereference.
    EXPECT_FALSE(result.error) << result.error->message().toStdString();
    return result.document;
}

TEST(RundownJson, AbsentFieldsTakeTheirDefaults) {
    // An empty object is a default item, and a null start counts as no start.
    const RundownDocument document = parsed(R"({"items": [{}, {"title": "开场", "start": null}]})");
    ASSERT_EQ(document.items.size(), 2u);
    EXPECT_EQ(document.items[0], RundownItem{});
    EXPECT_EQ(document.items[1].title, QString::fromUtf8("开场"));
    EXPECT_EQ(document.current, -1);
    // A top-level object with no items key parses as an empty rundown with no current item.
    EXPECT_TRUE(parsed("{}").items.empty());
}

TEST(RundownJson, EveryFieldRead) {
    const RundownDocument document = parsed(R"({"items": [{"title": "主题演讲 🎤", "speaker": "王老师",
        "start": "23:45", "duration": 5400, "mode": "to-end", "stage": 8, "note": "第一行\n第二行",
        "endAction": "start-next", "colour": "ignored"}], "current": 1})");
    ASSERT_EQ(document.items.size(), 1u);
    const RundownItem& item = document.items[0];
    EXPECT_EQ(item.title, QString::fromUtf8("主题演讲 🎤"));
    EXPECT_EQ(item.speaker, QString::fromUtf8("王老师"));
    EXPECT_EQ(item.plannedStart, QTime(23, 45));
    EXPECT_EQ(item.durationSeconds, 5400);
    EXPECT_EQ(item.mode, ItemCountMode::ToEnd);
    EXPECT_EQ(item.stage, 8);
    EXPECT_EQ(item.note, QString::fromUtf8("第一行\n第二行"));
    EXPECT_EQ(item.endAction, EndAction::StartNext);
    // The file counts current from one and the document from zero, so 1 becomes 0.
    EXPECT_EQ(document.current, 0);
}

TEST(RundownJson, WrittenAsRead) {
    RundownItem item = plannedItem("09:05", 25, ItemCountMode::Clock);
    // Quotes, a backslash and an emoji test the JSON escaping on the way out and back in.
    item.title = QString::fromUtf8("\"引号\" 与 \\ 与 😀");
    item.endAction = EndAction::LoadNext;
    item.stage = 3;
    const std::vector<RundownItem> items{item, RundownItem{}};
    const QJsonObject json = rundownToJson(items, 1);
    // current 1 is written as 2, the one-based form that EveryFieldRead reads back.
    EXPECT_EQ(json.value("current").toInt(), 2);
    const QJsonObject first = json.value("items").toArray().at(0).toObject();
    EXPECT_EQ(first.value("start").toString(), "09:05");
    EXPECT_EQ(first.value("mode").toString(), "clock");
    EXPECT_EQ(first.value("endAction").toString(), "load-next");
    // An item with no start is written with an empty start text; the key is not left out.
    EXPECT_EQ(json.value("items").toArray().at(1).toObject().value("start").toString(), "");
    const RundownParseResult back = parseRundownJson(rundownJsonBytes(items, 1));
    ASSERT_FALSE(back.error);
    EXPECT_EQ(back.document.items, items);
    EXPECT_EQ(back.document.current, 1);
}

// --- malformed documents: the first bad item and why

struct BadCase {
    const char* name;
    QByteArray json;
    int index; // -1: the document as a whole
    // The reason only has to contain this fragment, not equal it.
    const char* reasonPart;
};

class BadJson : public testing::TestWithParam<BadCase> {};

TEST_P(BadJson, NamesTheFirstBadItem) {
    const RundownParseResult result = parseRundownJson(GetParam().json);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->index, GetParam().index);
    EXPECT_TRUE(result.error->reason.contains(QString::fromUtf8(GetParam().reasonPart)))
        << result.error->reason.toStdString();
    // A failed parse yields no items at all, not even those before the bad one.
    EXPECT_TRUE(result.document.items.empty());
}

// Builds a compact document of count items, each titled with its index, for testing the item-count
// limit.
QByteArray manyItems(int count) {
    QJsonArray items;
    for (int i = 0; i < count; ++i)
        items.append(QJsonObject{{"title", QString::number(i)}});
    return QJsonDocument(QJsonObject{{"items", items}}).toJson(QJsonDocument::Compact);
}

// The title goes on the second item, so an error must report index 1.
QByteArray withTitle(const QString& title) {
    return QJsonDocument(QJsonObject{{"items", QJsonArray{QJsonObject{}, QJsonObject{{"title", title}}}}}).toJson();
}

// A JSON duration must be a whole number, not text, so "300" is refused here even though
// durationFromText accepts it. Stages 0 and 9 fall outside the accepted range. With one item,
// current 2 is out of range because current is one-based. One item over the limit is reported at
// index maxItems, the first index past it.
INSTANTIATE_TEST_SUITE_P(
    Rundown, BadJson,
    testing::Values(BadCase{"NotJson", "{\"items\": [", -1, "JSON"}, BadCase{"Empty", "", -1, "JSON"},
                    BadCase{"AnArray", "[]", -1, "items"}, BadCase{"ItemsNotAnArray", R"({"items": {}})", -1, "items"},
                    BadCase{"ItemNotAnObject", R"({"items": [{}, 3]})", 1, "对象"},
                    BadCase{"TitleANumber", R"({"items": [{"title": 5}]})", 0, "title"},
                    BadCase{"DurationNegative", R"({"items": [{}, {}, {"duration": -1}]})", 2, "duration"},
                    BadCase{"DurationFractional", R"({"items": [{"duration": 1.5}]})", 0, "duration"},
                    BadCase{"DurationHundredHours", R"({"items": [{"duration": 360000}]})", 0, "duration"},
                    BadCase{"DurationAsText", R"({"items": [{"duration": "300"}]})", 0, "duration"},
                    BadCase{"StageZero", R"({"items": [{"stage": 0}]})", 0, "stage"},
                    BadCase{"StageNine", R"({"items": [{"stage": 9}]})", 0, "stage"},
                    BadCase{"UnknownMode", R"({"items": [{"mode": "sideways"}]})", 0, "sideways"},
                    BadCase{"UnknownEndAction", R"({"items": [{"endAction": "explode"}]})", 0, "explode"},
                    BadCase{"StartOutOfRange", R"({"items": [{"start": "25:00"}]})", 0, "25:00"},
                    BadCase{"StartNotATime", R"({"items": [{"start": 930}]})", 0, "start"},
                    BadCase{"CurrentOutOfRange", R"({"items": [{}], "current": 2})", -1, "current"},
                    BadCase{"CurrentNegative", R"({"items": [], "current": -1})", -1, "current"},
                    BadCase{"TooManyItems", manyItems(RundownLimits::maxItems + 1), RundownLimits::maxItems, "10000"},
                    BadCase{"TitleTooLong", withTitle(QString(RundownLimits::maxTextLength + 1, u'x')), 1, "标题"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RundownJson, TheLimitsThemselvesAreAccepted) {
    const RundownParseResult many = parseRundownJson(manyItems(RundownLimits::maxItems));
    ASSERT_FALSE(many.error);
    EXPECT_EQ(many.document.items.size(), std::size_t(RundownLimits::maxItems));
    // 10000 emoji take 20000 UTF-16 code units in a QString, yet characterCount gives 10000, so
    // the title length is measured in characters.
    const RundownParseResult longTitle = parseRundownJson(withTitle(QString::fromUtf8("🎉").repeated(10000)));
    ASSERT_FALSE(longTitle.error);
    EXPECT_EQ(characterCount(longTitle.document.items[1].title), 10000);
}

TEST(RundownJson, ErrorMessagesCountItemsFromOne) {
    // Index 2 is reported as item 3, and index -1 gives the reason alone with no item prefix.
    EXPECT_EQ((RundownParseError{2, "x"}).message(), QString::fromUtf8("第 3 项：x"));
    EXPECT_EQ((RundownParseError{-1, "x"}).message(), "x");
}

} // namespace
