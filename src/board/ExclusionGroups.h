#pragma once

#include "board/Board.h"

#include <vector>

// The "Tags to deactivate" list of a continuous TAG button: which other continuous tags share its
// exclusion group, and how ticking and unticking one changes the groups.
namespace ExclusionGroups {

// The other continuous TAG buttons, in board order.
std::vector<const ButtonDef *> candidates(const Board &board, const ButtonDef &selected);
bool isTicked(const ButtonDef &selected, const ButtonDef &other);
// Both buttons end in one group: the selected button's, else the other's, else a new one named
// after the selected button.
void tick(Board &board, const QString &selectedId, const QString &otherId);
// Only the selected button leaves its group; the other keeps it.
void untick(Board &board, const QString &selectedId);

} // namespace ExclusionGroups
