#pragma once

#include "workspace/Commit.h"
#include "workspace/timeline/LiveTrim.h"
#include "workspace/timeline/TimelineView.h"

#include <chrono>
#include <optional>

// What the timeline shows besides the match: the visible window and its zoom, and the clip being
// trimmed by a drag, drawn at the pointer's times until the drop writes them into the match.
class TimelineRoom
{
public:
    explicit TimelineRoom(CommitBatch &commits);

    TimelineView &view() { return m_view; }
    const TimelineView &view() const { return m_view; }

    // Times in seconds, as the timeline draws them.
    void zoomIn(double now);
    void zoomOut(double now);
    void zoomFit(double matchLength);
    // A running clock that has left a fixed window brings the window back to follow it.
    void followTheClock(double now, bool running);

    const std::optional<LiveTrim> &liveTrim() const { return m_liveTrim; }
    void showTrim(LiveTrim trim);
    // Ends the trim for the caller's commit to write; nothing when none is shown.
    std::optional<LiveTrim> takeTrim();
    void cancelTrim();
    // Drops the trim inside an announcement that already names the timeline.
    void forgetTrim() { m_liveTrim.reset(); }
    // Whether the video may follow the dragged edge again: at most every 60 ms.
    bool dragSeekDue();

private:
    CommitBatch &m_commits;
    TimelineView m_view;
    std::optional<LiveTrim> m_liveTrim;
    std::chrono::steady_clock::time_point m_lastDragSeek{};
};
