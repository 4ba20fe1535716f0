#pragma once

#include "board/Board.h"
#include "core/TagEvent.h"
#include "interchange/EditList.h"

#include <QDateTime>

#include <vector>

// A match as an edit list and back.
namespace MatchEditList {

// The groups that carry a clip's rating and star, which the suites have no field for.
inline const QString kRatingGroup = QStringLiteral("Rating");
inline const QString kGood = QStringLiteral("Good");
inline const QString kNeedsWork = QStringLiteral("Needs work");
inline const QString kStarGroup = QStringLiteral("Star");
inline const QString kStarred = QStringLiteral("Starred");

// One instance per clip in register order: the TAG's name, one label per distinct label, rating
// and star, the note; times in seconds of the video (match time plus the kick-off), a running clip
// up to `now`. ROWS: the TAG buttons in board order with their colours.
// `sessionStart` as the file's SESSION_INFO/start_time: the one a file brought in, else
// sessionStartText() of now.
EditList fromMatch(const Board &board,
                   const std::vector<TagEventPtr> &events,
                   Micros syncOffset,
                   Micros now,
                   const QString &sessionStart);
// "2026-12-16 19:30:00.000000+0700", as the suites write a session's start.
QString sessionStartText(const QDateTime &at);

// What an import made: the board with the buttons it had to add, and the clips.
struct Imported
{
    Board board;
    std::vector<TagEventPtr> events;
    // The file's SESSION_INFO/start_time, kept to be written back.
    QString sessionStart;
    int endBeforeStart = 0;
    int negative = 0;
    int incomplete = 0;
    int unreadableTime = 0;
    int beyondADay = 0;
    std::vector<QString> buttonsAdded;

    int skipped() const
    {
        return endBeforeStart + negative + incomplete + unreadableTime + beyondADay;
    }
};

// Codes become TAG buttons and labels LBL buttons of their group, matched by name regardless of
// case to the buttons of `board`; new ones take their ROWS colour and rows below the board's own.
// Times become match times by subtracting the kick-off `syncOffset`. An instance that ends before
// it starts, lies before the kick-off, lacks a code or a time, or whose time cannot be read or
// lies beyond a day is skipped and counted. The clips come in the order of their start.
Imported toMatch(const EditList &list, Board board, Micros syncOffset);

} // namespace MatchEditList
