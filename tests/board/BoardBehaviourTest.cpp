/*
 * Checks two sets of rules behind the board editor: which continuous tags exclude each other, and
 * how slider positions translate to the times around a press. Exclusion has no list of pairs; tags
 * belong together when their trimmed group names are equal, and ticking or unticking edits those
 * names on the board. The slider functions convert in both directions and hold values within 0 to
 * 30 s.
 */
#include "board/ButtonTimes.h"
#include "board/DefaultBoard.h"
#include "board/ExclusionGroups.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Manual mode is what makes a tag continuous, and so a candidate for exclusion. The id doubles as
// the name.
ButtonDef continuousTag(const char *id, std::optional<QString> group = std::nullopt)
{
    ButtonDef button;
    button.id = id;
    button.name = id;
    button.mode = CaptureMode::manual;
    button.exclusionGroup = std::move(group);
    return button;
}

QStringList ids(const std::vector<const ButtonDef *> &buttons)
{
    QStringList list;
    for (const ButtonDef *button : buttons)
        list << button->id;
    return list;
}

TEST(ExclusionGroups, OnlyOtherContinuousTagsAreListedInBoardOrder)
{
    const Board board = defaultBoard();
    // ATT is left out of its own list. SHOT below is an automatic tag, so it is not listed for
    // ATT, yet it can itself be offered the three continuous ones.
    EXPECT_EQ(ids(ExclusionGroups::candidates(board, *findButton(board, "ATT"))),
              QStringList({"DEF", "PP"}));
    EXPECT_EQ(ids(ExclusionGroups::candidates(board, *findButton(board, "SHOT"))),
              QStringList({"ATT", "DEF", "PP"}));
    Board alone;
    alone.buttons = {continuousTag("A")};
    EXPECT_TRUE(ExclusionGroups::candidates(alone, alone.buttons[0]).empty());
}

TEST(ExclusionGroups, TickedMeansTheSameTrimmedGroup)
{
    // Two tags without a group are not ticked, although their values are equal. A group of blanks
    // trims to nothing and counts as no group too.
    const std::tuple<std::optional<QString>, std::optional<QString>, bool> cases[] = {
        {" phase", "phase ", true},
        {std::nullopt, std::nullopt, false},
        {"   ", "", false},
        {"a", "b", false},
    };
    for (const auto &[mine, theirs, ticked] : cases)
        EXPECT_EQ(ExclusionGroups::isTicked(continuousTag("S", mine), continuousTag("T", theirs)),
                  ticked);
}

TEST(ExclusionGroups, TickingJoinsBothToOneGroupAndUntickingFreesOnlyTheSelected)
{
    Board board;
    board.buttons = {continuousTag("S"),
                     continuousTag("T"),
                     continuousTag("U"),
                     continuousTag("V", " v-group ")};

    // Neither tag has a group yet, so a new one is named after the selected tag: "x-" and the id
    // "S".
    ExclusionGroups::tick(board, "S", "T");
    EXPECT_EQ(board.buttons[0].exclusionGroup, "x-S");
    EXPECT_EQ(board.buttons[1].exclusionGroup, "x-S");

    // S already has a group by now, so U takes that one. A fresh name would part S from T.
    ExclusionGroups::tick(board, "S", "U");
    EXPECT_EQ(board.buttons[2].exclusionGroup, "x-S") << "a second tag joins the same group";

    // Clearing T and U as well would break up the exclusion that still holds between those two.
    ExclusionGroups::untick(board, "S");
    EXPECT_FALSE(board.buttons[0].exclusionGroup);
    EXPECT_EQ(board.buttons[1].exclusionGroup, "x-S") << "T keeps its group";

    ExclusionGroups::tick(board, "S", "V");
    EXPECT_EQ(board.buttons[0].exclusionGroup, "v-group") << "the other's trimmed group is taken";
    EXPECT_EQ(board.buttons[3].exclusionGroup, "v-group");
}

TEST(ButtonTimes, ContinuousSliderStepsInHalfSeconds)
{
    using namespace ButtonTimes;
    // One step is 500 ms: 15 gives 7500 ms. Position 99 would be 49.5 s and is held at 30 s.
    EXPECT_EQ(fromContinuousPosition(15), 7500ms);
    EXPECT_EQ(fromContinuousPosition(60), 30000ms);
    EXPECT_EQ(fromContinuousPosition(99), 30000ms);
    EXPECT_EQ(continuousPosition(7500ms), 15);
    // 7400 ms is 14.8 steps and rounds to the nearest, 15; cutting off the fraction would show 14.
    EXPECT_EQ(continuousPosition(7400ms), 15);
    EXPECT_EQ(continuousPosition(-2000ms), 0) << "stored times are shown held within 0 to 30 s";
    EXPECT_EQ(continuousPosition(45000ms), 60);
}

TEST(ButtonTimes, RangeSliderHandlesStandForTheTimesInWholeSeconds)
{
    using namespace ButtonTimes;
    // The time before the press lies left of zero, so its sign is turned: 5000 ms is shown at -5,
    // and -12 is read back as 12000 ms.
    EXPECT_EQ(rangeLeftPosition(5000ms), -5);
    EXPECT_EQ(rangeRightPosition(3000ms), 3);
    EXPECT_EQ(rangeLeftPosition(-1000ms), 0);
    EXPECT_EQ(rangeRightPosition(31000ms), 30);
    EXPECT_EQ(preFromRangeLeft(-12), 12000ms);
    EXPECT_EQ(preFromRangeLeft(4), 0ms) << "a left handle right of zero means no time before";
    EXPECT_EQ(postFromRangeRight(-3), 0ms);
    EXPECT_EQ(postFromRangeRight(30), 30000ms);
}

} // namespace
