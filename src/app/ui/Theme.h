#pragma once

#include <QColor>
#include <QFont>

class QApplication;

// The dark look of the window: colours with a meaning across the program, fonts and the style
// sheet of standard controls.
namespace Theme {

inline const QColor accent{0xD7, 0x11, 0x49};
inline const QColor running{0xF0, 0x54, 0x6A};
inline const QColor good{0x3E, 0xD3, 0x7C};
inline const QColor star{0xFF, 0xC5, 0x3D};
// Done, but not all of it.
inline const QColor warning{0xF5, 0x9E, 0x2A};
inline const QColor secondaryText{0x9B, 0x9B, 0xA7};
inline const QColor window{0x1B, 0x1B, 0x1F};
inline const QColor panel{0x22, 0x22, 0x27};
inline const QColor row{0x14, 0x14, 0x14};
inline const QColor rowLit{0x3F, 0x40, 0x44};
inline const QColor text{0xEE, 0xEE, 0xF2};
inline const QColor nearBlack{0x15, 0x15, 0x15};
// The edge of a field or a button.
inline const QColor controlBorder{0x3A, 0x3A, 0x42};
// Behind what is chosen: a checked button, a selected row.
inline const QColor picked{0x3A, 0x20, 0x30};
inline const QColor disabledText{0x6A, 0x6A, 0x73};
// A line between the window's bars.
inline const QColor divider{0x2C, 0x2C, 0x33};
// One step above the panel: a notice bar, the edge of a tile.
inline const QColor surface{0x2E, 0x2E, 0x36};
inline const QColor control{0x2B, 0x2B, 0x31};
inline const QColor scrollHandle{0x44, 0x44, 0x4C};
inline const QColor noticeText{0xF2, 0xF2, 0xF6};
inline const QColor toolbar{0x20, 0x20, 0x25};

// Near-black on light colours, white on dark ones (relative luminance above 0.3).
QColor readableTextOn(QColor background);
double relativeLuminance(QColor colour);
QColor fromArgb(quint32 argb);
// `colour` moved the given share of the way toward `target` (0 keeps it, 1 gives the target).
QColor towards(QColor colour, QColor target, double share);

// A style sheet written with the colours' names in braces ("color: {secondaryText};"), so that a
// colour is typed once, here.
QString css(const char *sheet);

QFont uiFont(double pointSize = 10, bool bold = false);
// "Consolas", "JetBrains Mono", then any monospaced face.
QFont monoFont(double pointSize = 9, bool bold = false);

// Loads the bundled faces, sets the palette, the default font and the style sheet.
void apply(QApplication &app);

} // namespace Theme
