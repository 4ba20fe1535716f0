/*
 * Holds the English and Indonesian wording for draw mode as compile-time constants, each usable by
 * name, with one array that gathers them for code that goes through them all.
 */
#pragma once

#include "app/Tr.h"

#include <array>

// Texts of drawing on the picture.
namespace DrawingTexts {

inline constexpr Tr needsVideo{"Open the match video to draw on its picture.",
                               "Buka video pertandingan untuk menggambar di gambarnya."};
inline constexpr Tr needsClip{"Go to a frame inside a clip to draw on it.",
                              "Pindah ke frame di dalam klip untuk menggambar di atasnya."};
inline constexpr Tr textPrompt{"Text on the picture", "Teks pada gambar"};

// Tool, colour and width names are short labels; the texts that ask for something are full
// sentences.
inline constexpr Tr drawMode{"Draw", "Gambar"};
inline constexpr Tr pick{"Pick, move and reshape", "Pilih, geser dan ubah bentuk"};
inline constexpr Tr arrow{"Arrow", "Panah"};
inline constexpr Tr curvedArrow{"Curved arrow", "Panah lengkung"};
inline constexpr Tr line{"Line", "Garis"};
inline constexpr Tr pen{"Pen", "Pena"};
inline constexpr Tr ellipse{"Ring on the floor", "Lingkaran di lantai"};
inline constexpr Tr zone{"Zone", "Zona"};
inline constexpr Tr spotlight{"Spotlight", "Sorotan"};
inline constexpr Tr text{"Text", "Teks"};
inline constexpr Tr yellow{"Yellow", "Kuning"};
inline constexpr Tr red{"Red", "Merah"};
inline constexpr Tr white{"White", "Putih"};
inline constexpr Tr blue{"Blue", "Biru"};
inline constexpr Tr thin{"Thin", "Tipis"};
inline constexpr Tr medium{"Medium", "Sedang"};
inline constexpr Tr thick{"Thick", "Tebal"};
inline constexpr Tr colour{"Colour", "Warna"};
inline constexpr Tr lineWidth{"Line width", "Tebal garis"};
inline constexpr Tr hold{"How long the video stops on this still when it plays",
                         "Berapa lama video berhenti pada gambar ini saat diputar"};
inline constexpr Tr holdNeedsDrawing{"Draw on this frame first: its still then has a hold time",
                                     "Gambar dulu di frame ini: gambarnya lalu punya waktu tahan"};
inline constexpr Tr noStop{"Don't stop", "Tanpa berhenti"};
// {n} is a placeholder for the number, so both languages must keep it spelled the same.
inline constexpr Tr seconds{"{n} s", "{n} dtk"};
// The key names here and in the next text are plain words, not read from the key handling:
// KeyRouter decides what Delete and Escape do while drawing, so a change there needs a change
// here.
inline constexpr Tr deleteDrawing{"Delete the picked drawing (Delete)",
                                  "Hapus gambar yang dipilih (Delete)"};
inline constexpr Tr done{"Done (Esc)", "Selesai (Esc)"};

// The array's size follows from its entries, so a text left out causes no compile error; add each
// new one here by hand.
inline constexpr std::array kAll{
    needsVideo,  needsClip, textPrompt,    drawMode,  pick, arrow,
    curvedArrow, line,      pen,           ellipse,   zone, spotlight,
    text,        yellow,    red,           white,     blue, thin,
    medium,      thick,     colour,        lineWidth, hold, holdNeedsDrawing,
    noStop,      seconds,   deleteDrawing, done};

} // namespace DrawingTexts
