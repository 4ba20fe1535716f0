/*
 * Turns a match's parts into file bytes, as an edit list or as CSV, with clips still running taken
 * up to the match's saved clock.
 */
#include "interchange/MatchExports.h"

#include "interchange/ClipCsv.h"
#include "interchange/EditListXml.h"
#include "interchange/MatchEditList.h"

QByteArray editListBytes(const MatchParts &match, const QDateTime &now)
{
    return EditListXml::write(MatchEditList::fromMatch(
        match.board,
        match.events,
        match.syncOffset,
        match.clock,
        match.sessionStart.isEmpty() ? MatchEditList::sessionStartText(now) : match.sessionStart));
}

QByteArray csvBytes(const MatchParts &match, Language language)
{
    // Without a video the offset is passed as nothing rather than as zero, which would be a real
    // kick-off position.
    return clipCsv(match.board,
                   match.events,
                   match.clock,
                   match.hasVideo ? std::optional(match.syncOffset) : std::nullopt,
                   language);
}
