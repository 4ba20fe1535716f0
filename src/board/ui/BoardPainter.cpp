/*
 * Draws a board in its own 960 x 540 units, and holds the geometry that maps those units to a
 * widget and back. paintBoard stacks the layers from back to front: background, each button
 * followed at once by its count, the editor's selection, and last the frame. One outline per shape
 * serves for filling, for the halo and for finding the button under a point, so what is seen and
 * what can be pressed agree. The helpers change pen, brush and font freely, because the layer
 * functions that call them save and restore the painter around the work. Text is fitted by
 * layoutCaption before anything of it is drawn.
 */
#include "board/ui/BoardPainter.h"

#include "app/TextLines.h"
#include "app/ui/Theme.h"
#include "board/ui/BackgroundPicture.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

const QColor kHighlight{0xD7, 0x11, 0x49};
const QColor kOutline{0x11, 0x11, 0x11};

// Moves each colour channel the given part of the way from one colour to the other: 0.45 towards
// white takes a channel of 0.2 to 0.2 + 0.8 * 0.45 = 0.56. The alpha stays that of the first
// colour.
QColor blend(const QColor &from, const QColor &to, double amount)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * amount,
                            from.greenF() + (to.greenF() - from.greenF()) * amount,
                            from.blueF() + (to.blueF() - from.blueF()) * amount,
                            from.alphaF());
}

void paintPlain(QPainter &painter, const QRectF &canvas, const QColor &colour)
{
    // Runs from top to bottom only, from slightly lighter than the board's colour to slightly
    // darker.
    QLinearGradient gradient(canvas.topLeft(), canvas.bottomLeft());
    gradient.setColorAt(0, blend(colour, Qt::white, 0.06));
    gradient.setColorAt(1, blend(colour, Qt::black, 0.08));
    painter.fillRect(canvas, gradient);
}

// The markings are derived from the field left inside a margin of 28. On the 960 x 540 canvas that
// is 904 x 484, so the centre circle has radius r = 72.6, the curved areas reach u = 135.6 into
// the field, and t = 36.3 is half the goal's width.
void paintPitch(QPainter &painter, const QRectF &canvas)
{
    const double W = canvas.width();
    const double H = canvas.height();
    painter.fillRect(canvas, QColor(0x1D, 0x35, 0x27));
    QColor line(255, 255, 255);
    line.setAlphaF(0.28);
    painter.setPen(QPen(line, 2));
    painter.setBrush(Qt::NoBrush);
    const QRectF field(QPointF(28, 28), QPointF(W - 28, H - 28));
    const QPointF centre = field.center();
    const double r = 0.15 * (H - 56);
    painter.drawRect(field);
    painter.drawLine(QPointF(centre.x(), 28), QPointF(centre.x(), H - 28));
    painter.drawEllipse(centre, r, r);
    // Dots are filled without an outline, while the lines around them are outlined without a fill.
    // Saving and restoring here keeps the line pen in force for whatever is drawn after a dot.
    auto spot = [&](QPointF at) {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(line);
        painter.drawEllipse(at, 3, 3);
        painter.restore();
    };
    spot(centre);
    const double u = 0.15 * (W - 56);
    const double t = r / 2;
    const double cy = centre.y();
    // d points from the goal line into the field: 1 at the left end, -1 at the right. Multiplying
    // the horizontal offsets by it lets the same code draw both ends as mirror images.
    for (const auto &[x0, d] : {std::pair{28.0, 1.0}, std::pair{W - 28, -1.0}}) {
        QPainterPath area;
        area.moveTo(x0, cy - t - u);
        // Quarter circles about the goal-post points, joined by a line parallel to the goal line.
        const QRectF upper(x0 - u, cy - t - u, 2 * u, 2 * u);
        const QRectF lower(x0 - u, cy + t - u, 2 * u, 2 * u);
        // Qt counts arc angles anticlockwise from three o'clock. At the left end the arc starts at
        // the top (90) and sweeps -90 to three o'clock, ending at x = 28 + 135.6 = 163.6, where
        // the straight line begins. The right end sweeps the other way, to nine o'clock.
        area.arcTo(upper, 90, d > 0 ? -90 : 90);
        area.lineTo(x0 + d * u, cy + t);
        area.arcTo(lower, d > 0 ? 0 : 180, d > 0 ? -90 : 90);
        painter.drawPath(area);
        spot(QPointF(x0 + d * u, cy));
        spot(QPointF(x0 + d * 0.25 * (W - 56), cy));
        // The goal lies outside the field, 10 deep in the margin: from x = 18 to 28 at the left
        // end.
        painter.drawRect(d > 0 ? QRectF(x0 - 10, cy - t, 10, 2 * t)
                               : QRectF(x0, cy - t, 10, 2 * t));
    }
}

void paintBackground(QPainter &painter, const Board &board, const QRectF &canvas)
{
    const QColor colour = Theme::fromArgb(board.color);
    switch (board.background) {
    case BoardBackground::pitch:
        paintPitch(painter, canvas);
        return;
    case BoardBackground::image:
        // A missing path and a picture that comes back null both drop out of this block to the
        // plain background below it.
        if (board.imagePath) {
            const QPixmap picture = BackgroundPicture::load(*board.imagePath);
            if (!picture.isNull()) {
                // Cover: the picture fills the canvas and keeps its proportions.
                const QSizeF size
                    = QSizeF(picture.size()).scaled(canvas.size(), Qt::KeepAspectRatioByExpanding);
                // Centred, so the overhang is shared by both sides: a square picture becomes 960 x
                // 960 and starts at y = 270 - 480 = -210, losing 210 units above and below.
                const QRectF target(canvas.center() - QPointF(size.width() / 2, size.height() / 2),
                                    size);
                // What overhangs stays off the bands around the canvas.
                painter.save();
                // Intersecting keeps a clip the painter may already have, where replacing it would
                // let the picture spill out of that region.
                painter.setClipRect(canvas, Qt::IntersectClip);
                painter.drawPixmap(target, picture, picture.rect());
                painter.restore();
                return;
            }
        }
        paintPlain(painter, canvas, colour);
        return;
    case BoardBackground::plain:
        paintPlain(painter, canvas, colour);
        return;
    }
}

// A soft glow around a running button: widening strokes of falling strength stand in for a
// Gaussian blur, at a fraction of its cost.
void paintGlow(QPainter &painter, const QPainterPath &path)
{
    constexpr int kRings = 6;
    // Goes from the widest stroke to the narrowest. Ring 6 is 36 wide with an alpha of about 0.03,
    // ring 1 is 6 wide with 0.176, and since they overlap the colour gathers strength towards the
    // outline. A stroke lies half on each side of the path, so the halo reaches 18 units out;
    // kGlowReach must stay at least that large or the kept halo pictures would be cut off.
    for (int i = kRings; i >= 1; --i) {
        QColor colour = kHighlight;
        colour.setAlphaF(0.8 * 0.22 * (1.0 - (i - 1) / double(kRings)));
        painter.setPen(QPen(colour, i * 6.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
}

// Draws the lines exactly as layoutCaption broke them, without wrapping again. The block is
// centred by its total height, so a single line taller than the area sticks out equally above and
// below.
void paintCaption(QPainter &painter, const ButtonDef &button, const QColor &colour)
{
    const QRectF area = captionArea(button.shape, button.bounds);
    if (area.width() <= 1 || area.height() <= 1)
        return;
    const CaptionLayout caption = layoutCaption(button);
    const double height = caption.lines.size() * caption.lineHeight;
    painter.save();
    painter.setFont(caption.font);
    painter.setPen(colour);
    double top = area.center().y() - height / 2;
    for (const QString &line : caption.lines) {
        // The box is 2 units wider on each side than the width the lines were fitted to, which
        // leaves a little slack without moving the centre.
        painter.drawText(QRectF(area.left() - 2, top, area.width() + 4, caption.lineHeight),
                         Qt::AlignCenter | Qt::TextSingleLine,
                         line);
        top += caption.lineHeight;
    }
    painter.restore();
}

// Draws a small switch in the top left corner of the button's bounds. The caption argument is the
// text colour, used for the switch while it is off.
void paintContinuousSwitch(QPainter &painter,
                           const QRectF &rect,
                           bool running,
                           const QColor &caption)
{
    const QRectF pill(rect.left() + 7, rect.top() + 6, 20, 11);
    painter.setPen(QPen(running ? kOutline : caption, 1.3));
    painter.setBrush(running ? QBrush(kOutline) : Qt::NoBrush);
    painter.drawRoundedRect(pill, 6, 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(running ? kHighlight : caption);
    // The knob has radius 3.5 and keeps 2 units from the end of the pill. For a button starting at
    // x = 100 the pill spans 107 to 127, with the knob at 112.5 when off and 121.5 when running.
    const double knobX = running ? pill.right() - 2 - 3.5 : pill.left() + 2 + 3.5;
    painter.drawEllipse(QPointF(knobX, pill.center().y()), 3.5, 3.5);
}

// Shared by the measuring and the drawing of a count; with two different fonts the measured box
// would no longer match the digits on screen.
QFont labelCountFont()
{
    QFont font = Theme::uiFont(1, true);
    font.setPixelSize(17);
    return font;
}

// Where a count is drawn: beside the button, as wide as its digits and their shadow.
QRectF labelCountBox(const QRectF &rect, int uses)
{
    const double width = QFontMetricsF(labelCountFont()).horizontalAdvance(QString::number(uses));
    // The extra 2 units in each direction take in the shadow, which is shifted by 1 and 1.5.
    return {rect.right() + 6, rect.top(), width + 2, rect.height() + 2};
}

// Starts at the same place as labelCountBox, 6 units right of the button, and the two offsets have
// to change together. The shadow goes first so that the white digits lie on top of it.
void paintLabelCount(QPainter &painter, const QRectF &rect, int uses)
{
    painter.setFont(labelCountFont());
    const QString text = QString::number(uses);
    const QRectF box(rect.right() + 6, rect.top(), 60, rect.height());
    QColor shadow(0, 0, 0);
    shadow.setAlphaF(0.54);
    painter.setPen(shadow);
    painter.drawText(box.translated(1, 1.5), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
}

void paintSelection(QPainter &painter, const QRectF &rect)
{
    // The frame stands 4 units outside the button, and the handles are centred on the corners of
    // this larger rectangle, not on those of the button.
    const QRectF grown = rect.adjusted(-4, -4, 4, 4);
    QPen dashed(Qt::white, 1.5);
    // Qt measures dashes in pen widths, hence the division: at a width of 1.5 these come out as 6
    // units drawn and 4 left open.
    dashed.setDashPattern({6 / 1.5, 4 / 1.5});
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(grown);
    painter.setPen(QPen(QColor(0xD3, 0x2F, 0x2F), 2));
    painter.setBrush(Qt::white);
    for (const QPointF corner :
         {grown.topLeft(), grown.topRight(), grown.bottomLeft(), grown.bottomRight()})
        painter.drawEllipse(corner, 7, 7);
}

} // namespace

// Takes the smaller of the two ratios so that the whole canvas stays visible. An area of 1200 x
// 540 gives min(1.25, 1) = 1 and an origin of (120, 0), leaving a band on either side. The lower
// bound of 0 covers a negative size, such as that of a default QSizeF.
BoardGeometry BoardGeometry::fit(const QSizeF &area)
{
    BoardGeometry geometry;
    geometry.scale = std::max(0.0, std::min(area.width() / kWidth, area.height() / kHeight));
    geometry.origin = QPointF((area.width() - kWidth * geometry.scale) / 2,
                              (area.height() - kHeight * geometry.scale) / 2);
    return geometry;
}

// A point is scaled first and shifted second, although the calls read the other way round: board
// point p lands at origin + p * scale.
QTransform BoardGeometry::toWidget() const
{
    return QTransform::fromTranslate(origin.x(), origin.y()).scale(scale, scale);
}

// The inverse of toWidget. At scale 0 there is no inverse, and the board's origin is returned
// instead of dividing by zero. Points in the bands give coordinates outside the canvas.
QPointF BoardGeometry::toBoard(const QPointF &widgetPoint) const
{
    return scale > 0 ? (widgetPoint - origin) / scale : QPointF();
}

QRectF BoardGeometry::canvasInWidget() const
{
    return QRectF(origin, QSizeF(kWidth * scale, kHeight * scale));
}

QPainterPath buttonOutline(ButtonShape shape, const QRectF &rect)
{
    QPainterPath path;
    const double w = rect.width();
    const double h = rect.height();
    const double x = rect.left();
    const double y = rect.top();
    const double shorter = std::min(w, h);
    switch (shape) {
    case ButtonShape::rect:
        path.addRect(rect);
        break;
    case ButtonShape::rounded: {
        // A third of the shorter side, at most 14: a side of 30 gives 10, and from 42 upwards the
        // corner no longer grows.
        const double radius = std::min(shorter / 3, 14.0);
        path.addRoundedRect(rect, radius, radius);
        break;
    }
    case ButtonShape::circle:
        // Only a square button becomes a true circle. One of 100 x 60 gets ends of radius 30 with
        // straight edges between them, not an ellipse.
        path.addRoundedRect(rect, shorter / 2, shorter / 2);
        break;
    case ButtonShape::triangle:
        path.addPolygon(QPolygonF({{x + w / 2, y}, {x + w, y + h}, {x, y + h}}));
        path.closeSubpath();
        break;
    case ButtonShape::triangleRight:
        path.addPolygon(QPolygonF({{x, y}, {x + w, y + h / 2}, {x, y + h}}));
        path.closeSubpath();
        break;
    case ButtonShape::trapezoid:
        path.addPolygon(
            QPolygonF({{x + 0.16 * w, y}, {x + 0.84 * w, y}, {x + w, y + h}, {x, y + h}}));
        path.closeSubpath();
        break;
    case ButtonShape::star: {
        QPolygonF points;
        const QPointF centre = rect.center();
        for (int k = 0; k < 10; ++k) {
            // Ten points, 36 degrees apart, starting straight up because y grows downwards. Even
            // ones are the tips and odd ones the notches at 0.42 of the reach. Width and height
            // scale separately, so the star stretches with the button.
            const double angle = qDegreesToRadians(k * 36.0 - 90.0);
            const double reach = k % 2 == 0 ? 1.0 : 0.42;
            points << QPointF(centre.x() + std::cos(angle) * w / 2 * reach,
                              centre.y() + std::sin(angle) * h / 2 * reach);
        }
        path.addPolygon(points);
        path.closeSubpath();
        break;
    }
    }
    return path;
}

QRectF captionArea(ButtonShape shape, const QRectF &rect)
{
    struct Area
    {
        double width, height, x, y;
    };
    // Width and height are fractions of the button, while x and y shift the area within the room
    // that is left; 0 means centred. The plain and the rounded rectangle keep these values.
    Area area{0.88, 0.82, 0, 0};
    switch (shape) {
    case ButtonShape::rect:
    case ButtonShape::rounded:
        break;
    case ButtonShape::circle:
        area = {0.78, 0.80, 0, 0};
        break;
    case ButtonShape::trapezoid:
        area = {0.66, 0.80, 0, 0};
        break;
    case ButtonShape::triangle:
        // Pushed down to where the triangle is wide. In a 100 x 100 button the area is 56 x 50
        // with its centre at y = 50 + 0.85 * 25 = 71.25, so it runs from 46.25 to 96.25.
        area = {0.56, 0.50, 0, 0.85};
        break;
    case ButtonShape::triangleRight:
        area = {0.55, 0.50, -0.6, 0};
        break;
    case ButtonShape::star:
        area = {0.46, 0.34, 0, 0.15};
        break;
    }
    const QSizeF size(rect.width() * area.width, rect.height() * area.height);
    // Positions run from -1 to 1 over the room the area leaves inside the button.
    const QPointF centre(rect.center().x() + area.x * (rect.width() - size.width()) / 2,
                         rect.center().y() + area.y * (rect.height() - size.height()) / 2);
    return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

namespace {

// The caption broken into lines at the width, at word boundaries where it can be.
QStringList wrapped(const QString &text, const QFont &font, double width)
{
    QStringList lines;
    for (const TextLines::Line &line : TextLines::wrap(text, font, width).lines)
        lines << line.text;
    return lines;
}

} // namespace

// Tries one pixel size after another, wrapping the text afresh each time, until it fits or the
// floor is reached. Both ways out return the font together with the lines measured in it, so the
// caller must draw with that font.
CaptionLayout layoutCaption(const ButtonDef &button)
{
    const QRectF area = captionArea(button.shape, button.bounds);
    const QString text = buttonCaption(button);
    QFont font = Theme::uiFont(1, true);
    // Points to pixels at 96 dots per inch: 12 points become 16 pixels.
    const int natural = qRound(fontPointSize(button.font) * 1.333);
    for (int pixels = natural;; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetricsF metrics(font);
        const double lineHeight = metrics.height();
        QStringList lines = wrapped(text, font, area.width());
        // Half a unit of tolerance keeps a rounding difference in the font's height from costing a
        // whole pixel size.
        const bool fits
            = lines.size() <= kCaptionLines && lines.size() * lineHeight <= area.height() + 0.5;
        if (fits)
            return {font, lines, lineHeight};
        // A natural size of 16 is tried from 16 down to 10. One of 8 is already below the floor,
        // so it is tried once and never enlarged. This test also ends the loop.
        if (pixels > std::min(natural, kCaptionFloorPixels))
            continue;
        // At the floor: the lines that fit, the last one ending in "…" for the rest.
        const int room = std::clamp(static_cast<int>(area.height() / lineHeight), 1, kCaptionLines);
        // With room for 2 lines out of 4, the first stays and the other three are joined and
        // shortened into the second. Room is at least 1, so an area lower than a single line still
        // gets one.
        if (lines.size() > room) {
            const QString rest = lines.mid(room - 1).join(QLatin1Char(' '));
            lines = lines.mid(0, room - 1);
            lines << metrics.elidedText(rest, Qt::ElideRight, area.width());
        }
        return {font, lines, lineHeight};
    }
}

// The label is lowered again after keyLabel raised it, so the key for "s" reads "[s]" and F5 reads
// "[f5]". Both parts go in through one arg call, so a "%1" inside a name is left as it is.
QString buttonCaption(const ButtonDef &button)
{
    if (!button.key)
        return displayName(button);
    return QStringLiteral("[%1] %2").arg(keyLabel(*button.key).toLower(), displayName(button));
}

// Searches backwards because later buttons are painted over earlier ones. The outline decides, not
// the bounds, so a press in the empty corner of a triangle reaches a button beneath it. The result
// points into the board and holds only while that board's buttons stay unchanged; it is null where
// nothing is hit.
const ButtonDef *buttonAt(const Board &board, const QPointF &boardPoint)
{
    for (auto it = board.buttons.rbegin(); it != board.buttons.rend(); ++it) {
        if (buttonOutline(it->shape, it->bounds).contains(boardPoint))
            return &*it;
    }
    return nullptr;
}

void paintBoardBackground(QPainter &painter, const Board &board)
{
    const QRectF canvas(0, 0, BoardGeometry::kWidth, BoardGeometry::kHeight);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackground(painter, board, canvas);
    painter.restore();
}

void paintButton(
    QPainter &painter, const ButtonDef &button, bool flashing, bool running, bool withGlow)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(QRectF(0, 0, BoardGeometry::kWidth, BoardGeometry::kHeight));
    const bool isTag = button.kind == ButtonKind::category;
    // From here on running is false for other kinds, so callers may pass the raw state.
    running = running && isTag;
    QColor fill = Theme::fromArgb(button.color);
    if (flashing)
        fill = blend(fill, Qt::white, 0.45);
    // Chosen after the flash has lightened the fill, so the caption is matched to the colour it
    // really stands on.
    const QColor caption = Theme::readableTextOn(fill);
    const QPainterPath path = buttonOutline(button.shape, button.bounds);
    // The halo comes before the body, which then covers the half of the strokes that falls inside
    // the outline.
    if (running && withGlow)
        paintGlow(painter, path);
    painter.setBrush(fill);
    painter.setPen(running ? QPen(kHighlight, 5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin)
                           : QPen(kOutline, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPath(path);
    paintCaption(painter, button, caption);
    if (isTag && button.mode == CaptureMode::manual)
        paintContinuousSwitch(painter, button.bounds, running, caption);
    painter.restore();
}

// Without a labelUses function the count shown is 0. overlayArea applies the same rule, so both
// work from the same number.
void paintBoardOverlay(QPainter &painter, const ButtonDef &button, const BoardPaintInput &input)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(QRectF(0, 0, BoardGeometry::kWidth, BoardGeometry::kHeight));
    if (button.kind == ButtonKind::descriptor)
        paintLabelCount(painter, button.bounds, input.labelUses ? input.labelUses(button.id) : 0);
    painter.restore();
}

// Tells a renderer which region a count touches, so that it can redraw the later buttons lying
// there. Other kinds give an empty rectangle, which callers have to test for.
QRectF overlayArea(const ButtonDef &button, const BoardPaintInput &input)
{
    if (button.kind != ButtonKind::descriptor)
        return {};
    return labelCountBox(button.bounds, input.labelUses ? input.labelUses(button.id) : 0);
}

// Draws nothing outside the editor, or when the selected id matches no button on the board, as
// after the button has been removed. The clip cuts off handles that reach past the canvas edge.
void paintEditorSelection(QPainter &painter, const BoardPaintInput &input)
{
    if (!input.editing)
        return;
    const ButtonDef *selected = findButton(input.board, input.selectedId);
    if (!selected)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(QRectF(0, 0, BoardGeometry::kWidth, BoardGeometry::kHeight));
    paintSelection(painter, selected->bounds);
    painter.restore();
}

void paintBoardFrame(QPainter &painter)
{
    painter.save();
    QColor frame(255, 255, 255);
    frame.setAlphaF(0.18);
    painter.setPen(QPen(frame, 1));
    painter.setBrush(Qt::NoBrush);
    // The line is centred on the canvas edge, so half of it falls outside; a clip to the canvas,
    // as the button layers set, would remove that half.
    painter.drawRect(QRectF(0, 0, BoardGeometry::kWidth, BoardGeometry::kHeight));
    painter.restore();
}

// Strokes only, without the button's body: the caller has to paint the button afterwards to cover
// the inner half.
void paintButtonGlow(QPainter &painter, const ButtonDef &button)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintGlow(painter, buttonOutline(button.shape, button.bounds));
    painter.restore();
}

// A flash counts for either kind of button, running only for a category. A missing isRunning
// function means nothing runs.
bool isLit(const ButtonDef &button, const BoardPaintInput &input)
{
    return button.id == input.flashId
           || (button.kind == ButtonKind::category && input.isRunning
               && input.isRunning(button.id));
}

void paintBoard(QPainter &painter, const BoardPaintInput &input)
{
    paintBoardBackground(painter, input.board);
    // Count and button are drawn as a pair before the next button. Drawing all counts at the end
    // would put them on top of buttons that should hide them.
    for (const ButtonDef &button : input.board.buttons) {
        paintButton(painter,
                    button,
                    button.id == input.flashId,
                    input.isRunning && input.isRunning(button.id));
        paintBoardOverlay(painter, button, input);
    }
    paintEditorSelection(painter, input);
    paintBoardFrame(painter);
}
