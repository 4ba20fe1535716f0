// Which frames the picture cache keeps: those near the frame drawn last, within the memory
// ceiling, each in a slot of its own; and the frame next to the one on screen only when no frame
// in between was missed.
#include "video/FrameKeeping.h"

#include <gtest/gtest.h>

#include <set>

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

} // namespace
