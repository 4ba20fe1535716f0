/*
 * Holds parseJsonText() to the results of Json::parse() on readable text and to refusal of
 * malformed or too deeply nested text. The streaming variant is checked for what it passes to its
 * callback, what it leaves in the returned value, and how it reports a failure midway.
 */
#include "app/JsonText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds balanced empty lists, so nested(2) is "[[]]".
std::string nested(int depth)
{
    return std::string(static_cast<std::size_t>(depth), '[')
           + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonText, ReadsWhatTheLibraryReadsAndRefusesWhatItRefuses)
{
    // The repeated key "k" must resolve the same way as in Json::parse(). nested(32) is the
    // deepest text accepted; nested(33) in the refused list marks the other side of the limit.
    const std::vector<std::string> readable = {
        R"({"a":1,"b":[true,false,null],"c":{"d":"e\u00e9\n","f":-2.5e3}})",
        R"([1,[2,[3,{}]],[]])",
        R"("just text")",
        "  42  ",
        R"({"k":1,"k":2})",
        R"({"z":1,"a":2,"m":{"y":[1,{"x":null}]}})",
        nested(32),
    };
    for (const std::string &text : readable) {
        const auto value = parseJsonText(text);
        ASSERT_TRUE(value) << text;
        EXPECT_EQ(*value, Json::parse(text)) << text;
        EXPECT_EQ(value->dump(), Json::parse(text).dump()) << "member order kept: " << text;
    }
    const std::vector<std::string> refused = {
        "",
        "{",
        R"({"a":1,})",
        R"([1 2])",
        R"({"a":1} trailing)",
        "\"\xff\"",
        nested(33),
    };
    for (const std::string &text : refused)
        EXPECT_FALSE(parseJsonText(text)) << text.substr(0, 40);
}

TEST(JsonText, HandsOnTheTopLevelListsElementsInOrderAndKeepsTheRest)
{
    struct Case
    {
        const char *text;
        std::vector<std::string> handedOn;
        const char *kept;
    };
    // In the first row the five elements of "events" go to the callback whole, so the inner list
    // [2,3] is not handed on separately. The key stays in its place with an empty list, and the
    // "events" inside "after" keeps its 9.
    const std::vector<Case> cases = {
        {R"({"v":1,"events":[{"id":1,"l":[2,3]},{"id":2},7,"x",[4]],"after":{"events":[9]}})",
         {R"({"id":1,"l":[2,3]})", R"({"id":2})", "7", R"("x")", "[4]"},
         R"({"v":1,"events":[],"after":{"events":[9]}})"},
        // Only the top-level object's member is handed on, and only when it is a list.
        {R"({"board":{"events":[1,2]},"events":{"id":1}})",
         {},
         R"({"board":{"events":[1,2]},"events":{"id":1}})"},
        {R"([{"events":[1]}])", {}, R"([{"events":[1]}])"},
        {R"({"events":[]})", {}, R"({"events":[]})"},
    };
    for (const Case &c : cases) {
        std::vector<std::string> handedOn;
        const auto kept = parseJsonTextStreaming(
            c.text, "events", [&](Json &&element) { handedOn.push_back(element.dump()); });
        ASSERT_TRUE(kept) << c.text;
        EXPECT_EQ(handedOn, c.handedOn) << c.text;
        EXPECT_EQ(kept->dump(), c.kept) << c.text;
    }
}

TEST(JsonText, AFailedReadAfterSomeElementsSaysSo)
{
    int handedOn = 0;
    // The text breaks off inside the third element, after two complete ones have reached the
    // callback. A caller can therefore hold elements from a read that then fails, and must check
    // the result before relying on them.
    EXPECT_FALSE(parseJsonTextStreaming(
        R"({"events":[{"id":1},{"id":2},{"id":)", "events", [&](Json &&) { ++handedOn; }));
    EXPECT_EQ(handedOn, 2);
    // The nesting limit holds inside streamed elements too: 40 levels are refused here as they are
    // in a plain read.
    EXPECT_FALSE(parseJsonTextStreaming(
        R"({"events":[)" + nested(40) + "]}", "events", [&](Json &&) { ++handedOn; }));
}

} // namespace
