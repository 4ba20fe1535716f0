#include "interchange/MatchParts.h"

#include "core/MatchFile.h"

Result<MatchParts> matchPartsOf(std::string_view matchText)
{
    const auto file = MatchFile::parse(matchText);
    if (!file)
        return Result<MatchParts>::failure(QStringLiteral("the file is not a Kavrin match"));
    auto match = file->restore();
    if (!match)
        return Result<MatchParts>::failure(match.error());
    MatchParts parts;
    parts.board = std::move(match.value().board);
    parts.events = std::move(match.value().events);
    parts.syncOffset = file->syncOffset;
    parts.clock = file->clock;
    parts.hasVideo = file->videoPath.has_value();
    return parts;
}
