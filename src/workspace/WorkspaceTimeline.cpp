// The hub's side of the timeline: the match's length, the zoom at the match time, and the trims
// made by dragging clips, which touch the match, the video and the timeline room together.
#include "workspace/Workspace.h"

#include "app/StartDetached.h"

#include <QCoroTask>

#include <algorithm>

double Workspace::matchTimeSeconds() const
{
    return toSeconds(matchTime());
}

double Workspace::matchLength() const
{
    if (const VideoSession *video = m_transport.session();
        video && syncOffset() < video->duration())
        return toSeconds(video->duration() - syncOffset());
    Micros longest = matchTime();
    for (const TagEventPtr &event : matchRegister().events()) {
        if (!event->open)
            longest = std::max(longest, event->end);
    }
    return std::max(60.0, toSeconds(longest));
}

void Workspace::zoomIn()
{
    m_timeline.zoomIn(matchTimeSeconds());
}

void Workspace::zoomOut()
{
    m_timeline.zoomOut(matchTimeSeconds());
}

void Workspace::zoomFit()
{
    m_timeline.zoomFit(matchLength());
}

void Workspace::followTheClock(Micros now)
{
    m_timeline.followTheClock(toSeconds(now), isRunning());
}

void Workspace::trimClipLive(const TagEventPtr &clip, Micros start, Micros end, bool seekToEnd)
{
    if (!inMatch(clip)) {
        cancelTrim();
        return;
    }
    const auto &shown = m_timeline.liveTrim();
    const std::uint64_t revision = shown && shown->clip == clip ? shown->revision : clip->revision;
    if (clip->revision != revision) {
        cancelTrim();
        return;
    }
    // The video follows the dragged edge; the window must not follow the video, or the clip would
    // slide out from under the pointer and the next grab take another.
    if (!shown)
        m_timeline.pin(matchTimeSeconds());
    m_timeline.showTrim({clip, start, clip->open ? clip->end : end, revision});
    // The playhead is a running clip's end: moving it would move the end as well.
    if (!m_transport.session() || clip->open)
        return;
    if (m_timeline.dragSeekDue())
        startDetached(seekToMatchTime(seekToEnd ? end : start));
}

void Workspace::finishTrim()
{
    if (!m_timeline.liveTrim())
        return;
    commit(Change::clips, [&] {
        const std::optional<LiveTrim> shown = m_timeline.takeTrim();
        if (!shown)
            return;
        const LiveTrim &trim = *shown;
        const TagEventPtr &clip = trim.clip;
        if (!inMatch(clip))
            return;
        const bool moved = clip->start != trim.start || (!clip->open && clip->end != trim.end);
        if (!moved)
            return;
        editClips([&](MatchRegister &r, Selection &) {
            return ClipEditing::trim(r, clip, trim.start, trim.end);
        });
    });
}

void Workspace::cancelTrim()
{
    m_timeline.cancelTrim();
}
