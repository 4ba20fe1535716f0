#pragma once

#include "app/Micros.h"
#include "core/Still.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// A label on a clip and the match time at which it was attached.
struct Descriptor
{
    QString id;
    Micros at{0};

    bool operator==(const Descriptor &) const = default;
};

// One clip of a match. Events are shared by pointer between the register, the undo history, the
// selection and the views, and compared by identity: two equal events are still two clips. Everyone
// but the register holds them read-only, so no view or record can change a clip the register does
// not know about.
struct TagEvent
{
    std::int64_t id = 0;
    QString category;
    Micros start{0};
    Micros end{0}; // for a running clip: the last time it was known to run
    bool open = false;
    std::vector<Descriptor> descriptors;
    int rating = 0; // 1 good, -1 needs work
    bool starred = false;
    QString note;
    // The coach's drawings at frames of the clip, in order of their frames.
    std::vector<Still> stills;
    // Bumped by every write of the register, so that a text kept of the clip knows it is stale.
    std::uint64_t revision = 0;
};

using TagEventPtr = std::shared_ptr<const TagEvent>;
