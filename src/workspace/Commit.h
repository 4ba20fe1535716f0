#pragma once

#include "workspace/Changes.h"

#include <functional>
#include <utility>

// Gathers what the operations of one user action change and announces it once, when the outermost
// of them ends. Operations nest freely: a press inside an undo inside a drop is still one
// announcement, so views never redraw a half-done state or several times for one action.
class CommitBatch
{
public:
    explicit CommitBatch(std::function<void(Changes)> announce)
        : m_announce(std::move(announce))
    {}

    template<class F>
    decltype(auto) run(Changes changes, F &&change)
    {
        const Scope scope(*this, changes);
        return std::forward<F>(change)();
    }

    // Adds to the open commit, or announces at once outside one.
    void add(Changes changes)
    {
        run(changes, [] {});
    }
    bool isOpen() const { return m_depth > 0; }

private:
    class Scope
    {
    public:
        Scope(CommitBatch &batch, Changes changes)
            : m_batch(batch)
        {
            ++m_batch.m_depth;
            m_batch.m_pending |= changes;
        }
        ~Scope()
        {
            if (--m_batch.m_depth > 0)
                return;
            const Changes done = std::exchange(m_batch.m_pending, Changes{});
            if (done)
                m_batch.m_announce(done);
        }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        CommitBatch &m_batch;
    };

    std::function<void(Changes)> m_announce;
    Changes m_pending;
    int m_depth = 0;
};
