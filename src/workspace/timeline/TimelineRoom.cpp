#include "workspace/timeline/TimelineRoom.h"

namespace {
constexpr auto kDragSeekInterval = std::chrono::milliseconds(60);
constexpr double kZoomStep = 1.5;
} // namespace

TimelineRoom::TimelineRoom(CommitBatch &commits)
    : m_commits(commits)
{}

void TimelineRoom::zoomIn(double now)
{
    m_view.zoomBy(1 / kZoomStep, now);
}

void TimelineRoom::zoomOut(double now)
{
    m_view.zoomBy(kZoomStep, now);
}

void TimelineRoom::zoomFit(double matchLength)
{
    m_view.setWindow(0, matchLength);
}

void TimelineRoom::followTheClock(double now, bool running)
{
    if (running && m_view.fixedAndOutside(now))
        m_view.follow();
}

void TimelineRoom::showTrim(LiveTrim trim)
{
    m_commits.run(Change::timeline, [&] { m_liveTrim = std::move(trim); });
}

std::optional<LiveTrim> TimelineRoom::takeTrim()
{
    if (m_liveTrim)
        m_commits.add(Change::timeline);
    return std::exchange(m_liveTrim, std::nullopt);
}

void TimelineRoom::cancelTrim()
{
    if (m_liveTrim)
        m_commits.run(Change::timeline, [&] { m_liveTrim.reset(); });
}

bool TimelineRoom::dragSeekDue()
{
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastDragSeek < kDragSeekInterval)
        return false;
    m_lastDragSeek = now;
    return true;
}
