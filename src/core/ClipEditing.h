#pragma once

#include "app/Tr.h"
#include "core/UndoRecord.h"

#include <QSet>

#include <optional>

class MatchRegister;
class Selection;

// What a clip operation did: the change it applied, for the undo history, and what to tell the
// analyst. An operation that was refused has no record and usually a notice.
struct EditOutcome
{
    std::optional<UndoRecord> record;
    LocalText notice;
};

// The corrections made to clips after tagging. Each function changes the register and selection
// it is given and reports the outcome; the workspace wraps it in one update.
namespace ClipEditing {

inline constexpr Micros kMinimumClipLength = std::chrono::milliseconds(300);
inline constexpr Micros kSameTimeTolerance = std::chrono::milliseconds(50);

// The selected clip if it is still in the register; otherwise the selection is cleared and the
// notice says why.
TagEventPtr
requireSelection(const MatchRegister &matchRegister, Selection &selection, EditOutcome &outcome);

// New times for a clip in the register, as one step; a running clip keeps its end.
EditOutcome
trim(MatchRegister &matchRegister, const TagEventPtr &event, Micros newStart, Micros newEnd);
EditOutcome markIn(MatchRegister &matchRegister, Selection &selection, Micros now);
EditOutcome markOut(MatchRegister &matchRegister, Selection &selection, Micros now);

// Clips whose start lies within the tolerance of now count as being at now.
TagEventPtr previousClip(const MatchRegister &matchRegister, Micros now);
TagEventPtr nextClip(const MatchRegister &matchRegister, Micros now);

EditOutcome moveToCategory(MatchRegister &matchRegister,
                           Selection &selection,
                           const TagEventPtr &event,
                           const QString &category);

// The clip card's toggles: pressing the rating a clip already has clears it.
int toggledRating(int current, int pressed);
UndoRecord setMarks(MatchRegister &matchRegister,
                    const TagEventPtr &event,
                    std::optional<int> rating,
                    std::optional<bool> starred);
// Nothing when the trimmed text equals the current note.
std::optional<UndoRecord>
setNote(MatchRegister &matchRegister, const TagEventPtr &event, const QString &text);
// The distinct label ids on a clip, in order of first use.
QStringList labelIdsOn(const TagEvent &event);
// Nothing when the labels did not change.
std::optional<UndoRecord>
setLabels(MatchRegister &matchRegister, const TagEventPtr &event, const QSet<QString> &choice);

// Nothing when the stills did not change.
std::optional<UndoRecord>
setStills(MatchRegister &matchRegister, const TagEventPtr &event, std::vector<Still> stills);

// Deletes exactly the picked clips when any are picked, otherwise the selected clip: never a clip
// that is not shown as picked while some are.
EditOutcome deleteClips(MatchRegister &matchRegister, Selection &selection);

} // namespace ClipEditing
