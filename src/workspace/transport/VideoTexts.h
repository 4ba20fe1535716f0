/*
 * Pairs English and Indonesian wording as compile-time constants. Tokens such as {t}, {error} and
 * {n} are left for the caller to replace, so both languages must spell them alike.
 */
#pragma once

#include "app/Tr.h"

#include <array>

// The video's texts in the workspace: notices, the opening overlay and the kick-off dialog.
namespace VideoTexts {

inline constexpr Tr couldNotOpen{"Could not open the video: {error}",
                                 "Video tidak bisa dibuka: {error}"};
inline constexpr Tr markKickOffHint{
    "Scrub to the kick-off, then click Kick-off here so the tags line up with the video.",
    "Geser video ke saat kick-off, lalu klik Kick-off di sini supaya tag pas dengan video."};
inline constexpr Tr kickOffMarked{"Kick-off marked at {t}", "Kick-off ditandai di {t}"};
inline constexpr Tr openingVideo{"Opening video...", "Membuka video..."};
inline constexpr Tr bigFiles{"Big files can take a few seconds.",
                             "File besar bisa butuh beberapa detik."};
inline constexpr Tr moveKickOffTitle{"Move kick-off to {t}?", "Pindahkan kick-off ke {t}?"};
// English needs a form for one tag and a form for many, while Indonesian uses the same sentence
// for both.
inline constexpr PluralTr moveKickOffBody{
    "The existing tag moves with it so they line up with the video.",
    "The {n} existing tags move with it so they line up with the video.",
    "{n} tag yang sudah ada ikut pindah supaya pas dengan video."};
inline constexpr Tr move{"Move", "Pindahkan"};

// The array deduces a single element type from its entries, so they must all be Tr;
// moveKickOffBody is a PluralTr and cannot be listed here.
inline constexpr std::array kAll{
    couldNotOpen, markKickOffHint, kickOffMarked, openingVideo, bigFiles, moveKickOffTitle, move};

} // namespace VideoTexts
