/*
 * Checks the board model: labels for keys, free ids, new and duplicated buttons, lookups and the
 * content of the default board. Ids and positions for new buttons are worked out from the buttons
 * already on the board, so the tests set up boards with chosen ids and counts. Lookups go through
 * the buttons in board order, which makes that order part of the behaviour.
 */
#include "board/Board.h"
#include "board/DefaultBoard.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyId, LabelsCharactersInUpperCaseAndOtherKeysByName)
{
    // Keys that type a character carry its code, so 115 is "s" and is shown as "S". The keys
    // without a character here have codes from 0x100000000 up, out of reach of any character code.
    // Numpad keys have codes of their own, so "1" and "Numpad 1" can be told apart.
    const std::pair<KeyId, const char *> cases[] = {
        {115, "S"},
        {49, "1"},
        {61, "="},
        {92, "\\"},
        {Keys::space, "Space"},
        {Keys::f1, "F1"},
        {Keys::functionKey(12), "F12"},
        {0x100000802, "F2"},
        {0x10000000D, "Enter"},
        {0x100000302, "Arrow Left"},
        {0x100000308, "Page Up"},
        {0x10000007F, "Delete"},
        {0x20000022B, "Numpad Add"},
        {0x200000231, "Numpad 1"},
        {0x200000100, "Control Left"},
        {0xE9, "\xC3\x89"}, // é shows as É
    };
    for (const auto &[key, label] : cases)
        EXPECT_EQ(keyLabel(key), QString::fromUtf8(label)) << label;
}

TEST(Board, UniqueIdsTakeTheSmallestFreeNumber)
{
    auto boardWith = [](std::initializer_list<const char *> ids) {
        Board board;
        for (const char *id : ids)
            board.buttons.push_back(ButtonDef{.id = id});
        return board;
    };
    EXPECT_EQ(uniqueButtonId(boardWith({}), "TAG"), "TAG1");
    // The gap at 2 is filled; counting the buttons would give TAG3, which is taken. The order of
    // the ids does not matter, as the next case shows.
    EXPECT_EQ(uniqueButtonId(boardWith({"TAG1", "TAG3"}), "TAG"), "TAG2");
    EXPECT_EQ(uniqueButtonId(boardWith({"TAG2", "TAG1"}), "TAG"), "TAG3");
    // Numbers are counted per prefix, so the TAG ids do not push the label to LBL3.
    EXPECT_EQ(uniqueButtonId(boardWith({"TAG1", "TAG2"}), "LBL"), "LBL1");
}

TEST(Board, NewButtonsStepDownAndRightAndStartOverAfterSix)
{
    Board board;
    // Each button already on the board moves the new one by 16 both ways, starting over after six:
    // with 5 it is 400 + 5 * 16 = 480, with 7 it is one step again, 416.
    const std::pair<int, QPointF> cases[]
        = {{0, {400, 232}}, {1, {416, 248}}, {5, {480, 312}}, {6, {400, 232}}, {7, {416, 248}}};
    for (const auto &[count, topLeft] : cases) {
        board.buttons.resize(count);
        for (int i = 0; i < count; ++i)
            board.buttons[i].id = QString("X%1").arg(i);
        const ButtonDef tag = newButton(board, ButtonKind::category, Language::en);
        EXPECT_EQ(tag.bounds, QRectF(topLeft, QSizeF(160, 80))) << count;
    }

    const ButtonDef tag = newButton(Board{}, ButtonKind::category, Language::en);
    EXPECT_EQ(tag.id, "TAG1");
    EXPECT_EQ(tag.name, "New tag");
    EXPECT_EQ(tag.color, 0xFF1FA3F0u);
    EXPECT_EQ(tag.font, FontPreset::large);
    EXPECT_EQ(tag.mode, CaptureMode::automatic);
    EXPECT_EQ(tag.preMs.count(), 5000);
    EXPECT_EQ(tag.postMs.count(), 3000);
    EXPECT_FALSE(tag.key);
    EXPECT_FALSE(tag.exclusionGroup);

    const ButtonDef label = newButton(Board{}, ButtonKind::descriptor, Language::id);
    EXPECT_EQ(label.id, "LBL1");
    EXPECT_EQ(label.name, "Label baru");
    // A label is smaller than a tag but starts from the same top left corner, so the position does
    // not depend on the size.
    EXPECT_EQ(label.bounds, QRectF(400, 232, 112, 56));
    EXPECT_EQ(label.color, 0xFFFFFFFFu);
    EXPECT_EQ(label.font, FontPreset::small);
}

TEST(Board, DuplicateMovesTheCopyAndDropsItsKey)
{
    const Board board = defaultBoard();
    const ButtonDef copy = duplicateButton(board, *findButton(board, "SHOT"));
    // The copy gets a fresh id with the tag prefix, not one made from "SHOT". It sits 16 units
    // right and down of the original at (24, 24), so it does not hide it.
    EXPECT_EQ(copy.id, "TAG1");
    EXPECT_EQ(copy.name, "Shot");
    EXPECT_EQ(copy.bounds, QRectF(40, 40, 200, 96));
    EXPECT_FALSE(copy.key);

    // Apart from the key, behaviour is copied: the copy of ATT stays continuous and in the same
    // exclusion group.
    const ButtonDef phase = duplicateButton(board, *findButton(board, "ATT"));
    EXPECT_EQ(phase.exclusionGroup, QString("phase"));
    EXPECT_EQ(phase.mode, CaptureMode::manual);
}

TEST(Board, LookupsReturnTheFirstMatch)
{
    Board board = defaultBoard();
    EXPECT_EQ(findButtonByKey(board, 's')->id, "SHOT");
    EXPECT_EQ(findButtonByKey(board, Keys::f1)->id, "H1");
    EXPECT_EQ(findButtonByKey(board, 'z'), nullptr);
    // Two buttons with one key can exist on a board. The earlier one answers to it, so the result
    // stays the same when others are added at the end.
    board.buttons.push_back(ButtonDef{.id = "SHOT2", .key = 's'});
    EXPECT_EQ(findButtonByKey(board, 's')->id, "SHOT");
    EXPECT_EQ(findButton(board, "nope"), nullptr);
}

TEST(DefaultBoard, HoldsTheFutsalButtonsInBoardOrder)
{
    const Board board = defaultBoard();
    EXPECT_EQ(board.name, "Futsal - Tarvik matrix");
    EXPECT_EQ(board.background, BoardBackground::plain);
    EXPECT_EQ(board.color, 0xFF7F7F7Fu);
    EXPECT_FALSE(board.imagePath);
    QStringList ids;
    for (const auto &button : board.buttons)
        ids << button.id;
    // The order is checked as a whole because other code leans on it: key lookups take the first
    // match and exclusion candidates are listed in board order.
    EXPECT_EQ(ids.join(' '),
              "SHOT ATT DEF PP SB SE F 6m 10m AP CTQ DEFALTA GOAL TARGET POST BLOCK OUT H1");

    const ButtonDef &def = *findButton(board, "DEF");
    EXPECT_EQ(def.mode, CaptureMode::manual);
    EXPECT_EQ(def.exclusionGroup, QString("phase"));
    EXPECT_EQ(def.key, KeyId{'d'});
    EXPECT_EQ(def.bounds, QRectF(456, 24, 200, 96));
    const ButtonDef &h1 = *findButton(board, "H1");
    EXPECT_TRUE(h1.autoAdd);
    EXPECT_EQ(h1.key, Keys::f1);
    EXPECT_EQ(h1.bounds, QRectF(24, 440, 112, 56));
    EXPECT_EQ(findButton(board, "OUT")->color, 0xFFEC5D65u);
    // PP is offered as an exclusion candidate like ATT and DEF but starts in no group, so it can
    // run alongside them.
    EXPECT_EQ(findButton(board, "PP")->exclusionGroup, std::nullopt);
}

} // namespace
