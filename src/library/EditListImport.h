#pragma once

#include "core/SaveProblem.h"
#include "interchange/MatchEditList.h"
#include "library/MatchInfo.h"

#include <optional>

class MatchLibrary;

// What came of importing an edit list file into the library.
struct EditListImport
{
    // The new match and what the import made of the file, when it was added.
    std::optional<MatchInfo> match;
    MatchEditList::Imported imported;
    // Why the file was not read, in English, as the reader says it.
    QString readError;
    std::optional<SaveProblem> writeProblem;
};

// The edit list at `path` becomes a new match named `name` (or a free variant of it). Its buttons
// are matched to `board`; its times are taken against `video` (may be empty) with its kick-off,
// and the match keeps that video.
EditListImport importEditList(MatchLibrary &library,
                              const EditList &list,
                              const QString &name,
                              Board board,
                              const QString &video,
                              Micros kickOff,
                              const std::optional<VideoFacts> &videoFacts);
// The same, the file read first; nothing is written when it is refused.
EditListImport importEditListFile(MatchLibrary &library,
                                  const QString &path,
                                  const QString &name,
                                  Board board,
                                  const QString &video,
                                  Micros kickOff,
                                  const std::optional<VideoFacts> &videoFacts);
