#include "video/FrameKeeping.h"

#include <cstdlib>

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
    std::size_t slot = 0;
    if (m_slots.size() >= m_capacity) {
        // Full: the frame farthest from this one goes.
        const auto first = m_slots.begin();
        const auto last = std::prev(m_slots.end());
        const auto farthest = (position - first->first) >= (last->first - position) ? first : last;
        slot = farthest->second;
        m_slots.erase(farthest);
    } else if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        slot = m_nextSlot++;
    }
    m_slots.emplace(position, slot);
    return slot;
}

std::optional<std::size_t> FrameKeeping::slotOf(Micros position, Micros tolerance) const
{
    const auto after = m_slots.lower_bound(position - tolerance);
    if (after != m_slots.end() && after->first <= position + tolerance)
        return after->second;
    return std::nullopt;
}

std::optional<Micros> FrameKeeping::neighbour(Micros position, int direction, Micros frame) const
{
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
    if (!found || std::abs((*found - position).count()) > (frame * 3 / 2).count())
        return std::nullopt;
    return found;
}

void FrameKeeping::clear()
{
    m_slots.clear();
    m_free.clear();
    m_nextSlot = 0;
}

void FrameKeeping::setCapacity(std::size_t capacity)
{
    m_capacity = capacity;
    while (m_slots.size() > m_capacity) {
        m_free.push_back(m_slots.begin()->second);
        m_slots.erase(m_slots.begin());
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
