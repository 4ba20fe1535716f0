/*
 * Holds the report page's wording as constant pairs, English first and Indonesian second. The
 * constants are inline, so many sources can include the header and share one definition of each.
 */
#pragma once

#include "app/Tr.h"

// The match report page's own texts.
namespace ReportTexts {

inline constexpr Tr pageTitle{"Match report", "Laporan pertandingan"};
inline constexpr Tr shots{"Shots", "Tembakan"};
inline constexpr Tr total{"Total", "Total"};
inline constexpr Tr tags{"Tags", "Tag"};
inline constexpr Tr labels{"Labels", "Label"};
inline constexpr Tr clips{"Clips", "Klip"};
inline constexpr Tr search{"Search titles and notes", "Cari judul dan catatan"};
inline constexpr Tr allTags{"All tags", "Semua tag"};
inline constexpr Tr allLabels{"All labels", "Semua label"};
inline constexpr Tr title{"Title", "Judul"};
inline constexpr Tr time{"Time", "Waktu"};
inline constexpr Tr rating{"Rating", "Penilaian"};
inline constexpr Tr note{"Note", "Catatan"};
inline constexpr Tr good{"Good", "Bagus"};
inline constexpr Tr needsWork{"Needs work", "Perlu perbaikan"};
inline constexpr Tr starred{"Starred", "Berbintang"};
// The names in braces are placeholders and must be spelled alike in both languages, though their
// order may differ. With 3 and 12 filled in, the English reads "3 of 12 clips shown".
inline constexpr Tr shown{"{shown} of {all} clips shown", "{shown} dari {all} klip ditampilkan"};
inline constexpr Tr noneShown{"No clip matches the filter.", "Tidak ada klip yang cocok."};
inline constexpr Tr noVideo{"(no video)", "(tanpa video)"};
inline constexpr Tr length{"Length", "Durasi"};
inline constexpr Tr showAll{"Show all", "Tampilkan semua"};

} // namespace ReportTexts
