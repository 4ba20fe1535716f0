#pragma once

#include <optional>

// Which stretch of match time the timeline shows, in seconds. Without a start the view follows
// the playhead, which then stands at three quarters of the width once the match is long enough.
// A value of the timeline room: it changes only inside the room's commits, and each change says
// whether it changed anything, so a commit announces the timeline only when it moved.
class TimelineView
{
public:
    static constexpr double kMinSpan = 5;
    static constexpr double kMaxSpan = 14400;
    static constexpr double kInitialSpan = 60;

    double span() const { return m_span; }
    std::optional<double> start() const { return m_start; }
    bool following() const { return !m_start; }
    // The left edge when the playhead is at `now`.
    double effectiveStart(double now) const;
    // A fixed window that does not hold t (follow mode holds every time).
    bool fixedAndOutside(double t) const;

    // `centre` is the current match time. Keeps the time under `anchor` (or, in a fixed window,
    // `centre`) where it is on screen; in follow mode without an anchor only the span changes.
    bool zoomBy(double factor, double centre, std::optional<double> anchor = std::nullopt);
    bool setWindow(double start, double span);
    bool panBy(double seconds, double now);
    // A fixed window that does not hold t moves so that t lies a quarter span in.
    bool ensureVisible(double t);
    bool follow();
    // A following window stays where it is now: what the analyst holds must not slide away.
    bool pin(double now);

private:
    double m_span = kInitialSpan;
    std::optional<double> m_start;
};
