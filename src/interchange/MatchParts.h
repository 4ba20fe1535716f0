#pragma once

#include "app/Result.h"
#include "app/Tr.h"
#include "board/Board.h"
#include "core/TagEvent.h"

#include <string_view>
#include <vector>

// What the interchange formats need of a match: its board, its clips in register order, its
// kick-off in the video and the match time it was saved at.
struct MatchParts
{
    Board board;
    std::vector<TagEventPtr> events;
    Micros syncOffset{0};
    Micros clock{0};
    // The match has a video, whose times are the match's plus the kick-off.
    bool hasVideo = false;
    // The start of the session an edit list brought in, written back as it came; empty for a
    // match tagged here.
    QString sessionStart{};
};

// A match file's text (match.json or a library file) read into its parts; a failure says why in
// both languages.
Result<MatchParts, LocalText> matchPartsOf(std::string_view matchText);
