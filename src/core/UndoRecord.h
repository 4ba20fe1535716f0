#pragma once

#include "core/TagEvent.h"

#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

class MatchRegister;

// The undoable changes. Each holds the register's own events, so an undone and redone clip is the
// same object with the same id. Records act on the register only.

struct AddedClips
{
    std::vector<TagEventPtr> events;                     // in creation order
    std::unordered_map<const TagEvent *, int> positions; // filled by the first undo
};

struct RetagClip
{
    TagEventPtr event;
    QString from;
    QString to;
};

struct DeleteClip
{
    TagEventPtr event;
    int index = 0;
};

struct DeleteClips
{
    std::vector<std::pair<TagEventPtr, int>> removed; // in deletion order
};

struct ClipMarkValues
{
    int rating = 0;
    bool starred = false;
    QString note;

    static ClipMarkValues of(const TagEvent &event)
    {
        return {event.rating, event.starred, event.note};
    }
    void applyTo(MatchRegister &matchRegister, const TagEventPtr &event) const;
};

struct ClipMarks
{
    TagEventPtr event;
    ClipMarkValues before;
    ClipMarkValues after;
};

struct ClipLabels
{
    TagEventPtr event;
    std::vector<Descriptor> before;
    std::vector<Descriptor> after;
};

// The drawings at frames of a clip, before and after an edit of them.
struct ClipStills
{
    TagEventPtr event;
    std::vector<Still> before;
    std::vector<Still> after;
};

struct ResetMatch
{
    std::vector<TagEventPtr> events;
    Micros time{0};
};

// An earlier version of the match took the place of its clips.
struct ReplaceClips
{
    std::vector<TagEventPtr> before;
    std::vector<TagEventPtr> after;
};

struct TrimClip
{
    TagEventPtr event;
    Micros oldStart{0};
    Micros oldEnd{0};
    Micros newStart{0};
    Micros newEnd{0};
};

using UndoRecord = std::variant<AddedClips,
                                RetagClip,
                                DeleteClip,
                                DeleteClips,
                                ClipMarks,
                                ClipLabels,
                                ClipStills,
                                ResetMatch,
                                TrimClip,
                                ReplaceClips>;

// Throws the register's std::logic_error, having changed nothing, when the record no longer fits
// the register (a record that outlived a board change or its clip).
void undoRecord(UndoRecord &record, MatchRegister &matchRegister);
void redoRecord(UndoRecord &record, MatchRegister &matchRegister);
