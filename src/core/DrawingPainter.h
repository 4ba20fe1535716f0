#pragma once

#include "core/Still.h"

#include <QRectF>

#include <optional>
#include <vector>

class QPainter;

// Paints a still's drawings over a picture that fills `picture` (in the painter's coordinates):
// the view on screen and the picture an export lays over the video use this one painter, so what
// the coach saw is what the clip shows. Widths scale with the picture's height (given for 1080
// lines), so a drawing looks the same in a small view and in the source.
void paintDrawings(QPainter &painter, const QRectF &picture, const std::vector<Drawing> &drawings);
void paintDrawing(QPainter &painter, const QRectF &picture, const Drawing &drawing);

// The drawing under `at` (the topmost), within a few pixels of its line or inside a filled shape.
std::optional<std::size_t>
drawingAt(const QRectF &picture, const std::vector<Drawing> &drawings, QPointF at);
// The point of `drawing` whose handle is under `at`.
std::optional<std::size_t> handleAt(const QRectF &picture, const Drawing &drawing, QPointF at);
// The handles of a picked drawing: one small square on each of its points.
void paintHandles(QPainter &painter, const QRectF &picture, const Drawing &drawing);

// Where a picture point lies in `picture`, and back.
QPointF toPicture(const QRectF &picture, PicturePoint point);
PicturePoint fromPicture(const QRectF &picture, QPointF at);
