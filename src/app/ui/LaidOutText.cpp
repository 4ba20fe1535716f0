/*
 * Keeps prepared QStaticText objects in a hash so that repeated paints skip the layout. draw()
 * gets the entry for the painter's font from get() and hands it to place(), which only works out a
 * corner and paints.
 */
#include "app/ui/LaidOutText.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QStaticText>

namespace LaidOutText {

const QStaticText &get(const QString &text, const QFont &font, int width)
{
    // Enough for every caption of a long match's visible window and the times of a few minutes;
    // past it the cache starts again rather than grow without end.
    constexpr qsizetype kKept = 4000;
    static QHash<QString, QStaticText> kept;
    // Text, width and font each change the layout, so all three are in the key: one caption at 80
    // and at 81 pixels makes two entries.
    const QString key
        = text + QLatin1Char('\n') + QString::number(width) + QLatin1Char('\n') + font.key();
    auto it = kept.find(key);
    if (it == kept.end()) {
        if (kept.size() >= kKept)
            kept.clear();
        QStaticText laidOut(
            width == kWhole ? text : QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
        // Left to itself, QStaticText guesses the format and would read a caption with tags in it
        // as rich text.
        laidOut.setTextFormat(Qt::PlainText);
        // Lays the text out now, for the font it will be drawn with; a painter set to another font
        // would force a new layout.
        laidOut.prepare(QTransform(), font);
        it = kept.insert(key, laidOut);
    }
    return *it;
}

void place(QPainter &painter,
           const QRectF &box,
           Qt::Alignment alignment,
           const QStaticText &laidOut)
{
    const QSizeF size = laidOut.size();
    double x = box.left();
    // For a box from 0 to 100 and a text 40 wide, centring gives x 30 and right alignment 60; with
    // neither flag the text starts at the left edge.
    if (alignment & Qt::AlignHCenter)
        x = box.center().x() - size.width() / 2;
    else if (alignment & Qt::AlignRight)
        x = box.right() - size.width();
    double y = box.top();
    if (alignment & Qt::AlignVCenter)
        y = box.center().y() - size.height() / 2;
    else if (alignment & Qt::AlignBottom)
        y = box.bottom() - size.height();
    painter.drawStaticText(QPointF(x, y), laidOut);
}

void draw(
    QPainter &painter, const QRectF &box, Qt::Alignment alignment, const QString &text, int width)
{
    place(painter, box, alignment, get(text, painter.font(), width));
}

} // namespace LaidOutText
