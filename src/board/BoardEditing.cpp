/*
 * Works out new bounds for a button that is dragged, resized by a corner or given a typed value,
 * on a canvas of 960 by 540. The functions keep no state and return new rectangles. Moving and
 * resizing count from the start bounds, so a drag passes its whole movement each time; feeding
 * back snapped results would lose steps smaller than half the grid.
 */
#include "board/BoardEditing.h"

#include <algorithm>
#include <cmath>

namespace BoardEditing {

namespace {

constexpr double kCanvasWidth = 960;
constexpr double kCanvasHeight = 540;

double snapped(double value)
{
    return std::round(value / kGrid) * kGrid;
}

// Within [low, high], with low winning when they cross.
double held(double value, double low, double high)
{
    return std::max(low, std::min(value, high));
}

} // namespace

QRectF moved(const QRectF &start, QPointF movement)
{
    // Snapping comes before the limit, so the canvas edge wins over the grid: a button 157 wide
    // pushed far right stops at 803. One wider than the canvas stays at 0.
    const double left = held(snapped(start.left() + movement.x()), 0, kCanvasWidth - start.width());
    const double top = held(snapped(start.top() + movement.y()), 0, kCanvasHeight - start.height());
    return QRectF(left, top, start.width(), start.height());
}

QRectF resized(const QRectF &start, Corner corner, QPointF movement)
{
    double left = start.left();
    double right = start.right();
    double top = start.top();
    double bottom = start.bottom();
    const bool leftEdge = corner == Corner::topLeft || corner == Corner::bottomLeft;
    const bool topEdge = corner == Corner::topLeft || corner == Corner::topRight;
    // Only the edges at the dragged corner move; the opposite ones stay as anchors. The canvas
    // limit is applied last, so close to the border it wins over the minimum size.
    if (leftEdge)
        left = held(snapped(left + movement.x()), 0, right - kMinWidth);
    else
        right = std::min(kCanvasWidth, std::max(snapped(right + movement.x()), left + kMinWidth));
    if (topEdge)
        top = held(snapped(top + movement.y()), 0, bottom - kMinHeight);
    else
        bottom
            = std::min(kCanvasHeight, std::max(snapped(bottom + movement.y()), top + kMinHeight));
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

std::optional<Corner> handleAt(const QRectF &bounds, QPointF point)
{
    // The handles sit on the corners of the grown outline, not on those of the button itself.
    const QRectF grown = bounds.adjusted(-kOutlineGrow, -kOutlineGrow, kOutlineGrow, kOutlineGrow);
    const std::pair<Corner, QPointF> corners[] = {{Corner::topLeft, grown.topLeft()},
                                                  {Corner::topRight, grown.topRight()},
                                                  {Corner::bottomLeft, grown.bottomLeft()},
                                                  {Corner::bottomRight, grown.bottomRight()}};
    for (const auto &[corner, at] : corners) {
        const QPointF d = point - at;
        // Squares are compared, which spares the root; a point exactly on the radius counts. Where
        // handles overlap, the first in the list wins.
        if (d.x() * d.x() + d.y() * d.y() <= kHandleRadius * kHandleRadius)
            return corner;
    }
    return std::nullopt;
}

QRectF withField(const QRectF &bounds, BoundsField field, double value)
{
    QRectF result = bounds;
    switch (field) {
    case BoundsField::x:
        // moveLeft and moveTop shift the button and keep its size, while setWidth and setHeight
        // keep its top left corner. Typed values are not snapped or held to the canvas; just the
        // minimum size applies.
        result.moveLeft(value);
        break;
    case BoundsField::y:
        result.moveTop(value);
        break;
    case BoundsField::width:
        result.setWidth(std::max(value, kMinWidth));
        break;
    case BoundsField::height:
        result.setHeight(std::max(value, kMinHeight));
        break;
    }
    return result;
}

} // namespace BoardEditing
