#pragma once

#include "app/Micros.h"

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

// Which frames a picture cache keeps, by their position in the video: the frames within `span` of
// the frame drawn last, at most `capacity` of them (the memory ceiling over one picture's size).
// It knows nothing of pictures: each kept frame names a slot, which the owner fills and reuses.
class FrameKeeping
{
public:
    FrameKeeping(Micros span, std::size_t capacity);

    // Keeps the frame at `position` and gives the slot its picture goes into: the slot it had, a
    // free one, or the one of a frame let go of now (the farthest from `position`). Nothing when
    // nothing can be kept (a capacity of zero).
    std::optional<std::size_t> keep(Micros position);
    // The slot of the frame at `position`, within `tolerance`.
    std::optional<std::size_t> slotOf(Micros position, Micros tolerance) const;
    // The kept frame next to `position` in `direction` (-1 or +1) when it lies within 1.5 frames,
    // so that no frame in between was missed.
    std::optional<Micros> neighbour(Micros position, int direction, Micros frame) const;
    // Forgets every frame (a new file, a failed open, another picture size); slots are given from
    // the first again.
    void clear();

    std::size_t size() const { return m_slots.size(); }
    void setCapacity(std::size_t capacity);

private:
    void letGoBeyondSpan(Micros around);

    Micros m_span;
    std::size_t m_capacity;
    std::map<Micros, std::size_t> m_slots;
    std::vector<std::size_t> m_free;
    std::size_t m_nextSlot = 0;
};
