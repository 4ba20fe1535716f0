/*
 * Pins the exact text that a register of events exports to: the sync point, then each event with
 * its category, start, end and descriptor ids. Button presses build the events on a board, and the
 * export reads them back from the register.
 */
#include "export/RegisterExport.h"
#include "board/DefaultBoard.h"
#include "core/MatchRegister.h"

#include <gtest/gtest.h>

namespace {

TEST(RegisterExport, ListsEveryEventWithStoredTimesAndLabelIds)
{
    Board board = defaultBoard();
    // Stops the last button from adding its label by itself, so the descriptors below hold only
    // what was pressed.
    board.buttons.back().autoAdd = false;
    MatchRegister reg(board);
    // Stored as 7345 to 15345: 5 s before the press to 3 s after it.
    reg.press("SHOT", fromMs(12'345));
    reg.press("GOAL", fromMs(13'000));
    reg.press("GOAL", fromMs(13'500));
    reg.press("DEF", fromMs(20'000));
    reg.press("SB", fromMs(21'999));
    reg.setMarks(reg.events()[0], 1, false, "not exported");

    EXPECT_EQ(registerExportText(reg), R"({
  "syncPoint": "kick-off 1st half",
  "events": [
    {
      "category": "SHOT",
      "startMs": 7345,
      "endMs": 15345,
      "descriptors": [
        "GOAL",
        "GOAL"
      ]
    },
    {
      "category": "DEF",
      "startMs": 20000,
      "endMs": 21999,
      "descriptors": [
        "SB"
      ]
    }
  ]
})");
}

TEST(RegisterExport, NeverHoldsACategoryWhoseButtonIsGone)
{
    MatchRegister reg(defaultBoard());
    auto orphan = std::make_shared<TagEvent>();
    orphan->category = "REMOVED";
    EXPECT_THROW(reg.insertEvent(orphan, 0), std::logic_error);
    EXPECT_EQ(registerExportText(reg).find("REMOVED"), std::string::npos);
    EXPECT_EQ(registerExportText(MatchRegister(defaultBoard())),
              "{\n  \"syncPoint\": \"kick-off 1st half\",\n  \"events\": []\n}");
}

} // namespace
