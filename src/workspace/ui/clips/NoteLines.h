#pragma once

#include <QString>

class QFontMetrics;

// The lines a clip's note takes when wrapped at `available` pixels: never fewer than the painter
// draws, at worst one more. Counted from the characters' widths without shaping the text, which
// for every note of a long match would stall the window; notes with combining marks or characters
// outside the basic plane are shaped.
int noteLineCount(const QString &note, const QFontMetrics &metrics, int available);
