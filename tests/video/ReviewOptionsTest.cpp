// How long pictures are kept comes from playback.json; anything missing, out of range or of the
// wrong kind keeps the default.
#include "video/ReviewOptions.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// A value outside the range is not moved to the nearest limit: 600 gives the default of 3 s, not a
// maximum.
TEST(ReviewOptions, TheKeptSpanIsReadWithinItsRangeAndOtherwiseDefaults)
{
    struct Case
    {
        const char *text;
        Micros expected;
    };
    // Both 0.5 and 10 are accepted. The number 5 as text is not converted, and a document that is
    // no object at all gives the default instead of throwing.
    const Case cases[] = {
        {R"({"keptSeconds": 1.5})", 1500ms},
        {R"({"keptSeconds": 10})", 10s},
        {R"({"keptSeconds": 0.5})", 500ms},
        {R"({})", 3s},
        {R"({"keptSeconds": 0.1})", 3s},
        {R"({"keptSeconds": 600})", 3s},
        {R"({"keptSeconds": "5"})", 3s},
        {R"({"keptSeconds": null})", 3s},
        {R"([5])", 3s},
        {R"(5)", 3s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReviewOptions::fromJson(Json::parse(c.text)).keptSpan, c.expected);
    }
}

TEST(ReviewOptions, StoppingAtStillsIsOnUnlessTurnedOff)
{
    EXPECT_TRUE(ReviewOptions::fromJson(Json::parse("{}")).stopAtStills);
    EXPECT_FALSE(ReviewOptions::fromJson(Json::parse(R"({"stopAtStills": false})")).stopAtStills);
    // Text is the wrong kind of value, so "no" does not count as false.
    EXPECT_TRUE(ReviewOptions::fromJson(Json::parse(R"({"stopAtStills": "no"})")).stopAtStills);
}

} // namespace
