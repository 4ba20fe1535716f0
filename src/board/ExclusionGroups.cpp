/*
 * Works out and changes which manual category buttons share an exclusion group. Groups are
 * compared by trimmed text, so stray spaces do not split one, and an empty group links nothing.
 */
#include "board/ExclusionGroups.h"

namespace ExclusionGroups {
namespace {

QString trimmedGroup(const ButtonDef &button)
{
    return button.exclusionGroup ? button.exclusionGroup->trimmed() : QString();
}

} // namespace

// The pointers lead into board.buttons, so they are valid only until that list changes or the
// board goes away.
std::vector<const ButtonDef *> candidates(const Board &board, const ButtonDef &selected)
{
    std::vector<const ButtonDef *> list;
    for (const auto &button : board.buttons) {
        if (button.id != selected.id && button.kind == ButtonKind::category
            && button.mode == CaptureMode::manual)
            list.push_back(&button);
    }
    return list;
}

bool isTicked(const ButtonDef &selected, const ButtonDef &other)
{
    const QString group = trimmedGroup(selected);
    // Two buttons without a group both trim to an empty text; the first test keeps them from
    // counting as linked.
    return !group.isEmpty() && trimmedGroup(other) == group;
}

void tick(Board &board, const QString &selectedId, const QString &otherId)
{
    ButtonDef *selected = findButton(board, selectedId);
    ButtonDef *other = findButton(board, otherId);
    if (!selected || !other || selected == other)
        return;
    // With no group on either side, selecting "ATT" gives both "x-ATT". If both have one, the
    // other button leaves its own for the selected button's.
    QString group = trimmedGroup(*selected);
    if (group.isEmpty())
        group = trimmedGroup(*other);
    if (group.isEmpty())
        group = QStringLiteral("x-") + selected->id;
    selected->exclusionGroup = group;
    other->exclusionGroup = group;
}

void untick(Board &board, const QString &selectedId)
{
    if (ButtonDef *selected = findButton(board, selectedId))
        selected->exclusionGroup.reset();
}

} // namespace ExclusionGroups
