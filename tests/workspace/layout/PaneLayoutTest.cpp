/*
 * Checks how a pane layout is read from and written to JSON, fitted to a window size, and changed
 * by hiding panes, menu choices and divider drags. LayoutState holds the wished sizes and the set
 * of folded panes, and holdWithinWindow works out from it the HeldSizes for one window. A
 * DividerDrag starts from those held sizes and writes each move back into the LayoutState. An
 * empty timelineHeight means automatic, and video and board do not stay folded together.
 */
#include "workspace/layout/PaneLayout.h"

#include <gtest/gtest.h>

namespace {

// Text that does not parse is replaced by an empty object and so reads as the default layout.
LayoutState fromText(const char *text)
{
    return layoutFromJson(parseJsonText(text).value_or(Json::object()));
}

TEST(PaneLayoutFile, ReadsWhatItCanAndDefaultsTheRest)
{
    struct Case
    {
        const char *text;
        LayoutState expected;
    };
    LayoutState boardHidden;
    boardHidden.folded = {Pane::board};
    LayoutState custom;
    custom.left = 300;
    custom.right = 170.5;
    custom.videoShare = 0.4;
    custom.timelineHeight = 200;
    custom.folded = {Pane::tags, Pane::timeline};
    // A value of the wrong type leaves that field at its default, and an unknown or non-text entry
    // in folded is skipped while the rest is kept. With both video and board listed, the board
    // alone stays folded. boardCollapsed counts when it is the boolean true, not a text.
    const Case cases[] = {
        {"{}", LayoutState{}},
        {"[1, 2]", LayoutState{}},
        {R"({"left": "wide", "right": null, "video": true, "timeline": "auto", "folded": "all"})",
         LayoutState{}},
        {R"({"folded": ["video", "board"]})", boardHidden},
        {R"({"boardCollapsed": true})", boardHidden},
        {R"({"boardCollapsed": "yes"})", LayoutState{}},
        {R"({"folded": ["sidebar", 3, "board"]})", boardHidden},
        {R"({"left": 300, "right": 170.5, "video": 0.4, "timeline": 200,
             "folded": ["timeline", "tags"]})",
         custom},
        // Stored values are held within their limits only when the tab is laid out.
        {R"({"left": 5000})",
         [] {
             LayoutState wide;
             wide.left = 5000;
             return wide;
         }()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fromText(c.text), c.expected) << c.text;
}

TEST(PaneLayoutFile, WritesTimelineAndFoldedOnlyWhenTheyHoldSomething)
{
    EXPECT_EQ(dumpCompact(layoutToJson(LayoutState{})),
              R"({"left":220.0,"right":250.0,"video":0.5555555555555556})");
    LayoutState layout;
    layout.timelineHeight = 180;
    // folded is a set, so the order given here is lost and the names are written as tags, board,
    // timeline.
    layout.folded = {Pane::timeline, Pane::tags, Pane::board};
    EXPECT_EQ(dumpCompact(layoutToJson(layout)),
              R"({"left":220.0,"right":250.0,"video":0.5555555555555556,"timeline":180.0,)"
              R"("folded":["tags","board","timeline"]})");
    EXPECT_EQ(layoutFromJson(layoutToJson(layout)), layout);
}

TEST(PaneLayoutWindow, SidePanesMakeRoomForTheMiddle)
{
    struct Case
    {
        const char *what;
        double left, right;
        std::set<Pane> folded;
        double width;
        double expectedLeft, expectedRight;
    };
    // The sides share what the window leaves after 420 for the middle, but at least 320, twice the
    // minimum of 160: 500 - 420 is 80, so both get 160. A hidden side still takes 26: 800 - 420 -
    // 26 leaves 354 for the tag list, and 600 - 420 - 26 is 154, raised to 160 for the clip list.
    const Case cases[] = {
        {"both 480 in 1000 share 580", 480, 480, {}, 1000, 290, 290},
        {"room enough", 220, 250, {}, 1600, 220, 250},
        {"never under 160", 400, 400, {}, 500, 160, 160},
        {"clip list hidden", 480, 250, {Pane::clips}, 800, 354, 250},
        {"tag list hidden", 220, 480, {Pane::tags}, 600, 220, 160},
        {"limits first", 100, 900, {}, 1600, 160, 480},
    };
    for (const Case &c : cases) {
        LayoutState layout;
        layout.left = c.left;
        layout.right = c.right;
        layout.folded = c.folded;
        const HeldSizes held = holdWithinWindow(layout, c.width, 900, 4);
        EXPECT_DOUBLE_EQ(held.left, c.expectedLeft) << c.what;
        EXPECT_DOUBLE_EQ(held.right, c.expectedRight) << c.what;
    }
}

TEST(PaneLayoutWindow, AutomaticTimelineFollowsTheTagButtons)
{
    EXPECT_DOUBLE_EQ(automaticTimelineHeight(12), 252);
    EXPECT_DOUBLE_EQ(automaticTimelineHeight(1), 142);
    EXPECT_DOUBLE_EQ(holdWithinWindow(LayoutState{}, 1600, 900, 12).timelineHeight, 252);
    EXPECT_DOUBLE_EQ(holdWithinWindow(LayoutState{}, 1600, 400, 12).timelineHeight, 240)
        << "at most 0.6 of the window";
    // 0.6 of 100 is 60, but the height is not taken below 104.
    EXPECT_DOUBLE_EQ(holdWithinWindow(LayoutState{}, 1600, 100, 12).timelineHeight, 104);
}

TEST(PaneLayoutPanes, HidingAndShowingVideoAndBoard)
{
    LayoutState layout;
    hidePane(layout, Pane::board);
    hidePane(layout, Pane::video);
    EXPECT_EQ(layout.folded, std::set<Pane>{Pane::video}) << "never both";
    // A pane shown again gets at least 0.3 of the column: the video rises from 0.2 to 0.3, and for
    // the board 0.85 is cut to 0.7.
    layout.videoShare = 0.2;
    showPane(layout, Pane::video);
    EXPECT_DOUBLE_EQ(layout.videoShare, 0.3);
    layout.videoShare = 0.85;
    hidePane(layout, Pane::board);
    showPane(layout, Pane::board);
    EXPECT_DOUBLE_EQ(layout.videoShare, 0.7);
    EXPECT_TRUE(layout.folded.empty());
}

TEST(PaneLayoutPanes, ViewMenuTogglesAndPresets)
{
    LayoutState layout;
    ASSERT_TRUE(applyViewChoice(layout, "preset-big"));
    EXPECT_EQ(layout.folded, (std::set<Pane>{Pane::tags, Pane::clips}));
    EXPECT_DOUBLE_EQ(layout.videoShare, 0.3);
    ASSERT_TRUE(applyViewChoice(layout, "preset-reset"));
    EXPECT_EQ(layout, LayoutState{}) << "220 and 250, share 5/9, automatic, nothing hidden";
    layout.folded = {Pane::timeline, Pane::board};
    applyViewChoice(layout, "preset-big");
    EXPECT_EQ(layout.folded, (std::set<Pane>{Pane::tags, Pane::clips, Pane::timeline}))
        << "shows the board and the video, leaves the hidden timeline hidden";
    applyViewChoice(layout, "preset-reset");

    // 0.25 lies under the 0.3 that showPane gives the video, so hiding and showing it through the
    // menu has to keep the share as it was.
    layout.videoShare = 0.25;
    applyViewChoice(layout, "video");
    applyViewChoice(layout, "video");
    EXPECT_DOUBLE_EQ(layout.videoShare, 0.25) << "a toggle leaves the share alone";
    applyViewChoice(layout, "preset-list");
    EXPECT_EQ(layout.folded, std::set<Pane>{Pane::board});
    applyViewChoice(layout, "preset-buttons");
    EXPECT_EQ(layout.folded, std::set<Pane>{Pane::tags});
    applyViewChoice(layout, "timeline");
    applyViewChoice(layout, "preset-all");
    EXPECT_TRUE(layout.folded.empty());
    EXPECT_FALSE(applyViewChoice(layout, "preset-huge"));
}

TEST(PaneLayoutDividers, DraggingFarPastTheMinimumHidesThePane)
{
    LayoutState layout;
    const HeldSizes held = holdWithinWindow(layout, 1600, 900, 4);
    // move takes the step since the last call and adds it to a raw width that is not held: 220,
    // 170, 140, 90. If the sum started again from the held 160, small steps could not get far
    // enough past it to hide the pane.
    DividerDrag tags(Divider::tags, layout, held);
    EXPECT_FALSE(tags.move(layout, -50, 1600, 900, 500));
    EXPECT_DOUBLE_EQ(layout.left, 170);
    EXPECT_FALSE(tags.move(layout, -30, 1600, 900, 500));
    EXPECT_DOUBLE_EQ(layout.left, 160) << "raw 140 is held at 160";
    EXPECT_EQ(tags.move(layout, -50, 1600, 900, 500), Pane::tags) << "raw 90: 70 past 160";
    EXPECT_DOUBLE_EQ(layout.left, 220) << "the width when the drag began";
    EXPECT_TRUE(layout.hidden(Pane::tags));

    LayoutState wide;
    DividerDrag clips(Divider::clips, wide, holdWithinWindow(wide, 1000, 900, 4));
    // The clip list lies right of its divider, so moving left widens it: 250 + 400 is 650, cut to
    // 360.
    clips.move(wide, -400, 1000, 900, 500);
    EXPECT_DOUBLE_EQ(wide.right, 360) << "max(320, 1000 - 420) less the tag list's 220";
}

TEST(PaneLayoutDividers, VideoBoardShareAndTimelineHeight)
{
    LayoutState layout;
    layout.videoShare = 0.5;
    DividerDrag share(Divider::videoBoard, layout, holdWithinWindow(layout, 1600, 900, 4));
    // 150 of 400 takes the raw share from 0.5 to 0.875, which is 350 px and so 10 past the limit
    // at 340.
    EXPECT_FALSE(share.move(layout, 150, 1600, 900, 400));
    EXPECT_DOUBLE_EQ(layout.videoShare, 0.85);
    EXPECT_FALSE(share.move(layout, 30, 1600, 900, 400)) << "exactly 40 past is not more than 40";
    EXPECT_EQ(share.move(layout, 1, 1600, 900, 400), Pane::board);
    EXPECT_DOUBLE_EQ(layout.videoShare, 0.5);

    LayoutState up;
    up.videoShare = 0.5;
    DividerDrag upward(Divider::videoBoard, up, holdWithinWindow(up, 1600, 900, 4));
    EXPECT_EQ(upward.move(up, -200, 1600, 900, 400), Pane::video);
    EXPECT_FALSE(upward.move(up, 5, 1600, 900, 0)) << "no column height, no movement";

    LayoutState timeline;
    DividerDrag height(Divider::timeline, timeline, holdWithinWindow(timeline, 1600, 900, 4));
    // The drag begins at the automatic height for 4 tag buttons, 164. The raw height then runs
    // 264, 1264, -236, the last far enough below 104 to hide the timeline.
    height.move(timeline, -100, 1600, 900, 400); // up: taller
    EXPECT_EQ(timeline.timelineHeight, 264.0);
    height.move(timeline, -1000, 1600, 900, 400);
    EXPECT_EQ(timeline.timelineHeight, 540.0) << "0.6 of the window";
    EXPECT_EQ(height.move(timeline, 1500, 1600, 900, 400), Pane::timeline);
    EXPECT_FALSE(timeline.timelineHeight) << "automatic, as when the drag began";

    LayoutState reset = timeline;
    reset.left = 400;
    reset.timelineHeight = 300;
    resetDivider(reset, Divider::tags);
    resetDivider(reset, Divider::timeline);
    EXPECT_DOUBLE_EQ(reset.left, 220);
    EXPECT_FALSE(reset.timelineHeight);
}

} // namespace
