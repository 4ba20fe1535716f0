/*
 * Plays a recorded change backwards or forwards on the register by visiting the variant with one
 * lambda per kind of change. Records are passed as mutable because undoing AddedClips and redoing
 * DeleteClip store the places that removeEvent returns, which the opposite direction hands back
 * when inserting. The other kinds carry both states already.
 */
#include "core/UndoRecord.h"

#include "core/MatchRegister.h"

#include <limits>

namespace {

// Joins the lambdas' call operators into one overload set. A record type that no lambda accepts
// stops the build, so a new alternative must be handled in both visits.
template<class... F>
struct Overloaded : F...
{
    using F::operator()...;
};
template<class... F>
Overloaded(F...) -> Overloaded<F...>;

// The clip deleted last comes first. If clips at 0 and 1 were deleted in turn and each index was
// taken at its own removal, both are 0; putting the second back before the first restores their
// order.
std::vector<std::pair<TagEventPtr, int>> placedInOrder(const DeleteClips &r)
{
    return {r.removed.rbegin(), r.removed.rend()};
}

} // namespace

void ClipMarkValues::applyTo(MatchRegister &matchRegister, const TagEventPtr &event) const
{
    matchRegister.setMarks(event, rating, starred, note);
}

void undoRecord(UndoRecord &record, MatchRegister &reg)
{
    std::visit(Overloaded{
                   [&](AddedClips &r) {
                       // Newest first, so each stored position counts the clips created earlier as
                       // still present. Redo inserts in creation order, the exact reverse.
                       for (auto it = r.events.rbegin(); it != r.events.rend(); ++it)
                           r.positions[it->get()] = reg.removeEvent(*it);
                   },
                   [&](RetagClip &r) { reg.moveToCategory(r.event, r.from); },
                   [&](DeleteClip &r) { reg.insertEvent(r.event, r.index); },
                   [&](DeleteClips &r) { reg.insertEvents(placedInOrder(r)); },
                   [&](ClipMarks &r) { r.before.applyTo(reg, r.event); },
                   [&](ClipLabels &r) { reg.setDescriptors(r.event, r.before); },
                   [&](ClipStills &r) { reg.setStills(r.event, r.before); },
                   [&](ResetMatch &r) {
                       // Checked before loading, so that a record that no longer fits throws while
                       // the register is still unchanged.
                       reg.requireCategories(r.events);
                       reg.loadEvents(r.events);
                   },
                   [&](TrimClip &r) { reg.setTimes(r.event, r.oldStart, r.oldEnd); },
                   [&](ReplaceClips &r) {
                       reg.requireCategories(r.before);
                       reg.replaceEvents(r.before);
                   },
               },
               record);
}

void redoRecord(UndoRecord &record, MatchRegister &reg)
{
    std::visit(Overloaded{
                   [&](AddedClips &r) {
                       std::vector<std::pair<TagEventPtr, int>> placed;
                       for (const auto &event : r.events) {
                           const auto position = r.positions.find(event.get());
                           // Without a stored position, or with a negative one, the largest int
                           // stands in, which lies beyond any real index.
                           placed.emplace_back(event,
                                               position != r.positions.end()
                                                       && position->second >= 0
                                                   ? position->second
                                                   : std::numeric_limits<int>::max());
                       }
                       reg.insertEvents(placed);
                   },
                   [&](RetagClip &r) { reg.moveToCategory(r.event, r.to); },
                   [&](DeleteClip &r) { r.index = reg.removeEvent(r.event); },
                   [&](DeleteClips &r) {
                       // Same order as the first deletion, so the indices kept in the record stay
                       // valid and the returned ones can be ignored.
                       for (const auto &[event, index] : r.removed)
                           reg.removeEvent(event);
                   },
                   [&](ClipMarks &r) { r.after.applyTo(reg, r.event); },
                   [&](ClipLabels &r) { reg.setDescriptors(r.event, r.after); },
                   [&](ClipStills &r) { reg.setStills(r.event, r.after); },
                   [&](ResetMatch &) { reg.clear(); },
                   [&](TrimClip &r) { reg.setTimes(r.event, r.newStart, r.newEnd); },
                   [&](ReplaceClips &r) {
                       reg.requireCategories(r.after);
                       reg.replaceEvents(r.after);
                   },
               },
               record);
}
