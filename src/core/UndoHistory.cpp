/*
 * Holds undo and redo records in two deques with the newest at the back. Taking a record removes
 * it, so the caller must push it to the other stack.
 */
#include "core/UndoHistory.h"

void UndoHistory::push(UndoRecord record)
{
    m_undo.push_back(std::move(record));
    while (m_undo.size() > kCapacity)
        m_undo.pop_front();
    m_redo.clear();
}

std::optional<UndoRecord> UndoHistory::takeNewest(std::deque<UndoRecord> &stack)
{
    if (stack.empty())
        return std::nullopt;
    UndoRecord record = std::move(stack.back());
    stack.pop_back();
    return record;
}

std::optional<UndoRecord> UndoHistory::takeUndo()
{
    return takeNewest(m_undo);
}

std::optional<UndoRecord> UndoHistory::takeRedo()
{
    return takeNewest(m_redo);
}
