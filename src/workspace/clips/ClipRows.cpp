/*
 * Groups the shown events by category into list rows, and derives flat clip orders and click picks
 * from them. The grouping rules sit in buildClipRows alone; visibleOrder and listedClips build on
 * its rows, so both keep its order. The functions hold no state: pickOnClick returns the outcome
 * of a click for its caller to apply.
 */
#include "workspace/clips/ClipRows.h"

#include "core/MatchRegister.h"

#include <QHash>

#include <algorithm>

std::vector<ClipRow> buildClipRows(const Board &board,
                                   const MatchRegister &matchRegister,
                                   const Selection &selection,
                                   const QSet<QString> &collapsed)
{
    // Pointers into the register's list: a large match's clips are copied once, into the rows.
    QHash<QString, std::vector<const TagEventPtr *>> groups;
    for (const auto &event : matchRegister.events()) {
        if (selection.shows(event))
            groups[event->category].push_back(&event);
    }
    std::vector<ClipRow> rows;
    rows.reserve(matchRegister.events().size() + board.buttons.size());
    QSet<QString> shown;
    // An event whose category matches no button id gets no row. Rows point into board.buttons, so
    // the board must outlive them unchanged.
    for (const ButtonDef &button : board.buttons) {
        const auto group = groups.constFind(button.id);
        if (group == groups.constEnd() || shown.contains(button.id))
            continue;
        shown.insert(button.id);
        rows.push_back({ClipRow::Kind::header, &button, static_cast<int>(group->size()), {}});
        if (collapsed.contains(button.id))
            continue;
        for (const TagEventPtr *event : *group)
            rows.push_back({ClipRow::Kind::clip, &button, 0, *event});
    }
    return rows;
}

std::vector<TagEventPtr> visibleOrder(const std::vector<ClipRow> &rows)
{
    std::vector<TagEventPtr> order;
    for (const auto &row : rows) {
        if (row.kind == ClipRow::Kind::clip)
            order.push_back(row.event);
    }
    return order;
}

std::vector<TagEventPtr>
listedClips(const Board &board, const MatchRegister &matchRegister, const Selection &selection)
{
    std::vector<TagEventPtr> listed
        = visibleOrder(buildClipRows(board, matchRegister, selection, {}));
    // Hidden picks are already gone here: if the selection shows none of the picked clips, the
    // result is empty, not the full list.
    const std::set<TagEventPtr> &picked = selection.picked();
    if (!picked.empty())
        std::erase_if(listed,
                      [&picked](const TagEventPtr &clip) { return !picked.contains(clip); });
    return listed;
}

PickResult pickOnClick(const TagEventPtr &clicked,
                       bool shift,
                       bool control,
                       const TagEventPtr &anchor,
                       const TagEventPtr &selected,
                       const std::set<TagEventPtr> &picked,
                       const std::vector<TagEventPtr> &visible)
{
    PickResult result;
    if (shift) {
        const TagEventPtr start = anchor ? anchor : selected;
        const auto from = std::find(visible.begin(), visible.end(), start);
        const auto to = std::find(visible.begin(), visible.end(), clicked);
        // A range needs both ends in the visible list; otherwise the clicked clip alone is picked
        // and becomes the anchor.
        if (!start || from == visible.end() || to == visible.end()) {
            result.anchor = clicked;
            result.picked = {clicked};
            return result;
        }
        result.anchor = anchor;
        // The click may lie above the start: with A B C D visible, start D and click B, low is B
        // and high is D, so B, C and D are picked.
        const auto [low, high] = std::minmax(from, to);
        result.picked.insert(low, high + 1);
        return result;
    }
    if (control) {
        result.picked = picked;
        // The selected clip joins the first Control click: with A selected and nothing picked,
        // Control on B gives {A, B}, and Control on A gives an empty set.
        if (result.picked.empty() && selected)
            result.picked.insert(selected);
        if (!result.picked.erase(clicked))
            result.picked.insert(clicked);
        result.anchor = clicked;
        return result;
    }
    result.plainSelect = true;
    result.anchor = clicked;
    return result;
}
