#pragma once

#include "core/Still.h"

#include <QImage>
#include <QRectF>

#include <vector>

class QPainter;

// The drawings that stay put while the pointer draws or moves one, painted once into a picture of
// their own and laid over at every later paint while they and the picture's place are the same: a
// pointer move then repaints only what it changes, however many drawings the still holds.
class DrawingCache
{
public:
    // Paints `drawings` over `picture` (in the painter's coordinates), as paintDrawings does.
    void paint(QPainter &painter, const QRectF &picture, const std::vector<Drawing> &drawings);

private:
    QImage m_image;
    QRectF m_picture;
    qreal m_pixelRatio = 0;
    std::vector<Drawing> m_drawings;
};
