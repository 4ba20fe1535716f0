/*
 * Supplies the board editor's wording as compile-time pairs, English first and Indonesian second.
 * Code takes one language with in() or hands the pair to localText, and names in braces are filled
 * in when the message is made. Shape names are kept apart in an array of their own, while kAll
 * gathers the single texts.
 */
#pragma once

#include "app/Tr.h"

#include <array>

// The board editor's texts: its panel, its properties and the shortcut field's messages.
namespace BoardEditorTexts {

// Reads the same as exportBoard below but is a separate text, so the heading can be reworded
// without touching the other.
inline constexpr Tr exportSection{"Export", "Ekspor"};
inline constexpr Tr importBoard{"Import", "Impor"};
inline constexpr Tr exportBoard{"Export", "Ekspor"};
inline constexpr Tr parameters{"Parameters", "Parameter"};
inline constexpr Tr boardName{"Board name", "Nama board"};
inline constexpr Tr backgroundColor{"Background color", "Warna latar"};
inline constexpr Tr addNewButton{"Add new button", "Tambah tombol baru"};
// The part in brackets tells the two kinds of button apart by their effect: a tag makes a clip, a
// label describes one.
inline constexpr Tr addTag{"Tag  (makes a clip)", "Tag  (membuat klip)"};
inline constexpr Tr addLabel{"Label  (describes a clip)", "Label  (menjelaskan klip)"};
inline constexpr Tr customBackground{"Custom background", "Latar kustom"};
// The angle brackets are shown as they stand; only names in curly braces are filled in. The text
// is the same in both languages.
inline constexpr Tr emptyPath{"<empty>", "<empty>"};
inline constexpr Tr futsalPitch{"Futsal pitch", "Lapangan futsal"};
inline constexpr Tr chooseImage{"Choose image", "Pilih gambar"};
inline constexpr Tr clearBackground{"Clear", "Bersihkan"};
inline constexpr Tr removeObject{"Remove object", "Hapus objek"};
// Neighbouring literals are joined without a gap, so the space closing the first piece is needed:
// without it the text would read "to theclip". The double line break leaves an empty line between
// the two paragraphs.
inline constexpr Tr nothingSelected{
    "Click a button on the board to edit it.\n\nTags make a clip. Labels add information to the "
    "clip that is running.",
    "Klik sebuah tombol di board untuk mengeditnya.\n\nTag membuat klip. Label menambahkan "
    "informasi ke klip yang sedang berjalan."};

inline constexpr Tr duplicate{"Duplicate", "Duplikat"};
inline constexpr Tr name{"Name", "Nama"};
inline constexpr Tr type{"Type", "Tipe"};
inline constexpr Tr typeTag{"Tag", "Tag"};
inline constexpr Tr typeLabel{"Label", "Label"};
inline constexpr Tr shortcutKey{"Shortcut key", "Tombol shortcut"};
inline constexpr Tr pressAKey{"Press a key...", "Tekan sebuah tombol..."};
// Shown literally, like emptyPath; it is not a placeholder.
inline constexpr Tr noKey{"<none>", "<none>"};
inline constexpr Tr clearShortcut{"Clear shortcut", "Hapus shortcut"};
inline constexpr Tr appearance{"Appearance", "Tampilan"};
inline constexpr Tr fontStyle{"Font style", "Gaya huruf"};
inline constexpr Tr color{"Color", "Warna"};
inline constexpr Tr shape{"Shape", "Bentuk"};
inline constexpr Tr positionAndSize{"Position and size", "Posisi dan ukuran"};
inline constexpr Tr behaviour{"Behaviour", "Perilaku"};
inline constexpr Tr continuousMode{"Continuous mode", "Mode kontinu"};
inline constexpr Tr time{"Time", "Waktu"};
// The minus sign is part of the text, so the number filled in has to be positive: 5 gives "Before:
// -5s", while -5 would give "Before: --5s".
inline constexpr Tr before{"Before: -{seconds}s", "Sebelum: -{seconds}dtk"};
// Only the number goes into {seconds}. The unit stands outside the braces because it is
// translated: 3 gives "After: 3s" in English and "Sesudah: 3dtk" in Indonesian.
inline constexpr Tr after{"After: {seconds}s", "Sesudah: {seconds}dtk"};
// With 5 seconds set and presses at 60 s and 75 s, the clip described here runs from 55 s to 75 s:
// the lead applies to the start, and nothing is added at the end.
inline constexpr Tr continuousHint{
    "The clip starts this many seconds before the first press and ends exactly at the second "
    "press.",
    "Klip mulai sekian detik sebelum tekan pertama, dan selesai tepat saat tombol ditekan lagi."};
inline constexpr Tr tagsToDeactivate{"Tags to deactivate", "Tag yang dinonaktifkan"};
inline constexpr Tr noResults{"No results found", "Tidak ada hasil"};
inline constexpr Tr autoAdd{"Add to every clip automatically", "Tambahkan ke setiap klip otomatis"};
inline constexpr Tr autoAddHint{
    "For period and home/away: they land on each clip without anyone pressing them.",
    "Untuk babak dan kandang/tandang: otomatis masuk ke tiap klip tanpa ada yang menekannya."};

// ShortcutCapture goes on waiting after this message, so the text can ask for another key straight
// away.
inline constexpr Tr spaceRefused{"Space is the whistle. Pick another key.",
                                 "Spasi adalah peluit. Pilih tombol lain."};
// Covers every key that Keys::isModifier accepts. Here too the wait goes on. The Indonesian text
// names Ctrl, Shift and Alt as examples, the English one does not.
inline constexpr Tr modifierRefused{
    "Modifier keys cannot press a button; pick another key.",
    "Tombol pengubah (Ctrl, Shift, Alt) tidak bisa menekan tombol board; pilih tombol lain."};
// {name} is the button that lost the key, not the one being edited: taking a key from "Goal" gives
// Moved from "Goal".
inline constexpr Tr keyMoved{"Moved from \"{name}\".", "Dipindahkan dari \"{name}\"."};
// Both names must stay in each language, as they are filled from one list: {key} with the key's
// label and {action} with the shortcut's label in the language shown. This is a hint, not a
// refusal; the key has been bound by then.
inline constexpr Tr keyHidesShortcut{
    "{key} is also a Premiere shortcut ({action}). On this board, the board button wins.",
    "{key} juga shortcut Premiere ({action}). Di papan ini, tombol papan yang dipakai."};

// An entry carries no mark of the shape it names, so it is known by its place alone: index 0 is
// the rectangle and index 6 the star. Changing the order changes the name a given index yields.
inline constexpr std::array kShapeNames{
    Tr{"Rectangle", "Rectangle"},
    Tr{"Rounded", "Rounded"},
    Tr{"Circle", "Circle"},
    Tr{"Triangle up", "Triangle up"},
    Tr{"Triangle right", "Triangle right"},
    Tr{"Trapezoid", "Trapezoid"},
    Tr{"Star", "Star"},
};

// Has to be extended by hand with each new text; the array takes its size from the list, so a
// forgotten one causes no error. The entries of kShapeNames are not included.
inline constexpr std::array kAll{exportSection,
                                 importBoard,
                                 exportBoard,
                                 parameters,
                                 boardName,
                                 backgroundColor,
                                 addNewButton,
                                 addTag,
                                 addLabel,
                                 customBackground,
                                 emptyPath,
                                 futsalPitch,
                                 chooseImage,
                                 clearBackground,
                                 removeObject,
                                 nothingSelected,
                                 duplicate,
                                 name,
                                 type,
                                 typeTag,
                                 typeLabel,
                                 shortcutKey,
                                 pressAKey,
                                 noKey,
                                 clearShortcut,
                                 appearance,
                                 fontStyle,
                                 color,
                                 shape,
                                 positionAndSize,
                                 behaviour,
                                 continuousMode,
                                 time,
                                 before,
                                 after,
                                 continuousHint,
                                 tagsToDeactivate,
                                 noResults,
                                 autoAdd,
                                 autoAddHint,
                                 spaceRefused,
                                 modifierRefused,
                                 keyMoved,
                                 keyHidesShortcut};

} // namespace BoardEditorTexts
