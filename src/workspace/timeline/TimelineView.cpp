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
    return m_start ? *m_start : std::max(0.0, now - 0.75 * m_span);
}

bool TimelineView::fixedAndOutside(double t) const
{
    return m_start && (t < *m_start || t > *m_start + m_span);
}

void TimelineView::zoomBy(double factor, double centre, std::optional<double> anchor)
{
    const double newSpan = heldSpan(m_span * factor);
    if (newSpan == m_span)
        return;
    if (anchor || m_start) {
        const double f = anchor ? *anchor : centre;
        const double s = effectiveStart(centre);
        m_start = std::max(0.0, f - (f - s) * newSpan / m_span);
    }
    m_span = newSpan;
    emit changed();
}

void TimelineView::setWindow(double start, double span)
{
    m_span = heldSpan(span);
    m_start = std::max(0.0, start);
    emit changed();
}

void TimelineView::panBy(double seconds, double now)
{
    m_start = std::max(0.0, effectiveStart(now) + seconds);
    emit changed();
}

void TimelineView::ensureVisible(double t)
{
    if (!fixedAndOutside(t))
        return;
    m_start = std::max(0.0, t - 0.25 * m_span);
    emit changed();
}

void TimelineView::follow()
{
    if (!m_start)
        return;
    m_start.reset();
    emit changed();
}
