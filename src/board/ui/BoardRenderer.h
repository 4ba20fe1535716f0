#pragma once

#include "board/ui/BoardPainter.h"

#include <QHash>
#include <QPixmap>

// Paints a board for a widget and keeps the still picture (background and buttons at rest) between
// paints, so that a press only redraws what it changed: the lit buttons and the counts.
class BoardRenderer
{
public:
    void paint(QPainter &painter,
               const QSizeF &area,
               qreal devicePixelRatio,
               const BoardPaintInput &input);

private:
    void rebuildStill(const QSizeF &area, qreal devicePixelRatio, const Board &board);
    const QPixmap &glowOf(const ButtonDef &button, double scale, qreal devicePixelRatio);

    QPixmap m_still;
    Board m_stillBoard;
    QSizeF m_stillArea;
    qreal m_stillRatio = 0;
    QHash<QString, QPixmap> m_glows; // by button id; cleared with the still picture
};
