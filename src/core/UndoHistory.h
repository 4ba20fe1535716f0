#pragma once

#include "core/UndoRecord.h"

#include <deque>
#include <optional>

// The two stacks of undoable changes, in memory only. The undo stack keeps the newest 200.
class UndoHistory
{
public:
    static constexpr std::size_t kCapacity = 200;

    // A new change: the redo stack is emptied.
    void push(UndoRecord record);
    void clear()
    {
        m_undo.clear();
        m_redo.clear();
    }

    std::optional<UndoRecord> takeUndo();
    std::optional<UndoRecord> takeRedo();
    // Where a taken record goes after it was applied.
    void pushRedo(UndoRecord record) { m_redo.push_back(std::move(record)); }
    void pushUndoKeepingRedo(UndoRecord record) { m_undo.push_back(std::move(record)); }

    std::size_t undoCount() const { return m_undo.size(); }
    std::size_t redoCount() const { return m_redo.size(); }

private:
    static std::optional<UndoRecord> takeNewest(std::deque<UndoRecord> &stack);

    std::deque<UndoRecord> m_undo;
    std::deque<UndoRecord> m_redo;
};
