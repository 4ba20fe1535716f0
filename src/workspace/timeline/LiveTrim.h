#pragma once

#include "core/TagEvent.h"

// A clip being trimmed on the timeline, shown at the times the pointer gives it before the drop
// writes them into the match.
struct LiveTrim
{
    TagEventPtr clip;
    Micros start{0};
    Micros end{0};
    // The clip's revision when the drag began: a clip written meanwhile (an undo, a redo) no longer
    // has the times the drag started from, so the drag ends without a write.
    std::uint64_t revision = 0;
};
