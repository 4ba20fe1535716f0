#include "interchange/MatchExports.h"

#include "interchange/ClipCsv.h"
#include "interchange/EditListXml.h"
#include "interchange/MatchEditList.h"

QByteArray editListBytes(const MatchParts &match, const QDateTime &sessionStart)
{
    return EditListXml::write(MatchEditList::fromMatch(
        match.board, match.events, match.syncOffset, match.clock, sessionStart));
}

QByteArray csvBytes(const MatchParts &match, Language language)
{
    return clipCsv(match.board, match.events, match.clock, language);
}
