#pragma once

#include "app/Tr.h"
#include "core/MatchFile.h"

#include <functional>
#include <optional>
#include <string>

class MatchStore;

// What the reopen found at the match's path. The reader is pure, so it runs off the UI thread and a
// very large match costs the window nothing while it is read.
struct MatchReading
{
    enum class Problem { none, cannotOpen, tooLarge, notJson, notMatchFile, boardUnreadable };

    // The match that could be read; nothing when no file was there or none of it could be read.
    std::optional<RestoredMatch> match;
    // Why nothing at all could be read.
    Problem problem = Problem::none;
    // The match's text as it will be saved, made here so the window never encodes a large match
    // at once; empty when nothing was read.
    std::string snapshotText;
    // Memory of the same size, touched here, for the autosave's next text.
    std::string spareText;
    // Clips that ran when the file was written came back switched off: the file must say so too.
    bool clipsSwitchedOff = false;

    // The file on disk does not stand for what was read, so it must be kept aside before anything
    // is written over it.
    bool mustKeepAside() const
    {
        return problem != Problem::none || (match && match->leftOut.any());
    }
    // Makes the lasting notice once the file was kept aside under a name; holds no part of the
    // match.
    std::function<LocalText(const QString &fileName)> keptAsideNotice() const;
    // Empty when no button had to be added.
    LocalText buttonsAddedText() const;
};

// `matchId` goes into the snapshot text as the window will save it.
MatchReading readStoredMatch(const MatchStore &store, const QString &matchId = {});
