/*
 * Holds the wording of the reel dialog as compile-time constants, each in English and then
 * Indonesian. A `PluralTr` has three texts: English for one, English for more, and a single
 * Indonesian text, whose noun doesn't change with the number. Names in braces, such as {n} or
 * {file}, are places the dialog fills in, so both languages must keep them spelled alike. A few
 * texts quote another one or promise what `ReelMaker` does, and have to change along with it.
 */
#pragma once

#include "app/Tr.h"

// The reel dialog's texts.
namespace ReelTexts {

inline constexpr Tr title{"Reel and report", "Rangkuman dan laporan"};
inline constexpr Tr playlist{"Playlist", "Daftar putar"};
inline constexpr Tr newFromList{"New from the list", "Baru dari daftar"};
// Only a first name for the playlist, told apart from others by its date.
inline constexpr Tr newName{"Playlist {date}", "Daftar putar {date}"};
inline constexpr Tr totalLength{"Total {time}", "Total {time}"};
// A playlist's clip with nothing inside the video: the reel leaves it out.
inline constexpr Tr outsideVideo{"outside the video", "di luar video"};
// The folder of a reel's report page, named after the reel so that the two sort together.
inline constexpr Tr reportFolder{"{name} report", "{name} laporan"};
// Deletes a whole playlist; `removeClip` below takes out a single clip.
inline constexpr Tr remove{"Delete", "Hapus"};
// Says that the clips stay, since a playlist only refers to clips of the match.
inline constexpr Tr deleteAsk{
    "Delete the playlist \u201C{name}\u201D? Its clips stay in the match.",
    "Hapus daftar putar \u201C{name}\u201D? Klipnya tetap ada di pertandingan."};
inline constexpr Tr keep{"Keep", "Simpan"};
inline constexpr Tr addListed{"Add the listed clips", "Tambahkan klip di daftar"};
// Quotes the wording of `newFromList` in both languages; change the two together, or the hint
// names a button that isn't there.
inline constexpr Tr noPlaylist{"No playlist yet. Pick clips in the clip list (or filter it), then "
                               "press \u201CNew from the list\u201D.",
                               "Belum ada daftar putar. Pilih klip di daftar klip (atau saring), "
                               "lalu tekan \u201CBaru dari daftar\u201D."};
inline constexpr Tr dragHint{"Drag clips (or press Ctrl+Up, Ctrl+Down) to set their order.",
                             "Seret klip (atau tekan Ctrl+Atas, Ctrl+Bawah) untuk mengatur "
                             "urutannya."};
inline constexpr Tr clipTitle{"Title", "Judul"};
inline constexpr Tr leadIn{"Lead-in", "Awal tambahan"};
inline constexpr Tr leadOut{"Lead-out", "Akhir tambahan"};
// Explains `leadIn` and `leadOut` at once. The sign matters: 2 makes the clip start or end two
// seconds further out, -2 takes two seconds off it.
inline constexpr Tr leadHint{"Seconds added before and after the clip (negative trims it).",
                             "Detik yang ditambahkan sebelum dan sesudah klip (negatif memotong)."};
inline constexpr Tr fadeAfter{"Fade to black into the next clip",
                              "Memudar ke hitam menuju klip berikutnya"};
inline constexpr Tr removeClip{"Remove from playlist", "Hapus dari daftar putar"};
inline constexpr Tr deletedClip{"Deleted from the match: left out of the reel",
                                "Dihapus dari pertandingan: tidak masuk rangkuman"};
// Counts only clips deleted from the match; `leftOut` below also counts those outside the video.
inline constexpr PluralTr deletedCount{
    "{n} clip of this playlist was deleted from the match and is left out.",
    "{n} clips of this playlist were deleted from the match and are left out.",
    "{n} klip dari daftar putar ini sudah dihapus dari pertandingan dan tidak dimasukkan."};
inline constexpr Tr reelFile{"Reel file", "File rangkuman"};
inline constexpr Tr choose{"Choose…", "Pilih…"};
// Names the page's file, so it must follow the name the report is written under.
inline constexpr Tr withReport{"Also make a report page for the coach (index.html beside the reel)",
                               "Buat juga halaman laporan untuk pelatih (index.html di samping "
                               "rangkuman)"};
inline constexpr Tr make{"Make reel", "Buat rangkuman"};
inline constexpr Tr cutting{"Cutting clip {i} of {n}", "Memotong klip {i} dari {n}"};
// `ReelProgress::left` can be empty, and then there is no time to put in here.
inline constexpr Tr timeLeft{"about {time} left", "sekitar {time} lagi"};
inline constexpr Tr joining{"Joining the clips…", "Menggabungkan klip…"};
// {mb} takes the bare number, as the unit is part of the text.
inline constexpr PluralTr made{"Done: a reel of {n} clip, {mb} MB",
                               "Done: a reel of {n} clips, {mb} MB",
                               "Selesai: rangkuman {n} klip, {mb} MB"};
// One number for both reasons, so a clip must not be counted under each of them.
inline constexpr PluralTr leftOut{"{n} clip left out (deleted, or outside the video).",
                                  "{n} clips left out (deleted, or outside the video).",
                                  "{n} klip tidak dimasukkan (dihapus, atau di luar video)."};
// The reel comes first and stays in place when the page fails, so this must not read like
// `failed`.
inline constexpr Tr reportFailed{
    "The reel is made, but the report page could not be written.",
    "Rangkuman sudah dibuat, tetapi halaman laporan tidak bisa ditulis."};
// This text, `diskFull` and `stopped` all promise that no file was written, which holds because
// `ReelMaker` leaves none unless the reel was made whole.
inline constexpr Tr failed{"The reel could not be made; no file was written.",
                           "Rangkuman tidak bisa dibuat; tidak ada file yang ditulis."};
// Kept apart from `failed` because the user can act on it: it belongs to
// `ReelResult::Problem::diskFull`.
inline constexpr Tr diskFull{
    "The reel could not be made: the disk is full. Free some space and make it again; no file was "
    "written.",
    "Rangkuman tidak bisa dibuat: disk penuh. Kosongkan ruang lalu buat lagi; tidak ada file yang "
    "ditulis."};
inline constexpr Tr stopped{"Stopped: no reel was written.",
                            "Dihentikan: tidak ada rangkuman yang ditulis."};
// For the time between asking to stop and the end of the work; `stopped` follows once it has
// ended.
inline constexpr Tr stopping{"Stopping…", "Menghentikan…"};
// Belongs to `ReelResult::Problem::nothingInside`, where no cut was made at all.
inline constexpr Tr nothingToCut{"No clip of this playlist lies inside the video.",
                                 "Tidak ada klip dari daftar putar ini di dalam video."};
inline constexpr Tr keptAside{"The playlists file could not be read; it was kept as {file}.",
                              "File daftar putar tidak bisa dibaca; disimpan sebagai {file}."};
// {file} is the name really used and {wanted} the one that was taken; swapping them would tell the
// user the wrong file.
inline constexpr Tr savedAs{"Saved as {file}: {wanted} was already there and is kept.",
                            "Disimpan sebagai {file}: {wanted} sudah ada dan tetap disimpan."};
inline constexpr Tr openReport{"Open report", "Buka laporan"};
inline constexpr Tr button{"Reel", "Rangkuman"};
inline constexpr Tr toolTip{"A highlight reel of a playlist, and a report page for the coach",
                            "Rangkuman dari daftar putar, dan halaman laporan untuk pelatih"};

} // namespace ReelTexts
