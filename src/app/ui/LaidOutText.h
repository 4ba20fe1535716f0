#pragma once

#include <QString>
#include <Qt>

#include <limits>

class QFont;
class QPainter;
class QRectF;
class QStaticText;

// Text laid out once and kept. Canvases that repaint many times a second (the timeline on every
// clock tick, the clip list on every press) draw the same captions, counts, keys and times again
// and again, and laying text out is most of what drawing it costs. UI thread only.
namespace LaidOutText {

// No width to cut the text to.
inline constexpr int kWhole = std::numeric_limits<int>::max();

// `text` in `font`, cut with an ellipsis to `width` pixels (to nothing when there is no room).
// The reference holds until the next call: use it before laying out another text.
const QStaticText &get(const QString &text, const QFont &font, int width = kWhole);

// Draws `laidOut` in `box`, placed by `alignment` as QPainter::drawText places a line.
void place(QPainter &painter,
           const QRectF &box,
           Qt::Alignment alignment,
           const QStaticText &laidOut);

// One line of `text` in the painter's font, placed in `box` by `alignment`; cut with an ellipsis
// to `width` pixels.
void draw(QPainter &painter,
          const QRectF &box,
          Qt::Alignment alignment,
          const QString &text,
          int width = kWhole);

} // namespace LaidOutText
