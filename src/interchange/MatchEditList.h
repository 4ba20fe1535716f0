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
EditList fromMatch(const Board &board,
                   const std::vector<TagEventPtr> &events,
                   Micros syncOffset,
                   Micros now,
                   const QDateTime &sessionStart);

// What an import made: the board with the buttons it had to add, and the clips.
struct Imported
{
    Board board;
    std::vector<TagEventPtr> events;
    int endBeforeStart = 0;
    int negative = 0;
    int incomplete = 0;
    std::vector<QString> buttonsAdded;

    int skipped() const { return endBeforeStart + negative + incomplete; }
};

// Codes become TAG buttons and label texts LBL buttons, matched by name regardless of case to the
// buttons of `board`; a new one takes its ROWS colour and a free place on the board. Times become
// match times by subtracting the kick-off `syncOffset`. An instance that ends before it starts,
// lies before the kick-off or lacks a code or a time is skipped and counted.
Imported toMatch(const EditList &list, Board board, Micros syncOffset);

} // namespace MatchEditList
