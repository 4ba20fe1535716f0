/*
 * Follows one pointer gesture at a time and turns it into a drawing to store, without writing to
 * the clip itself. A gesture opens with beginStroke or beginMove, is updated by movePointer and
 * closes with endGesture, which hands back the result; Gesture::index tells a move from a new
 * stroke all the way through. Meanwhile layered and shown merge the unfinished drawing with the
 * stored ones for display.
 */
#include "workspace/drawing/DrawingRoom.h"

#include <cmath>

namespace {

// Less than this (a share of the picture) between the ends is a click, not a drawing.
constexpr double kLeastExtent = 0.01;
// The pen keeps a point once the pointer has moved this far from the last one.
constexpr double kPenStep = 0.002;

double distance(PicturePoint a, PicturePoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

Drawing::Shape shapeOf(DrawingTool tool)
{
    switch (tool) {
    case DrawingTool::curvedArrow:
        return Drawing::Shape::curvedArrow;
    case DrawingTool::line:
        return Drawing::Shape::line;
    case DrawingTool::pen:
        return Drawing::Shape::pen;
    case DrawingTool::ellipse:
        return Drawing::Shape::ellipse;
    case DrawingTool::zone:
        return Drawing::Shape::zone;
    case DrawingTool::spotlight:
        return Drawing::Shape::spotlight;
    case DrawingTool::text:
        return Drawing::Shape::text;
    // Picking draws nothing, so it shares the arrow's shape just to give every tool a value.
    case DrawingTool::pick:
    case DrawingTool::arrow:
        break;
    }
    return Drawing::Shape::arrow;
}

// The point of a path halfway along its length.
PicturePoint halfwayAlong(const std::vector<PicturePoint> &path)
{
    // Walks the path until half its length lies behind. For (0, 0), (0.2, 0), (0.2, 0.6) the half
    // is 0.4: the first step covers 0.2, then share is 0.2 / 0.6 and the point is (0.2, 0.2).
    // Steps of zero length are passed over to avoid dividing by zero; a path without length gives
    // its first point. The path must not be empty.
    double length = 0.0;
    for (std::size_t i = 1; i < path.size(); ++i)
        length += distance(path[i - 1], path[i]);
    double walked = 0.0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const double step = distance(path[i - 1], path[i]);
        if (walked + step >= length / 2.0 && step > 0.0) {
            const double share = (length / 2.0 - walked) / step;
            return {path[i - 1].x + (path[i].x - path[i - 1].x) * share,
                    path[i - 1].y + (path[i].y - path[i - 1].y) * share};
        }
        walked += step;
    }
    return path.front();
}

} // namespace

void DrawingRoom::start(TagEventPtr clip)
{
    // Tool, colour and width stay as they were, so they carry over from clip to clip.
    m_clip = std::move(clip);
    m_picked.reset();
    m_gesture.reset();
}

void DrawingRoom::stop()
{
    m_clip.reset();
    m_picked.reset();
    m_gesture.reset();
}

void DrawingRoom::setTool(DrawingTool tool)
{
    m_tool = tool;
    if (tool != DrawingTool::pick)
        m_picked.reset();
}

void DrawingRoom::beginStroke(PicturePoint at)
{
    Gesture gesture;
    gesture.from = at;
    // The path is never empty during a stroke; strokeFrom relies on this for front() and back().
    gesture.path = {at};
    gesture.drawing = Drawing{shapeOf(m_tool), {at}, m_colour, m_width, {}};
    m_gesture = std::move(gesture);
    m_gestureRevision = m_clip ? m_clip->revision : 0;
}

void DrawingRoom::beginMove(std::size_t index,
                            const Drawing &stored,
                            PicturePoint at,
                            std::optional<std::size_t> point)
{
    m_picked = index;
    // The stored drawing is kept twice: one copy follows the pointer, the other stays as the base
    // for every move and for the unchanged test at the end.
    m_gesture = Gesture{index, stored, stored, at, point, {}};
    m_gestureRevision = m_clip ? m_clip->revision : 0;
}

Drawing DrawingRoom::strokeFrom(const Gesture &gesture) const
{
    Drawing drawing = gesture.drawing;
    const PicturePoint first = gesture.path.front();
    const PicturePoint last = gesture.path.back();
    switch (drawing.shape) {
    case Drawing::Shape::pen:
        drawing.points = gesture.path;
        break;
    case Drawing::Shape::curvedArrow:
        drawing.points = {first, halfwayAlong(gesture.path), last};
        break;
    case Drawing::Shape::text:
        drawing.points = {first};
        break;
    default:
        drawing.points = {first, last};
        break;
    }
    return drawing;
}

void DrawingRoom::movePointer(PicturePoint at)
{
    if (!m_gesture)
        return;
    Gesture &gesture = *m_gesture;
    if (!gesture.index) {
        // The pen keeps points a little apart; the other shapes need the path's ends (and its
        // middle, for a curve).
        if (gesture.drawing.shape != Drawing::Shape::pen
            || distance(gesture.path.back(), at) >= kPenStep)
            gesture.path.push_back(at);
        gesture.drawing = strokeFrom(gesture);
        return;
    }
    const double dx = at.x - gesture.from.x;
    const double dy = at.y - gesture.from.y;
    // Each move starts again from the original, because dx and dy count from where the gesture
    // began. Going from x 0.5 to 0.6 and then 0.7 shifts by 0.2 in total; adding to the last
    // position would give 0.3.
    gesture.drawing = gesture.original;
    for (std::size_t i = 0; i < gesture.drawing.points.size(); ++i) {
        if (!gesture.point || *gesture.point == i) {
            gesture.drawing.points[i].x += dx;
            gesture.drawing.points[i].y += dy;
        }
    }
}

std::optional<DrawingRoom::Result> DrawingRoom::endGesture()
{
    if (!m_gesture)
        return std::nullopt;
    Gesture gesture = std::move(*m_gesture);
    // Cleared before any return, so the gesture is over even when it yields nothing.
    m_gesture.reset();
    if (gesture.index) {
        // A click without movement changes nothing to store, but the drawing stays picked from
        // beginMove.
        if (gesture.drawing == gesture.original)
            return std::nullopt;
        return Result{gesture.index, std::move(gesture.drawing)};
    }
    const Drawing drawing = strokeFrom(gesture);
    double extent = 0.0;
    // Measured to the farthest point, not the last: a pen loop that returns to its start still has
    // an extent. Text has a single point and thus extent 0, so it is exempt below.
    for (const PicturePoint &point : drawing.points)
        extent = std::max(extent, distance(point, drawing.points.front()));
    if (drawing.shape != Drawing::Shape::text && extent < kLeastExtent)
        return std::nullopt;
    return Result{std::nullopt, drawing};
}

DrawingLayers DrawingRoom::layered(const std::vector<Drawing> &stored) const
{
    // The stored list may have become shorter than the index being moved; then it is shown as it
    // is.
    if (!m_gesture || (m_gesture->index && *m_gesture->index >= stored.size()))
        return {stored, std::nullopt, {}};
    if (!m_gesture->index)
        return {stored, m_gesture->drawing, {}};
    // The moved drawing keeps its place in the stack: for index 1 of three, drawing 0 lies below
    // and drawing 2 above.
    const auto split = stored.begin() + static_cast<std::ptrdiff_t>(*m_gesture->index);
    return {{stored.begin(), split}, m_gesture->drawing, {split + 1, stored.end()}};
}

std::vector<Drawing> DrawingRoom::shown(const std::vector<Drawing> &stored) const
{
    DrawingLayers layers = layered(stored);
    std::vector<Drawing> drawings = std::move(layers.below);
    if (layers.moving)
        drawings.push_back(std::move(*layers.moving));
    drawings.insert(drawings.end(), layers.above.begin(), layers.above.end());
    return drawings;
}
