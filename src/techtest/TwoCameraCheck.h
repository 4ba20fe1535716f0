#pragma once

#include "app/Micros.h"
#include "techtest/Verdict.h"

#include <optional>

// The two-camera test's arithmetic: match time through each camera's offset, the master clock's
// tick that pulls camera B back to camera A, and the verdict.
namespace TwoCameraCheck {

inline constexpr int kToleranceMs = 80;
inline constexpr int kPeakAllowedMs = 250;

// The offset field: an integer (a leading minus allowed), else 0.
int offsetFromText(const QString &text);
Micros matchTime(Micros position, int offsetMs);
// Never before the start of the file.
Micros fileTime(Micros match, int offsetMs);

struct Tick
{
    int driftMs = 0;
    // Where B must go when the drift passed the tolerance.
    std::optional<Micros> correctB;
};

Tick tick(Micros positionA, int offsetA, Micros positionB, int offsetB);

struct VerdictInput
{
    bool bothFiles = false;
    bool locked = false;
    int peakDriftMs = 0;
    int corrections = 0;
};
Verdict verdict(const VerdictInput &input);

// "-00:01.000" for a time before match time 0.
QString signedTimeText(Micros t);

} // namespace TwoCameraCheck
