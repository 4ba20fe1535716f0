#pragma once

#include "app/Tr.h"

#include <array>

// The clip export dialog's texts, its file-name section's included.
namespace ExportTexts {

inline constexpr Tr title{"Export clips", "Ekspor klip"};
inline constexpr PluralTr clipCount{"{n} clip", "{n} clips", "{n} klip"};
inline constexpr Tr outputFolder{"Output folder", "Folder keluaran"};
inline constexpr Tr chooseFolder{"Choose folder", "Pilih folder"};
inline constexpr Tr exactCut{"Exact cut (re-encode, CRF)", "Potongan presisi (re-encode, CRF)"};
inline constexpr Tr fastCut{"Fast cut (stream copy, snaps to keyframes)",
                            "Potongan cepat (stream copy, menempel ke keyframe)"};
inline constexpr Tr exporting{"Exporting {i}/{n}", "Mengekspor {i}/{n}"};
inline constexpr Tr done{"Done: {ok}/{n} clips, {mb} MB", "Selesai: {ok}/{n} klip, {mb} MB"};
inline constexpr Tr sheetSaved{
    "The clip list is also saved as tags.xlsx (opens in Excel).",
    "Daftar klip juga disimpan sebagai tags.xlsx (bisa dibuka di Excel)."};
inline constexpr Tr openFolder{"Open folder", "Buka folder"};
inline constexpr Tr cancel{"Cancel", "Batal"};
inline constexpr Tr close{"Close", "Tutup"};
inline constexpr Tr start{"Start export", "Mulai ekspor"};
inline constexpr Tr folderFailed{"Could not create the folder {folder}. Nothing was cut.",
                                 "Folder {folder} tidak bisa dibuat. Tidak ada yang dipotong."};
inline constexpr Tr manifestFailed{"The clips are cut, but clips.json could not be written.",
                                   "Klip sudah dipotong, tetapi clips.json tidak bisa ditulis."};
inline constexpr Tr sheetFailed{"The clips are cut, but tags.xlsx could not be written.",
                                "Klip sudah dipotong, tetapi tags.xlsx tidak bisa ditulis."};

inline constexpr Tr fileName{"File name", "Nama file"};
inline constexpr Tr number{"Number", "Nomor"};
inline constexpr Tr tag{"Tag", "Tag"};
inline constexpr Tr labels{"Labels", "Label"};
inline constexpr Tr time{"Time", "Waktu"};
inline constexpr Tr separator{"Separator", "Pemisah"};
inline constexpr Tr labelsHint{"Labels that go into the file name. Drag to set the order.",
                               "Label yang masuk nama file. Seret untuk mengatur urutan."};
inline constexpr Tr example{"Example: {name}", "Contoh: {name}"};

inline constexpr std::array kAll{title,     outputFolder, chooseFolder, exactCut,       fastCut,
                                 exporting, done,         sheetSaved,   openFolder,     cancel,
                                 close,     start,        folderFailed, manifestFailed, sheetFailed,
                                 fileName,  number,       tag,          labels,         time,
                                 separator, labelsHint,   example};

} // namespace ExportTexts
