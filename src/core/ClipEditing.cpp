/*
 * Applies corrections to clips and hands back the record that the undo history needs for them.
 * Trims and stills build their record first and let redoRecord make the change, while the other
 * edits change the register directly and record what was there before. markIn, markOut and a
 * deletion with nothing picked go through requireSelection, which drops a selection whose clip has
 * left the register. The clips before and after a moment are looked up in a copy sorted by start.
 */
#include "core/ClipEditing.h"

#include "core/CoreTexts.h"
#include "core/MatchRegister.h"
#include "core/Selection.h"

#include <algorithm>

namespace ClipEditing {

namespace {

EditOutcome refused(Tr notice)
{
    return {std::nullopt, localText(notice)};
}

EditOutcome applied(UndoRecord record, LocalText notice = {})
{
    return {std::move(record), std::move(notice)};
}

// Sorts a copy, so the register's own order stays as it is. Clips with equal starts keep that
// order among themselves.
std::vector<TagEventPtr> byStart(const MatchRegister &matchRegister)
{
    std::vector<TagEventPtr> events = matchRegister.events();
    std::stable_sort(events.begin(), events.end(), [](const auto &a, const auto &b) {
        return a->start < b->start;
    });
    return events;
}

} // namespace

EditOutcome
trim(MatchRegister &matchRegister, const TagEventPtr &event, Micros newStart, Micros newEnd)
{
    UndoRecord record = TrimClip{event, event->start, event->end, newStart, newEnd};
    // This has to come before applied, which moves the record away.
    redoRecord(record, matchRegister);
    return applied(std::move(record));
}

// On success the outcome is left untouched. On failure it holds the refusal and the result is
// null, so a caller can return the outcome as it stands.
TagEventPtr
requireSelection(const MatchRegister &matchRegister, Selection &selection, EditOutcome &outcome)
{
    const TagEventPtr &selected = selection.selected();
    if (selected && matchRegister.contains(selected))
        return selected;
    selection.setSelectedOnly({});
    outcome = refused(CoreTexts::selectClipFirst);
    return {};
}

std::optional<UndoRecord>
setStills(MatchRegister &matchRegister, const TagEventPtr &event, std::vector<Still> stills)
{
    if (stills == event->stills)
        return std::nullopt;
    // The record takes the present stills before redoRecord puts the new ones in their place.
    UndoRecord record = ClipStills{event, event->stills, std::move(stills)};
    redoRecord(record, matchRegister);
    return record;
}

EditOutcome markIn(MatchRegister &matchRegister, Selection &selection, Micros now)
{
    EditOutcome outcome;
    const TagEventPtr event = requireSelection(matchRegister, selection, outcome);
    if (!event)
        return outcome;
    const Micros effectiveEnd = event->open ? now : event->end;
    // For a finished clip that ends at 10.0 s the latest in point is 9.7 s: 10.0 - 0.3 is not
    // below 9.7, so that passes, while 9.8 is refused.
    if (effectiveEnd - kMinimumClipLength < now)
        return refused(CoreTexts::inPointBeforeEnd);
    return trim(matchRegister, event, now, event->end);
}

EditOutcome markOut(MatchRegister &matchRegister, Selection &selection, Micros now)
{
    EditOutcome outcome;
    const TagEventPtr event = requireSelection(matchRegister, selection, outcome);
    // For a running clip the outcome is still empty here, so nothing changes and no notice is
    // shown.
    if (!event || event->open)
        return outcome;
    // With a start at 5.0 s the earliest out point is 5.3 s, as equality passes.
    if (now < event->start + kMinimumClipLength)
        return refused(CoreTexts::outPointAfterStart);
    return trim(matchRegister, event, event->start, now);
}

TagEventPtr previousClip(const MatchRegister &matchRegister, Micros now)
{
    const auto events = byStart(matchRegister);
    // Searching the sorted list from the back finds the latest start that qualifies. With now at
    // 10.00 s a clip starting at 9.95 s is passed over and one at 9.94 s is taken.
    const auto it = std::find_if(events.rbegin(), events.rend(), [&](const TagEventPtr &event) {
        return event->start < now - kSameTimeTolerance;
    });
    return it == events.rend() ? TagEventPtr() : *it;
}

TagEventPtr nextClip(const MatchRegister &matchRegister, Micros now)
{
    const auto events = byStart(matchRegister);
    // The mirror of previousClip: with now at 10.00 s a start at 10.05 s is passed over and one at
    // 10.06 s is taken.
    const auto it = std::find_if(events.begin(), events.end(), [&](const TagEventPtr &event) {
        return event->start > now + kSameTimeTolerance;
    });
    return it == events.end() ? TagEventPtr() : *it;
}

EditOutcome moveToCategory(MatchRegister &matchRegister,
                           Selection &selection,
                           const TagEventPtr &event,
                           const QString &category)
{
    // Tested before the running state, so choosing the category a running clip already has brings
    // up no notice.
    if (event->category == category)
        return {};
    if (event->open)
        return refused(CoreTexts::clipStillRecording);
    QString former = matchRegister.moveToCategory(event, category);
    selection.setSelectedOnly(event);
    const QString name = matchRegister.buttonName(category);
    return applied(RetagClip{event, std::move(former), category},
                   localText(CoreTexts::clipMoved, {{"name", name}}));
}

// With a current rating of 1, pressing 1 gives 0 and pressing -1 gives -1, so changing sides takes
// one press.
int toggledRating(int current, int pressed)
{
    return current == pressed ? 0 : pressed;
}

// An argument without a value leaves that mark alone. Unlike setNote, this returns a record even
// when the values end up as they were.
UndoRecord setMarks(MatchRegister &matchRegister,
                    const TagEventPtr &event,
                    std::optional<int> rating,
                    std::optional<bool> starred)
{
    // Both sides start from the clip's present values, so a mark that is not changed below is
    // equal before and after.
    ClipMarks marks{event, ClipMarkValues::of(*event), ClipMarkValues::of(*event)};
    if (rating)
        marks.after.rating = std::clamp(*rating, -1, 1);
    if (starred)
        marks.after.starred = *starred;
    marks.after.applyTo(matchRegister, event);
    return marks;
}

std::optional<UndoRecord>
setNote(MatchRegister &matchRegister, const TagEventPtr &event, const QString &text)
{
    // Trimmed before the comparison, so extra spaces at either end are no change and a blank text
    // empties the note.
    const QString note = text.trimmed();
    if (note == event->note)
        return std::nullopt;
    ClipMarks marks{event, ClipMarkValues::of(*event), ClipMarkValues::of(*event)};
    marks.after.note = note;
    marks.after.applyTo(matchRegister, event);
    return marks;
}

// Descriptors with the ids B, A, B give B, A.
QStringList labelIdsOn(const TagEvent &event)
{
    QStringList ids;
    for (const auto &descriptor : event.descriptors) {
        if (!ids.contains(descriptor.id))
            ids << descriptor.id;
    }
    return ids;
}

// Labels that stay keep their descriptors, times and repeats included. A label taken off loses
// every occurrence, and a chosen id without a descriptor button on the board is not added.
std::optional<UndoRecord>
setLabels(MatchRegister &matchRegister, const TagEventPtr &event, const QSet<QString> &choice)
{
    const std::vector<Descriptor> before = event->descriptors;
    std::vector<Descriptor> after = before;
    const QStringList onClip = labelIdsOn(*event);
    for (const QString &id : onClip) {
        if (!choice.contains(id))
            std::erase_if(after, [&](const Descriptor &d) { return d.id == id; });
    }
    // Walking the buttons gives new labels the board's order, since a QSet has no order to rely
    // on. Each takes the clip's start as its time.
    for (const auto &button : matchRegister.buttons()) {
        if (button.kind == ButtonKind::descriptor && choice.contains(button.id)
            && !onClip.contains(button.id))
            after.push_back({button.id, event->start});
    }
    if (after == before)
        return std::nullopt;
    matchRegister.setDescriptors(event, after);
    return ClipLabels{event, before, std::move(after)};
}

EditOutcome deleteClips(MatchRegister &matchRegister, Selection &selection)
{
    if (!selection.picked().empty()) {
        // Gathered before the first removal, so that the walk over the events is finished when
        // they start to change.
        std::vector<TagEventPtr> picked;
        for (const auto &event : matchRegister.events()) {
            if (selection.isPicked(event))
                picked.push_back(event);
        }
        DeleteClips record;
        // Removing from the back leaves the positions of the clips still to go unchanged: clips at
        // 2 and 5 are recorded as 5, then 2. From the front, the second would be recorded as 4.
        for (auto it = picked.rbegin(); it != picked.rend(); ++it) {
            const int index = matchRegister.removeEvent(*it);
            if (index >= 0)
                record.removed.emplace_back(*it, index);
        }
        if (record.removed.empty())
            return {};
        selection.clear();
        const auto count = static_cast<long long>(record.removed.size());
        // One picked clip gives the same kind of record and notice as deleting the selected clip
        // below.
        if (count == 1)
            return applied(DeleteClip{record.removed.front().first, record.removed.front().second},
                           localText(CoreTexts::clipDeleted));
        return applied(std::move(record),
                       localText(CoreTexts::clipsDeleted, {{"n", QString::number(count)}}));
    }

    EditOutcome outcome;
    const TagEventPtr event = requireSelection(matchRegister, selection, outcome);
    if (!event)
        return outcome;
    const int index = matchRegister.removeEvent(event);
    if (index < 0)
        return {};
    selection.setSelectedOnly({});
    return applied(DeleteClip{event, index}, localText(CoreTexts::clipDeleted));
}

} // namespace ClipEditing
