#pragma once

#include <QPointF>
#include <QRectF>

#include <optional>

// Moving and resizing a button on the editing board, in board units: edges snap to an 8-unit
// grid, stay on the 960 x 540 canvas, and a button keeps at least 40 x 32.
namespace BoardEditing {

inline constexpr double kGrid = 8;
inline constexpr double kMinWidth = 40;
inline constexpr double kMinHeight = 32;
// The selection outline lies this far outside the button; the handles sit on its corners.
inline constexpr double kOutlineGrow = 4;
inline constexpr double kHandleRadius = 7;

enum class Corner { topLeft, topRight, bottomLeft, bottomRight };
enum class BoundsField { x, y, width, height };

// The button's rectangle when the drag began, moved by the pointer's movement since then. A button
// larger than the canvas keeps its left (top) edge at 0.
QRectF moved(const QRectF &start, QPointF movement);
// Only the edges at the dragged corner move. Where the limits cross (a button partly off the
// canvas), the edge stays at 0 or at the canvas's far side.
QRectF resized(const QRectF &start, Corner corner, QPointF movement);
// The handle of a selected button under a board point, if any.
std::optional<Corner> handleAt(const QRectF &bounds, QPointF point);
// A number typed into the X, Y, W or H field: X and Y move the button anywhere (even off the
// canvas) keeping its size; W and H keep the minimum size.
QRectF withField(const QRectF &bounds, BoundsField field, double value);

} // namespace BoardEditing
