/*
 * Holds the timeline's wording as compile-time pairs, English first and Indonesian second, and
 * gathers the pairs into one array that can be walked without naming them.
 */
#pragma once

#include "app/Tr.h"

#include <array>

namespace TimelineTexts {

inline constexpr Tr title{"Timeline", "Linimasa"};
inline constexpr Tr showMore{"Show more time", "Tampilkan lebih banyak waktu"};
inline constexpr Tr showLess{"Show less time", "Tampilkan lebih sedikit waktu"};
// Adjacent literals join with nothing between them, so a piece that runs on must end in its own
// space; the lone comma separates the languages.
inline constexpr Tr hint{"Drag a clip's edges to trim, its middle to move, or to another row to "
                         "change its tag. Right-click to delete.",
                         "Seret tepi klip untuk memangkas, tengahnya untuk menggeser, ke baris "
                         "lain untuk ganti tag. Klik kanan untuk hapus."};
// {tag} is a placeholder, not wording: both languages must keep its spelling, though its place may
// differ.
inline constexpr Tr releaseToChange{"Release to change it to {tag}", "Lepas untuk jadikan {tag}"};
inline constexpr Tr overviewTooltip{
    "Drag to scroll through time, drag the round ends to stretch or shrink it, double-click for "
    "the whole match. On the timeline: scroll to move, Alt + scroll to zoom.",
    "Geser untuk menggulir waktu, tarik ujung bulatnya untuk memperbesar atau memperkecil, klik "
    "dua kali untuk seluruh pertandingan. Di linimasa: scroll untuk menggulir, Alt + scroll untuk "
    "zoom."};

inline constexpr Tr noPicture{"No picture", "Tanpa gambar"};

// Filled by hand: a text added above but not here is missed by code that walks the array. The size
// follows from the list.
inline constexpr std::array kAll{
    title, showMore, showLess, hint, releaseToChange, overviewTooltip, noPicture};

} // namespace TimelineTexts
