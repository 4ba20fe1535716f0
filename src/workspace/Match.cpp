/*
 * Keeps one match in memory and changes its board, register of clips, clock, selection and undo
 * history in step. A press or an edit works on the register first, and what it reports or adds
 * becomes an undo record. Undo and redo take a record out of the history, apply it to the register
 * and pass it to the opposite side. Operations that swap or empty the register also clear the
 * selection, which otherwise could point at clips that are gone.
 */
#include "workspace/Match.h"

#include "board/DefaultBoard.h"
#include "core/CoreTexts.h"
#include "core/MatchFile.h"

#include <stdexcept>

Match::Match(MatchClock::Now now)
    : m_board(defaultBoard())
    , m_register(std::make_unique<MatchRegister>(m_board))
    , m_clock(std::move(now))
{}

void Match::press(const QString &buttonId, Micros t)
{
    const auto countBefore = m_register->events().size();
    m_register->press(buttonId, t);
    const auto &events = m_register->events();
    // Relies on new clips being appended: with 5 clips before and 7 after, those at index 5 and 6
    // are recorded. A press that adds none leaves no undo step.
    if (events.size() > countBefore)
        pushUndo(AddedClips{
            {events.begin() + static_cast<std::ptrdiff_t>(countBefore), events.end()}, {}});
}

void Match::closeAll(Micros t)
{
    m_register->closeAll(t);
}

LocalText Match::edit(const std::function<EditOutcome(MatchRegister &, Selection &)> &change)
{
    EditOutcome outcome = change(*m_register, m_selection);
    if (outcome.record)
        pushUndo(std::move(*outcome.record));
    return std::move(outcome.notice);
}

void Match::pushUndo(UndoRecord record)
{
    m_history.push(std::move(record));
}

bool Match::apply(UndoRecord &record, void (*direction)(UndoRecord &, MatchRegister &))
{
    // A record that no longer fits the register throws; the caller has already taken it out of the
    // history, so a failed step is dropped and not retried.
    try {
        direction(record, *m_register);
    } catch (const std::logic_error &) {
        return false;
    }
    m_selection.repair(*m_register);
    return true;
}

Match::Step Match::undo()
{
    auto record = m_history.takeUndo();
    if (!record)
        return {localText(CoreTexts::nothingToUndo), std::nullopt};
    if (!apply(*record, undoRecord))
        return {localText(CoreTexts::stepSkipped), std::nullopt};
    Step step{localText(CoreTexts::undone), std::nullopt};
    // Read before the record is moved to the redo side. The clock is not touched here: the caller
    // gets the time to return to.
    if (const auto *reset = std::get_if<ResetMatch>(&*record))
        step.resetTime = reset->time;
    m_history.pushRedo(std::move(*record));
    return step;
}

Match::Step Match::redo()
{
    auto record = m_history.takeRedo();
    if (!record)
        return {localText(CoreTexts::nothingToRedo), std::nullopt};
    if (!apply(*record, redoRecord))
        return {localText(CoreTexts::stepSkipped), std::nullopt};
    m_history.pushUndoKeepingRedo(std::move(*record));
    return {localText(CoreTexts::redone), std::nullopt};
}

void Match::reset(Micros now)
{
    // Taken before the clearing below. With no clips the clock still goes to zero, but there is
    // nothing to undo.
    ResetMatch record{m_register->events(), now};
    m_clock.resetTo(Micros{0});
    m_register->clear();
    m_selection.clear();
    if (!record.events.empty())
        pushUndo(std::move(record));
}

bool Match::replaceClips(std::vector<TagEventPtr> clips)
{
    // The first replacement runs as a redo of a new record, so doing and redoing share one path.
    // On failure selection and history stay untouched.
    UndoRecord record = ReplaceClips{m_register->events(), std::move(clips)};
    try {
        redoRecord(record, *m_register);
    } catch (const std::logic_error &) {
        return false;
    }
    m_selection.clear();
    pushUndo(std::move(record));
    return true;
}

void Match::select(const TagEventPtr &event)
{
    // Null passes through; a clip the register does not hold is ignored.
    if (!event || holds(event))
        m_selection.select(event);
}

void Match::narrowTo(Narrowing narrowing, const TagEventPtr &first)
{
    std::erase_if(narrowing.clips, [this](const TagEventPtr &event) { return !holds(event); });
    m_selection.narrowTo(std::move(narrowing));
    select(first);
}

void Match::setPicked(std::set<TagEventPtr> picked, const TagEventPtr &anchor)
{
    std::erase_if(picked, [this](const TagEventPtr &event) { return !holds(event); });
    m_selection.setPicked(std::move(picked), holds(anchor) ? anchor : TagEventPtr());
}

void Match::rebuildRegister()
{
    // Built from the board as it stands, so callers change the board first. Clips are not carried
    // over.
    m_register = std::make_unique<MatchRegister>(m_board);
    m_selection.clear();
}

void Match::setBoard(Board board)
{
    m_board = std::move(board);
    rebuildRegister();
}

void Match::editButtons(const std::function<void(Board &)> &edit)
{
    edit(m_board);
    rebuildRegister();
}

void Match::editBoardLook(const std::function<void(Board &)> &edit)
{
    // The register stays, and with it the clips and the selection.
    edit(m_board);
}

void Match::encodeSnapshot(std::string &out,
                           std::optional<QString> videoPath,
                           Micros syncOffset) const
{
    MatchFile::encodeInto(out,
                          {m_board,
                           m_register->events(),
                           m_clock.matchTime(),
                           syncOffset,
                           std::move(videoPath),
                           &m_clipTexts,
                           m_matchId});
}

void Match::restore(RestoredMatch match)
{
    // Must come before the moves below, while the match is still whole.
    if (!match.matchRegister)
        match.loadRegister();
    m_board = std::move(match.board);
    m_register = std::move(match.matchRegister);
    m_selection.clear();
    m_clipTexts = std::move(match.clipTexts);
    m_clock.resetTo(match.clock);
}
