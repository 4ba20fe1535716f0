#pragma once

#include "board/Board.h"
#include "core/ClipEditing.h"
#include "core/ClipTextCache.h"
#include "core/MatchClock.h"
#include "core/MatchRegister.h"
#include "core/Selection.h"
#include "core/UndoHistory.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

struct RestoredMatch;

// The match itself: the board, the register built from it, the clock, the undo history and the
// selected clips. It is the one writer of each; the hub wraps its calls in commits and tells the
// analyst what they did. No widget and no event loop is needed here.
class Match
{
public:
    explicit Match(MatchClock::Now now = {});

    const Board &board() const { return m_board; }
    const MatchRegister &matchRegister() const { return *m_register; }
    const Selection &selection() const { return m_selection; }
    const UndoHistory &undoHistory() const { return m_history; }
    MatchClock &clock() { return m_clock; }
    const MatchClock &clock() const { return m_clock; }
    // A clip handed in by a view may have left the match since the view drew it.
    bool holds(const TagEventPtr &event) const { return event && m_register->contains(event); }

    // A press at match time t; the clips it made become one step.
    void press(const QString &buttonId, Micros t);
    void closeAll(Micros t);
    // A correction of clips on the register and the selection; its step is kept and its notice
    // returned.
    LocalText edit(const std::function<EditOutcome(MatchRegister &, Selection &)> &change);
    void pushUndo(UndoRecord record);

    // An undo or redo: what to tell the analyst and, for an undone reset, the match time then.
    struct Step
    {
        LocalText notice;
        std::optional<Micros> resetTime;
    };
    // A step that no longer fits the match (its clip or its tag is gone) changes nothing and is
    // dropped.
    Step undo();
    Step redo();
    // Every tag goes and the clock stands at 0; one step brings the tags back.
    void reset(Micros now);

    void select(const TagEventPtr &event);
    // The list shows only these clips, the first of them selected.
    void narrowTo(Narrowing narrowing, const TagEventPtr &first);
    void clearNarrowing() { m_selection.clearNarrowing(); }
    void setClipFilter(ClipFilter filter) { m_selection.setFilter(filter); }
    void setPicked(std::set<TagEventPtr> picked, const TagEventPtr &anchor);

    // A new board, or a change to what its buttons do, builds a new register: only while the
    // match holds no tags. A change of look or place keeps the register.
    void setBoard(Board board);
    void editButtons(const std::function<void(Board &)> &edit);
    void editBoardLook(const std::function<void(Board &)> &edit);

    void
    encodeSnapshot(std::string &out, std::optional<QString> videoPath, Micros syncOffset) const;
    // Takes the board, the clips and the clock of a saved match.
    void restore(RestoredMatch match);
    // Which match of the library this is, written into every save so that the file itself says
    // which match it holds. Set by whoever decides which match is open; a reopen keeps it.
    const QString &matchId() const { return m_matchId; }
    void setMatchId(QString id) { m_matchId = std::move(id); }
    // The clips of an earlier version take the place of the match's, as one step. False, with
    // nothing changed, when they name a tag this board lacks.
    bool replaceClips(std::vector<TagEventPtr> clips);
    // Another match takes this one's place: no step may act on it.
    void forgetHistory() { m_history.clear(); }

private:
    bool apply(UndoRecord &record, void (*direction)(UndoRecord &, MatchRegister &));
    void rebuildRegister();

    Board m_board;
    std::unique_ptr<MatchRegister> m_register;
    MatchClock m_clock;
    UndoHistory m_history;
    Selection m_selection;
    // Saving is a read of the match; the cache only spares re-encoding unchanged clips.
    mutable ClipTextCache m_clipTexts;
    QString m_matchId;
};
