/*
 * Keeps the wording of the tab bar and the toolbar as compile-time pairs, English first and
 * Indonesian second, so a text is picked with in(language) whenever the labels are written again.
 * The same constants are gathered in one array for code that has to go through them together.
 */
#pragma once

#include "app/Tr.h"

#include <array>

namespace ToolbarTexts {

inline constexpr Tr tagging{"Tagging", "Tagging"};
inline constexpr Tr codingBoard{"Coding board", "Coding board"};
inline constexpr Tr stats{"Stats", "Statistik"};
inline constexpr Tr noVideo{"No video", "Tanpa video"};
// The key in brackets is part of the text in both languages; it is not looked up from the
// shortcut, so a changed key has to be changed here by hand.
inline constexpr Tr start{"Start [space]", "Mulai [spasi]"};
inline constexpr Tr pause{"Pause [space]", "Jeda [spasi]"};
inline constexpr Tr allOff{"All off [esc]", "Matikan semua [esc]"};
inline constexpr Tr reset{"Reset", "Reset"};
inline constexpr Tr view{"View", "Tampilan"};
inline constexpr Tr viewTooltip{"Show or hide panels", "Tampilkan atau sembunyikan panel"};
inline constexpr Tr shortcuts{"Shortcuts", "Shortcut"};
inline constexpr Tr openVideo{"Open video", "Buka video"};
inline constexpr Tr exportClips{"Export clips", "Ekspor klip"};
inline constexpr Tr exportAs{"Export as", "Ekspor sebagai"};
inline constexpr Tr statsHint{"Built from the tags as they happen, never retyped",
                              "Dibangun dari tag saat terjadi, tidak pernah diketik ulang"};
inline constexpr Tr boardHint{
    "Drag to move, drag a red corner to resize, Del removes the selected button",
    "Seret untuk memindah, seret sudut merah untuk mengubah ukuran, Del menghapus tombol yang "
    "dipilih"};

// The element type is deduced, so the entries must all be Tr. A text added above does not join by
// itself: it has to be listed here too.
inline constexpr std::array kAll{tagging,
                                 codingBoard,
                                 stats,
                                 noVideo,
                                 start,
                                 pause,
                                 allOff,
                                 reset,
                                 view,
                                 viewTooltip,
                                 shortcuts,
                                 openVideo,
                                 exportClips,
                                 exportAs,
                                 statsHint,
                                 boardHint};

} // namespace ToolbarTexts
