#pragma once

#include "app/Micros.h"
#include "app/TaskDeclaration.h"

#include <chrono>
#include <optional>
#include <vector>

class Player;

// One timed seek as the technical tests measure it: from sending the seek to the first position
// report that belongs to the new place.
namespace SeekMeasurement {

using std::chrono::milliseconds;

struct Landing
{
    // The first position report that belongs to the new place.
    Micros position;
    // Until the new frame was decoded and shown; until that first report when the seek did not
    // finish within the time-out. libmpv reports the requested position as soon as it takes a
    // seek, so the report alone would time nothing.
    milliseconds latency;
    // The time of the frame the seek ended on, as libmpv reports it when the seek finishes; nothing
    // when it did not finish within the time-out.
    std::optional<Micros> shownFrame{};
};

// A report near the old position and still far from the target is the old place reporting late.
bool countsAsLanding(Micros reported, Micros before, Micros target);

// Landing error in whole milliseconds, never negative.
int errorMs(Micros position, Micros target);

// 20 targets in whole milliseconds from 0 up to the duration, from a generator seeded with 42 so
// that every run visits the same places in the same file.
std::vector<Micros> targets(Micros duration, int count = 20);

// Exact seeks decode up to the asked time; keyframe seeks stop at the key frame before it, as a
// player without exact seeking would.
enum class SeekKind { exact, keyframe };

// Nothing when no report counts within the time-out.
QCoro::Task<std::optional<Landing>> measure(Player &player,
                                            Micros target,
                                            SeekKind kind = SeekKind::exact,
                                            milliseconds timeout = milliseconds{5000});

} // namespace SeekMeasurement
