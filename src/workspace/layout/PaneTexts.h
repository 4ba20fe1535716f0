/*
 * Gives the texts of the pane bars, dividers and View menu as compile-time constants, each in
 * English and Indonesian. The constants are inline, so the header can be included in several
 * sources without duplicate definitions. An array at the end gathers them for code that has to go
 * through them all.
 */
#pragma once

#include "app/Tr.h"

#include <array>

// The texts of the panes: the bars that stand in for hidden ones, the dividers and the View menu.
namespace PaneTexts {

// The direction is part of the wording in both languages: down for the video, up for the board and
// timeline. It has to agree with the ShowDirection given to the bar's gesture.
inline constexpr Tr videoHidden{
    "Video hidden. Click here or drag down to show it.",
    "Video disembunyikan. Klik di sini atau seret ke bawah untuk menampilkannya."};
inline constexpr Tr boardHidden{"Board hidden. Click here or drag up to show it. Keyboard keys "
                                "still work.",
                                "Papan tombol disembunyikan. Klik di sini atau seret ke atas untuk "
                                "menampilkannya. Tombol keyboard tetap jalan."};

inline constexpr Tr timelineHidden{
    "Timeline hidden. Click here or drag up to show it.",
    "Linimasa disembunyikan. Klik di sini atau seret ke atas untuk menampilkannya."};
inline constexpr Tr tagList{"Tag list", "Daftar tag"};
inline constexpr Tr clipList{"Clip list", "Daftar klip"};
// {pane} marks where a pane's name goes and must stay spelled the same in both languages. This
// text offers only the click.
inline constexpr Tr sideHidden{"{pane} hidden. Click to show.",
                               "{pane} disembunyikan. Klik untuk menampilkan."};
inline constexpr Tr dividerTooltip{"Drag to resize. Double-click to reset.",
                                   "Seret untuk mengubah ukuran. Klik dua kali untuk kembali ke "
                                   "semula."};

// The View menu.
inline constexpr Tr video{"Video", "Video"};
inline constexpr Tr buttonBoard{"Button board", "Papan tombol"};
inline constexpr Tr timeline{"Timeline", "Linimasa"};
// The preset texts have their counterparts in the values applyViewChoice accepts, from preset-list
// to preset-reset.
inline constexpr Tr presetList{"Tag list only", "Daftar tag saja"};
inline constexpr Tr presetButtons{"Buttons only", "Tombol saja"};
inline constexpr Tr presetBig{"Big buttons", "Tombol besar"};
inline constexpr Tr presetAll{"All panels", "Semua panel"};
inline constexpr Tr presetReset{"Default layout", "Ukuran semula"};

// Nothing adds a text here by itself: a new constant above must also be listed by hand, or code
// that walks this array misses it.
inline constexpr std::array kAll{videoHidden,
                                 boardHidden,
                                 timelineHidden,
                                 tagList,
                                 clipList,
                                 sideHidden,
                                 dividerTooltip,
                                 video,
                                 buttonBoard,
                                 timeline,
                                 presetList,
                                 presetButtons,
                                 presetBig,
                                 presetAll,
                                 presetReset};

} // namespace PaneTexts
