/*
 * Tags shots on the default board, by inserting events or by pressing buttons, and checks the
 * matrix that shotMatrix counts from the register and the events shotsAt returns for one of its
 * numbers. Outcomes are the rows and situations the columns, and the two helpers find their
 * indexes by label id, so the tests do not depend on the order of the labels. A shot with several
 * labels adds one to each pair of outcome and situation, so a total can be larger than the number
 * of shots.
 */
#include "stats/ShotMatrix.h"
#include "board/DefaultBoard.h"
#include "core/MatchRegister.h"

#include <gtest/gtest.h>

namespace {

// Compares the text and not the pointers, and gives -1 for an unknown id. In shotsAt -1 stands for
// a whole row or column, so an id must be spelled exactly as in the list.
int situation(const char *id)
{
    for (std::size_t i = 0; i < ShotMatrix::kSituations.size(); ++i) {
        if (std::string_view(ShotMatrix::kSituations[i]) == id)
            return static_cast<int>(i);
    }
    return -1;
}

int outcome(const char *id)
{
    for (std::size_t i = 0; i < ShotMatrix::kOutcomes.size(); ++i) {
        if (std::string_view(ShotMatrix::kOutcomes[i]) == id)
            return static_cast<int>(i);
    }
    return -1;
}

struct MatrixCase
{
    const char *name;
    const char *category;
    std::vector<const char *> labels;
    // The cells expected to hold 1. All others must be 0, which the test checks through the sum.
    std::vector<std::pair<const char *, const char *>> ones; // (outcome, situation)
};

TEST(ShotMatrix, CountsEveryOutcomeAgainstEverySituationOfAShot)
{
    const MatrixCase cases[] = {
        {"no labels", "SHOT", {}, {}},
        {"one of each", "SHOT", {"SB", "GOAL"}, {{"GOAL", "SB"}}},
        {"two by two",
         "SHOT",
         {"SB", "F", "GOAL", "TARGET"},
         {{"GOAL", "SB"}, {"GOAL", "F"}, {"TARGET", "SB"}, {"TARGET", "F"}}},
        {"outcome only", "SHOT", {"GOAL"}, {}},
        {"repeats count once", "SHOT", {"SB", "SB", "OUT", "OUT"}, {{"OUT", "SB"}}},
        {"other category", "ATT", {"GOAL", "SB"}, {}},
        {"other labels", "SHOT", {"H1", "GOAL", "DEFALTA"}, {{"GOAL", "DEFALTA"}}},
    };
    for (const MatrixCase &c : cases) {
        MatchRegister reg(defaultBoard());
        auto event = std::make_shared<TagEvent>();
        event->category = c.category;
        event->open = true;
        for (const char *label : c.labels)
            event->descriptors.push_back({label, {}});
        reg.insertEvent(event, 0);
        const ShotMatrix matrix = shotMatrix(reg);
        int ones = 0;
        for (const auto &[o, s] : c.ones) {
            EXPECT_EQ(matrix.count(outcome(o), situation(s)), 1) << c.name;
            ++ones;
        }
        // Adding up the rows catches counts in cells the case did not list: two by two lists four
        // cells, so its GOAL and TARGET rows must add up to exactly 4.
        int total = 0;
        for (std::size_t o = 0; o < ShotMatrix::kOutcomes.size(); ++o)
            total += matrix.rowTotal(static_cast<int>(o));
        EXPECT_EQ(total, ones) << c.name;
    }
}

TEST(ShotMatrix, AddsUpOverTheMatch)
{
    MatchRegister reg(defaultBoard());
    // SHOT is pressed first because the labels after it go to that shot. The first shot becomes a
    // goal and the other two blocks.
    for (int i = 0; i < 3; ++i) {
        reg.press("SHOT", fromMs(10'000 * (i + 1)));
        reg.press("CTQ", fromMs(10'000 * (i + 1)));
        reg.press(i == 0 ? "GOAL" : "BLOCK", fromMs(10'000 * (i + 1)));
    }
    const ShotMatrix matrix = shotMatrix(reg);
    EXPECT_EQ(matrix.count(outcome("GOAL"), situation("CTQ")), 1);
    EXPECT_EQ(matrix.count(outcome("BLOCK"), situation("CTQ")), 2);
    EXPECT_EQ(matrix.rowTotal(outcome("BLOCK")), 2);
    EXPECT_EQ(matrix.rowTotal(outcome("POST")), 0);
}

} // namespace

namespace {

// The shots behind a number, for the cell, the row and the column, and within a period.
TEST(ShotMatrix, TheShotsBehindANumberAreTheOnesItCounts)
{
    Board board = defaultBoard();
    // A copy, so adding it to the board's buttons cannot disturb what it was copied from.
    ButtonDef secondHalf = *findButton(board, QStringLiteral("H1"));
    secondHalf.id = QStringLiteral("H2");
    secondHalf.name = QStringLiteral("2nd half");
    board.buttons.push_back(secondHalf);
    MatchRegister reg(board);
    // Expects the new shot to be the last event, so calls must use rising seconds. The event is
    // read again after its labels are set, to return the one the register then holds.
    const auto shot
        = [&reg](std::int64_t second, std::vector<const char *> labels, const char *period) {
              reg.press(QStringLiteral("SHOT"), Micros{second * 1'000'000});
              std::vector<Descriptor> descriptors;
              for (const char *label : labels)
                  descriptors.push_back({QString::fromLatin1(label), Micros{second * 1'000'000}});
              descriptors.push_back({QString::fromLatin1(period), Micros{second * 1'000'000}});
              reg.setDescriptors(reg.events().back(), descriptors);
              return reg.events().back();
          };
    const auto a = shot(10, {"SB", "GOAL"}, "H1");
    const auto b = shot(30, {"CTQ", "GOAL"}, "H1");
    const auto c = shot(50, {"SB", "TARGET"}, "H2");
    const auto d = shot(70, {"SB", "CTQ", "GOAL"}, "H2");  // counted in two columns
    shot(90, {"GOAL"}, "H2");                              // no situation: not in the matrix
    reg.press(QStringLiteral("ATT"), Micros{100'000'000}); // not a shot

    using Shots = std::vector<TagEventPtr>;
    const int goal = outcome("GOAL");
    EXPECT_EQ(shotsAt(reg, {goal, situation("SB")}), (Shots{a, d}));
    EXPECT_EQ(shotsAt(reg, {goal, -1}), (Shots{a, b, d})) << "the row: each shot once";
    EXPECT_EQ(shotsAt(reg, {-1, situation("SB")}), (Shots{a, c, d})) << "the column";
    EXPECT_EQ(shotsAt(reg, {goal, -1}, QStringLiteral("H2")), (Shots{d}));
    EXPECT_EQ(shotMatrix(reg, QStringLiteral("H1")).count(goal, situation("SB")), 1);
    // Shot d counts under both SB and CTQ, giving 2, while shotsAt above lists it once. The goal
    // at 90 s has no situation and adds nothing.
    EXPECT_EQ(shotMatrix(reg, QStringLiteral("H2")).rowTotal(goal), 2);
    // One each from a and b and two from d.
    EXPECT_EQ(shotMatrix(reg).rowTotal(goal), 4);
    EXPECT_EQ(periodLabels(reg), (std::vector<QString>{"H1", "H2"}));
}

} // namespace
