#pragma once

#include "app/Tr.h"

#include <array>

// The words of the XML and CSV interchange, both languages side by side.
namespace InterchangeTexts {
inline constexpr std::array csvColumns{
    Tr{"Number", "Nomor"},
    Tr{"Tag", "Tag"},
    Tr{"Labels", "Label"},
    Tr{"Start", "Mulai"},
    Tr{"End", "Selesai"},
    Tr{"Start (s)", "Mulai (dtk)"},
    Tr{"End (s)", "Selesai (dtk)"},
    Tr{"Duration (s)", "Durasi (dtk)"},
    Tr{"Rating", "Penilaian"},
    Tr{"Star", "Bintang"},
    Tr{"Note", "Catatan"},
};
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
inline constexpr PluralTr clips{"{n} clip", "{n} clips", "{n} klip"};
inline constexpr Tr imported{"Imported {clips} as {name}.", "{clips} diimpor sebagai {name}."};
inline constexpr Tr importedSkipped{
    "Imported {clips} as {name}; {skipped} skipped: {reasons}.",
    "{clips} diimpor sebagai {name}; {skipped} dilewati: {reasons}."};
inline constexpr Tr endBeforeStart{"end before start", "selesai sebelum mulai"};
inline constexpr Tr beforeKickOff{"before the kick-off or negative",
                                  "sebelum kick-off atau negatif"};
inline constexpr Tr incomplete{"no code or time", "tanpa kode atau waktu"};
inline constexpr Tr notImported{"{file} was not imported: {reason}. Nothing was changed.",
                                "{file} tidak diimpor: {reason}. Tidak ada yang diubah."};
} // namespace InterchangeTexts
