/*
 * Holds the clip list's visible wording as compile-time constants, each pairing an English text
 * with an Indonesian one. Code that shows a text asks the constant for one language through in(),
 * as the canvas tooltips do, so no language is stored here.
 */
#pragma once

#include "app/Tr.h"

#include <array>

namespace ClipListTexts {

inline constexpr Tr title{"Clips", "Klip"};
inline constexpr Tr starredOnly{"Starred only", "Hanya berbintang"};
inline constexpr Tr goodOnly{"Good ones only", "Hanya yang bagus"};
inline constexpr Tr badOnly{"Needs-work only", "Hanya yang kurang"};
inline constexpr Tr noMatch{"No clips match the filter.",
                            "Tidak ada klip yang cocok dengan filter."};
inline constexpr Tr emptyMatch{
    "Start the clock with Space, then tag with the board or the keyboard.",
    "Jalankan jam dengan Spasi, lalu tag lewat board atau keyboard."};
// {n} is a slot for a number and is spelled alike in both languages, so one replacement serves
// either text.
inline constexpr Tr selected{"{n} selected", "{n} dipilih"};
inline constexpr Tr pickHint{"Shift+click picks a range, Ctrl+click adds one at a time.",
                             "Shift+klik memilih rentang, Ctrl+klik menambah satu per satu."};
inline constexpr Tr exportPicked{"Export", "Ekspor"};
inline constexpr Tr deletePicked{"Delete", "Hapus"};
inline constexpr Tr clearSelection{"Clear selection", "Batal pilih"};
inline constexpr Tr good{"Good", "Bagus"};
inline constexpr Tr needsWork{"Needs work", "Kurang"};
inline constexpr Tr star{"Star", "Bintang"};
inline constexpr Tr stills{"Go to the drawing on this clip", "Ke gambar pada klip ini"};
inline constexpr Tr more{"Change tag or delete", "Ubah tag atau hapus"};
// The {tag} slot has to survive translation unchanged, for the same reason as {n}.
inline constexpr Tr changeTo{"Change to {tag}", "Jadikan {tag}"};
inline constexpr Tr editLabels{"Edit labels...", "Ubah label..."};
inline constexpr Tr editNote{"Note...", "Catatan..."};
inline constexpr Tr deleteClip{"Delete clip", "Hapus klip"};

// The array's size is deduced, so the compiler won't notice a text left out; add each new constant
// here by hand.
inline constexpr std::array kAll{stills,       title,          starredOnly, goodOnly,  badOnly,
                                 noMatch,      emptyMatch,     selected,    pickHint,  exportPicked,
                                 deletePicked, clearSelection, good,        needsWork, star,
                                 more,         changeTo,       editLabels,  editNote,  deleteClip};

} // namespace ClipListTexts
