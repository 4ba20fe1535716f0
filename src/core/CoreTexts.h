/*
 * Holds the notices as compile-time constants, each with an English and an Indonesian wording.
 * Names in braces, such as {name} or {n}, are places for values: ClipEditing hands localText a
 * value under the same name, so renaming one means changing both wordings and the caller. Plural
 * texts have two English forms but a single Indonesian one, as Indonesian nouns need no plural
 * form. The two arrays at the end gather the constants by type.
 */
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

// requireSelection gives this both when nothing is selected and when the selected clip has left
// the register.
inline constexpr Tr selectClipFirst{
    "Select a clip first: click it in the clip list or on the timeline.",
    "Pilih klip dulu: klik di daftar klip atau di linimasa."};
// markIn also gives this for a point shortly before the end, when less than kMinimumClipLength
// would remain.
inline constexpr Tr inPointBeforeEnd{"The in point must be before the clip's end.",
                                     "Titik masuk harus sebelum akhir klip."};
// markOut also gives this for a point after the start that would leave the clip shorter than
// kMinimumClipLength.
inline constexpr Tr outPointAfterStart{"The out point must be after the clip's start.",
                                       "Titik keluar harus sesudah awal klip."};
// moveToCategory gives this for an open clip, which has to be closed before it can change
// category.
inline constexpr Tr clipStillRecording{"This clip is still recording. Switch its tag off first.",
                                       "Klip ini masih merekam. Matikan dulu tagnya."};
// {name} is filled with the target button's name as the register knows it, not with the category's
// id.
inline constexpr Tr clipMoved{"Clip moved to {name}. Press Ctrl+Z to undo.",
                              "Klip dipindah ke {name}. Tekan Ctrl+Z untuk mengurungkan."};
inline constexpr Tr clipDeleted{"Clip deleted. Press Ctrl+Z to undo.",
                                "Klip dihapus. Tekan Ctrl+Z untuk mengurungkan."};
// Used for two or more clips, since deleteClips turns to clipDeleted for one. That is why a plain
// Tr is enough despite the number.
inline constexpr Tr clipsDeleted{"{n} clips deleted. Ctrl+Z to undo.",
                                 "{n} klip dihapus. Ctrl+Z untuk membatalkan."};
inline constexpr Tr allTagsDeleted{"All tags deleted. Press Ctrl+Z to bring them back.",
                                   "Semua tag dihapus. Tekan Ctrl+Z untuk mengembalikan."};

inline constexpr Tr stepSkipped{"That step no longer fits the board and was skipped.",
                                "Langkah itu tidak cocok lagi dengan papan dan dilewati."};

// The English singular has its number written out, so {n} stands only in the other two forms. The
// Indonesian form serves one and many alike and needs {n} for both.
inline constexpr PluralTr reopened{"Reopened your last match: 1 tag.",
                                   "Reopened your last match: {n} tags.",
                                   "Pertandingan terakhir dibuka lagi: {n} tag."};
inline constexpr Tr videoMissing{
    "Couldn't find the video {name}. Open it again with Open video, then mark kick-off.",
    "Video {name} tidak ditemukan. Buka lagi lewat Buka video, lalu tandai kick-off."};

inline constexpr Tr openingLastMatch{"Opening your last match…", "Membuka pertandingan terakhir…"};
inline constexpr Tr openingOtherMatch{"Opening the match you chose…",
                                      "Membuka pertandingan yang Anda pilih…"};

// {reason} stands inside a sentence, so the texts for it below start in lower case and have no
// full stop: "Your last match could not be read (it is not valid JSON); it was kept as ...".
inline constexpr Tr keptUnreadable{
    "Your last match could not be read ({reason}); it was kept as {file}.",
    "Pertandingan terakhir tidak dapat dibaca ({reason}); berkasnya disimpan sebagai {file}."};
// Here the reason tells what is missing, as in "Part of your last match could not be read (3 tags
// left out); the rest is open ...".
inline constexpr Tr keptPartlyRead{
    "Part of your last match could not be read ({reason}); the rest is open and the whole file "
    "was kept as {file}.",
    "Sebagian pertandingan terakhir tidak dapat dibaca ({reason}); sisanya dibuka dan berkas "
    "utuhnya disimpan sebagai {file}."};
inline constexpr Tr readCannotOpen{"the file cannot be opened", "berkasnya tidak dapat dibuka"};
inline constexpr Tr readTooLarge{"the file is too large for a match",
                                 "berkasnya terlalu besar untuk sebuah pertandingan"};
inline constexpr Tr readNotJson{"it is not valid JSON", "isinya bukan JSON yang sah"};
inline constexpr Tr readNotMatchFile{"it is not a match file of this version of Kavrin",
                                     "bukan berkas pertandingan versi Kavrin ini"};
inline constexpr Tr readBoardUnreadable{"its board cannot be read", "papannya tidak dapat dibaca"};
// A fragment like the reasons above, so it too has no capital and no full stop.
inline constexpr PluralTr tagsLeftOut{
    "1 tag left out", "{n} tags left out", "{n} tag ditinggalkan"};
inline constexpr PluralTr buttonsLeftOut{
    "1 button left out", "{n} buttons left out", "{n} tombol ditinggalkan"};
inline constexpr PluralTr drawingPartsLeftOut{"1 part of a drawing left out",
                                              "{n} parts of drawings left out",
                                              "{n} bagian gambar ditinggalkan"};
inline constexpr Tr videoLeftOut{"its video left out", "videonya ditinggalkan"};
inline constexpr Tr timesLeftOut{"its clock set to 0:00", "jamnya diatur ke 0:00"};
inline constexpr Tr textReplaced{"unreadable characters replaced",
                                 "karakter yang tak terbaca diganti"};
// {names} is in all three forms, but the English singular leaves out {n}. A translation that drops
// {names} would no longer tell which buttons were added.
inline constexpr PluralTr buttonsAdded{
    "A grey TAG button was added for a tag missing from the board: {names}.",
    "Grey TAG buttons were added for {n} tags missing from the board: {names}.",
    "Tombol TAG abu-abu ditambahkan untuk {n} tag yang tidak ada di papan: {names}."};

inline constexpr Tr notSavedDiskFull{"Not saved: the disk is full. Trying again every second.",
                                     "Tidak tersimpan: disk penuh. Dicoba lagi setiap detik."};
inline constexpr Tr notSavedReadOnly{
    "Not saved: the folder is read-only. Trying again every second.",
    "Tidak tersimpan: foldernya hanya-baca. Dicoba lagi setiap detik."};
// Of the three failures to save, this one names the file, so {file} needs a value here and not in
// the two above.
inline constexpr Tr notSavedCannotWrite{
    "Not saved: {file} cannot be written. Trying again every second.",
    "Tidak tersimpan: {file} tidak dapat ditulis. Dicoba lagi setiap detik."};
inline constexpr Tr savedAgain{"Saved again.", "Tersimpan lagi."};

// std::array takes its size from this list, so a new Tr has to be added by hand: leaving it out
// still compiles, and whatever walks the array misses that text.
inline constexpr std::array kAll{startClockFirst,    undone,
                                 nothingToUndo,      redone,
                                 nothingToRedo,      selectClipFirst,
                                 inPointBeforeEnd,   outPointAfterStart,
                                 clipStillRecording, clipMoved,
                                 clipDeleted,        clipsDeleted,
                                 allTagsDeleted,     stepSkipped,
                                 videoMissing,       openingLastMatch,
                                 openingOtherMatch,  keptUnreadable,
                                 keptPartlyRead,     readCannotOpen,
                                 readTooLarge,       readNotJson,
                                 readNotMatchFile,   readBoardUnreadable,
                                 videoLeftOut,       timesLeftOut,
                                 textReplaced,       notSavedDiskFull,
                                 notSavedReadOnly,   notSavedCannotWrite,
                                 savedAgain};
// std::array holds a single element type, so the plural texts need a list of their own.
inline constexpr std::array kAllPlural{
    reopened, tagsLeftOut, buttonsLeftOut, drawingPartsLeftOut, buttonsAdded};

} // namespace CoreTexts
