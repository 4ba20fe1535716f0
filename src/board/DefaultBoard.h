#pragma once

#include "board/Board.h"

// The futsal board every workspace starts with until a match file or an import replaces it.
Board defaultBoard();
