#include "board/BoardFile.h"

#include "app/FileWriter.h"

#include "board/BoardJson.h"

#include <QFile>

namespace BoardFile {

QString exportPath(const QString &chosen)
{
    return chosen.toLower().endsWith(QLatin1String(".json")) ? chosen
                                                             : chosen + QStringLiteral(".json");
}

bool write(const QString &path, const Board &board)
{
    return static_cast<bool>(FileWriter::write(path, dumpIndented(boardToJson(board))));
}

Result<Board> read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<Board>::failure(
            QStringLiteral("the file could not be read (%1)").arg(file.errorString()));
    const auto json = parseJsonText(file.readAll().toStdString());
    if (!json)
        return Result<Board>::failure(QStringLiteral("the file is not valid JSON"));
    if (!json->is_object())
        return Result<Board>::failure(QStringLiteral("the file does not hold a JSON object"));
    return boardFromJson(*json);
}

} // namespace BoardFile
