/*
 * Stores a board as a JSON file and loads it back. Reading passes through opening, parsing, the
 * object check and boardFromJson in that order, and the first step that fails decides which
 * refusal the caller gets.
 */
#include "board/BoardFile.h"

#include "app/FileWriter.h"

#include "board/BoardJson.h"

#include <QFile>

namespace BoardFile {

QString exportPath(const QString &chosen)
{
    // Lower case is used only for the comparison: "Plan.JSON" comes back untouched, while "plan"
    // becomes "plan.json".
    return chosen.toLower().endsWith(QLatin1String(".json")) ? chosen
                                                             : chosen + QStringLiteral(".json");
}

bool write(const QString &path, const Board &board)
{
    return static_cast<bool>(FileWriter::write(path, dumpIndented(boardToJson(board))));
}

Result<Board, BoardRefusal> read(const QString &path)
{
    using Failure = Result<Board, BoardRefusal>;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure::failure(BoardRefusal::of(BoardRefusal::Kind::unreadable));
    const auto json = parseJsonText(file.readAll().toStdString());
    if (!json)
        return Failure::failure(BoardRefusal::of(BoardRefusal::Kind::notJson));
    if (!json->is_object())
        return Failure::failure(BoardRefusal::of(BoardRefusal::Kind::notObject));
    return boardFromJson(*json);
}

} // namespace BoardFile
