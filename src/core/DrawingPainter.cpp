/*
 * Paints drawings onto a picture and finds which drawing, or which of its points, lies under the
 * pointer. Points are stored as fractions of the picture, and toPicture turns them into painter
 * coordinates, so a drawing fits a view of any size. paintDrawing and outlineOf each work out the
 * shapes, with shared helpers for boxes, text and curves, so a change to a shape belongs in both
 * or the pointer misses what is seen. The helpers read the first and last point, so a drawing
 * without points has to be turned away before them.
 */
#include "core/DrawingPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr double kLinesOfAFullPicture = 1080.0;

// Widths are meant for a picture 1080 high. At a height of 540 the scale is 0.5: a width of 8 is
// painted as 4, and a width of 4 as the least width of 2.5 instead of 2.
double scaleOf(const QRectF &picture)
{
    return picture.height() / kLinesOfAFullPicture;
}

QPen penFor(const Drawing &drawing, double scale)
{
    // Never thinner than a line the eye finds in a small view.
    QPen pen(QColor::fromRgba(drawing.colour), std::max(2.5, drawing.width * scale));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A filled head at `tip`, pointing the way from `from`.
void paintArrowHead(QPainter &painter, QPointF from, QPointF tip, double lineWidth)
{
    const QPointF way = tip - from;
    const double length = std::hypot(way.x(), way.y());
    // The two points coincide, so there is no direction to follow and the division below would be
    // by zero.
    if (length < 1e-6)
        return;
    const QPointF unit = way / length;
    // The direction after a quarter turn, used to spread the base to both sides.
    const QPointF across(-unit.y(), unit.x());
    const double headLength = std::max(10.0, lineWidth * 4.0);
    const QPointF base = tip - unit * headLength;
    const QPolygonF head{tip, base + across * headLength * 0.5, base - across * headLength * 0.5};
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(painter.pen().color());
    painter.drawPolygon(head);
    painter.restore();
}

QRectF boxOf(const QRectF &picture, const Drawing &drawing)
{
    // The second corner may lie above or to the left of the first, and normalized then swaps the
    // sides so that width and height are not negative.
    const QPointF first = toPicture(picture, drawing.points.front());
    const QPointF last = toPicture(picture, drawing.points.back());
    return QRectF(first, last).normalized();
}

// The control point of a quadratic curve that passes through `through` halfway.
QPointF controlThrough(QPointF from, QPointF through, QPointF to)
{
    // Halfway, a quadratic curve is at a quarter of each end plus half the control point, and this
    // is solved for the control point. From (0, 0) to (10, 0) through (5, 4) it gives (10, 8) -
    // (5, 0) = (5, 8).
    return through * 2.0 - (from + to) / 2.0;
}

QFont textFont(const QFont &base, const Drawing &drawing, double scale)
{
    QFont font = base;
    // A width of 4 gives 24 + 12 = 36 pixels at full height and 9 at a quarter of it. The lower
    // limit of 8 keeps small views legible and the size above zero, as setPixelSize requires.
    font.setPixelSize(
        std::max(8, static_cast<int>(std::lround((24.0 + drawing.width * 3.0) * scale))));
    font.setBold(true);
    return font;
}

// The words' box with its backdrop's margin.
QRectF textBox(const QFont &font, const QRectF &picture, const Drawing &drawing)
{
    const QFontMetricsF metrics(font);
    const QPointF at = toPicture(picture, drawing.points.front());
    // No wrapping is asked for, so a long line can make the box wider than the picture.
    const QRectF text = metrics.boundingRect(QRectF(at, QSizeF(picture.width(), picture.height())),
                                             Qt::AlignLeft | Qt::AlignTop,
                                             drawing.text);
    const double margin = metrics.height() * 0.25;
    return text.adjusted(-margin, -margin / 2, margin, margin / 2);
}

void paintText(QPainter &painter, const QRectF &picture, const Drawing &drawing, double scale)
{
    // The application's font, not the painter's: the view, the hit test and an export agree.
    const QFont font = textFont(QFont(), drawing, scale);
    painter.setFont(font);
    const QRectF box = textBox(font, picture, drawing);
    // Has to equal the margin in textBox: the adjustment below takes it off again to bring the
    // words back to their own place.
    const double margin = QFontMetricsF(font).height() * 0.25;
    // A dark backdrop keeps the words readable on grass, lines and crowd alike.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 150));
    painter.drawRoundedRect(box, margin, margin);
    painter.setPen(QColor::fromRgba(drawing.colour));
    painter.drawText(box.adjusted(margin, margin / 2, -margin, -margin / 2),
                     Qt::AlignLeft | Qt::AlignTop,
                     drawing.text);
}

// What the pointer can take hold of: the drawing's line, or the inside of a filled shape.
QPainterPath outlineOf(const QRectF &picture, const Drawing &drawing, bool &filled)
{
    filled = false;
    QPainterPath path;
    const QPointF first = toPicture(picture, drawing.points.front());
    const QPointF last = toPicture(picture, drawing.points.back());
    switch (drawing.shape) {
    case Drawing::Shape::curvedArrow:
        path.moveTo(first);
        path.quadTo(controlThrough(first,
                                   drawing.points.size() > 2 ? toPicture(
                                       picture, drawing.points[drawing.points.size() / 2])
                                                             : (first + last) / 2.0,
                                   last),
                    last);
        break;
    case Drawing::Shape::ellipse:
    case Drawing::Shape::spotlight:
        // Not marked as filled, so only the rim can be taken hold of and a click in the middle can
        // reach a drawing underneath.
        path.addEllipse(boxOf(picture, drawing));
        break;
    case Drawing::Shape::zone:
        filled = true;
        path.addRect(boxOf(picture, drawing));
        break;
    case Drawing::Shape::text:
        filled = true;
        path.addRect(textBox(textFont(QFont(), drawing, scaleOf(picture)), picture, drawing));
        break;
    default:
        path.moveTo(first);
        for (const PicturePoint &point : drawing.points)
            path.lineTo(toPicture(picture, point));
        break;
    }
    return path;
}

// In painter units, so the reach does not shrink with the picture. A handle is painted 8 wide, 4
// to each side of its point, but can be taken from 8 away.
constexpr double kReach = 8.0;

} // namespace

// (0, 0) is the top left corner and (1, 1) the bottom right. In a picture at (100, 50) of 800 by
// 400, the point (0.5, 0.25) lands at (500, 150).
QPointF toPicture(const QRectF &picture, PicturePoint point)
{
    return {picture.left() + point.x * picture.width(), picture.top() + point.y * picture.height()};
}

// The inverse of toPicture. An empty picture gives a default point, as its width or height cannot
// be divided by. Positions outside the picture are not clamped and give fractions below 0 or above
// 1.
PicturePoint fromPicture(const QRectF &picture, QPointF at)
{
    if (picture.isEmpty())
        return {};
    return {(at.x() - picture.left()) / picture.width(),
            (at.y() - picture.top()) / picture.height()};
}

void paintDrawing(QPainter &painter, const QRectF &picture, const Drawing &drawing)
{
    if (drawing.points.empty())
        return;
    // The pen, brush, clip and font set from here on last until the restore at the end, so a case
    // must not return early.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Replaces the painter's clip until the restore, so that strokes and heads do not run over the
    // picture's edge.
    painter.setClipRect(picture);
    const double scale = scaleOf(picture);
    const QPen pen = penFor(drawing, scale);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QPointF first = toPicture(picture, drawing.points.front());
    const QPointF last = toPicture(picture, drawing.points.back());
    switch (drawing.shape) {
    case Drawing::Shape::arrow:
        painter.drawLine(first, last);
        paintArrowHead(painter, first, last, pen.widthF());
        break;
    case Drawing::Shape::curvedArrow: {
        // With three points this is the one at index 1. With two, the midpoint of the ends serves
        // instead, and the curve becomes a straight line.
        const QPointF middle = drawing.points.size() > 2
                                   ? toPicture(picture, drawing.points[drawing.points.size() / 2])
                                   : (first + last) / 2.0;
        const QPointF control = controlThrough(first, middle, last);
        QPainterPath path(first);
        path.quadTo(control, last);
        painter.drawPath(path);
        // A quadratic curve arrives at its end along the line from the control point, so the head
        // is aimed from there and not from the first point.
        paintArrowHead(painter, control, last, pen.widthF());
        break;
    }
    case Drawing::Shape::line:
    case Drawing::Shape::pen: {
        QPolygonF line;
        for (const PicturePoint &point : drawing.points)
            line << toPicture(picture, point);
        painter.drawPolyline(line);
        break;
    }
    case Drawing::Shape::ellipse:
        painter.drawEllipse(boxOf(picture, drawing));
        break;
    case Drawing::Shape::zone: {
        QColor fill = pen.color();
        // Whole-number division: an alpha of 255 becomes 63, so the picture shows through while
        // the border keeps its full strength.
        fill.setAlpha(fill.alpha() / 4);
        painter.setBrush(fill);
        painter.drawRect(boxOf(picture, drawing));
        break;
    }
    case Drawing::Shape::spotlight: {
        QPainterPath light;
        light.addEllipse(boxOf(picture, drawing));
        // The picture with a hole where the light falls: the odd-even rule cuts it out, far
        // cheaper on every pointer move than subtracting one path from the other.
        QPainterPath outside;
        outside.setFillRule(Qt::OddEvenFill);
        outside.addRect(picture);
        outside.addPath(light);
        painter.fillPath(outside, QColor(0, 0, 0, 150));
        // Drawn after the darkening, which would otherwise dim the outer half of the rim.
        painter.drawPath(light);
        break;
    }
    case Drawing::Shape::text:
        paintText(painter, picture, drawing, scale);
        break;
    }
    painter.restore();
}

std::optional<std::size_t>
drawingAt(const QRectF &picture, const std::vector<Drawing> &drawings, QPointF at)
{
    // Later drawings are painted on top, so the search starts at the back. The test reads i before
    // lowering it, so the body sees size - 1 down to 0 and an empty list ends at once.
    for (std::size_t i = drawings.size(); i-- > 0;) {
        const Drawing &drawing = drawings[i];
        if (drawing.points.empty())
            continue;
        bool filled = false;
        const QPainterPath outline = outlineOf(picture, drawing, filled);
        if (filled && outline.contains(at))
            return i;
        QPainterPathStroker stroker;
        // The stroke is centred on the line, so the reach counts twice. A width of 4 at a scale of
        // 0.5 gives 2 + 16 = 18, which is 9 to either side.
        stroker.setWidth(std::max(drawing.width * scaleOf(picture), 1.0) + 2.0 * kReach);
        if (stroker.createStroke(outline).contains(at))
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> handleAt(const QRectF &picture, const Drawing &drawing, QPointF at)
{
    for (std::size_t i = 0; i < drawing.points.size(); ++i) {
        const QPointF point = toPicture(picture, drawing.points[i]);
        // The reach is a square around the point, and where two points are both within it the
        // earlier one wins.
        if (std::abs(point.x() - at.x()) <= kReach && std::abs(point.y() - at.y()) <= kReach)
            return i;
    }
    return std::nullopt;
}

void paintHandles(QPainter &painter, const QRectF &picture, const Drawing &drawing)
{
    painter.save();
    // The straight one-unit borders stay crisp without smoothing. Unlike paintDrawing, this sets
    // no clip, so a handle on the picture's edge is not cut off here.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    for (const PicturePoint &point : drawing.points) {
        const QPointF at = toPicture(picture, point);
        painter.drawRect(QRectF(at - QPointF(kReach / 2, kReach / 2), QSizeF(kReach, kReach)));
    }
    painter.restore();
}

// Paints in list order, so later drawings cover earlier ones; drawingAt depends on that order.
void paintDrawings(QPainter &painter, const QRectF &picture, const std::vector<Drawing> &drawings)
{
    for (const Drawing &drawing : drawings)
        paintDrawing(painter, picture, drawing);
}
