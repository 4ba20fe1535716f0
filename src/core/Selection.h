#pragma once

#include "core/TagEvent.h"

#include <set>

class MatchRegister;

// The selected clip, which most clip operations act on, and the clips picked for deletion and
// export.
class Selection
{
public:
    const TagEventPtr &selected() const { return m_selected; }
    const std::set<TagEventPtr> &picked() const { return m_picked; }
    bool isPicked(const TagEventPtr &event) const { return m_picked.contains(event); }

    void select(TagEventPtr event);
    // An anchor becomes the selected clip; an empty set clears the selection.
    void setPicked(std::set<TagEventPtr> picked, TagEventPtr anchor = {});
    // Keeps the selected clip; the picked set is left alone.
    void setSelectedOnly(TagEventPtr event) { m_selected = std::move(event); }
    void clear();

    // Forgets clips that are no longer in the register.
    void repair(const MatchRegister &matchRegister);

private:
    TagEventPtr m_selected;
    std::set<TagEventPtr> m_picked;
};
