/*
 * Checks how a clip is turned into JSON and back, and how clips and times are shown as text.
 * Events are built by hand, written with the JSON functions and compared as exact strings, so the
 * order of members matters as well as their values. Reading is tested with a table of small
 * objects, some put right and some refused. Times are held in microseconds but written in
 * milliseconds and shown in coarser units, and each step down cuts off instead of rounding.
 */
#include "core/TagEventJson.h"
#include "core/TimeText.h"

#include <gtest/gtest.h>

namespace {

// Standalone events, outside any register, so the test may set every field.
std::shared_ptr<TagEvent> makeEvent(std::int64_t id, const char *category, int startMs, int endMs)
{
    auto event = std::make_shared<TagEvent>();
    event->id = id;
    event->category = category;
    event->start = fromMs(startMs);
    event->end = fromMs(endMs);
    return event;
}

TEST(TagEventJson, WritesOnlyWhatDiffersFromTheDefaults)
{
    // A start of 0 and an empty label list are written all the same; open, rating, star and note
    // appear only once they are set.
    const auto plain = makeEvent(1, "SHOT", 0, 8000);
    EXPECT_EQ(tagEventJsonText(*plain),
              R"({"id":1,"category":"SHOT","startMs":0,"endMs":8000,"descriptors":[]})");

    auto full = makeEvent(7, "ATT", 1500, 2500);
    // 999 microseconds past 1500 ms: the expected 1500 shows that the rest is cut off, for the
    // label's time as well.
    full->start = Micros{1'500'999};
    full->open = true;
    full->rating = -1;
    full->starred = true;
    full->note = "late \"press\"";
    full->descriptors = {{"H1", Micros{1'500'999}}, {"SB", fromMs(2000)}};
    EXPECT_EQ(tagEventJsonText(*full),
              R"({"id":7,"category":"ATT","startMs":1500,"endMs":2500,"open":true,"rating":-1,)"
              R"("starred":true,"note":"late \"press\"","descriptors":[{"id":"H1","atMs":1500},)"
              R"({"id":"SB","atMs":2000}]})");
    // A running clip is saved as lasting until now, never shorter than its stored end.
    auto endMs = [](const TagEvent &event, Micros now) {
        return parseJsonText(tagEventJsonText(event, now)).value()["endMs"];
    };
    // The clip is open with a stored end of 2500 ms. A later now of 9000 replaces it, an earlier
    // now of 100 does not, and the closed clip ignores now.
    EXPECT_EQ(endMs(*full, fromMs(9000)), 9000);
    EXPECT_EQ(endMs(*full, fromMs(100)), 2500);
    EXPECT_EQ(endMs(*plain, fromMs(9000)), 8000);
}

TEST(TagEventJson, ReadsTolerantValuesAndRefusesWrongShapes)
{
    struct Case
    {
        const char *json;
        bool ok;
        // This and the open flag are compared only in rows that are expected to be read.
        int rating = 0;
        bool open = false;
    };
    // Numbers out of range are brought in: a rating of 5 becomes 1, -3 becomes -1 and 0.9 becomes
    // 0. An open flag that is text counts as not open, while a rating, id or start given as text
    // refuses the whole event. One bad label is also enough to refuse it.
    const Case cases[] = {
        {R"({"id":1,"category":"S","startMs":0,"endMs":1})", true},
        {R"({"id":1,"category":"S","startMs":0,"endMs":1,"rating":5})", true, 1},
        {R"({"id":1,"category":"S","startMs":0,"endMs":1,"rating":-3})", true, -1},
        {R"({"id":1,"category":"S","startMs":0,"endMs":1,"rating":0.9})", true, 0},
        {R"({"id":1,"category":"S","startMs":0,"endMs":1,"open":"true"})", true, 0, false},
        {R"({"id":1,"category":"S","startMs":0,"endMs":1,"open":true})", true, 0, true},
        {R"({"id":1.7,"category":"S","startMs":0.5,"endMs":1e30})", true},
        {R"({"category":"S","startMs":0,"endMs":1})", false},
        {R"({"id":"1","category":"S","startMs":0,"endMs":1})", false},
        {R"({"id":1,"category":5,"startMs":0,"endMs":1})", false},
        {R"({"id":1,"category":"S","startMs":"0","endMs":1})", false},
        {R"({"id":1,"category":"S","startMs":0})", false},
        {R"({"id":1,"category":"S","startMs":0,"endMs":1,"rating":"NaN"})", false},
        {R"({"id":1,"category":"S","startMs":0,"endMs":1,"note":7})", false},
        {R"({"id":1,"category":"S","startMs":0,"endMs":1,"descriptors":{}})", false},
        {R"({"id":1,"category":"S","startMs":0,"endMs":1,"descriptors":[{"id":"A"}]})", false},
        {R"({"id":1,"category":"S","startMs":0,"endMs":1,"descriptors":[5]})", false},
        {R"([1,2])", false},
    };
    for (const Case &c : cases) {
        const auto event = tagEventFromJson(Json::parse(c.json));
        // Stops the test on a mismatch, since value() is read below for the rows that succeed.
        ASSERT_EQ(event.ok(), c.ok) << c.json;
        if (!c.ok)
            continue;
        EXPECT_EQ(event.value()->rating, c.rating) << c.json;
        EXPECT_EQ(event.value()->open, c.open) << c.json;
    }
}

TEST(TagEventJson, RoundTripsToTheMillisecond)
{
    auto event = makeEvent(12, "DEF", 61'234, 75'999);
    event->note = "Ñote";
    event->starred = true;
    event->rating = 1;
    // The same label twice, at different times, must come back as two entries.
    event->descriptors = {{"GOAL", fromMs(70'000)}, {"GOAL", fromMs(71'000)}};
    const auto back = tagEventFromJson(parseJsonText(tagEventJsonText(*event)).value());
    ASSERT_TRUE(back);
    // Texts are compared rather than events. The times here are whole milliseconds, so writing
    // loses nothing.
    EXPECT_EQ(tagEventJsonText(*back.value()), tagEventJsonText(*event));
}

TEST(TagEventJson, EscapesTextsExactlyAsTheJsonLibraryDoes)
{
    const char *texts[] = {"plain",
                           "quote \" and back\\slash",
                           "line\nbreak\ttab\r\b\f",
                           "control \x01\x1f",
                           "utf-8 \xc3\xb1 \xe2\x82\xac \xf0\x9f\x8e\xaf",
                           ""};
    for (const char *text : texts) {
        // The function appends to what is already there, so each text needs a fresh string.
        std::string mine;
        appendJsonString(mine, text);
        EXPECT_EQ(mine, dumpCompact(Json(text))) << text;
    }
}

TEST(TagEventText, ShowsTimesAsMinutesAndSeconds)
{
    auto event = makeEvent(3, "ATT", 62'000, 75'000);
    event->open = true;
    event->descriptors = {{"H1", {}}, {"SB", {}}};
    EXPECT_EQ(tagEventText(*event), "TagEvent#3(ATT 1:02-1:15 OPEN [H1,SB])");
    // 4,999 ms shows as 0:04, and 4,500,000 ms as 75:00 because minutes run on past an hour.
    EXPECT_EQ(tagEventText(*makeEvent(10, "SHOT", 4'999, 4'500'000)),
              "TagEvent#10(SHOT 0:04-75:00 [])");
}

TEST(TimeText, TruncatesToTheShownUnit)
{
    // The product is worked out from left to right and comes to 75,000 ms, which is 1:15.
    EXPECT_EQ(shortTimeText(fromMs(75'000 * 60 / 60)), "1:15");
    EXPECT_EQ(shortTimeText(fromMs(5'999)), "0:05");
    // 725,399 ms is 12 minutes and 5.399 seconds, cut to .3; in the next line .567 is cut to .5
    // where rounding would give .6.
    EXPECT_EQ(clockTimeText(fromMs(725'399)), "12:05.3");
    EXPECT_EQ(clockTimeText(fromMs(754'567)), "12:34.5");
    EXPECT_EQ(clockTimeText(Micros{0}), "0:00.0");
}

} // namespace
