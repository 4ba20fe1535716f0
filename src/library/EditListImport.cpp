/*
 * Brings an edit list into the library in two stages. Preparing reads the list and converts it to
 * a board and clips without touching the library; adding encodes them as a match file and stores
 * it under a free name. Both stages need the same kick-off, since the clip times were already
 * shifted by it.
 */
#include "library/EditListImport.h"

#include "core/MatchFile.h"
#include "interchange/EditListXml.h"
#include "library/MatchLibrary.h"

PreparedEditList prepareEditListFile(const QString &path, Board board, Micros kickOff)
{
    const auto list = EditListXml::readFile(path);
    // On a refusal `imported` stays at its defaults, so callers look at `refusal` first.
    if (!list)
        return {list.error(), {}};
    return prepareEditList(list.value(), std::move(board), kickOff);
}

PreparedEditList prepareEditList(const EditList &list, Board board, Micros kickOff)
{
    return {{}, MatchEditList::toMatch(list, std::move(board), kickOff)};
}

EditListImport addEditList(MatchLibrary &library,
                           PreparedEditList prepared,
                           const QString &name,
                           const QString &video,
                           Micros kickOff,
                           const std::optional<VideoFacts> &videoFacts)
{
    EditListImport result;
    result.refusal = std::move(prepared.refusal);
    if (result.refusal)
        return result;
    result.imported = std::move(prepared.imported);
    const std::string text
        = MatchFile::encode({result.imported.board,
                             result.imported.events,
                             Micros{0},
                             kickOff,
                             video.isEmpty() ? std::nullopt : std::optional(video)});
    const QDateTime now = QDateTime::currentDateTime();
    MatchInfo info;
    info.name = library.freeName(name, now);
    info.date = now.date();
    info.sessionStart = result.imported.sessionStart;
    // Video facts are kept only along with a video, so the info never describes one the match does
    // not name.
    if (!video.isEmpty())
        info.video = videoFacts;
    const Written added = library.add(
        info, {text, static_cast<long long>(result.imported.events.size()), video}, now);
    // On a failed write `match` stays empty, while `imported` still tells what the list held.
    if (!added) {
        result.writeProblem = added.problem;
        return result;
    }
    result.match = info;
    return result;
}
