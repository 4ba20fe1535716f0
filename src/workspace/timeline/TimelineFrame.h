#pragma once

#include "board/Board.h"
#include "core/TagEvent.h"
#include "workspace/timeline/LiveTrim.h"
#include "workspace/timeline/TimelineGeometry.h"

#include <optional>
#include <vector>

class MatchRegister;

namespace Timeline {

// A clip as drawn: x from the start of the lane area and the drawn width (at least 3).
struct VisibleClip
{
    TagEventPtr event;
    double x;
    double width;
    Micros end; // an open clip's end is the match time
};

// One TAG button's lane with the clips that overlap the window, in register order.
struct Lane
{
    const ButtonDef *button;
    int clipCount = 0;
    bool running = false;
    std::vector<VisibleClip> clips;
};

// What one paint of the timeline shows; the pointer is tested against the same frame.
struct Frame
{
    Window window;
    Micros now{0};
    std::vector<Lane> lanes;

    int laneOf(const QString &category) const;
};

// A clip being trimmed is drawn at the trim's times.
Frame buildFrame(const Board &board,
                 const MatchRegister &matchRegister,
                 Window window,
                 Micros now,
                 const std::optional<LiveTrim> &trim = std::nullopt);

struct Hit
{
    TagEventPtr event;
    ClipEdge edge;
};
// The zone under x (from the start of the lane area) in a lane; the clip drawn last is on top.
std::optional<Hit> hitTest(const Lane &lane, double x);

} // namespace Timeline
