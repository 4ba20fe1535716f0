/*
 * Holds the user-visible words as constants, English first and Indonesian second, which callers
 * turn into text by asking for one language. Words in braces are keys that localText(),
 * withReason() or fillPlaceholders() replace, so a key must be spelled alike in both languages and
 * in the calling code. Some constants are whole sentences and others are clauses or phrases put
 * into them, which decides their capitals and full stops. Being inline, the constants have one
 * definition however many files include them.
 */
#pragma once

#include "app/Tr.h"

// The match library's words, both languages side by side.
namespace LibraryTexts {
inline constexpr Tr pageTitle{"Matches", "Pertandingan"};
inline constexpr Tr pageDescription{
    "Every match you tagged, kept and backed up.",
    "Semua pertandingan yang sudah di-tag, tersimpan dan dicadangkan."};
inline constexpr Tr defaultName{"Match {date}", "Pertandingan {date}"};
// The result becomes the stored name of the copy, so it stays in the language that was in use when
// the copy was made: Cup turns into Cup (copy) and is not translated later.
inline constexpr Tr copyName{"{name} (copy)", "{name} (salinan)"};
inline constexpr Tr search{"Search matches", "Cari pertandingan"};
inline constexpr Tr newMatch{"New match", "Pertandingan baru"};
inline constexpr Tr open{"Open", "Buka"};
inline constexpr Tr rename{"Rename", "Ubah nama"};
inline constexpr Tr duplicate{"Duplicate", "Duplikat"};
inline constexpr Tr remove{"Delete", "Hapus"};
inline constexpr Tr restore{"Restore", "Pulihkan"};
inline constexpr Tr allMatches{"All matches…", "Semua pertandingan…"};
inline constexpr Tr recentMatches{"Recent matches", "Pertandingan terakhir"};
inline constexpr Tr matchesMenu{"Matches", "Pertandingan"};
inline constexpr Tr columnName{"Name", "Nama"};
inline constexpr Tr columnDate{"Date", "Tanggal"};
inline constexpr Tr columnOpponent{"Opponent / competition", "Lawan / kompetisi"};
inline constexpr Tr columnTags{"Tags", "Tag"};
inline constexpr Tr columnVideo{"Video", "Video"};
inline constexpr Tr columnChanged{"Last change", "Terakhir diubah"};
inline constexpr Tr openNow{"open now", "sedang dibuka"};
// The number of days is a placeholder here and in the notice for a deleted match, so the texts
// need no change when the period does.
inline constexpr Tr trashTitle{"Deleted matches (kept {days} days)",
                               "Pertandingan terhapus (disimpan {days} hari)"};
inline constexpr Tr deletedOn{"deleted {when}", "dihapus {when}"};
inline constexpr Tr emptyList{"No match fits the search.", "Tidak ada pertandingan yang cocok."};

// The dialog for a new match and for renaming one.
inline constexpr Tr newTitle{"New match", "Pertandingan baru"};
inline constexpr Tr renameTitle{"Rename match", "Ubah nama pertandingan"};
inline constexpr Tr fieldName{"Name", "Nama"};
inline constexpr Tr fieldDate{"Date", "Tanggal"};
inline constexpr Tr fieldOpponent{"Opponent or competition (optional)",
                                  "Lawan atau kompetisi (opsional)"};
inline constexpr Tr fieldBoard{"Board", "Board"};
inline constexpr Tr boardCurrent{"The board in use now", "Board yang sedang dipakai"};
inline constexpr Tr boardDefault{"The default board", "Board bawaan"};
inline constexpr Tr boardFile{"A board file…", "File board…"};
inline constexpr Tr create{"Create", "Buat"};
inline constexpr Tr save{"Save", "Simpan"};
inline constexpr Tr cancel{"Cancel", "Batal"};
inline constexpr Tr nameNeeded{"Give the match a name.", "Beri nama pertandingan."};

// Notices
inline constexpr Tr opened{"Opened {name}.", "{name} dibuka."};
// Told after switchTo() has already told that the match was opened, so this is the later of the
// two notices when a new match is created.
inline constexpr Tr created{"New match {name} is open.", "Pertandingan baru {name} sudah dibuka."};
inline constexpr Tr duplicated{"Made {name}.", "{name} dibuat."};
// MatchDesk fills {days} from MatchLibrary::kTrashDays.
inline constexpr Tr trashed{
    "{name} moved to the deleted matches; restore it within {days} days.",
    "{name} dipindah ke pertandingan terhapus; pulihkan dalam {days} hari."};
inline constexpr Tr restored{"{name} is back in the list.", "{name} kembali ke daftar."};
// Shown after a successful MatchDesk::setInfo(), with the name the match has from then on.
inline constexpr Tr renamed{"Renamed to {name}.", "Nama diubah menjadi {name}."};
// The last of the three busy reasons that busyReason() tries: the window is reopening its match
// and no switch is under way, as at the start.
inline constexpr Tr busy{"The match is still opening; try again in a moment.",
                         "Pertandingan masih dibuka; coba lagi sebentar lagi."};
// Chosen while a switch runs, ahead of the plain reopening text, because the switch reopens the
// window as one of its steps.
inline constexpr Tr busySwitching{"Another match is still opening; try again in a moment.",
                                  "Pertandingan lain masih dibuka; coba lagi sebentar lagi."};
// Tried first of the busy reasons, so it is the one told when a video is opening during a switch
// or a reopen.
inline constexpr Tr busyVideo{"The video is still opening; try again once it shows.",
                              "Video masih dibuka; coba lagi setelah video tampil."};
inline constexpr Tr cannotDeleteOpen{"Open another match before deleting this one.",
                                     "Buka pertandingan lain sebelum menghapus yang ini."};
// In switchTo() this is told once the open match has been saved and the library then refused the
// switch, which is why it can say that the match is saved. With a full disk it reads: Cup was not
// opened: the disk is full.
inline constexpr Tr notSwitched{
    "{name} was not opened: {reason}. Your match stays open and saved.",
    "{name} tidak dibuka: {reason}. Pertandingan Anda tetap terbuka dan tersimpan."};
// The open match could not be saved first: it stays open, but not everything in it is on disk.
inline constexpr Tr notSwitchedUnsaved{
    "{name} was not opened: {reason}. Your match stays open, but its last changes are not saved "
    "yet.",
    "{name} tidak dibuka: {reason}. Pertandingan Anda tetap terbuka, tetapi perubahan terakhirnya "
    "belum tersimpan."};
// Used when an action on the open match has to save it first and that save fails. It has no
// {name}, unlike the text for a refused switch, although saveOpenMatch() hands a name to both.
inline constexpr Tr notDoneUnsaved{
    "Not done: {reason}. Your match stays open, but its last changes are not saved yet.",
    "Tidak jadi: {reason}. Pertandingan Anda tetap terbuka, tetapi perubahan terakhirnya belum "
    "tersimpan."};
// A clause for {reason}, hence the small first letter and no full stop; the reasons in
// LibraryReasons.cpp have the same form.
inline constexpr Tr cannotRead{"its file cannot be read", "filenya tidak bisa dibaca"};
// For an action refused before it changed a match. Its {reason} comes from a failed write, a board
// file that was refused, or a version that cannot be read.
inline constexpr Tr notDone{"Not done: {reason}. Nothing was lost.",
                            "Tidak jadi: {reason}. Tidak ada yang hilang."};
// Goes with SkippedFile::Why::unreadable, which scan() also gives to a file whose info could not
// be written back.
inline constexpr Tr skippedUnreadable{
    "{file} in the library cannot be read; it was left as it is.",
    "{file} di pustaka tidak bisa dibaca; file itu dibiarkan apa adanya."};
// Goes with SkippedFile::Why::newerVersion: the file is sound JSON, but its version number is
// above 1.
inline constexpr Tr skippedNewer{
    "{file} was saved by a newer Kavrin; update Kavrin to open it. It was left as it is.",
    "{file} disimpan oleh Kavrin yang lebih baru; perbarui Kavrin untuk membukanya. File itu "
    "dibiarkan apa adanya."};
// For the files in LibraryScan::reassigned. Just the id in the file has changed; its name on disk
// is the same, so {file} still finds it.
inline constexpr Tr reassigned{
    "{file} claimed the id of another match; it now has an id of its own.",
    "{file} memakai id pertandingan lain; sekarang punya id sendiri."};
inline constexpr Tr listKeptAside{
    "The list of your matches could not be read and was kept aside as {file}; it was made again "
    "from your match files.",
    "Daftar pertandingan Anda tidak bisa dibaca dan disimpan terpisah sebagai {file}; daftar itu "
    "dibuat ulang dari file pertandingan Anda."};
inline constexpr Tr listMissing{
    "The list of your matches was missing; it was made again from your match files.",
    "Daftar pertandingan Anda hilang; daftar itu dibuat ulang dari file pertandingan Anda."};
inline constexpr Tr openFromCopy{
    "match.json could not be read and was kept aside as {file}; {name} was reopened from its copy "
    "in the library.",
    "match.json tidak bisa dibaca dan disimpan terpisah sebagai {file}; {name} dibuka lagi dari "
    "salinannya di pustaka."};
inline constexpr Tr openFromLaterCopy{
    "{name} was reopened from the copy that holds your last changes.",
    "{name} dibuka lagi dari salinan yang memuat perubahan terakhir Anda."};
// A question with two ways on, worded to fit the two button texts below; the reason stands in the
// middle of the text, so it must be a clause.
inline constexpr Tr unsavedClose{
    "Your last changes could not be saved: {reason}. Close anyway, or save a copy somewhere else?",
    "Perubahan terakhir Anda tidak bisa disimpan: {reason}. Tetap tutup, atau simpan salinan di "
    "tempat lain?"};
inline constexpr Tr closeAnyway{"Close anyway", "Tetap tutup"};
inline constexpr Tr saveCopy{"Save a copy…", "Simpan salinan…"};

// Earlier versions
inline constexpr Tr versions{"Earlier versions", "Versi sebelumnya"};
inline constexpr Tr versionsTitle{"Earlier versions of {name}", "Versi sebelumnya dari {name}"};
inline constexpr Tr columnKept{"Kept at", "Disimpan pada"};
// English singular, English plural, then the one Indonesian form, which serves for every number: 1
// gives 1 tag in both, 3 gives 3 tags and 3 tag.
inline constexpr PluralTr versionTags{"{n} tag", "{n} tags", "{n} tag"};
// The 5 is part of both texts and not a placeholder, so it has to be edited here if the interval
// between versions changes.
inline constexpr Tr noVersions{
    "No earlier versions yet: one is kept every 5 minutes while the match changes.",
    "Belum ada versi sebelumnya: satu versi disimpan setiap 5 menit selama pertandingan berubah."};
inline constexpr Tr close{"Close", "Tutup"};
// Here {tags} takes the finished phrase from versionTags, number and noun together, in the same
// language as the sentence. Chosen when Workspace::restoreVersion() returns true, as undo can then
// bring the earlier state back.
inline constexpr Tr restoredVersion{
    "Restored the version of {when}: {tags}. Undo brings back what was there.",
    "Versi {when} dipulihkan: {tags}. Urungkan untuk mengembalikan isi sebelumnya."};
// Chosen when the restore cannot be undone. It points to the version that
// MatchDesk::restoreVersion() kept just before, which is the way back in that case.
inline constexpr Tr restoredVersionWithBoard{
    "Restored the version of {when} with its own board: {tags}. What was there is kept as a "
    "version.",
    "Versi {when} dipulihkan dengan board-nya sendiri: {tags}. Isi sebelumnya disimpan sebagai "
    "versi."};

// Sharing a match
inline constexpr Tr exportMatch{"Export…", "Ekspor…"};
inline constexpr Tr importMatch{"Import…", "Impor…"};
// Follows the form of Qt's file dialog filters, a label and then the pattern in parentheses; the
// label may be translated, the pattern must stay the same.
inline constexpr Tr shareFilter{"Kavrin match (*.kavrin-match)",
                                "Pertandingan Kavrin (*.kavrin-match)"};
inline constexpr Tr exported{"Saved {name} to {file}.", "{name} disimpan ke {file}."};
// The sentence has no noun of its own for the number, so {tags} has to arrive as a whole phrase,
// as versionTags makes it.
inline constexpr Tr imported{"Imported {name}: {tags}.", "{name} diimpor: {tags}."};
inline constexpr Tr notAMatch{"{file} is not a Kavrin match; nothing was imported.",
                              "{file} bukan pertandingan Kavrin; tidak ada yang diimpor."};
inline constexpr Tr importNewer{
    "{file} was saved by a newer Kavrin; update Kavrin to import it.",
    "{file} disimpan oleh Kavrin yang lebih baru; perbarui Kavrin untuk mengimpornya."};

// Finding a moved video again
inline constexpr Tr findVideo{"Find video…", "Cari video…"};
inline constexpr Tr later{"Later", "Nanti"};
inline constexpr Tr videoNotFound{
    "The video {name} of this match was not found where it was. Find it to see the clips.",
    "Video {name} dari pertandingan ini tidak ada di tempatnya. Cari video itu untuk melihat "
    "klip."};
inline constexpr Tr relinked{"Linked the video {name} from {folder}.",
                             "Video {name} ditautkan dari {folder}."};
// {found} is the length of the file just picked and {stored} the one noted with the match;
// swapping them would turn the question round.
inline constexpr Tr lengthDiffers{
    "{file} lasts {found}, but the match's video lasted {stored}. Link it anyway?",
    "{file} berdurasi {found}, padahal video pertandingan ini {stored}. Tetap tautkan?"};
inline constexpr Tr linkAnyway{"Link anyway", "Tetap tautkan"};
} // namespace LibraryTexts
