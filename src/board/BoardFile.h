#pragma once

#include "app/Result.h"
#include "board/Board.h"
#include "board/BoardRefusal.h"

#include <QString>

// Board files: a board as JSON on disk, for carrying boards between machines.
namespace BoardFile {

// The path a board is exported to: ".json" added unless the name already ends so (in any case).
QString exportPath(const QString &chosen);
// UTF-8 JSON indented by two spaces, replacing any file there.
bool write(const QString &path, const Board &board);
// Read, parsed and checked; a failure says what was wrong.
Result<Board, BoardRefusal> read(const QString &path);

} // namespace BoardFile
