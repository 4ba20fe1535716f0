/*
 * Holds message texts as compile-time pairs, English first and Indonesian second, for code that
 * turns a pair into a notice with localText.
 */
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

// The name in braces is the key the caller fills in, here "path", so both languages must spell it
// alike.
inline constexpr Tr boardSaved{"Board saved to {path}", "Board disimpan ke {path}"};
inline constexpr Tr boardNotSaved{"Could not save the board to {path}",
                                  "Board tidak bisa disimpan ke {path}"};
inline constexpr Tr boardUnreadable{"Could not read that board: {error}",
                                    "Board itu tidak bisa dibaca: {error}"};

inline constexpr Tr exportBoardTitle{"Export board", "Ekspor board"};

// Kept by hand: a text added above is absent from this array until it is listed here too.
inline constexpr std::array kAll{
    boardLocked, boardLockedTooltip, boardSaved, boardNotSaved, boardUnreadable, exportBoardTitle};

} // namespace WorkspaceTexts
