#pragma once

#include "app/SaveProblem.h"
#include "interchange/EditListRefusal.h"
#include "interchange/MatchEditList.h"
#include "library/MatchInfo.h"

#include <optional>

class MatchLibrary;

// An edit list turned into a match's board and clips, not yet written anywhere: made off the
// window's thread, as a file of 100,000 instances takes a while.
struct PreparedEditList
{
    // Why the file was not read; nothing when it was.
    std::optional<EditListRefusal> refusal;
    MatchEditList::Imported imported;
};

// Its buttons are matched to `board`; its times are taken against a video whose kick-off is at
// `kickOff` (0 without one).
PreparedEditList prepareEditListFile(const QString &path, Board board, Micros kickOff);
PreparedEditList prepareEditList(const EditList &list, Board board, Micros kickOff);

// What came of importing an edit list into the library.
struct EditListImport
{
    // The new match and what the import made of the file, when it was added.
    std::optional<MatchInfo> match;
    MatchEditList::Imported imported;
    // Why the file was not read; nothing when it was.
    std::optional<EditListRefusal> refusal;
    std::optional<SaveProblem> writeProblem;
};

// A prepared edit list becomes a new match named `name` (or a free variant of it) that keeps
// `video` (may be empty) with the kick-off it was prepared against. A file that was not read
// writes nothing.
EditListImport addEditList(MatchLibrary &library,
                           PreparedEditList prepared,
                           const QString &name,
                           const QString &video,
                           Micros kickOff,
                           const std::optional<VideoFacts> &videoFacts);
