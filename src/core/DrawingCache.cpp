/*
 * Keeps painted drawings as one transparent image and makes it anew only when the picture's
 * rectangle, the pixel ratio or the drawings differ from those it was made for. The layered paint
 * sends the lower drawings through that image and paints the moving one and those above it
 * directly.
 */
#include "core/DrawingCache.h"

#include "core/DrawingPainter.h"

#include <QPaintDevice>
#include <QPainter>

void DrawingCache::paint(QPainter &painter,
                         const QRectF &picture,
                         const std::vector<Drawing> &drawings)
{
    if (drawings.empty() || picture.isEmpty())
        return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (m_image.isNull() || picture != m_picture || ratio != m_pixelRatio
        || drawings != m_drawings) {
        // The whole picture: a spotlight darkens all of it.
        const QSize pixels = (picture.size() * ratio).toSize();
        m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        // At a ratio of 2 a picture of 800 by 450 has 1600 by 900 pixels, yet the layer still
        // paints in 800 by 450.
        m_image.setDevicePixelRatio(ratio);
        m_image.fill(Qt::transparent);
        QPainter layer(&m_image);
        layer.setRenderHints(painter.renderHints());
        // The image starts at the picture's corner, so the drawings are placed from (0, 0) and the
        // offset comes back in drawImage.
        paintDrawings(layer, QRectF(QPointF(0, 0), picture.size()), drawings);
        layer.end();
        m_picture = picture;
        m_pixelRatio = ratio;
        m_drawings = drawings;
    }
    painter.drawImage(picture.topLeft(), m_image);
}

void DrawingCache::paint(QPainter &painter, const QRectF &picture, const DrawingLayers &layers)
{
    paint(painter, picture, layers.below);
    if (layers.moving)
        paintDrawing(painter, picture, *layers.moving);
    paintDrawings(painter, picture, layers.above);
}
