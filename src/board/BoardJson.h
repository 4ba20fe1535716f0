#pragma once

#include "app/JsonText.h"
#include "app/Result.h"
#include "board/Board.h"
#include "board/BoardRefusal.h"

// The JSON form of buttons and boards, shared by board files and the match file. Reading refuses
// the whole value on a missing required member, a wrong type or an unknown value name.
Json buttonToJson(const ButtonDef &button);
Result<ButtonDef, BoardRefusal> buttonFromJson(const Json &object);

Json boardToJson(const Board &board);
Result<Board, BoardRefusal> boardFromJson(const Json &object);

// The board of a saved match, read as far as it goes: a button that cannot be read is left out and
// counted instead of refusing the board.
struct BoardLeavingOutButtons
{
    Board board;
    int buttonsLeftOut = 0;
};
Result<BoardLeavingOutButtons, BoardRefusal> boardFromJsonLeavingOutButtons(const Json &object);
