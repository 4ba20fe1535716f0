#pragma once

#include "app/JsonText.h"
#include "app/Result.h"
#include "board/Board.h"

// The JSON form of buttons and boards, shared by board files and the match file. Reading refuses
// the whole value on a missing required member, a wrong type or an unknown value name.
Json buttonToJson(const ButtonDef &button);
Result<ButtonDef> buttonFromJson(const Json &object);

Json boardToJson(const Board &board);
Result<Board> boardFromJson(const Json &object);
