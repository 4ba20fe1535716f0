/*
 * Pairs the English and Indonesian wording for exporting a match's clips and importing an edit
 * list: the CSV headings, the labels of the commands, the outcome of an import and the reasons for
 * refusing a file. The texts are constants with places in braces, such as {file}, which the code
 * that shows them has to fill, so a place is renamed in both languages and in that code together.
 * Sentences nest: {clips} takes a counted phrase, {reasons} the phrases for skipped instances, and
 * {reason} a text such as those in Refusal.
 */
#pragma once

#include "app/Tr.h"

#include <array>

// The words of the XML and CSV interchange, both languages side by side.
namespace InterchangeTexts {
// The array takes its length from the list, so adding a heading changes its type as well. The
// match times stand here twice, and only the "(s)" tells the column in seconds from the other.
inline constexpr std::array csvColumns{
    Tr{"Number", "Nomor"},
    Tr{"Tag", "Tag"},
    Tr{"Labels", "Label"},
    Tr{"Match start", "Mulai pertandingan"},
    Tr{"Match end", "Selesai pertandingan"},
    Tr{"Match start (s)", "Mulai pertandingan (dtk)"},
    Tr{"Match end (s)", "Selesai pertandingan (dtk)"},
    Tr{"Video start (s)", "Mulai video (dtk)"},
    Tr{"Video end (s)", "Selesai video (dtk)"},
    Tr{"Duration (s)", "Durasi (dtk)"},
    Tr{"Rating", "Penilaian"},
    Tr{"Star", "Bintang"},
    Tr{"Note", "Catatan"},
};
// Wording for people to read. The edit list itself carries kGood, kNeedsWork and kStarred of
// MatchEditList, so rewording or translating these three does not change what toMatch recognises
// in a file.
inline constexpr Tr good{"Good", "Bagus"};
inline constexpr Tr needsWork{"Needs work", "Perlu perbaikan"};
inline constexpr Tr starred{"Starred", "Berbintang"};

inline constexpr Tr saveXml{"Save as XML…", "Simpan sebagai XML…"};
inline constexpr Tr saveCsv{"Save as CSV…", "Simpan sebagai CSV…"};
inline constexpr Tr importXml{"Import XML…", "Impor XML…"};
inline constexpr Tr xmlFilter{"Edit list (*.xml)", "Daftar edit (*.xml)"};
inline constexpr Tr csvFilter{"CSV (*.csv)", "CSV (*.csv)"};
inline constexpr Tr saved{"Saved {file}.", "{file} tersimpan."};
inline constexpr Tr notSaved{"{file} was not saved: {reason}.",
                             "{file} tidak tersimpan: {reason}."};
// English needs a singular and a plural, Indonesian has one form for both: 1 gives "1 clip" and "1
// klip", 312 gives "312 clips" and "312 klip". The result fills {clips} in the sentences below.
inline constexpr PluralTr clips{"{n} clip", "{n} clips", "{n} klip"};
inline constexpr Tr imported{"Imported {clips} as {name}.", "{clips} diimpor sebagai {name}."};
inline constexpr Tr importedSkipped{
    "Imported {clips} as {name}; {skipped} skipped: {reasons}.",
    "{clips} diimpor sebagai {name}; {skipped} dilewati: {reasons}."};
// This and the next four phrases answer to the five counters that Imported::skipped() adds up. A
// new reason for skipping needs a counter, a place in that sum and a phrase here.
inline constexpr Tr endBeforeStart{"end before start", "selesai sebelum mulai"};
// Belongs to the counter `negative`. With the kick-off at 60 s, a file time of 50 s becomes match
// time -10 s and the instance is left out; an end below zero is enough too.
inline constexpr Tr beforeKickOff{"before the kick-off or negative",
                                  "sebelum kick-off atau negatif"};
// toMatch counts an empty code, a missing time and a time that is not a finite number under this
// one reason.
inline constexpr Tr incomplete{"no code or time", "tanpa kode atau waktu"};
inline constexpr Tr unreadableTime{"time not in seconds", "waktu bukan dalam detik"};
inline constexpr Tr beyondADay{"time beyond 24 hours", "waktu lewat 24 jam"};
inline constexpr Tr importing{"Importing {file}…", "Mengimpor {file}…"};
inline constexpr Tr whichVideo{
    "The times in {file} belong to which video? With the open video {video}, the clips play from "
    "its kick-off at {kickOff}.",
    "Waktu di {file} milik video yang mana? Dengan video yang terbuka {video}, klip diputar dari "
    "kick-off-nya di {kickOff}."};
inline constexpr Tr openVideo{"The open video", "Video yang terbuka"};
inline constexpr Tr noVideo{"No video", "Tanpa video"};
inline constexpr Tr cancel{"Cancel", "Batal"};
inline constexpr Tr notImported{"{file} was not imported: {reason}. Nothing was changed.",
                                "{file} tidak diimpor: {reason}. Tidak ada yang diubah."};
// Why an edit list was refused, as part of "{file} was not imported: {reason}."
namespace Refusal {
// Given by matchPartsOf for a match file that does not parse, not for an edit list, which is why
// kAll below leaves it out.
inline constexpr Tr notAMatch{"the file is not a Kavrin match",
                              "file itu bukan pertandingan Kavrin"};
inline constexpr Tr notAFile{"it is not a regular file", "itu bukan file biasa"};
inline constexpr Tr cannotOpen{"the file cannot be opened", "file tidak bisa dibuka"};
// The limit is spelled out in both languages instead of being a place to fill, so a different
// limit means editing both texts.
inline constexpr Tr tooLarge{"the file is larger than 64 MiB", "file lebih besar dari 64 MiB"};
inline constexpr Tr bytesNotInEncoding{"the file holds bytes that are not {encoding}",
                                       "file berisi byte yang bukan {encoding}"};
// {byte} arrives as "0x" and two hex digits, for example 0x81. The encoding can be named outright,
// as xmlText gives this reason only while decoding windows-1252.
inline constexpr Tr undefinedByte{"the file holds the byte {byte}, which windows-1252 does not "
                                  "define",
                                  "file berisi byte {byte}, yang tidak ada di windows-1252"};
inline constexpr Tr unknownEncoding{
    "the file declares the encoding {encoding}, which Kavrin does "
    "not read",
    "file menyatakan pengodean {encoding}, yang tidak dibaca Kavrin"};
// Without the mark the order of the two bytes in each UTF-16 unit is unknown, and xmlText refuses
// rather than try both.
inline constexpr Tr utf16WithoutMark{"the file declares UTF-16 but has no byte-order mark",
                                     "file menyatakan UTF-16 tetapi tidak punya tanda urutan byte"};
inline constexpr Tr entities{"the file declares a DTD or entities, which Kavrin does not read",
                             "file menyatakan DTD atau entitas, yang tidak dibaca Kavrin"};
inline constexpr Tr tooDeep{"the XML is nested deeper than {depth} levels",
                            "XML-nya bersarang lebih dalam dari {depth} tingkat"};
inline constexpr Tr tooManyInstances{"more than {count} instances", "lebih dari {count} instance"};
inline constexpr Tr notWellFormed{"the XML is not well-formed (line {line})",
                                  "XML-nya tidak tersusun benar (baris {line})"};
// Only the English text has a place for {words}; the Indonesian one gives the line alone.
inline constexpr Tr notWellFormedBecause{"the XML is not well-formed ({words}, line {line})",
                                         "XML-nya tidak tersusun benar (baris {line})"};
inline constexpr Tr noXml{"the file holds no XML", "file tidak berisi XML"};
// Kept by hand: a reason added above is not in this array until it is listed here too.
inline constexpr std::array kAll{notAFile,
                                 cannotOpen,
                                 tooLarge,
                                 bytesNotInEncoding,
                                 undefinedByte,
                                 unknownEncoding,
                                 utf16WithoutMark,
                                 entities,
                                 tooDeep,
                                 tooManyInstances,
                                 notWellFormed,
                                 notWellFormedBecause,
                                 noXml};
} // namespace Refusal
} // namespace InterchangeTexts
