#pragma once

#include "app/Tr.h"

#include <array>

// The texts of the panes: the bars that stand in for hidden ones.
namespace PaneTexts {

inline constexpr Tr videoHidden{
    "Video hidden. Click here or drag down to show it.",
    "Video disembunyikan. Klik di sini atau seret ke bawah untuk menampilkannya."};
inline constexpr Tr boardHidden{"Board hidden. Click here or drag up to show it. Keyboard keys "
                                "still work.",
                                "Papan tombol disembunyikan. Klik di sini atau seret ke atas untuk "
                                "menampilkannya. Tombol keyboard tetap jalan."};

inline constexpr std::array kAll{videoHidden, boardHidden};

} // namespace PaneTexts
