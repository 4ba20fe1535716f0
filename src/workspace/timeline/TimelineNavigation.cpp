/*
 * Turns wheel, trackpad and overview-bar movement in pixels into zooms, pans or new windows in
 * seconds. The functions keep no state: callers pass the current start and span and apply the
 * returned value themselves. For the bar, Overview::compute comes first, because the click and
 * drag functions take their scale from its result.
 */
#include "workspace/timeline/TimelineNavigation.h"

#include "workspace/timeline/TimelineView.h"

#include <algorithm>
#include <cmath>

namespace Timeline {

double anchorAt(double pointerX, double start, double span, double laneWidth)
{
    return start + std::clamp(pointerX, 0.0, laneWidth) / laneWidth * span;
}

WheelResult wheel(const WheelInput &input, double start, double span, double laneWidth)
{
    if (input.zoomModifier) {
        // Some platforms turn a wheel with Alt held into a sideways one; the notch is the same.
        const double amount = input.down != 0 ? input.down : input.right;
        // The factor multiplies the span: an amount of 120 gives about 1.2 and shows more time,
        // while -120 undoes it.
        return Zoom{std::pow(1.0015, amount), anchorAt(input.pointerX, start, span, laneWidth)};
    }
    if (!input.shift && input.right == 0 && input.lanesCanScroll)
        return ScrollLanes{};
    const double amount = input.right != 0 ? input.right : input.down;
    return Pan{amount / laneWidth * span};
}

Overview
Overview::compute(double barWidth, double matchLength, double start, double span, double now)
{
    Overview o;
    o.trackWidth = barWidth - 2 * kTrackInset;
    o.total = std::max(matchLength, start + span);
    if (o.empty())
        return o;
    const double w = o.trackWidth;
    // The lower bound shrinks with a track narrower than kMinThumb, since std::clamp needs its
    // bounds in order.
    o.thumbWidth = std::clamp(span / o.total * w, std::min(kMinThumb, w), w);
    o.thumbLeft = std::clamp(start / o.total * w, 0.0, w - o.thumbWidth);
    o.mark = std::clamp(now / o.total * w, 0.0, std::max(0.0, w - 1));
    return o;
}

WindowChange clickOverview(const Overview &overview, double x, double span)
{
    return {(x - Overview::kTrackInset) * overview.secondsPerPixel() - span / 2, span};
}

WindowChange dragThumb(const Overview &overview, double start, double span, double movement)
{
    return {start + movement * overview.secondsPerPixel(), span};
}

WindowChange dragRightHandle(const Overview &overview, double start, double span, double movement)
{
    return {start, span + movement * overview.secondsPerPixel()};
}

WindowChange dragLeftHandle(const Overview &overview, double start, double span, double movement)
{
    // The span is held before the start is derived from it. If a 60 s window is dragged down to 2
    // s, newSpan is 5 and the start moves by 55, so the right end stays put.
    const double newSpan = std::clamp(span - movement * overview.secondsPerPixel(),
                                      TimelineView::kMinSpan,
                                      TimelineView::kMaxSpan);
    return {start + (span - newSpan), newSpan};
}

WindowChange wholeMatch(double matchLength)
{
    return {0, std::max(matchLength, TimelineView::kMinSpan)};
}

} // namespace Timeline
