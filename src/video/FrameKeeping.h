#pragma once

#include "app/Micros.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

// Which frames a picture cache keeps, by their position in the video: the frames within `span` of
// the frame drawn last, at most `capacity` of them (the memory ceiling over one picture's size).
// It knows nothing of pictures: each kept frame names a slot, which the owner fills and reuses.
//
// Frames drawn while the video plays come without a position: the player only says where it
// stands once it stops. They are kept by the time each was due on screen, and placed when the
// player stops: the last one drawn is the frame it stopped on, and the others lie as many frames
// before it as their times (at the rate they played) say.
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
    // The kept frame next to `position` in `direction` (-1 or +1) when it lies within `reach`
    // frames (and half a frame): with a reach of one, no frame in between was missed.
    std::optional<Micros>
    neighbour(Micros position, int direction, Micros frame, int reach = 1) const;
    // Forgets every frame (a new file, a failed open, another picture size); slots are given from
    // the first again.
    void clear();

    // Frames drawn from now on play at `rate` (negative: backwards), following those drawn before.
    void playAt(double rate) { m_playRate = rate; }
    // The frames drawn since the last `placePlayed` no longer lead up to the next one (a seek
    // while playing): they are let go of.
    void breakPlayed();
    // Keeps a frame drawn while playing, due on screen at `dueUs` (any clock in microseconds), and
    // gives its slot; frames beyond the span and the capacity go, those kept by position first.
    std::optional<std::size_t> keepPlayed(std::int64_t dueUs);
    // The player stopped on the frame at `position`, the last one drawn: every frame drawn while
    // playing takes its place before it, back to the first gap that does not make whole frames.
    // Gives the positions placed, in order.
    std::vector<Micros> placePlayed(Micros position, Micros frame);
    // The frames kept at `positions` are moved by `by` (a frame kept where one lands gives way).
    void shift(const std::vector<Micros> &positions, Micros by);
    // Lets go of the frames kept at `positions`.
    void letGo(const std::vector<Micros> &positions);

    std::size_t size() const { return m_slots.size(); }
    void setCapacity(std::size_t capacity);
    void setSpan(Micros span) { m_span = span; }

private:
    struct Played
    {
        std::int64_t dueUs;
        double rate;
        std::size_t slot;
    };

    void letGoBeyondSpan(Micros around);
    std::size_t freeSlot();
    void letGoOfPlayed(std::size_t count);

    Micros m_span;
    std::size_t m_capacity;
    std::map<Micros, std::size_t> m_slots;
    std::vector<std::size_t> m_free;
    std::size_t m_nextSlot = 0;
    std::deque<Played> m_played;
    double m_playRate = 1.0;
};
