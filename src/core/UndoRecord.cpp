#include "core/UndoRecord.h"

#include "core/MatchRegister.h"

namespace {

template<class... F>
struct Overloaded : F...
{
    using F::operator()...;
};
template<class... F>
Overloaded(F...) -> Overloaded<F...>;

void setTimes(TagEvent &event, Micros start, Micros end)
{
    event.start = start;
    // A running clip's end is owned by the clock and the presses.
    if (!event.open)
        event.end = end;
}

} // namespace

void ClipMarkValues::applyTo(TagEvent &event) const
{
    event.rating = rating;
    event.starred = starred;
    event.note = note;
}

void undoRecord(UndoRecord &record, MatchRegister &reg)
{
    std::visit(Overloaded{
                   [&](AddedClips &r) {
                       for (auto it = r.events.rbegin(); it != r.events.rend(); ++it)
                           r.positions[it->get()] = reg.removeEvent(*it);
                   },
                   [&](RetagClip &r) { reg.moveToCategory(r.event, r.from); },
                   [&](DeleteClip &r) { reg.insertEvent(r.event, r.index); },
                   [&](DeleteClips &r) {
                       for (auto it = r.removed.rbegin(); it != r.removed.rend(); ++it)
                           reg.insertEvent(it->first, it->second);
                   },
                   [&](ClipMarks &r) { r.before.applyTo(*r.event); },
                   [&](ClipLabels &r) { r.event->descriptors = r.before; },
                   [&](ResetMatch &r) { reg.loadEvents(r.events); },
                   [&](TrimClip &r) { setTimes(*r.event, r.oldStart, r.oldEnd); },
               },
               record);
}

void redoRecord(UndoRecord &record, MatchRegister &reg)
{
    std::visit(Overloaded{
                   [&](AddedClips &r) {
                       for (const auto &event : r.events) {
                           const auto position = r.positions.find(event.get());
                           const int count = static_cast<int>(reg.events().size());
                           reg.insertEvent(event,
                                           position != r.positions.end() && position->second >= 0
                                               ? position->second
                                               : count);
                       }
                   },
                   [&](RetagClip &r) { reg.moveToCategory(r.event, r.to); },
                   [&](DeleteClip &r) { r.index = reg.removeEvent(r.event); },
                   [&](DeleteClips &r) {
                       for (const auto &[event, index] : r.removed)
                           reg.removeEvent(event);
                   },
                   [&](ClipMarks &r) { r.after.applyTo(*r.event); },
                   [&](ClipLabels &r) { r.event->descriptors = r.after; },
                   [&](ResetMatch &) { reg.clear(); },
                   [&](TrimClip &r) { setTimes(*r.event, r.newStart, r.newEnd); },
               },
               record);
}
