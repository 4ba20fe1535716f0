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

// A still's mark is a diamond at the foot of its clip's bar, this far from its centre to a tip,
// its centre this far above the lane's foot.
inline constexpr double kStillMarkHalf = 4.0;
inline constexpr double kStillMarkAboveFoot = 7.0;
// Where the mark of `still` lies from the start of the lane area: stills lie at video times,
// placed in match time by the kick-off.
double stillMarkX(const VisibleClip &clip, const Still &still, Micros syncOffset);

struct StillMarkHit
{
    TagEventPtr clip;
    Micros videoAt;
};
// The still whose mark is under x (from the start of the lane area) in a lane, a little beside
// it included; the clip drawn last is on top.
std::optional<StillMarkHit> stillMarkAt(const Lane &lane, Micros syncOffset, double x);

} // namespace Timeline
