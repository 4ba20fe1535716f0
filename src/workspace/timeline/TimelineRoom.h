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

    const TimelineView &view() const { return m_view; }

    // Times in seconds, as the timeline draws them. Each is one commit that names the timeline
    // when the window moved, and nothing when it did not.
    void zoomIn(double now);
    void zoomOut(double now);
    void zoomFit(double matchLength);
    void zoomBy(double factor, double now, std::optional<double> anchor = std::nullopt);
    void setWindow(double start, double span);
    void panBy(double seconds, double now);
    void ensureVisible(double t);
    void pin(double now);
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
    // Runs a change of the window; the timeline is announced only when it changed.
    template<class F>
    void moveWindow(F &&change)
    {
        m_commits.run(Changes{}, [&] {
            if (change())
                m_commits.add(Change::timeline);
        });
    }

    CommitBatch &m_commits;
    TimelineView m_view;
    std::optional<LiveTrim> m_liveTrim;
    std::chrono::steady_clock::time_point m_lastDragSeek{};
};
