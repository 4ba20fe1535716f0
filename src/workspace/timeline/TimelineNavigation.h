#pragma once

#include <variant>

// Moving the timeline's window with the wheel, the trackpad and the overview bar, in seconds and
// logical pixels, without widgets. Every result ends in one of TimelineView's operations.
namespace Timeline {

struct Zoom
{
    double factor;
    double anchor;
};
struct Pan
{
    double seconds;
};
// The lane list scrolls instead; the window does not move.
struct ScrollLanes
{};
using WheelResult = std::variant<Zoom, Pan, ScrollLanes>;

struct WheelInput
{
    // Scroll amounts in pixels, positive toward later times: right and down.
    double right = 0;
    double down = 0;
    bool shift = false;
    // Alt, Control or Meta.
    bool zoomModifier = false;
    double pointerX = 0; // within the lane area
    bool lanesCanScroll = false;
};

// What a wheel event over the lanes does to a window of `span` starting at `start`.
WheelResult wheel(const WheelInput &input, double start, double span, double laneWidth);

// The time under the pointer, the pointer held within the lane area.
double anchorAt(double pointerX, double start, double span, double laneWidth);

inline constexpr double kPinchThreshold = 0.002;

// The overview bar under the lanes: the whole match with the window as a thumb.
struct Overview
{
    static constexpr double kHeight = 16;
    static constexpr double kRightGap = 8;
    static constexpr double kTrackInset = 6;
    static constexpr double kMinThumb = 28;
    static constexpr double kHandle = 12;

    double trackWidth = 0; // W
    double total = 0;      // T, seconds
    double thumbLeft = 0;  // within the track
    double thumbWidth = 0;
    double mark = 0; // the match time's place within the track

    // `barWidth` is the pane width less the label column and the right gap.
    static Overview
    compute(double barWidth, double matchLength, double start, double span, double now);
    bool empty() const { return trackWidth <= 0 || total <= 0; }
    double secondsPerPixel() const { return total / trackWidth; }
};

struct WindowChange
{
    double start;
    double span;
};

// x is the click's position within the bar (the track begins 6 px in).
WindowChange clickOverview(const Overview &overview, double x, double span);
WindowChange dragThumb(const Overview &overview, double start, double span, double movement);
WindowChange dragRightHandle(const Overview &overview, double start, double span, double movement);
// The window's right end stays where it was.
WindowChange dragLeftHandle(const Overview &overview, double start, double span, double movement);
WindowChange wholeMatch(double matchLength);

} // namespace Timeline
