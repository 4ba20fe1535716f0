/*
 * Copies a board button into a plain value of its own, with the pre- and post-roll converted to
 * Micros.
 */
#include "core/ButtonSummary.h"

#include "board/Board.h"

ButtonSummary ButtonSummary::of(const ButtonDef &button)
{
    ButtonSummary summary;
    summary.id = button.id;
    summary.name = displayName(button);
    summary.kind = button.kind;
    summary.mode = button.mode;
    summary.preRoll = std::chrono::duration_cast<Micros>(button.preMs);
    summary.postRoll = std::chrono::duration_cast<Micros>(button.postMs);
    if (button.exclusionGroup) {
        // A group of nothing but spaces counts as no group, and " A " and "A" become the same one.
        const QString group = button.exclusionGroup->trimmed();
        if (!group.isEmpty())
            summary.exclusionGroup = group;
    }
    summary.autoAdd = button.autoAdd;
    return summary;
}
