/*
 * Holds the wording of the export dialog in English and Indonesian, with two small helpers that
 * format values for it. Texts are compile-time constants with named placeholders in braces; the
 * language is picked when a text is shown, and the placeholders are filled after that, as
 * reportLine does. A placeholder therefore needs the same spelling in both languages, while its
 * place in the sentence may differ.
 */
#pragma once

#include "app/Tr.h"

#include <QDir>

#include <array>

// The clip export dialog's texts, its file-name section's included.
namespace ExportTexts {

// A file size as the end lines show it: megabytes with one decimal.
inline QString megabytes(qint64 bytes)
{
    // Divides by 1024 * 1024, so 1572864 bytes read "1.5"; a file under about 50 KB shows as
    // "0.0".
    return QString::number(static_cast<double>(bytes) / 1048576.0, 'f', 1);
}

inline constexpr Tr title{"Export clips", "Ekspor klip"};
// English needs a singular and a plural form, while Indonesian uses one form for both.
inline constexpr PluralTr clipCount{"{n} clip", "{n} clips", "{n} klip"};
inline constexpr Tr outputFolder{"Output folder", "Folder keluaran"};
inline constexpr Tr chooseFolder{"Choose folder", "Pilih folder"};
inline constexpr Tr exactCut{"Exact cut (re-encode, CRF)", "Potongan presisi (re-encode, CRF)"};
// The snapping is named in the text because a stream copy can begin only at a key frame, so the
// clip may not start exactly where the tag does.
inline constexpr Tr fastCut{"Fast cut (stream copy, snaps to keyframes)",
                            "Potongan cepat (stream copy, menempel ke keyframe)"};
inline constexpr Tr exporting{"Exporting {i}/{n}", "Mengekspor {i}/{n}"};
// {mb} takes a bare number such as the one megabytes() returns, since the unit is already part of
// the sentence.
inline constexpr Tr done{"Done: {ok}/{n} clips, {mb} MB", "Selesai: {ok}/{n} klip, {mb} MB"};
// The sheet's file name is written out here and in sheetFailed, not filled in, so renaming the
// file means changing these texts in both languages.
inline constexpr Tr sheetSaved{
    "The clip list is also saved as tags.xlsx (opens in Excel).",
    "Daftar klip juga disimpan sebagai tags.xlsx (bisa dibuka di Excel)."};
inline constexpr Tr openFolder{"Open folder", "Buka folder"};
inline constexpr Tr cancel{"Cancel", "Batal"};
inline constexpr Tr close{"Close", "Tutup"};
inline constexpr Tr start{"Start export", "Mulai ekspor"};
// Speaks of a failure before the first cut, unlike manifestFailed, sheetFailed and reportFailed,
// which say that the clips themselves are there.
inline constexpr Tr folderFailed{"Could not create the folder {folder}. Nothing was cut.",
                                 "Folder {folder} tidak bisa dibuat. Tidak ada yang dipotong."};
inline constexpr Tr manifestFailed{"The clips are cut, but clips.json could not be written.",
                                   "Klip sudah dipotong, tetapi clips.json tidak bisa ditulis."};
// The promise that failed clips were not kept rests on FfmpegCutter::cut, which removes the output
// of a cut that did not succeed.
inline constexpr Tr diskFull{
    "The disk is full: free some space, then export again. Clips that could not be cut were not "
    "kept.",
    "Disk penuh: kosongkan ruang, lalu ekspor lagi. Klip yang gagal dipotong tidak disimpan."};
inline constexpr Tr sheetFailed{"The clips are cut, but tags.xlsx could not be written.",
                                "Klip sudah dipotong, tetapi tags.xlsx tidak bisa ditulis."};
// Tells the user that cancelling has two steps: the first press lets the running clip finish, the
// second ends it.
inline constexpr Tr stopping{
    "Stopping after this clip. Press Cancel again to stop it now.",
    "Berhenti setelah klip ini. Tekan Batal sekali lagi untuk menghentikannya sekarang."};
inline constexpr Tr stopped{"Stopped: {ok} of {n} clips cut",
                            "Dihentikan: {ok} dari {n} klip terpotong"};
// Counts the failures where done and stopped count the successes: with 5 clips and 2 failures it
// reads "2 of 5 clips failed".
inline constexpr Tr doneWithFailures{"Done with failures: {failed} of {n} clips failed",
                                     "Selesai dengan kegagalan: {failed} dari {n} klip gagal"};
inline constexpr Tr noneCut{"No clip was cut: all {n} failed",
                            "Tidak ada klip yang terpotong: semua {n} gagal"};
inline constexpr Tr firstFailure{"First failure, {file}:", "Kegagalan pertama, {file}:"};
inline constexpr Tr copyLog{"Copy log", "Salin log"};
// Both remedies match locateFfmpeg, which looks beside the program first and otherwise leaves the
// bare name to the search path.
inline constexpr Tr ffmpegMissing{
    "ffmpeg could not be started ({program}), so nothing was cut. Install ffmpeg or place it "
    "beside Kavrin.",
    "ffmpeg tidak dapat dijalankan ({program}), jadi tidak ada yang dipotong. Pasang ffmpeg atau "
    "letakkan di samping Kavrin."};
inline constexpr Tr folderNotOpened{"Could not open the folder {folder}.",
                                    "Folder {folder} tidak dapat dibuka."};
inline constexpr Tr videoStillOpening{"The video is still opening; export once it shows.",
                                      "Video masih dibuka; ekspor setelah video tampil."};
inline constexpr Tr noVideoToCut{"Open the match video first: clips are cut from it.",
                                 "Buka video pertandingan dulu: klip dipotong dari video itu."};

inline constexpr Tr withReport{
    "Also write a report page for the coach (index.html beside the clips)",
    "Tulis juga halaman laporan untuk pelatih (index.html di samping klip)"};
inline constexpr Tr reportMade{"Report page: {file}", "Halaman laporan: {file}"};
inline constexpr Tr reportFailed{"The clips are cut, but the report page could not be written.",
                                 "Klip sudah dipotong, tetapi halaman laporan tidak bisa ditulis."};
// The end line's sentence naming the report page written.
inline QString reportLine(const QString &page, Language language)
{
    // Qt paths use forward slashes; the page is shown with the platform's own separators, so on
    // Windows it can be pasted as it stands.
    return fillPlaceholders(reportMade.in(language), {{"file", QDir::toNativeSeparators(page)}});
}

inline constexpr Tr fileName{"File name", "Nama file"};
inline constexpr Tr number{"Number", "Nomor"};
inline constexpr Tr tag{"Tag", "Tag"};
inline constexpr Tr labels{"Labels", "Label"};
inline constexpr Tr time{"Time", "Waktu"};
inline constexpr Tr separator{"Separator", "Pemisah"};
inline constexpr Tr labelsHint{"Labels that go into the file name. Drag to set the order.",
                               "Label yang masuk nama file. Seret untuk mengatur urutan."};
inline constexpr Tr example{"Example: {name}", "Contoh: {name}"};

// The element type and the size are deduced from the list, which requires every entry to be a Tr;
// clipCount is a PluralTr and cannot stand here.
inline constexpr std::array kAll{title,         outputFolder,    chooseFolder,
                                 exactCut,      fastCut,         exporting,
                                 done,          sheetSaved,      openFolder,
                                 cancel,        close,           start,
                                 folderFailed,  manifestFailed,  diskFull,
                                 sheetFailed,   fileName,        number,
                                 tag,           labels,          time,
                                 separator,     labelsHint,      example,
                                 stopping,      stopped,         doneWithFailures,
                                 noneCut,       firstFailure,    copyLog,
                                 ffmpegMissing, folderNotOpened, videoStillOpening,
                                 noVideoToCut};

} // namespace ExportTexts
