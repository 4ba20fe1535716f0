/*
 * Computes match time on demand from one of two sources, an attached video or a stopwatch, so no
 * stored time has to be kept up to date.
 */
#include "core/MatchClock.h"

#include "core/MatchVideo.h"

#include <algorithm>

namespace {
Micros steadyNow()
{
    return std::chrono::duration_cast<Micros>(std::chrono::steady_clock::now().time_since_epoch());
}
} // namespace

MatchClock::MatchClock(Now now)
    : m_now(now ? std::move(now) : Now(steadyNow))
{}

Micros MatchClock::stopwatchElapsed() const
{
    return m_elapsedBeforeStart + (m_runningSince ? m_now() - *m_runningSince : Micros{0});
}

Micros MatchClock::matchTime() const
{
    const Micros t
        = m_video ? m_video->position() - m_syncOffset : m_baseOffset + stopwatchElapsed();
    return std::max(Micros{0}, t);
}

bool MatchClock::isRunning() const
{
    return m_video ? m_video->isPlaying() : stopwatchRunning();
}

void MatchClock::startStopwatch()
{
    // A second start must not move the starting point, or the time run so far would be lost.
    if (!m_runningSince)
        m_runningSince = m_now();
}

void MatchClock::stopStopwatch()
{
    // Summed before the reset, because stopwatchElapsed() reads m_runningSince.
    m_elapsedBeforeStart = stopwatchElapsed();
    m_runningSince.reset();
}

void MatchClock::resetTo(Micros baseOffset)
{
    m_runningSince.reset();
    m_elapsedBeforeStart = Micros{0};
    m_baseOffset = baseOffset;
}

void MatchClock::attachVideo(MatchVideo *video)
{
    resetTo(Micros{0});
    m_video = video;
}
