#pragma once

#include "app/Micros.h"

#include <optional>
#include <vector>

// The timeline's arithmetic in logical pixels and seconds, without widgets.
namespace Timeline {

inline constexpr double kHeaderHeight = 28;
inline constexpr double kLabelWidth = 210;
inline constexpr double kRulerHeight = 26;
inline constexpr double kLaneHeight = 22;
inline constexpr double kOverviewHeight = 16;
inline constexpr double kMinClipWidth = 3;
inline constexpr double kAxisThreshold = 6;
inline constexpr double kMajorTickHeight = 9;
inline constexpr double kMinorTickHeight = 4;
// A label is left off a major tick this close to the playhead.
inline constexpr double kLabelClearOfPlayhead = 40;

// The window as drawn: x is measured from the end of the label column.
struct Window
{
    double start = 0;
    double span = 60;
    double laneWidth = 0;

    double end() const { return start + span; }
    double x(double t) const { return (t - start) / span * laneWidth; }
    double timeAt(double x) const { return start + x / laneWidth * span; }
};

struct RulerStep
{
    double major;
    double minor;
};
// The first of the usual steps at least 70 px long on screen, else two hours.
RulerStep rulerStep(const Window &window);

struct Tick
{
    double time;
    bool major;
};
// Every minor step from the one at or before the window's start to its end, none before it.
std::vector<Tick> ticks(const Window &window);

enum class ClipEdge { start, end, body };

struct HitZone
{
    ClipEdge edge;
    double left;
    double width;
};
// The grab zones of a clip drawn from x0 with the drawn width; handles before the body, since they
// lie above it.
std::vector<HitZone> hitZones(double x0, double drawnWidth, bool open);

// Horizontal pointer movement as a time offset, a multiple of 0.1 s.
Micros dragOffset(double pixels, const Window &window);

// One drag of a clip, from the press to the release: its axis, its times and its target lane.
class ClipDrag
{
public:
    enum class Axis { undecided, horizontal, vertical };

    ClipDrag(ClipEdge edge, Micros start, Micros end, bool open, int lane);

    void move(double dx, double dy);
    Axis axis() const { return m_axis; }
    ClipEdge edge() const { return m_edge; }
    Micros originalStart() const { return m_start; }
    Micros originalEnd() const { return m_end; }
    int originLane() const { return m_lane; }

    struct Times
    {
        Micros start;
        Micros end;
        bool operator==(const Times &) const = default;
    };
    // The clip's times for the movement so far; an open clip's end is `now`. Nothing while the
    // drag moves no time (a vertical or undecided body drag, or no lane width).
    std::optional<Times> times(const Window &window, Micros now) const;
    // The lane the pointer points at, held within the lanes.
    int targetLane(int laneCount) const;

private:
    ClipEdge m_edge;
    Micros m_start;
    Micros m_end;
    bool m_open;
    int m_lane;
    double m_dx = 0;
    double m_dy = 0;
    Axis m_axis;
};

} // namespace Timeline
