#pragma once

#include "core/TagEvent.h"

// A clip being trimmed on the timeline, shown at the times the pointer gives it before the drop
// writes them into the match.
struct LiveTrim
{
    TagEventPtr clip;
    Micros start{0};
    Micros end{0};
};
