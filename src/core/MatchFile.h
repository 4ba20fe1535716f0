#pragma once

#include "app/JsonText.h"
#include "app/Result.h"
#include "board/Board.h"
#include "core/TagEvent.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the workspace puts into "match.json".
struct MatchSnapshot
{
    const Board &board;
    const std::vector<TagEventPtr> &events;
    Micros clock{0};
    Micros syncOffset{0};
    std::optional<QString> videoPath;
};

// The board and events read back from a match file.
struct RestoredMatch
{
    Board board;
    std::vector<TagEventPtr> events;
};

// The saved match. Its board and events stay raw until restore(), because a file whose board or
// events cannot be read still gives its clock, video and sync offset.
struct MatchFile
{
    Json board;
    std::vector<Json> events;
    Micros clock{0};
    Micros syncOffset{0};
    std::optional<QString> videoPath;

    // Compact JSON. Running clips are written as lasting until the snapshot's clock.
    static std::string encode(const MatchSnapshot &snapshot);
    // Nothing when the text is not a version 1 match file.
    static std::optional<MatchFile> parse(std::string_view text);

    Result<RestoredMatch> restore() const;
};
