#pragma once

#include "core/Still.h"

#include <QImage>
#include <QRectF>

#include <optional>
#include <vector>

class QPainter;

// A still's drawings while the pointer draws or moves one: those below it, that one, and those
// above it. Only the middle one changes from one pointer move to the next.
struct DrawingLayers
{
    std::vector<Drawing> below;
    std::optional<Drawing> moving;
    std::vector<Drawing> above;
};

// The drawings that stay put while the pointer draws or moves one, painted once into a picture of
// their own and laid over at every later paint while they and the picture's place are the same: a
// pointer move then repaints only what it changes, however many drawings the still holds.
class DrawingCache
{
public:
    // Paints `drawings` over `picture` (in the painter's coordinates), as paintDrawings does.
    void paint(QPainter &painter, const QRectF &picture, const std::vector<Drawing> &drawings);
    // Paints the layers in their stacking, the ones below from the cache.
    void paint(QPainter &painter, const QRectF &picture, const DrawingLayers &layers);

private:
    QImage m_image;
    QRectF m_picture;
    qreal m_pixelRatio = 0;
    std::vector<Drawing> m_drawings;
};
