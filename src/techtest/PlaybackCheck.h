#pragma once

#include "app/Micros.h"
#include "techtest/Verdict.h"

#include <vector>

// The playback test's arithmetic: the shuttle's rates, the figures of a benchmark run and the
// verdict on them.
namespace PlaybackCheck {

struct SeekSample
{
    int latencyMs = 0;
    int landingErrorMs = 0;
};

struct Figures
{
    int frameMs = 40;
    int landingErrorP50 = 0;
    int latencyP50 = 0;
    int latencyP95 = 0;
};

// One frame in whole milliseconds: 40 at 25 fps, 33 at 29.97.
int frameMs(double fps);
Figures figures(const std::vector<SeekSample> &samples, double fps);
Verdict verdict(const std::vector<SeekSample> &samples, double fps);

// L from a rate: 8 stays 8, from 1 up it doubles, below 1 (stopped backwards) it starts at 1.
double fasterRate(double rate);
// "05:07.250" under an hour, "1:02:03.004" from an hour on.
QString timeText(Micros t);
// "{position} / {duration}   rate {rate}x   {fps}fps"
QString statusLine(Micros position, Micros duration, double rate, double fps);

} // namespace PlaybackCheck
