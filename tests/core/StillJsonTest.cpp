// A clip's stills in the match file: written only when there are any, read back the same, and a
// hand-edited member of the wrong shape read as far as it goes, with what was left out counted.
#include "core/StillJson.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The appended text brings its own leading comma, so it needs a member before it, here "x". With
// no stills nothing is appended and the object still parses.
Json parsedStills(const std::vector<Still> &stills)
{
    std::string text = "{\"x\":0";
    appendStillsJson(text, stills);
    text += "}";
    return Json::parse(text);
}

TEST(StillJson, StillsAreWrittenOnlyWhenThereAreAnyAndReadBackTheSame)
{
    EXPECT_FALSE(parsedStills({}).contains("stills")) << "older readers see the clip as before";

    Drawing arrow{Drawing::Shape::curvedArrow, {{0.1, 0.2}, {0.5, 0.25}, {0.9, 0.8}}};
    Drawing ring{Drawing::Shape::ellipse, {{0.4, 0.6}, {0.5, 0.7}}, 0x80FF0000, 3.5};
    Drawing label{Drawing::Shape::text, {{0.25, 0.125}}};
    // Quotes and a character outside ASCII must survive both the escaping and the reading.
    label.text = QStringLiteral("Tutup \"jalur\" ini — 7");
    // The second still has no hold time and no drawings; it has to come back as a still and not be
    // dropped as empty.
    const std::vector<Still> stills{
        Still{12'040ms, 3s, {arrow, ring, label}},
        Still{15'000ms, 0s, {}},
    };
    const Json json = parsedStills(stills);
    ASSERT_TRUE(json.contains("stills"));
    const StillsReading read = stillsFromJson(json["stills"]);
    EXPECT_EQ(read.leftOut, 0);
    EXPECT_EQ(read.stills, stills);
}

TEST(StillJson, AHandEditedMemberIsReadAsFarAsItGoes)
{
    struct Case
    {
        const char *name;
        const char *member;
        std::size_t stills;
        // Compared only in rows that expect at least one still.
        std::size_t drawingsInFirst;
        int leftOut;
    };
    // What is left out is counted piece by piece. In the row with points of the wrong kind, "x"
    // and [1] go and two good points stay, which makes 2. In the row with wrong values, the hold
    // time, colour, width and text each count, which makes 4, yet the still and its drawing are
    // kept. A drawing left without points is dropped whole and counts once.
    const Case cases[] = {
        {"not a list", R"({"videoMs": 5})", 0, 0, 1},
        {"a still without its frame", R"([{"holdMs": 3000}, {"videoMs": 100}])", 1, 0, 1},
        {"a frame before the video", R"([{"videoMs": -40}])", 0, 0, 1},
        {"a drawing with no points",
         R"([{"videoMs": 100, "drawings": [{"shape": "arrow", "points": []},
             {"shape": "line", "points": [[0, 0], [1, 1]]}]}])",
         1,
         1,
         1},
        {"an unknown shape",
         R"([{"videoMs": 100, "drawings": [{"shape": "star", "points": [[0, 0]]}]}])",
         1,
         0,
         1},
        {"points of the wrong kind kept where good",
         R"([{"videoMs": 100, "drawings": [{"shape": "pen",
             "points": [[0, 0], "x", [1], [0.5, 0.5]]}]}])",
         1,
         1,
         2},
        {"values of the wrong kind left at their defaults",
         R"([{"videoMs": 100, "holdMs": "long", "drawings": [{"shape": "zone",
             "points": [[0, 0], [1, 1]], "colour": "plum-ish", "width": -3, "text": 5}]}])",
         1,
         1,
         4},
        {"drawings not a list", R"([{"videoMs": 100, "drawings": {}}])", 1, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const StillsReading read = stillsFromJson(Json::parse(c.member));
        // Must stop the test on a mismatch, because front() on an empty list below is undefined.
        ASSERT_EQ(read.stills.size(), c.stills);
        if (c.stills > 0) {
            EXPECT_EQ(read.stills.front().drawings.size(), c.drawingsInFirst);
            for (const Drawing &drawing : read.stills.front().drawings)
                EXPECT_FALSE(drawing.points.empty());
        }
        EXPECT_EQ(read.leftOut, c.leftOut);
    }
}

TEST(StillJson, FarOffPointsAreBroughtNearThePicture)
{
    // Coordinates outside the picture are held between -1 and 2: -1e300 becomes -1, 1e9 becomes 2
    // and 2.5 becomes 2, while 0.5 stays as it is.
    const StillsReading read = stillsFromJson(Json::parse(
        R"([{"videoMs": 0, "drawings": [{"shape": "line", "points": [[-1e300, 0.5], [1e9, 2.5]]}]}])"));
    ASSERT_EQ(read.stills.size(), 1u);
    const auto &points = read.stills.front().drawings.front().points;
    EXPECT_EQ(points.front(), (PicturePoint{-1.0, 0.5}));
    EXPECT_EQ(points.back(), (PicturePoint{2.0, 2.0}));
}

} // namespace
