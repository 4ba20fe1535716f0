#pragma once

#include "app/Tr.h"
#include "core/TagEvent.h"

#include <functional>
#include <optional>
#include <set>

class MatchRegister;

// The clip list's own filter: every clip, or only the starred, the good or the bad ones.
enum class ClipFilter { all, starred, good, bad };

bool passesFilter(const TagEvent &event, ClipFilter filter);

// A text that names how many clips it speaks of, in either language.
using CountedText = std::function<QString(Language, long long count)>;

// The clips the list is narrowed to by a question asked elsewhere, such as a number of the shot
// matrix. `key` names the question, so that where it was asked can show it as asked; the title
// says how many of its clips are still in the match. `clips` stays what the question found: a clip
// deleted meanwhile is left out of the list by the register, and the undo that brings it back
// brings it back into the list.
struct Narrowing
{
    QString key;
    CountedText title;
    std::set<TagEventPtr> clips;
};

// The selected clip, which most clip operations act on, the clips picked for deletion and export,
// and which clips the list shows: its filter and the narrowing.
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
    // Nothing selected or picked, and the list no longer narrowed; the filter stays, as the
    // analyst set it.
    void clear();

    const std::optional<Narrowing> &narrowing() const { return m_narrowing; }
    void narrowTo(Narrowing narrowing) { m_narrowing = std::move(narrowing); }
    void clearNarrowing() { m_narrowing.reset(); }
    // How many of the narrowing's clips the match holds now.
    std::size_t narrowedInMatch(const MatchRegister &matchRegister) const;

    ClipFilter filter() const { return m_filter; }
    void setFilter(ClipFilter filter) { m_filter = filter; }
    // The filter and the narrowing both let the clip through.
    bool shows(const TagEventPtr &event) const;

    // Forgets the selected and picked clips that are no longer in the register.
    void repair(const MatchRegister &matchRegister);

private:
    TagEventPtr m_selected;
    std::set<TagEventPtr> m_picked;
    std::optional<Narrowing> m_narrowing;
    ClipFilter m_filter = ClipFilter::all;
};
