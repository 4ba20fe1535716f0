/*
 * Computes the ruler's ticks, a clip's grab zones and the effect of dragging a clip, all from the
 * window's scale. A ClipDrag adds up the pointer's movements, and its first clear direction
 * settles whether a body drag changes times or lane. Its results are worked out from the original
 * values and the whole movement, so rounding does not build up between moves.
 */
#include "workspace/timeline/TimelineGeometry.h"

#include "core/ClipEditing.h"

#include <algorithm>
#include <cmath>

namespace Timeline {

RulerStep rulerStep(const Window &window)
{
    constexpr double kSteps[] = {1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600};
    constexpr double kMinStepPixels = 70;
    // 600 s over 1000 px give about 1.67 px per second: 30 s is only 50 px, so the major step is
    // 60 s, 100 px long, and the minor one 12 s.
    const double pixelsPerSecond = window.laneWidth / window.span;
    for (double step : kSteps) {
        if (step * pixelsPerSecond >= kMinStepPixels)
            return {step, step / 5};
    }
    return {7200, 7200 / 5};
}

std::vector<Tick> ticks(const Window &window)
{
    std::vector<Tick> result;
    if (window.laneWidth <= 0)
        return result;
    const RulerStep step = rulerStep(window);
    const double first = std::floor(window.start / step.minor);
    for (double i = first;; ++i) {
        // Multiplying the index avoids the error that adding the step again and again would
        // gather.
        const double t = i * step.minor;
        if (t > window.end())
            break;
        if (t < window.start)
            continue;
        const double ratio = t / step.major;
        // The ratio may miss a whole number by a rounding error, so a small tolerance decides what
        // is major.
        result.push_back({t, std::abs(ratio - std::round(ratio)) < 1e-6});
    }
    return result;
}

std::vector<HitZone> hitZones(double x0, double drawnWidth, bool open)
{
    // A bar 100 wide at 0 gets h = 8: start from -4 to 8, body from 8 to 92, end from 92 to 104.
    // At a width of 10, h is 5 and the handles meet, leaving no body.
    const double h = std::min(drawnWidth / 2, 8.0);
    std::vector<HitZone> zones{{ClipEdge::start, x0 - h / 2, 1.5 * h}};
    if (!open)
        zones.push_back({ClipEdge::end, x0 + drawnWidth - h, 1.5 * h});
    if (open)
        zones.push_back({ClipEdge::body, x0 + h, drawnWidth - h});
    else if (drawnWidth > 2 * h)
        zones.push_back({ClipEdge::body, x0 + h, drawnWidth - 2 * h});
    return zones;
}

Micros dragOffset(double pixels, const Window &window)
{
    const double seconds = pixels / window.laneWidth * window.span;
    // Rounds to whole tenths, then turns them into microseconds: 0.26 s becomes 3 tenths, or
    // 300,000.
    return Micros{std::llround(seconds * 10) * 100'000};
}

ClipDrag::ClipDrag(ClipEdge edge, Micros start, Micros end, bool open, int lane)
    : m_edge(edge)
    , m_start(start)
    , m_end(end)
    , m_open(open)
    , m_lane(lane)
    // The handles only ever move in time.
    , m_axis(edge == ClipEdge::body ? Axis::undecided : Axis::horizontal)
{}

void ClipDrag::move(double dx, double dy)
{
    // The sums keep growing before the axis is settled, so the movement that settles it counts
    // too.
    m_dx += dx;
    m_dy += dy;
    if (m_axis != Axis::undecided)
        return;
    if (std::abs(m_dx) < kAxisThreshold && std::abs(m_dy) < kAxisThreshold)
        return;
    // Once set, the axis stays for the whole drag. Equal distances count as horizontal.
    m_axis = std::abs(m_dy) > std::abs(m_dx) ? Axis::vertical : Axis::horizontal;
}

std::optional<ClipDrag::Times> ClipDrag::times(const Window &window, Micros now) const
{
    if (m_axis != Axis::horizontal || window.laneWidth <= 0)
        return std::nullopt;
    Micros d = dragOffset(m_dx, window);
    const Micros end = m_open ? now : m_end;
    constexpr Micros kMinimum = ClipEditing::kMinimumClipLength;
    switch (m_edge) {
    case ClipEdge::start:
        // Where both limits cannot hold (a clip shorter than the minimum after 0), 0 wins: no
        // clip starts before the match.
        return Times{std::max(Micros{0}, std::min(m_start + d, end - kMinimum)), end};
    case ClipEdge::end:
        // The end stops at the minimum length after the start, however far left the pointer goes.
        return Times{m_start, std::max(m_end + d, m_start + kMinimum)};
    case ClipEdge::body:
        // Shortening the offset itself keeps the clip's length: from a start of 2 s, a move of -5
        // s becomes -2 s for both times.
        if (m_start + d < Micros{0})
            d = -m_start;
        return Times{m_start + d, m_end + d};
    }
    return std::nullopt;
}

int ClipDrag::targetLane(int laneCount) const
{
    // The lane changes at half a lane's height: 10 px down stays, 12 px down is one lane further.
    const int lanes = static_cast<int>(std::lround(m_dy / kLaneHeight));
    // The inner max keeps the range valid when there are no lanes; the result is then 0.
    return std::clamp(m_lane + lanes, 0, std::max(0, laneCount - 1));
}

} // namespace Timeline
