#pragma once

#include <chrono>

// The editor's time sliders and the button times they stand for. Slider positions are whole
// steps: the continuous slider has 60 steps of 0.5 s from 0 to 30 s, the range slider 60 steps of
// 1 s from -30 to 30 s (the left handle is minus the time before, the right one the time after).
namespace ButtonTimes {

using std::chrono::milliseconds;

inline constexpr int kContinuousSteps = 60;
inline constexpr int kRangeMin = -30;
inline constexpr int kRangeMax = 30;

// A stored time as the sliders show it: held within 0 to 30 s.
milliseconds shown(milliseconds stored);

int continuousPosition(milliseconds pre);
milliseconds fromContinuousPosition(int position);

int rangeLeftPosition(milliseconds pre);
int rangeRightPosition(milliseconds post);
milliseconds preFromRangeLeft(int position);
milliseconds postFromRangeRight(int position);

} // namespace ButtonTimes
