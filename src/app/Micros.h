#pragma once

#include <chrono>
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
