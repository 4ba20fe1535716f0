#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>

// Match times and durations live in memory with microsecond resolution; files hold whole
// milliseconds. These helpers are the only place where the two meet.
using Micros = std::chrono::microseconds;

// Milliseconds are truncated toward zero, as every file form expects.
inline std::int64_t toWholeMs(Micros t)
{
    return t.count() / 1000;
}

inline Micros fromMs(std::int64_t ms)
{
    return Micros{ms * 1000};
}

// Seconds, as the timeline, ffmpeg and the interchange formats count them.
inline double toSeconds(Micros t)
{
    return static_cast<double>(t.count()) / 1e6;
}

// The nearest microsecond.
inline Micros fromSeconds(double seconds)
{
    return Micros{static_cast<std::int64_t>(std::llround(seconds * 1e6))};
}

// The nearest whole millisecond, as files carry times and as a click on the timeline seeks.
inline Micros wholeMsFromSeconds(double seconds)
{
    return fromMs(std::llround(seconds * 1000.0));
}
