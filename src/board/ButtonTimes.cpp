/*
 * Converts between stored button times and slider positions. Times pass through shown() before
 * they become positions, so a stored time beyond the slider's range sits at its end.
 */
#include "board/ButtonTimes.h"

#include <algorithm>
#include <cmath>

namespace ButtonTimes {
namespace {
constexpr milliseconds kLongest{30'000};
constexpr double kContinuousStepMs = 500.0;
constexpr double kRangeStepMs = 1000.0;

int roundedSteps(milliseconds time, double stepMs)
{
    // Rounds to the nearest step, halves upwards for times from 0: 2600 ms is 5 steps of 500 ms,
    // 2750 ms is 6.
    return static_cast<int>(std::lround(static_cast<double>(time.count()) / stepMs));
}
} // namespace

milliseconds shown(milliseconds stored)
{
    return std::clamp(stored, milliseconds{0}, kLongest);
}

int continuousPosition(milliseconds pre)
{
    return roundedSteps(shown(pre), kContinuousStepMs);
}

milliseconds fromContinuousPosition(int position)
{
    const int held = std::clamp(position, 0, kContinuousSteps);
    return milliseconds{std::lround(held * kContinuousStepMs)};
}

int rangeLeftPosition(milliseconds pre)
{
    return -roundedSteps(shown(pre), kRangeStepMs);
}

int rangeRightPosition(milliseconds post)
{
    return roundedSteps(shown(post), kRangeStepMs);
}

milliseconds preFromRangeLeft(int position)
{
    // The left handle counts backwards: -7 gives 7000 ms, and a position right of zero gives 0.
    return shown(milliseconds{std::lround(-position * kRangeStepMs)});
}

milliseconds postFromRangeRight(int position)
{
    return shown(milliseconds{std::lround(position * kRangeStepMs)});
}

} // namespace ButtonTimes
