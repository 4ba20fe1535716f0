/*
 * Builds the lanes and visible clips for one paint and finds what lies under the pointer in them.
 * buildFrame makes one lane per category button and places the register's clips by the window's
 * scale. hitTest and stillMarkAt then read those same positions, so the pointer meets what was
 * drawn. Both search backwards, because later clips are drawn on top.
 */
#include "workspace/timeline/TimelineFrame.h"

#include "core/MatchRegister.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace Timeline {

int Frame::laneOf(const QString &category) const
{
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        if (lanes[i].button->id == category)
            return static_cast<int>(i);
    }
    return -1;
}

Frame buildFrame(const Board &board,
                 const MatchRegister &matchRegister,
                 Window window,
                 Micros now,
                 const std::optional<LiveTrim> &trim)
{
    Frame frame{window, now, {}};
    QHash<QString, int> laneOfCategory;
    for (const ButtonDef &button : board.buttons) {
        if (button.kind == ButtonKind::category) {
            // The index is taken before the push, so it is the one the new lane gets.
            laneOfCategory.insert(button.id, static_cast<int>(frame.lanes.size()));
            // The lane points into the board's own buttons, so a frame must not be used after the
            // board is gone or its buttons have changed.
            frame.lanes.push_back({&button, 0, matchRegister.isRunning(button.id), {}});
        }
    }
    const double windowStart = window.start;
    const double windowEnd = window.end();
    for (const TagEventPtr &event : matchRegister.events()) {
        const int lane = laneOfCategory.value(event->category, -1);
        if (lane < 0)
            continue;
        Lane &target = frame.lanes[static_cast<std::size_t>(lane)];
        // Counted before the window test, so the number includes clips out of view.
        ++target.clipCount;
        const bool trimmed = trim && trim->clip == event;
        const double start = toSeconds(trimmed ? trim->start : event->start);
        const Micros endTime = event->open ? now : trimmed ? trim->end : event->end;
        const double end = toSeconds(endTime);
        if (start > windowEnd || (!event->open && end < windowStart))
            continue;
        const double x = window.x(start);
        // In a window of 60 s over 600 px a clip of 0.1 s would be 1 px wide; it is drawn 3 px
        // wide.
        target.clips.push_back({event, x, std::max(kMinClipWidth, window.x(end) - x), endTime});
    }
    return frame;
}

std::optional<Hit> hitTest(const Lane &lane, double x)
{
    for (auto clip = lane.clips.rbegin(); clip != lane.clips.rend(); ++clip) {
        // Must stay the same as h in hitZones, whose handles reach h / 2 beyond both ends, or the
        // quick test would drop real hits.
        const double h = std::min(clip->width / 2, 8.0);
        // The cheap bounds of all its zones first: most clips are nowhere near the pointer.
        if (x < clip->x - h / 2 || x > clip->x + clip->width + h / 2)
            continue;
        for (const HitZone &zone : hitZones(clip->x, clip->width, clip->event->open)) {
            if (x >= zone.left && x < zone.left + zone.width)
                return Hit{clip->event, zone.edge};
        }
    }
    return std::nullopt;
}

double stillMarkX(const VisibleClip &clip, const Still &still, Micros syncOffset)
{
    // A clip without length has no share to divide by, so its marks sit at its start.
    const auto length = static_cast<double>((clip.end - clip.event->start).count());
    if (length <= 0)
        return clip.x;
    // For a clip from 10 s to 20 s and an offset of 5 s, a still at video time 20 s lies at 15 s
    // in the match: share 0.5, the middle of the bar.
    const double share
        = static_cast<double>((still.videoAt - syncOffset - clip.event->start).count()) / length;
    return clip.x + share * clip.width;
}

std::optional<StillMarkHit> stillMarkAt(const Lane &lane, Micros syncOffset, double x)
{
    // With a half width of 4 the mark answers up to 6 px either side of its centre.
    constexpr double kReach = kStillMarkHalf + 2;
    for (auto clip = lane.clips.rbegin(); clip != lane.clips.rend(); ++clip)
        for (const Still &still : clip->event->stills)
            if (std::abs(stillMarkX(*clip, still, syncOffset) - x) <= kReach)
                return StillMarkHit{clip->event, still.videoAt};
    return std::nullopt;
}

} // namespace Timeline
