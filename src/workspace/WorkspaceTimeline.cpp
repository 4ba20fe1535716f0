// The workspace's side of the timeline: the visible window following the clock, the zoom
// actions, the match's length and the trims made by dragging clips.
#include "workspace/Workspace.h"

#include "app/StartDetached.h"

#include <QCoroTask>

#include <algorithm>

namespace {

constexpr auto kDragSeekInterval = std::chrono::milliseconds(60);
constexpr double kZoomStep = 1.5;

double toSeconds(Micros t)
{
    return t.count() / 1e6;
}

} // namespace

double Workspace::matchTimeSeconds() const
{
    return toSeconds(matchTime());
}

double Workspace::matchLength() const
{
    if (m_video && m_clock.syncOffset() < m_video->duration())
        return toSeconds(m_video->duration() - m_clock.syncOffset());
    Micros longest = matchTime();
    for (const TagEventPtr &event : m_register->events()) {
        if (!event->open)
            longest = std::max(longest, event->end);
    }
    return std::max(60.0, toSeconds(longest));
}

void Workspace::zoomIn()
{
    m_timelineView.zoomBy(1 / kZoomStep, matchTimeSeconds());
}

void Workspace::zoomOut()
{
    m_timelineView.zoomBy(kZoomStep, matchTimeSeconds());
}

void Workspace::zoomFit()
{
    m_timelineView.setWindow(0, matchLength());
}

void Workspace::followTheClock(Micros now)
{
    if (isRunning() && m_timelineView.fixedAndOutside(toSeconds(now)))
        m_timelineView.follow();
}

void Workspace::trimClipLive(const TagEventPtr &clip, Micros start, Micros end, bool seekToEnd)
{
    if (!inMatch(clip)) {
        cancelTrim();
        return;
    }
    commit(Change::timeline, [&] {
        m_liveTrim = LiveTrim{clip, start, clip->open ? clip->end : end};
    });
    // The playhead is a running clip's end: moving it would move the end as well.
    if (!m_video || clip->open)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastDragSeek < kDragSeekInterval)
        return;
    m_lastDragSeek = now;
    startDetached(seekToMatchTime(seekToEnd ? end : start));
}

void Workspace::finishTrim()
{
    if (!m_liveTrim)
        return;
    commit(Change::timeline | Change::clips, [&] {
        const LiveTrim trim = *std::exchange(m_liveTrim, std::nullopt);
        const TagEventPtr &clip = trim.clip;
        if (!inMatch(clip))
            return;
        const bool moved = clip->start != trim.start || (!clip->open && clip->end != trim.end);
        if (!moved)
            return;
        UndoRecord record = TrimClip{clip, clip->start, clip->end, trim.start, trim.end};
        redoRecord(record, *m_register);
        pushUndo(std::move(record));
    });
}

void Workspace::cancelTrim()
{
    if (m_liveTrim)
        commit(Change::timeline, [&] { m_liveTrim.reset(); });
}
