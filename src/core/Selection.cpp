/*
 * Decides which clips the list shows and keeps the selected and picked clips in line with the
 * register. Clips are matched by pointer, so an equal copy is another clip. Once clips leave the
 * register, repair drops them here, while the narrowing keeps them and its count passes over them.
 */
#include "core/Selection.h"

#include "core/MatchRegister.h"

#include <algorithm>
#include <unordered_set>

bool passesFilter(const TagEvent &event, ClipFilter filter)
{
    switch (filter) {
    case ClipFilter::all:
        return true;
    case ClipFilter::starred:
        return event.starred;
    case ClipFilter::good:
        return event.rating > 0;
    case ClipFilter::bad:
        return event.rating < 0;
    }
    return true;
}

bool Selection::shows(const TagEventPtr &event) const
{
    // No narrowing hides nothing, but one with an empty clip set hides every clip.
    return passesFilter(*event, m_filter) && (!m_narrowing || m_narrowing->clips.contains(event));
}

void Selection::select(TagEventPtr event)
{
    m_selected = std::move(event);
    m_picked.clear();
}

void Selection::setPicked(std::set<TagEventPtr> picked, TagEventPtr anchor)
{
    m_picked = std::move(picked);
    if (anchor)
        m_selected = std::move(anchor);
    // Checked after the anchor is taken, so an empty set drops even an anchor just given.
    if (m_picked.empty())
        m_selected.reset();
}

void Selection::clear()
{
    m_selected.reset();
    m_picked.clear();
    m_narrowing.reset();
}

void Selection::repair(const MatchRegister &matchRegister)
{
    if (!m_selected && m_picked.empty())
        return;
    const auto &events = matchRegister.events();
    // Hashed once, so each picked clip costs one lookup instead of a walk through the events.
    const std::unordered_set<TagEventPtr> present(events.begin(), events.end());
    const auto gone = [&](const TagEventPtr &event) {
        return !present.contains(event);
    };
    if (m_selected && gone(m_selected))
        m_selected.reset();
    std::erase_if(m_picked, gone);
}

std::size_t Selection::narrowedInMatch(const MatchRegister &matchRegister) const
{
    if (!m_narrowing)
        return 0;
    return static_cast<std::size_t>(std::count_if(
        m_narrowing->clips.begin(), m_narrowing->clips.end(), [&](const TagEventPtr &event) {
            return matchRegister.contains(event);
        }));
}
