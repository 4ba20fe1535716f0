// Which frames the picture cache keeps: those near the frame drawn last, within the memory
// ceiling, each in a slot of its own; and the frame next to the one on screen only when no frame
// in between was missed.
#include "video/FrameKeeping.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr Micros kFrame = 40ms;

Micros frameAt(int n)
{
    return n * kFrame;
}

TEST(FrameKeeping, KeepsTheFramesNearTheLastOneInSlotsOfTheirOwn)
{
    FrameKeeping keeping(1s, 100);
    std::set<std::size_t> slotsGiven;
    for (int n = 0; n < 50; ++n)
        slotsGiven.insert(*keeping.keep(frameAt(n)));
    // One second of 40 ms frames around frame 49: frames 24 to 49.
    EXPECT_EQ(keeping.size(), 26u);
    EXPECT_FALSE(keeping.slotOf(frameAt(23), 1ms));
    EXPECT_TRUE(keeping.slotOf(frameAt(24), 1ms));
    EXPECT_LE(slotsGiven.size(), 27u) << "slots of frames let go of are used again";
    EXPECT_EQ(keeping.keep(frameAt(30)), keeping.slotOf(frameAt(30), 1ms))
        << "a frame drawn again keeps its slot";

    keeping.clear();
    EXPECT_EQ(keeping.size(), 0u);
    EXPECT_EQ(keeping.keep(frameAt(3)), 0u) << "after a clear, slots start again";
}

TEST(FrameKeeping, AFullCacheLetsTheFarthestFrameGo)
{
    FrameKeeping keeping(10s, 3);
    for (int n : {10, 11, 12})
        keeping.keep(frameAt(n));
    keeping.keep(frameAt(9)); // stepping back: frame 12 is farthest
    EXPECT_FALSE(keeping.slotOf(frameAt(12), 1ms));
    EXPECT_TRUE(keeping.slotOf(frameAt(10), 1ms));
    keeping.setCapacity(1);
    EXPECT_EQ(keeping.size(), 1u);
    FrameKeeping none(10s, 0);
    EXPECT_FALSE(none.keep(frameAt(1))) << "no room, nothing kept";
}

TEST(FrameKeeping, TheNeighbourIsTheVeryNextFrameOrNothing)
{
    FrameKeeping keeping(10s, 100);
    for (int n : {0, 1, 2, 3, 7, 8})
        keeping.keep(frameAt(n));
    struct Case
    {
        int from;
        int direction;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {3, -1, 2},
        {1, -1, 0},
        {0, -1, std::nullopt}, // nothing before the first
        {3, +1, std::nullopt}, // frames 4-6 were never drawn
        {7, -1, std::nullopt},
        {7, +1, 8},
        {8, +1, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " by " << c.direction);
        const auto found = keeping.neighbour(frameAt(c.from), c.direction, kFrame);
        if (c.expected)
            EXPECT_EQ(found, frameAt(*c.expected));
        else
            EXPECT_FALSE(found);
    }
    // A position reported a little off the frame's own time still finds the frame before.
    EXPECT_EQ(keeping.neighbour(frameAt(3) + 3ms, -1, kFrame), frameAt(2));
}

// Frames drawn while playing are placed when the player stops: the last one is the frame it
// stopped on, the others lie before it as their due times say at the rate they played; a drop
// leaves a gap, and times that fit no frame grid place nothing before them.
TEST(FrameKeeping, FramesDrawnWhilePlayingArePlacedBeforeTheOneThePlayerStoppedOn)
{
    struct Case
    {
        const char *name;
        double rate;
        std::vector<std::int64_t> dueMs; // when each frame drawn was due, in order
        int stoppedOn;
        std::vector<int> placed; // the frames kept afterwards
    };
    const Case cases[] = {
        {"one frame after another", 1.0, {0, 40, 80, 120}, 20, {17, 18, 19, 20}},
        {"a frame dropped", 1.0, {0, 40, 120, 160}, 20, {16, 17, 19, 20}},
        {"twice the speed", 2.0, {0, 20, 40}, 10, {8, 9, 10}},
        {"backwards", -1.0, {0, 40, 80}, 10, {10, 11, 12}},
        {"a gap of no whole frames", 1.0, {0, 40, 95, 135}, 20, {19, 20}},
        {"no frames before the start", 1.0, {0, 40, 80}, 1, {0, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FrameKeeping keeping(10s, 100);
        keeping.playAt(c.rate);
        for (const std::int64_t due : c.dueMs)
            ASSERT_TRUE(keeping.keepPlayed(due * 1000));
        keeping.placePlayed(frameAt(c.stoppedOn), kFrame);
        std::vector<int> kept;
        for (int n = 0; n < 40; ++n)
            if (keeping.slotOf(frameAt(n), 1ms))
                kept.push_back(n);
        EXPECT_EQ(kept, c.placed);
        EXPECT_EQ(keeping.size(), c.placed.size()) << "slots of frames not placed are free";
    }
}

TEST(FrameKeeping, PlayingKeepsTheLastSpanWithinTheCapacityAndAJumpStartsAgain)
{
    FrameKeeping keeping(1s, 10);
    keeping.keep(frameAt(0));
    keeping.keep(frameAt(1));
    std::set<std::size_t> slotsGiven;
    for (int n = 0; n < 100; ++n)
        slotsGiven.insert(*keeping.keepPlayed(n * 40'000));
    EXPECT_LE(slotsGiven.size(), 10u) << "the capacity holds for played and stepped frames at once";
    keeping.placePlayed(frameAt(200), kFrame);
    EXPECT_EQ(keeping.size(), 10u);
    EXPECT_TRUE(keeping.slotOf(frameAt(191), 1ms));
    EXPECT_FALSE(keeping.slotOf(frameAt(1), 1ms)) << "the frames stepped over before went first";

    // Frames placed a frame early (the player's time named a frame it dropped) move as one.
    const std::vector<Micros> placed = keeping.placePlayed(frameAt(200), kFrame);
    EXPECT_TRUE(placed.empty()) << "nothing was drawn since";
    FrameKeeping moved(10s, 100);
    for (int n = 0; n < 5; ++n)
        moved.keepPlayed(n * 40'000);
    const std::vector<Micros> five = moved.placePlayed(frameAt(10), kFrame);
    ASSERT_EQ(five,
              (std::vector<Micros>{frameAt(6), frameAt(7), frameAt(8), frameAt(9), frameAt(10)}));
    moved.shift(five, -kFrame);
    EXPECT_TRUE(moved.slotOf(frameAt(5), 1ms));
    EXPECT_FALSE(moved.slotOf(frameAt(10), 1ms));
    moved.letGo({frameAt(5), frameAt(6)});
    EXPECT_EQ(moved.size(), 3u);

    FrameKeeping spanned(1s, 100);
    for (int n = 0; n < 100; ++n)
        spanned.keepPlayed(n * 40'000);
    spanned.placePlayed(frameAt(100), kFrame);
    EXPECT_EQ(spanned.size(), 26u) << "one second of frames";

    spanned.keepPlayed(3'960'000);
    spanned.breakPlayed();
    spanned.keepPlayed(4'000'000);
    spanned.placePlayed(frameAt(300), kFrame);
    EXPECT_FALSE(spanned.slotOf(frameAt(299), 1ms)) << "a frame drawn before a jump is not placed";
}

} // namespace
