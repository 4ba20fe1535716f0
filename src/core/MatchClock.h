#pragma once

#include "app/Micros.h"

#include <functional>
#include <optional>

class MatchVideo;

// Match time: a stopwatch plus a base offset without video; the video position minus the sync
// offset with one. Never below zero, and always computed on demand.
class MatchClock
{
public:
    // A monotonic time source; the default is the steady clock.
    using Now = std::function<Micros()>;

    explicit MatchClock(Now now = {});

    Micros matchTime() const;
    // The stopwatch runs, or the video plays.
    bool isRunning() const;

    bool stopwatchRunning() const { return m_runningSince.has_value(); }
    void startStopwatch();
    void stopStopwatch();
    // Stops and zeroes the stopwatch and sets the base offset.
    void resetTo(Micros baseOffset);
    Micros baseOffset() const { return m_baseOffset; }

    const MatchVideo *video() const { return m_video; }
    MatchVideo *video() { return m_video; }
    // Switching to a video stops and zeroes the stopwatch: from then on the video is the clock.
    void attachVideo(MatchVideo *video);
    void detachVideo() { m_video = nullptr; }

    Micros syncOffset() const { return m_syncOffset; }
    void setSyncOffset(Micros offset) { m_syncOffset = offset; }

private:
    Micros stopwatchElapsed() const;

    Now m_now;
    Micros m_baseOffset{0};
    Micros m_elapsedBeforeStart{0};
    std::optional<Micros> m_runningSince;
    MatchVideo *m_video = nullptr;
    Micros m_syncOffset{0};
};
