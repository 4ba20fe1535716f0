#pragma once

#include <QPixmap>
#include <QString>

// The picture behind a board with an image background. A file that is missing, is not a picture
// or is too large to decode gives a null pixmap, and the board falls back to its plain colour.
namespace BackgroundPicture {

// Pictures are read at most this large; a board never shows more than a screen of them.
inline constexpr int kLongestSide = 2560;

// Read once per version of the file (its path, size and time of change), so a file replaced or
// removed while the program runs is noticed at the next full paint.
QPixmap load(const QString &path);

} // namespace BackgroundPicture
