#pragma once

#include "app/Micros.h"
#include "app/TaskDeclaration.h"

#include <functional>

// How much of a video still being recorded is written so far; empty for a whole file.
using RecordedUpTo = std::function<QCoro::Task<Micros>()>;

// A clip of a video still being recorded is cut once its end is written, or it would come out
// short. True at once for a whole file; false when `stopped` says so before the end is written.
QCoro::Task<bool>
waitUntilRecorded(RecordedUpTo recordedUpTo, Micros end, std::function<bool()> stopped);
