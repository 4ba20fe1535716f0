#pragma once

#include "app/Tr.h"

#include <array>

// Texts of the workspace shared by its views and its notices.
namespace WorkspaceTexts {

inline constexpr Tr boardLocked{
    "Reset the match to edit the board. Tags already made would be lost otherwise.",
    "Reset pertandingan untuk mengedit board. Kalau tidak, tag yang sudah dibuat akan hilang."};
inline constexpr Tr boardLockedTooltip{"Reset the match to edit the board",
                                       "Reset pertandingan untuk mengedit board"};

inline constexpr std::array kAll{boardLocked, boardLockedTooltip};

} // namespace WorkspaceTexts
