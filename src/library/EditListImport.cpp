#include "library/EditListImport.h"

#include "core/MatchFile.h"
#include "interchange/EditListXml.h"
#include "library/MatchLibrary.h"

EditListImport importEditListFile(MatchLibrary &library,
                                  const QString &path,
                                  const QString &name,
                                  Board board,
                                  const QString &video,
                                  Micros kickOff,
                                  const std::optional<VideoFacts> &videoFacts)
{
    const auto list = EditListXml::readFile(path);
    if (!list) {
        EditListImport refused;
        refused.readError = list.error();
        return refused;
    }
    return importEditList(
        library, list.value(), name, std::move(board), video, kickOff, videoFacts);
}

EditListImport importEditList(MatchLibrary &library,
                              const EditList &list,
                              const QString &name,
                              Board board,
                              const QString &video,
                              Micros kickOff,
                              const std::optional<VideoFacts> &videoFacts)
{
    EditListImport result;
    result.imported = MatchEditList::toMatch(list, std::move(board), kickOff);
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
    if (!video.isEmpty())
        info.video = videoFacts;
    const Written added = library.add(
        info, {text, static_cast<long long>(result.imported.events.size()), video}, now);
    if (!added) {
        result.writeProblem = added.problem;
        return result;
    }
    result.match = info;
    return result;
}
