/*
 * Keeps two process-wide lists of callbacks, one of queries and one of actions, behind static
 * functions. Adding returns a token that later removes the entry, and both ways of running a list
 * work on a copy of it.
 */
#include "app/UpdaterHooks.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

template<class F>
class Registry
{
public:
    UpdaterHooks::Token add(F f)
    {
        // Tokens count up from 1 and removal does not lower the counter, so removing the same
        // token twice leaves later entries alone.
        const auto token = ++m_lastToken;
        m_entries.emplace_back(token, std::move(f));
        return token;
    }

    void remove(UpdaterHooks::Token token)
    {
        std::erase_if(m_entries, [token](const auto &entry) { return entry.first == token; });
    }

    // A copy, so that an entry may remove itself while running.
    std::vector<F> all() const
    {
        std::vector<F> result;
        for (const auto &entry : m_entries)
            result.push_back(entry.second);
        return result;
    }

private:
    UpdaterHooks::Token m_lastToken = 0;
    std::vector<std::pair<UpdaterHooks::Token, F>> m_entries;
};

Registry<std::function<bool()>> &runningQueries()
{
    // Built on the first call, so code that registers during static initialisation finds it ready.
    static Registry<std::function<bool()>> registry;
    return registry;
}

Registry<std::function<void()>> &beforeRestartActions()
{
    static Registry<std::function<void()>> registry;
    return registry;
}

} // namespace

UpdaterHooks::Token UpdaterHooks::addRunningQuery(std::function<bool()> query)
{
    return runningQueries().add(std::move(query));
}

void UpdaterHooks::removeRunningQuery(Token token)
{
    runningQueries().remove(token);
}

bool UpdaterHooks::anyMatchRunning()
{
    const auto queries = runningQueries().all();
    // Stops at the first query that returns true; with none registered the answer is false.
    return std::any_of(queries.begin(), queries.end(), [](const auto &query) { return query(); });
}

UpdaterHooks::Token UpdaterHooks::addBeforeRestart(std::function<void()> action)
{
    return beforeRestartActions().add(std::move(action));
}

void UpdaterHooks::removeBeforeRestart(Token token)
{
    beforeRestartActions().remove(token);
}

void UpdaterHooks::runBeforeRestart()
{
    // An action removed by an earlier one still runs in this round, and one added now waits for
    // the next.
    for (const auto &action : beforeRestartActions().all())
        action();
}
