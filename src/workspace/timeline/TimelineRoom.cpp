/*
 * Runs changes of the visible window and of the clip trim as commits that name the timeline when
 * something changed. Window calls go through moveWindow, which takes the view operation's bool as
 * the sign to announce. A shown trim ends through takeTrim, which hands it to the caller, or is
 * dropped.
 */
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
    // The factor scales the span, so one step in takes 60 s to 40 s and one step out takes it to
    // 90 s.
    zoomBy(1 / kZoomStep, now);
}

void TimelineRoom::zoomOut(double now)
{
    zoomBy(kZoomStep, now);
}

void TimelineRoom::zoomFit(double matchLength)
{
    setWindow(0, matchLength);
}

void TimelineRoom::zoomBy(double factor, double now, std::optional<double> anchor)
{
    moveWindow([&] { return m_view.zoomBy(factor, now, anchor); });
}

void TimelineRoom::setWindow(double start, double span)
{
    moveWindow([&] { return m_view.setWindow(start, span); });
}

void TimelineRoom::panBy(double seconds, double now)
{
    moveWindow([&] { return m_view.panBy(seconds, now); });
}

void TimelineRoom::ensureVisible(double t)
{
    moveWindow([&] { return m_view.ensureVisible(t); });
}

void TimelineRoom::pin(double now)
{
    moveWindow([&] { return m_view.pin(now); });
}

void TimelineRoom::followTheClock(double now, bool running)
{
    if (running && m_view.fixedAndOutside(now))
        moveWindow([&] { return m_view.follow(); });
}

void TimelineRoom::showTrim(LiveTrim trim)
{
    m_commits.run(Change::timeline, [&] { m_liveTrim = std::move(trim); });
}

std::optional<LiveTrim> TimelineRoom::takeTrim()
{
    if (m_liveTrim)
        m_commits.add(Change::timeline);
    // The exchange leaves the optional empty; moving from it alone would leave a trim still shown.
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
    // Stored only when a seek is granted, so refused calls do not push the next one back.
    m_lastDragSeek = now;
    return true;
}
