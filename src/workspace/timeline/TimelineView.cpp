/*
 * Keeps the window as a span and an optional start; without a start, the left edge is worked out
 * from the time passed in. New spans go through heldSpan and starts never fall below zero.
 * Setting, panning or pinning fixes the window, and follow releases it.
 */
#include "workspace/timeline/TimelineView.h"

#include <algorithm>

namespace {
double heldSpan(double span)
{
    return std::clamp(span, TimelineView::kMinSpan, TimelineView::kMaxSpan);
}
} // namespace

double TimelineView::effectiveStart(double now) const
{
    // With a 60 s span, now at 100 starts the window at 55; until 45 it stays at 0.
    return m_start ? *m_start : std::max(0.0, now - 0.75 * m_span);
}

bool TimelineView::fixedAndOutside(double t) const
{
    return m_start && (t < *m_start || t > *m_start + m_span);
}

bool TimelineView::zoomBy(double factor, double centre, std::optional<double> anchor)
{
    const double newSpan = heldSpan(m_span * factor);
    if (newSpan == m_span)
        return false;
    if (anchor || m_start) {
        const double f = anchor ? *anchor : centre;
        const double s = effectiveStart(centre);
        // Needs the old m_span, so the span is stored afterwards. Start 100, span 60, anchor 120
        // and factor 0.5 give 120 - 20 * 30 / 60 = 110, with the anchor still a third of the way
        // in.
        m_start = std::max(0.0, f - (f - s) * newSpan / m_span);
    }
    m_span = newSpan;
    return true;
}

bool TimelineView::setWindow(double start, double span)
{
    const double newSpan = heldSpan(span);
    const double newStart = std::max(0.0, start);
    // An empty m_start equals no number, so a following window becomes fixed even when its span
    // stays the same.
    if (newSpan == m_span && m_start == newStart)
        return false;
    m_span = newSpan;
    m_start = newStart;
    return true;
}

bool TimelineView::panBy(double seconds, double now)
{
    const double newStart = std::max(0.0, effectiveStart(now) + seconds);
    if (m_start == newStart)
        return false;
    m_start = newStart;
    return true;
}

bool TimelineView::ensureVisible(double t)
{
    if (!fixedAndOutside(t))
        return false;
    m_start = std::max(0.0, t - 0.25 * m_span);
    return true;
}

bool TimelineView::pin(double now)
{
    if (m_start)
        return false;
    m_start = effectiveStart(now);
    return true;
}

bool TimelineView::follow()
{
    if (!m_start)
        return false;
    m_start.reset();
    return true;
}
