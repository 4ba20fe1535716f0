/*
 * Reads a match file's text in two steps, parsing and then restoring, each with its own refusal.
 */
#include "interchange/MatchParts.h"

#include "core/MatchFile.h"
#include "interchange/InterchangeTexts.h"

Result<MatchParts, LocalText> matchPartsOf(std::string_view matchText)
{
    using Failure = Result<MatchParts, LocalText>;
    const auto file = MatchFile::parse(matchText);
    if (!file)
        return Failure::failure(localText(InterchangeTexts::Refusal::notAMatch));
    auto match = file->restore();
    if (!match)
        return Failure::failure(match.error().text());
    // Board and clips come from the restored match, the rest from the parsed file; sessionStart
    // stays empty.
    MatchParts parts;
    parts.board = std::move(match.value().board);
    parts.events = std::move(match.value().events);
    parts.syncOffset = file->syncOffset;
    parts.clock = file->clock;
    parts.hasVideo = file->videoPath.has_value();
    return parts;
}
