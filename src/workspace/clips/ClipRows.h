#pragma once

#include "board/Board.h"
#include "core/Selection.h"
#include "core/TagEvent.h"

#include <QSet>

#include <set>
#include <vector>

class MatchRegister;

// One line of the clip list: a TAG's group header or one of its clips.
struct ClipRow
{
    enum class Kind { header, clip } kind = Kind::header;
    const ButtonDef *button = nullptr; // the group's TAG
    int groupCount = 0;                // clips of the group that pass the filter (headers)
    TagEventPtr event{};               // clips
};

// The clip list's rows: clips grouped under their TAG in board order, register order inside a
// group, those the selection shows (its filter and narrowing); collapsed groups keep their header
// only.
std::vector<ClipRow> buildClipRows(const Board &board,
                                   const MatchRegister &matchRegister,
                                   const Selection &selection,
                                   const QSet<QString> &collapsed);
// The clips of the rows, top to bottom.
std::vector<TagEventPtr> visibleOrder(const std::vector<ClipRow> &rows);
// The clips a playlist starts from, in list order: the picked ones, else every clip the list
// shows, folded groups included.
std::vector<TagEventPtr>
listedClips(const Board &board, const MatchRegister &matchRegister, const Selection &selection);

// What a click on a clip row does to the picked set, by the modifiers held.
struct PickResult
{
    bool plainSelect = false; // no modifier: select the clip (and seek), nothing else
    std::set<TagEventPtr> picked{};
    TagEventPtr anchor{};
};

PickResult pickOnClick(const TagEventPtr &clicked,
                       bool shift,
                       bool control,
                       const TagEventPtr &anchor,
                       const TagEventPtr &selected,
                       const std::set<TagEventPtr> &picked,
                       const std::vector<TagEventPtr> &visible);
