#pragma once

#include <QString>
#include <Qt>

class QFont;
class QPainter;
class QRectF;
class QStaticText;

// Text laid out once and kept. Canvases that repaint many times a second (the timeline on every
// clock tick, the clip list on every press) draw the same captions, counts, keys and times again
// and again, and laying text out is most of what drawing it costs. UI thread only.
namespace LaidOutText {

// `text` in `font`, cut with an ellipsis to `width` pixels when `width` is above 0.
const QStaticText &get(const QString &text, const QFont &font, int width = 0);

// One line of `text` in the painter's font, placed in `box` by `alignment` as
// QPainter::drawText places it; cut with an ellipsis to `width` when above 0.
void draw(QPainter &painter,
          const QRectF &box,
          Qt::Alignment alignment,
          const QString &text,
          int width = 0);

} // namespace LaidOutText
