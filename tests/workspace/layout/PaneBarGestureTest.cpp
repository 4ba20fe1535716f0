/*
 * Presses, moves and releases a PaneBarGesture and checks at which of these steps it asks for its
 * pane to be shown. A drag of more than 12 in the given direction answers true from move, and
 * release then answers false. A shorter, sideways or opposite drag counts as a click and answers
 * true from release. Distance is measured from the latest press, and a move after the release
 * answers false.
 */
#include "workspace/layout/PaneBarGesture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case
{
    const char *what;
    ShowDirection direction;
    std::vector<QPointF> moves; // from a press at (100, 100)
    bool shownByDrag;
    bool shownByRelease;
};

TEST(PaneBarGesture, ClickOrADragOfMoreThan12TheNamedWayShowsThePaneOnce)
{
    const Case cases[] = {
        {"a click", ShowDirection::down, {}, false, true},
        {"a click that trembles", ShowDirection::down, {{101, 103}}, false, true},
        {"exactly 12 down is not enough", ShowDirection::down, {{100, 112}}, false, true},
        {"13 down", ShowDirection::down, {{100, 106}, {100, 113}}, true, false},
        {"13 up on the video bar is the wrong way", ShowDirection::down, {{100, 87}}, false, true},
        {"13 up on the board bar", ShowDirection::up, {{100, 87}}, true, false},
        {"sideways on a bar that shows upward", ShowDirection::up, {{140, 100}}, false, true},
        {"13 right on the left side bar", ShowDirection::right, {{113, 100}}, true, false},
        {"13 left on the right side bar", ShowDirection::left, {{87, 100}}, true, false},
        {"further moves do not show it twice",
         ShowDirection::left,
         {{80, 100}, {40, 100}, {0, 100}},
         true,
         false},
    };
    for (const Case &c : cases) {
        PaneBarGesture gesture(c.direction);
        gesture.press({100, 100});
        int shows = 0;
        // Counting the true answers, not just noting one, catches a pane shown twice: the last
        // case goes 20, 60 and 100 to the left, all beyond 12, and still has to count 1.
        for (QPointF at : c.moves)
            shows += gesture.move(at) ? 1 : 0;
        EXPECT_EQ(shows, c.shownByDrag ? 1 : 0) << c.what;
        EXPECT_EQ(gesture.release(), c.shownByRelease) << c.what;
    }
}

TEST(PaneBarGesture, DistanceCountsFromWhereEachDragStarted)
{
    PaneBarGesture gesture(ShowDirection::down);
    gesture.press({0, 0});
    EXPECT_FALSE(gesture.move({0, 10}));
    EXPECT_TRUE(gesture.release());
    gesture.press({0, 10});
    EXPECT_FALSE(gesture.move({0, 20})) << "10 of this drag, not 20 since the first";
    EXPECT_TRUE(gesture.move({0, 23}));
    EXPECT_FALSE(gesture.release());
    EXPECT_FALSE(gesture.move({0, 60})) << "no drag without a press";
}

} // namespace
