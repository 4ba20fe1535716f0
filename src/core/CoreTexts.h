#pragma once

#include "app/Tr.h"

#include <array>

// The notices of the tagging engine, in both languages.
namespace CoreTexts {

inline constexpr Tr startClockFirst{"Start the clock first (Space).", "Jalankan jam dulu (Spasi)."};

inline constexpr Tr undone{"Undone.", "Diurungkan."};
inline constexpr Tr nothingToUndo{"Nothing to undo.", "Tidak ada yang bisa diurungkan."};
inline constexpr Tr redone{"Redone.", "Diulangi."};
inline constexpr Tr nothingToRedo{"Nothing to redo.", "Tidak ada yang bisa diulangi."};

inline constexpr Tr selectClipFirst{
    "Select a clip first: click it in the clip list or on the timeline.",
    "Pilih klip dulu: klik di daftar klip atau di linimasa."};
inline constexpr Tr inPointBeforeEnd{"The in point must be before the clip's end.",
                                     "Titik masuk harus sebelum akhir klip."};
inline constexpr Tr outPointAfterStart{"The out point must be after the clip's start.",
                                       "Titik keluar harus sesudah awal klip."};
inline constexpr Tr clipStillRecording{"This clip is still recording. Switch its tag off first.",
                                       "Klip ini masih merekam. Matikan dulu tagnya."};
inline constexpr Tr clipMoved{"Clip moved to {name}. Press Ctrl+Z to undo.",
                              "Klip dipindah ke {name}. Tekan Ctrl+Z untuk mengurungkan."};
inline constexpr Tr clipDeleted{"Clip deleted. Press Ctrl+Z to undo.",
                                "Klip dihapus. Tekan Ctrl+Z untuk mengurungkan."};
inline constexpr Tr clipsDeleted{"{n} clips deleted. Ctrl+Z to undo.",
                                 "{n} klip dihapus. Ctrl+Z untuk membatalkan."};
inline constexpr Tr allTagsDeleted{"All tags deleted. Press Ctrl+Z to bring them back.",
                                   "Semua tag dihapus. Tekan Ctrl+Z untuk mengembalikan."};

inline constexpr Tr stepSkipped{"That step no longer fits the board and was skipped.",
                                "Langkah itu tidak cocok lagi dengan papan dan dilewati."};

inline constexpr PluralTr reopened{"Reopened your last match: 1 tag.",
                                   "Reopened your last match: {n} tags.",
                                   "Pertandingan terakhir dibuka lagi: {n} tag."};
inline constexpr Tr videoMissing{
    "Couldn't find the video {name}. Open it again with Open video, then mark kick-off.",
    "Video {name} tidak ditemukan. Buka lagi lewat Buka video, lalu tandai kick-off."};

inline constexpr std::array kAll{startClockFirst,
                                 undone,
                                 nothingToUndo,
                                 redone,
                                 nothingToRedo,
                                 selectClipFirst,
                                 inPointBeforeEnd,
                                 outPointAfterStart,
                                 clipStillRecording,
                                 clipMoved,
                                 clipDeleted,
                                 clipsDeleted,
                                 allTagsDeleted,
                                 stepSkipped,
                                 videoMissing};
inline constexpr std::array kAllPlural{reopened};

} // namespace CoreTexts
