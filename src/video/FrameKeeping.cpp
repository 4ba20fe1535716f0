/*
 * Hands out slot numbers from one pool to two stores: a map ordered by position and a queue of
 * frames drawn while playing, oldest first. A number in use sits in one store only, and goes to
 * the free list when its frame is dropped. keep() fills the map and keepPlayed() the queue;
 * placePlayed() then empties the queue, moving what it can place into the map. Both stores count
 * together against the capacity, while size() tells only the map's share.
 */
#include "video/FrameKeeping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// How far the times of two frames drawn while playing may lie off whole frames apart before their
// order is no longer trusted.
constexpr double kWholeFramesTolerance = 0.3;
} // namespace

FrameKeeping::FrameKeeping(Micros span, std::size_t capacity)
    : m_span(span)
    , m_capacity(capacity)
{}

std::optional<std::size_t> FrameKeeping::keep(Micros position)
{
    if (m_capacity == 0)
        return std::nullopt;
    if (const auto found = m_slots.find(position); found != m_slots.end())
        return found->second;
    letGoBeyondSpan(position);
    if (m_slots.size() + m_played.size() >= m_capacity) {
        if (!m_played.empty()) {
            letGoOfPlayed(1);
        } else {
            // Full: the frame farthest from this one goes.
            const auto first = m_slots.begin();
            const auto last = std::prev(m_slots.end());
            // With frames kept from 0 to 80, a new one at 50 is 50 from the first and 30 from the
            // last, so the first goes. Outside that range one difference is negative, and the far
            // end still loses.
            const auto farthest
                = (position - first->first) >= (last->first - position) ? first : last;
            m_free.push_back(farthest->second);
            m_slots.erase(farthest);
        }
    }
    const std::size_t slot = freeSlot();
    m_slots.emplace(position, slot);
    return slot;
}

std::size_t FrameKeeping::freeSlot()
{
    // A new number is made only when no old one is free, so numbers stay below the largest
    // capacity set since the last clear().
    if (m_free.empty())
        return m_nextSlot++;
    const std::size_t slot = m_free.back();
    m_free.pop_back();
    return slot;
}

void FrameKeeping::letGoOfPlayed(std::size_t count)
{
    for (; count > 0 && !m_played.empty(); --count) {
        m_free.push_back(m_played.front().slot);
        m_played.pop_front();
    }
}

void FrameKeeping::breakPlayed()
{
    letGoOfPlayed(m_played.size());
}

std::optional<std::size_t> FrameKeeping::keepPlayed(std::int64_t dueUs)
{
    if (m_capacity == 0)
        return std::nullopt;
    const Played drawn{dueUs, m_playRate, 0};
    // Due times run on the clock, the span in video time: at rate 2, one second between due times
    // is two seconds of video. The new frame's rate is applied to the whole queue.
    const auto videoTimeSince = [&drawn](const Played &earlier) {
        return static_cast<double>(drawn.dueUs - earlier.dueUs) * std::abs(drawn.rate);
    };
    while (!m_played.empty()
           && videoTimeSince(m_played.front()) > static_cast<double>(m_span.count()))
        letGoOfPlayed(1);
    if (m_slots.size() + m_played.size() >= m_capacity) {
        if (m_slots.empty()) {
            letGoOfPlayed(1);
        } else {
            // Frames kept by position lie behind the playing ones, or ahead when playing backwards.
            const auto behind = m_playRate >= 0 ? m_slots.begin() : std::prev(m_slots.end());
            m_free.push_back(behind->second);
            m_slots.erase(behind);
        }
    }
    m_played.push_back(Played{dueUs, m_playRate, freeSlot()});
    return m_played.back().slot;
}

std::vector<Micros> FrameKeeping::placePlayed(Micros position, Micros frame)
{
    std::vector<Micros> placed;
    if (m_played.empty() || frame <= Micros{0})
        return placed;
    Micros at = position;
    const Played *later = nullptr;
    bool placing = true;
    for (auto it = m_played.rbegin(); it != m_played.rend(); ++it) {
        if (later && placing) {
            // The walk goes from the newest frame to the oldest. With 40 ms frames at rate 2, due
            // times 20 ms apart make 20 * 2 / 40 = 1 frame, so the earlier one lies 40 ms before.
            // A negative rate gives a negative count, which moves it after instead.
            const double frames = static_cast<double>(later->dueUs - it->dueUs) * later->rate
                                  / static_cast<double>(frame.count());
            // A count of 1.25 passes as one frame; 1.5 is 0.5 off and ends the placing for all
            // older frames.
            const double whole = std::round(frames);
            // Frames drawn at once, or times that fit no frame grid: nothing before is trusted.
            placing = whole != 0.0 && std::abs(frames - whole) <= kWholeFramesTolerance;
            at -= static_cast<std::int64_t>(whole) * frame;
        }
        later = &*it;
        if (!placing || at < Micros{0}) {
            placing = false;
            m_free.push_back(it->slot);
            continue;
        }
        // A frame kept by position at the same place gives way to the one drawn last.
        for (auto same = m_slots.lower_bound(at - frame / 2);
             same != m_slots.end() && same->first <= at + frame / 2;) {
            m_free.push_back(same->second);
            same = m_slots.erase(same);
        }
        m_slots.emplace(at, it->slot);
        placed.push_back(at);
    }
    m_played.clear();
    letGoBeyondSpan(position);
    // The span may just have dropped some of the frames placed above, so only positions still in
    // the map are reported, in the order they were drawn.
    std::erase_if(placed, [this](Micros at) { return !m_slots.contains(at); });
    std::reverse(placed.begin(), placed.end());
    return placed;
}

void FrameKeeping::shift(const std::vector<Micros> &positions, Micros by)
{
    // All frames are lifted out before one is put back. Moving 0 and 40 by 40 in a single pass
    // would let the first overwrite the second before its turn.
    std::vector<std::pair<Micros, std::size_t>> moving;
    for (const Micros at : positions) {
        if (const auto found = m_slots.find(at); found != m_slots.end()) {
            moving.emplace_back(at + by, found->second);
            m_slots.erase(found);
        }
    }
    for (const auto &[at, slot] : moving) {
        if (const auto taken = m_slots.find(at); taken != m_slots.end()) {
            m_free.push_back(taken->second);
            m_slots.erase(taken);
        }
        m_slots.emplace(at, slot);
    }
}

void FrameKeeping::letGo(const std::vector<Micros> &positions)
{
    for (const Micros at : positions) {
        if (const auto found = m_slots.find(at); found != m_slots.end()) {
            m_free.push_back(found->second);
            m_slots.erase(found);
        }
    }
}

std::optional<std::size_t> FrameKeeping::slotOf(Micros position, Micros tolerance) const
{
    const auto after = m_slots.lower_bound(position - tolerance);
    if (after != m_slots.end() && after->first <= position + tolerance)
        return after->second;
    return std::nullopt;
}

std::optional<Micros>
FrameKeeping::neighbour(Micros position, int direction, Micros frame, int reach) const
{
    // Half a frame around the position is skipped so that the frame shown there is not its own
    // neighbour. At 100 with frames of 40 and a reach of 1, going back looks below 80 and accepts
    // down to 40.
    const Micros half = frame / 2;
    std::optional<Micros> found;
    if (direction < 0) {
        auto it = m_slots.lower_bound(position - half);
        if (it != m_slots.begin())
            found = std::prev(it)->first;
    } else {
        const auto it = m_slots.upper_bound(position + half);
        if (it != m_slots.end())
            found = it->first;
    }
    // Only the very next frame: a gap means frames in between were never drawn here.
    if (!found || std::abs((*found - position).count()) > (frame * reach + frame / 2).count())
        return std::nullopt;
    return found;
}

void FrameKeeping::clear()
{
    m_slots.clear();
    m_played.clear();
    m_free.clear();
    m_nextSlot = 0;
}

void FrameKeeping::setCapacity(std::size_t capacity)
{
    // Frames kept by position go first, from the earliest on. Slots are not renumbered, so one at
    // or above the new capacity can stay in use.
    m_capacity = capacity;
    while (m_slots.size() + m_played.size() > m_capacity) {
        if (m_slots.empty()) {
            letGoOfPlayed(1);
        } else {
            m_free.push_back(m_slots.begin()->second);
            m_slots.erase(m_slots.begin());
        }
    }
}

void FrameKeeping::letGoBeyondSpan(Micros around)
{
    for (auto it = m_slots.begin(); it != m_slots.end();) {
        if (std::abs((it->first - around).count()) > m_span.count()) {
            m_free.push_back(it->second);
            it = m_slots.erase(it);
        } else {
            ++it;
        }
    }
}
